/*
 * Implements the frame shared by the drop-down palettes: a tool window that holds one fixed-size
 * client widget inside a zero-margin layout. FitTitle widens that layout's side margins whenever
 * the skin's caption needs more room. Each placement call stores itself in place_, so that Open
 * can repeat it if translation changes the width. Escape, deactivation, a focus change out of the
 * window and hiding of the owner's window all lead to close(). Because the widget deletes itself
 * on close, any of these ends the palette's life.
 */
#include "dialogs/palette_frame.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/screen_areas.h"
#include "widgets/form_design.h"
#include "widgets/form_designer.h"
#include "widgets/language.h"
#include "widgets/screen_point.h"
#include "widgets/widget_font.h"

namespace nv::dialogs {

PaletteFrame::PaletteFrame(const QString& formName, const QString& caption, QSize clientSize, QWidget* parent)
    : QWidget(parent, Qt::Tool) {
  setObjectName(formName);
  // Closing deletes the widget, so nothing may touch a palette after any path below has closed it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(caption);
  language_ = new nv::widgets::TECFormLanguage(this);
  // The skin's caption and borders are the window's contents margins; the
  // palette's controls sit on the client, which keeps the designed size.
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  client_->setFixedSize(clientSize);
  client_->setFont(nv::widgets::DialogFont());
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  // With a fixed size constraint, the window's size is always the client's size plus the layout's
  // margins, which is what FitTitle adjusts.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(client_);
  nv::widgets::ApplyFormDesign(this, nv::widgets::kToolDesign);
  // FitTitle looks up the form designer that ApplyFormDesign installs; without one, it does
  // nothing.
  FitTitle();
  connect(qApp, &QApplication::focusChanged, this, &PaletteFrame::OnFocusChanged);
  // The filter watches the owner's top-level window, so eventFilter can close the palette when
  // that window hides.
  if (parent) parent->window()->installEventFilter(this);
}

// The focus moves while the base window is destroyed, when this palette is
// no longer one.
PaletteFrame::~PaletteFrame() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void PaletteFrame::PlaceUnder(const QWidget* button, PalettePlacement placement) {
  // The replay holds the button through a QPointer, so it quietly does nothing once the button is
  // destroyed.
  place_ = [this, button = QPointer<const QWidget>(button), placement] {
    if (button) PlaceUnder(button, placement);
  };
  // The anchor is the button's bottom-right corner for GridCell and its bottom-left corner
  // otherwise, mapped to screen coordinates.
  const QPoint corner = nv::widgets::ScreenPoint(
      *button, placement == PalettePlacement::GridCell ? QPoint(button->width(), button->height())
                                                       : QPoint(0, button->height()));
  const nv::platform::Point at = PlacePalette(placement, {corner.x(), corner.y()}, button->height(),
                                              {width(), height()},
                                              AvailableAreaAt(corner));
  move(at.x, at.y);
}

void PaletteFrame::PlaceUnderRect(const QRect& cell, const QWidget* owner, PalettePlacement placement) {
  PlaceUnderScreenRect(QRect(nv::widgets::ScreenPoint(*owner, cell.topLeft()), cell.size()), placement);
}

void PaletteFrame::PlaceUnderScreenRect(const QRect& onScreen, PalettePlacement placement) {
  place_ = [this, onScreen, placement] { PlaceUnderScreenRect(onScreen, placement); };
  // QRect's right and bottom edges are inclusive, hence the +1 offsets. A screen rect at (10, 20)
  // of size 30×40 has its bottom-right at (39, 59), which gives a GridCell corner of (40, 60).
  const QPoint corner = placement == PalettePlacement::GridCell ? onScreen.bottomRight() + QPoint(1, 1)
                                                                : onScreen.bottomLeft() + QPoint(0, 1);
  const nv::platform::Point at = PlacePalette(placement, {corner.x(), corner.y()}, onScreen.height(),
                                              {width(), height()}, AvailableAreaAt(corner));
  move(at.x, at.y);
}

void PaletteFrame::SetClientSize(QSize size) {
  // An unchanged size skips the relayout and the title fitting.
  if (client_->size() == size) return;
  client_->setFixedSize(size);
  FitTitle();
}

void PaletteFrame::Open() {
  // Translate can change the title, and through changeEvent and FitTitle also the width. In that
  // case the stored placement is run again so the palette stays anchored to its button or cell.
  const int placedWidth = width();
  language_->Translate();
  if (width() != placedWidth && place_) place_();
  show();
  raise();
  activateWindow();
}

void PaletteFrame::OpenModal() {
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // Open may already close, and so free, the palette. Entering the loop afterwards would then
  // never return, since the destroyed signal has already passed.
  const QPointer<PaletteFrame> alive(this);
  connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
  Open();
  // The loop quits when the palette is destroyed, so this object may be gone once exec returns and
  // must not be touched after it.
  if (alive && isVisible()) loop.exec();
}

bool PaletteFrame::eventFilter(QObject* watched, QEvent* event) {
  // The dialog that opened the palette is closing or hiding: so does the palette.
  if (event->type() == QEvent::Hide && parentWidget() && watched == parentWidget()->window()) close();
  return QWidget::eventFilter(watched, event);
}

void PaletteFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowTitleChange) FitTitle();
  QWidget::changeEvent(event);
}

void PaletteFrame::FitTitle() {
  const nv::widgets::TECFormDesigner* designer = nv::widgets::TECFormDesigner::Of(this);
  if (designer == nullptr) return;
  layout()->setContentsMargins(0, 0, 0, 0);
  adjustSize();
  // Margins are reset and the size recomputed first, so extra measures the shortfall against the
  // bare client width.
  const int extra = std::max(0, designer->WidthForWholeCaption() - width());
  // An odd shortfall puts the extra pixel on the right: with extra = 7, the margins become 3 on
  // the left and 4 on the right.
  layout()->setContentsMargins(extra / 2, 0, extra - extra / 2, 0);
  adjustSize();
}

bool PaletteFrame::event(QEvent* event) {
  if (event->type() == QEvent::WindowDeactivate) CloseOnFocusLoss();
  return QWidget::event(event);
}

void PaletteFrame::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PaletteFrame::moveEvent(QMoveEvent* event) {
  moveGuard_ = true;
  moved_ = true;
  moveGuard_ = false;
  QWidget::moveEvent(event);
}

void PaletteFrame::showEvent(QShowEvent* event) {
  // Qt does not promise a move event on showing, which the palettes count on.
  moved_ = true;
  QWidget::showEvent(event);
}

void PaletteFrame::OnFocusChanged(QWidget* old, QWidget* now) {
  // This reacts only when the focus leaves a widget of this window for no widget at all or for a
  // widget in another window. Focus moving inside the palette is ignored.
  if (old && old->window() == this && (!now || now->window() != this)) CloseOnFocusLoss();
}

void PaletteFrame::CloseOnFocusLoss() {
  if (moveGuard_ || keepOpen_ || !closesOnFocusLoss_ || !isVisible()) return;
  // Closing frees the palette: leave the event that told of the loss first.
  QTimer::singleShot(0, this, &QWidget::close);
}

}  // namespace nv::dialogs

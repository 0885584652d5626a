/*
 * Implements a page control drawn as a notebook, where each TECTabSheet registers with one
 * TECPageControl. The control copies each sheet's caption, visibility, tab width and image into a
 * PageControlModel. The model then decides the active and current pages, the page and tab
 * rectangles, and where the arrows go. sheets_ and the model's page list are kept in the same
 * order by AddSheet, RemoveSheet and MoveSheet, so a model index is also an index into sheets_.
 * Any sheet change that affects the layout calls Changed, which runs Relayout: the model is
 * resynced, a page that can no longer be open loses the active state, and the open pages are sized
 * and shown while the rest are hidden. Docking puts a form into a new sheet and follows its title
 * and visibility through an event filter.
 */
#include "widgets/page_control.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "platform/qt/qt_font_faces.h"
#include "widgets/scroll_arrow_button.h"
#include "widgets/widget_paint.h"

namespace nv::widgets {

namespace {

// The tab text of a form: its caption up to the first line break.
QString FirstLine(const QString& caption) {
  // Cuts at the first CR or LF, so "Report\nDetails" gives "Report"; a caption with no line break
  // is kept whole.
  const qsizetype end = caption.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
  return end < 0 ? caption : caption.left(end);
}

}  // namespace

// --- TECTabSheet -------------------------------------------------------------

TECTabSheet::TECTabSheet(TECPageControl* control)
    : QWidget(control), brush_(Qt::white), tabBrush_(Qt::white) {
  // An 8-point tab font whose family comes from fontFamilyFor.
  tabFont_ = QFont(nv::platform::fontFamilyFor("Arial"));
  tabFont_.setPointSize(8);
  // A sheet stays hidden until Relayout decides it is open.
  hide();
  if (control != nullptr) {
    control_ = control;
    // AddSheet appends the sheet, so a new sheet always becomes the last page.
    control->AddSheet(this);
  }
}

TECTabSheet::~TECTabSheet() {
  // control_ is null here when the control is being destroyed, since its destructor clears it, so
  // the sheet does not call back into a dying control.
  if (control_ != nullptr) control_->RemoveSheet(this);
}

void TECTabSheet::SetPageControl(TECPageControl* control) {
  // Setting the same control again does nothing; otherwise the sheet leaves the old control, is
  // reparented and hidden, and joins the new one at the end.
  if (control == control_) return;
  if (control_ != nullptr) control_->RemoveSheet(this);
  control_ = control;
  setParent(control);
  hide();
  if (control != nullptr) control->AddSheet(this);
}

void TECTabSheet::Changed() {
  // Every change reported here runs a full Relayout of the owning control.
  if (control_ != nullptr) control_->SheetChanged(this);
}

void TECTabSheet::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TECTabSheet::SetSheetVisible(bool visible) {
  if (visible == sheetVisible_) return;
  sheetVisible_ = visible;
  Changed();
}

void TECTabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  Changed();
}

// -1 when the sheet belongs to no control.
int TECTabSheet::PageIndex() const { return control_ == nullptr ? -1 : control_->IndexOf(this); }

void TECTabSheet::SetPageIndex(int n) {
  // The model decides whether the move is allowed; a refused move leaves the order unchanged.
  if (control_ != nullptr) control_->MoveSheet(this, n);
}

void TECTabSheet::SetTabWidth(int width) {
  if (width == tabWidth_) return;
  tabWidth_ = width;
  Changed();
}

void TECTabSheet::FitTabToCaption() {
  QFont bold = tabFont_;
  bold.setBold(true);
  // Adds 24 pixels of room, so a caption 60 pixels wide in bold gives a tab 84 wide.
  SetTabWidth(QFontMetrics(bold).horizontalAdvance(caption_) + 24);
}

void TECTabSheet::SetBrush(const QBrush& brush) {
  // The page brush only repaints this sheet. The tab brush and tab font go through Changed
  // instead, because the control draws the tabs.
  brush_ = brush;
  update();
}

void TECTabSheet::SetTabBrush(const QBrush& brush) {
  tabBrush_ = brush;
  Changed();
}

void TECTabSheet::SetTabFont(const QFont& font) {
  tabFont_ = font;
  Changed();
}

void TECTabSheet::SetImage(int index) {
  if (index == image_) return;
  image_ = index;
  Changed();
}

void TECTabSheet::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  Changed();
}

void TECTabSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), brush_);
}

// --- TECPageControl ----------------------------------------------------------

TECPageControl::TECPageControl(QWidget* parent)
    : QWidget(parent), brush_(Qt::white), spiralBrush_(Qt::white) {
  // The model starts from the default page setting's orientation and double-sheet flag.
  pageSetting_.brush = QBrush(Qt::white);
  model_.SetOrientation(pageSetting_.orientation);
  model_.SetDoubleSheet(pageSetting_.doubleSheet);
  // Mouse tracking lets mouseMoveEvent run with no button held, which the hot tab and tab hints
  // need.
  setMouseTracking(true);
  resize(300, 200);
}

TECPageControl::~TECPageControl() {
  // Set first so that RemoveSheet and LeaveActive skip the relayout and the signal. Each docked
  // form's destroyed connection and event filter are removed, and each sheet's back pointer is
  // cleared, so that nothing calls back into this control while its children are destroyed.
  destroying_ = true;
  for (TECTabSheet* sheet : sheets_) {
    if (sheet->dockedForm_ != nullptr) {
      disconnect(sheet->dockedForm_, nullptr, this, nullptr);
      sheet->dockedForm_->removeEventFilter(this);
    }
    sheet->control_ = nullptr;
  }
  sheets_.clear();
}

int TECPageControl::IndexOf(const TECTabSheet* sheet) const {
  // A linear search; -1 when the sheet is not one of this control's pages.
  const auto it = std::find(sheets_.begin(), sheets_.end(), sheet);
  return it == sheets_.end() ? -1 : static_cast<int>(it - sheets_.begin());
}

TECTabSheet* TECPageControl::ActivePage() const {
  const int active = model_.Active();
  // The model's active index is used directly on sheets_; this relies on the two lists being in
  // the same order.
  return active < 0 ? nullptr : sheets_[static_cast<std::size_t>(active)];
}

PageInfo TECPageControl::InfoOf(const TECTabSheet* sheet) const {
  PageInfo info;
  info.visible = sheet->SheetVisible();
  info.tabVisible = sheet->TabVisible();
  info.tabWidth = sheet->TabWidth();
  // The caption is measured in the bold form of the tab font, at this widget's vertical DPI.
  const QFont bold = FontFromDescription(sheet->TabFont().family(), sheet->TabFont().pointSize(), logicalDpiY(), true);
  info.captionWidth = QFontMetrics(bold).horizontalAdvance(sheet->Caption());
  info.hasCaption = !sheet->Caption().isEmpty();
  // An image counts only when its index falls inside images_.
  info.hasImage = sheet->Image() >= 0 && sheet->Image() < static_cast<int>(images_.size());
  return info;
}

void TECPageControl::SyncModel() {
  // Every page's info is rebuilt, not only the one that changed. The image size comes from the
  // first image only, since all tab images are expected to share one size.
  for (int i = 0; i < PageCount(); ++i) model_.Page(i) = InfoOf(Pages(i));
  model_.SetClient({0, 0, width(), height()});
  model_.SetOrientation(pageSetting_.orientation);
  model_.SetDoubleSheet(pageSetting_.doubleSheet);
  if (images_.empty()) model_.SetImageSize(0, 0);
  else model_.SetImageSize(images_.front().width(), images_.front().height());
}

void TECPageControl::AddSheet(TECTabSheet* sheet) {
  // Reparents only when needed, then appends to both lists so their indexes stay matched.
  if (sheet->parentWidget() != this) sheet->setParent(this);
  sheets_.push_back(sheet);
  model_.Append(InfoOf(sheet));
  Relayout();
}

void TECPageControl::RemoveSheet(TECTabSheet* sheet) {
  const int index = IndexOf(sheet);
  if (index < 0) return;
  // Whether the page was active is read before the model forgets it, to decide on PageChanged
  // afterwards.
  const bool wasActive = index == model_.Active();
  model_.Remove(index);
  sheets_.erase(sheets_.begin() + index);
  sheet->control_ = nullptr;
  // The hot index is shifted to follow the removal. For example, hot 3 with page 1 removed becomes
  // 2; removing the hot page itself clears it.
  if (hot_ == index) hot_ = -1;
  else if (hot_ > index) --hot_;
  // While the control is being destroyed, the sheet is only unlinked, with no relayout and no
  // signal.
  if (destroying_) return;
  Relayout();
  if (wasActive) Q_EMIT PageChanged();
}

void TECPageControl::MoveSheet(TECTabSheet* sheet, int to) {
  const int from = IndexOf(sheet);
  // sheets_ is changed only after the model has moved, so both orders stay equal. For example,
  // from 0 to 2: the sheet is erased at 0, then inserted at 2.
  if (from < 0 || !model_.Move(from, to)) return;
  sheets_.erase(sheets_.begin() + from);
  sheets_.insert(sheets_.begin() + to, sheet);
  Relayout();
}

void TECPageControl::SheetChanged(TECTabSheet*) { Relayout(); }

void TECPageControl::LeaveActive(int leaving) {
  // The model's NextActive picks the page that takes over; PageChanged is held back while the
  // control is being destroyed.
  model_.SetActive(model_.NextActive(leaving));
  if (!destroying_) Q_EMIT PageChanged();
}

void TECPageControl::Relayout() {
  // The model is synced first, so the checks below see the sheets' current visibility and sizes.
  SyncModel();
  const int active = model_.Active();
  // An active page that is no longer shown (hidden, or without a tab) gives up the active state
  // here.
  if (active >= 0 && !model_.Page(active).shown()) LeaveActive(active);
  const int current = model_.Current();
  const auto spread = model_.Spread();
  for (int i = 0; i < PageCount(); ++i) {
    TECTabSheet* sheet = Pages(i);
    // A page is open when it is shown and is the current page, or in double-sheet mode when it is
    // either page of the spread. Every other page is hidden.
    const bool open = model_.Page(i).shown() &&
                      (i == current || (model_.DoubleSheet() && (i == spread[0] || i == spread[1])));
    if (open) {
      sheet->setGeometry(ToQRect(model_.PageRect(i)));
      sheet->show();
      // Raising keeps the open pages above the hidden sibling sheets.
      sheet->raise();
    } else {
      sheet->hide();
    }
  }
  PlaceArrows();
  update();
}

void TECPageControl::PlaceArrows() {
  // Four slots: 0 and 1 are the first row's back and forward arrows, 2 and 3 the second row's. In
  // single-sheet mode the second row gets a default TabArrow, which is not visible.
  const int rows = model_.DoubleSheet() ? 2 : 1;
  for (int i = 0; i < 4; ++i) {
    const int row = i / 2;
    const bool back = i % 2 == 0;
    const TabArrow place = row < rows ? (back ? model_.BackArrow(row) : model_.ForwardArrow(row)) : TabArrow{};
    TECButtonScroll*& arrow = arrows_[static_cast<std::size_t>(i)];
    // An arrow is created the first time its place becomes visible and is kept afterwards; later
    // it is only shown or hidden through PlaceArrow.
    if (place.visible && arrow == nullptr) {
      const PageOrientation side = model_.RowSide(row);
      const bool vertical = side == PageOrientation::Left || side == PageOrientation::Right;
      // The first row's back arrow sits at its start, the second row's at its far end.
      const bool atEnd = back == (row == 1);
      // Rows on the left or right sides scroll with Up and Down arrows, other rows with Left and
      // Right; atEnd picks Down or Right.
      const ArrowDirection direction = vertical ? (atEnd ? ArrowDirection::Down : ArrowDirection::Up)
                                                : (atEnd ? ArrowDirection::Right : ArrowDirection::Left);
      arrow = new TECButtonScroll(direction, this);
      arrow->SetInterval(scrollInterval_);
      connect(arrow, &TECButtonScroll::Clicked, this, [this, row, back] { ScrollTabs(row, back ? -1 : 1); });
    }
    if (arrow != nullptr) PlaceArrow(*arrow, place.visible, ToQRect(place.box));
  }
}

void TECPageControl::ScrollTabs(int row, int steps) {
  bool moved = false;
  // Takes one model step per unit of steps and notes whether any step moved, so a row already at
  // its limit causes no repaint. A steps value of 0 does nothing.
  for (int i = 0; i < std::abs(steps); ++i) moved = (steps < 0 ? model_.ScrollBack(row) : model_.ScrollForward(row)) || moved;
  if (!moved) return;
  PlaceArrows();
  update();
}

void TECPageControl::SetScrollInterval(int ms) {
  scrollInterval_ = ms;
  for (TECButtonScroll* arrow : arrows_) {
    if (arrow != nullptr) arrow->SetInterval(ms);
  }
}

bool TECPageControl::FocusMayLeave(TECTabSheet* page) const {
  QWidget* focused = QApplication::focusWidget();
  // When the focus is outside the page being left, the change is allowed at once.
  if (focused == nullptr || !page->isAncestorOf(focused)) return true;
  for (QWidget* w = focused; w != nullptr && w != page; w = w->parentWidget()) {
    // Each widget from the focused one up to the page is asked; a single FocusKeeper that refuses
    // blocks the change of page.
    if (auto* keeper = dynamic_cast<FocusKeeper*>(w); keeper != nullptr && !keeper->mayLeaveFocus()) return false;
  }
  // The focus moves to the page itself, so it does not stay on a child that Relayout is about to
  // hide.
  page->setFocus(Qt::OtherFocusReason);
  return true;
}

bool TECPageControl::SetActivePage(TECTabSheet* page) {
  TECTabSheet* old = ActivePage();
  // Choosing the page that is already active succeeds without emitting PageChanged.
  if (page == old) return true;
  const int index = IndexOf(page);
  if (index < 0) return false;
  // The checks run in order: the page must belong to this control, then onPageChanging_ may veto,
  // then the focus on the old page may veto. The model is touched only after all three pass.
  if (onPageChanging_ && !onPageChanging_(page)) return false;
  if (old != nullptr && !FocusMayLeave(old)) return false;
  model_.SetActive(index);
  Relayout();
  // ScrollToActive reports whether it scrolled the tab rows to bring the active tab into view;
  // only then are the arrows placed again.
  if (model_.ScrollToActive()) {
    PlaceArrows();
    update();
  }
  Q_EMIT PageChanged();
  return true;
}

TECTabSheet* TECPageControl::TabAt(const QPoint& p) const {
  // A model index of -1 (no tab under the point) maps to null.
  const int page = model_.TabAt({p.x(), p.y()});
  return page < 0 ? nullptr : Pages(page);
}

QRect TECPageControl::TabRect(const TECTabSheet* page) const {
  return ToQRect(model_.TabRect(IndexOf(page)));
}

void TECPageControl::SetBrush(const QBrush& brush) {
  brush_ = brush;
  update();
}

void TECPageControl::SetSpiralBrush(const QBrush& brush) {
  spiralBrush_ = brush;
  update();
}

void TECPageControl::SetPageSetting(const TECPageSetting& setting) {
  pageSetting_ = setting;
  Relayout();
}

void TECPageControl::SetTabSetting(const TabLook& look) {
  model_.SetTabLook(look);
  Relayout();
}

void TECPageControl::SetSpiralVisible(bool on) {
  model_.SetSpiralVisible(on);
  Relayout();
}

void TECPageControl::SetBeveled(bool on) {
  beveled_ = on;
  update();
}

void TECPageControl::SetHotTrack(bool on) {
  // Turning hot tracking off also clears the current hot tab.
  hotTrack_ = on;
  if (!on) SetHot(-1);
}

void TECPageControl::SetImages(const std::vector<QPixmap>& images) {
  images_ = images;
  Relayout();
}

void TECPageControl::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void TECPageControl::resizeEvent(QResizeEvent*) { Relayout(); }

void TECPageControl::SetHot(int page) {
  // Both rectangles are widened by leftBend + rightBend + 1 on each side and by 1 above and below.
  // For example, bends of 4 and 4 add 9 pixels left and right.
  if (page == hot_) return;
  const QRect old = hot_ >= 0 ? ToQRect(model_.TabRect(hot_)) : QRect();
  hot_ = page;
  const QRect now = hot_ >= 0 ? ToQRect(model_.TabRect(hot_)) : QRect();
  // Only the two tabs repaint.
  update(old.united(now).adjusted(-model_.Tabs().leftBend - model_.Tabs().rightBend - 1, -1,
                                  model_.Tabs().leftBend + model_.Tabs().rightBend + 1, 1));
}

void TECPageControl::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // A left press activates the tab at once. In XP style it also marks the tab as pressed and
  // repaints it, even when the change was refused. A right press only activates.
  if (event->button() == Qt::LeftButton) {
    TECTabSheet* page = TabAt(p);
    if (page == nullptr) return;
    SetActivePage(page);
    if (model_.Tabs().style == TabStyle::XP) {
      pressedTab_ = IndexOf(page);
      update(TabRect(page));
    }
  } else if (event->button() == Qt::RightButton) {
    if (TECTabSheet* page = TabAt(p)) SetActivePage(page);
  }
}

void TECPageControl::mouseReleaseEvent(QMouseEvent* event) {
  // The release activates the tab under the pointer again, which does nothing if it is already
  // active. It then clears the XP pressed mark with a full repaint.
  if (event->button() != Qt::LeftButton) return;
  TECTabSheet* page = TabAt(event->position().toPoint());
  if (page != nullptr) SetActivePage(page);
  if (pressedTab_ >= 0) {
    pressedTab_ = -1;
    update();
  }
}

void TECPageControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const int page = model_.TabAt({p.x(), p.y()});
  // A hint shows only when the pointer is over a tab other than the hot one. hot_ changes only
  // while hot tracking is on, so with tracking off the hint is shown again on every move over a
  // tab that has one.
  if (page != hot_ && page >= 0 && !Pages(page)->Hint().isEmpty())
    QToolTip::showText(event->globalPosition().toPoint(), Pages(page)->Hint(), this);
  if (hotTrack_) SetHot(page);
}

// Leaving the widget clears the hot tab.
void TECPageControl::leaveEvent(QEvent*) { SetHot(-1); }

// --- docking -----------------------------------------------------------------

TECTabSheet* TECPageControl::SheetOf(const QWidget* form) const {
  // A linear search by the docked form; null when the form is docked into no page of this control.
  for (TECTabSheet* sheet : sheets_) {
    if (sheet->dockedForm_ == form) return sheet;
  }
  return nullptr;
}

TECTabSheet* TECPageControl::DockForm(QWidget* form) {
  // Visibility is read before setParent, because reparenting hides a widget; the window flags are
  // kept so UndockForm can restore them.
  const bool wasVisible = form->isVisible();
  // The sheet's constructor already appends it as the last page.
  auto* sheet = new TECTabSheet(this);
  sheet->dockedForm_ = form;
  sheet->dockedFlags_ = form->windowFlags();
  sheet->SetCaption(FirstLine(form->windowTitle()));
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  form->setParent(sheet);
  layout->addWidget(form);
  form->installEventFilter(this);
  // When the docked form is destroyed, its page is unlinked at once and deleted later, from the
  // event loop.
  connect(form, &QObject::destroyed, this, [this, sheet] {
    sheet->dockedForm_ = nullptr;
    RemoveSheet(sheet);
    sheet->deleteLater();
  });
  // A form that was hidden gets a page with no tab. A visible one is shown again, which the event
  // filter also sees, and its page becomes active.
  sheet->SetTabVisible(wasVisible);
  if (wasVisible) {
    form->show();
    SetActivePage(sheet);
  }
  return sheet;
}

void TECPageControl::UndockForm(QWidget* form) {
  TECTabSheet* sheet = SheetOf(form);
  if (sheet == nullptr) return;
  // The filter and the destroyed connection are removed first, so neither acts on this sheet
  // again. The form then becomes a window with its old flags. Deleting the sheet removes it from
  // the control through the sheet's destructor.
  form->removeEventFilter(this);
  disconnect(form, nullptr, this, nullptr);
  sheet->dockedForm_ = nullptr;
  form->setParent(nullptr, sheet->dockedFlags_);
  delete sheet;
}

bool TECPageControl::eventFilter(QObject* watched, QEvent* event) {
  auto* form = qobject_cast<QWidget*>(watched);
  TECTabSheet* sheet = form == nullptr ? nullptr : SheetOf(form);
  // Only events of forms docked here are handled.
  if (sheet != nullptr) {
    switch (event->type()) {
      case QEvent::WindowTitleChange:
        sheet->SetCaption(FirstLine(form->windowTitle()));
        break;
      case QEvent::ShowToParent:
      case QEvent::HideToParent: {
        const bool shown = event->type() == QEvent::ShowToParent;
        // A docked form shown or hidden within its parent shows or hides both its page and its
        // tab. When no page is active, a form that is shown makes its own page active.
        sheet->SetSheetVisible(shown);
        sheet->SetTabVisible(shown);
        if (shown && model_.Active() < 0) SetActivePage(sheet);
        break;
      }
      default:
        break;
    }
  }
  // Events are never consumed here; the base filter's answer is returned.
  return QWidget::eventFilter(watched, event);
}

}  // namespace nv::widgets

/*
 * Draws a skinned frame (caption, borders, caption buttons) on a top-level form and does the
 * frame's mouse work itself. The designer is a child of the form and filters its events: paints
 * draw the frame around the client, resizes and state changes recompute the frame and the window
 * mask, and mouse events go to layout_ for button hover and press, or start a move or resize.
 * SetActive turns the skin on by making the form frameless and off by restoring the saved flags
 * and margins. The setters end in RecomputeFrame, which copies the settings into layout_ and sets
 * the form's contents margins to the frame.
 */
#include "widgets/form_designer.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_font_faces.h"
#include "widgets/widget_paint.h"
#include "widgets/window_manager.h"

namespace nv::widgets {

namespace {

SkinWindowState StateOf(const QWidget* form) {
  // Minimised is checked before maximised.
  if (form->isMinimized()) return SkinWindowState::Minimized;
  if (form->isMaximized()) return SkinWindowState::Maximized;
  return SkinWindowState::Normal;
}

Qt::CursorShape CursorFor(SkinHit hit) {
  switch (hit) {
    case SkinHit::Left:
    case SkinHit::Right: return Qt::SizeHorCursor;
    case SkinHit::Top:
    case SkinHit::Bottom: return Qt::SizeVerCursor;
    case SkinHit::TopLeft:
    case SkinHit::BottomRight: return Qt::SizeFDiagCursor;
    case SkinHit::TopRight:
    case SkinHit::BottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
  }
}

Qt::Edges EdgesFor(SkinHit hit) {
  switch (hit) {
    case SkinHit::Left: return Qt::LeftEdge;
    case SkinHit::Right: return Qt::RightEdge;
    case SkinHit::Top: return Qt::TopEdge;
    case SkinHit::Bottom: return Qt::BottomEdge;
    case SkinHit::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case SkinHit::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case SkinHit::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case SkinHit::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return {};
  }
}

// The active picture, or the inactive one for an inactive window that has it.
const QPixmap& Pick(const QPixmap& active, const QPixmap& inactive, bool isActive) {
  // An active window, or a missing inactive picture, gives the active one.
  return isActive || inactive.isNull() ? active : inactive;
}

}  // namespace

TECFormCaption::TECFormCaption() {
  font = QFont(nv::platform::fontFamilyFor("Times new roman"));
  font.setBold(true);
}

QObject* TECFormDesigner::CheckedOwner(QObject* owner) {
  // Runs in the constructor's initialiser, so no designer is built on a null owner, on a widget
  // that is not a window, or beside another designer.
  if (owner == nullptr) throw DException("Component must be have class");
  auto* form = qobject_cast<QWidget*>(owner);
  if (form == nullptr || !form->isWindow()) throw DException("Owner must be a TForm class");
  if (Of(form) != nullptr) throw DException("May be only one TECFormDisigner component on the Form");
  return owner;
}

TECFormDesigner::TECFormDesigner(QObject* owner)
    : QObject(CheckedOwner(owner)), form_(static_cast<QWidget*>(owner)) {
  // The designer is not active yet, so ApplyOutline below clears the mask.
  form_->installEventFilter(this);
  ApplyOutline();
}

TECFormDesigner::~TECFormDesigner() {
  // The skin goes off without a repaint: the form may be going too.
  if (active_) {
    form_->removeEventFilter(this);
    // Gives back the margins saved when the skin went on.
    form_->setContentsMargins(savedMargins_);
  }
}

TECFormDesigner* TECFormDesigner::Of(const QWidget* form) {
  // Direct children only: a designer on a widget inside the form does not count.
  return form == nullptr ? nullptr : form->findChild<TECFormDesigner*>(QString(), Qt::FindDirectChildrenOnly);
}

// False once the form is docked into another widget and no longer a window.
bool TECFormDesigner::InForce() const { return active_ && form_->isWindow(); }

void TECFormDesigner::SetActive(bool on) {
  // Returning on no change keeps the saved flags from being overwritten by the frameless ones.
  if (on == active_) return;
  const bool visible = form_->isVisible();
  if (on) {
    savedFlags_ = form_->windowFlags();
    savedMargins_ = form_->contentsMargins();
    // The form's own say over minimising and maximising, as its flags or its
    // kind of window give it.
    const bool custom = savedFlags_.testFlag(Qt::CustomizeWindowHint) ||
                        (savedFlags_ & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const Qt::WindowType type = form_->windowType();
    canMinimize_ = custom ? savedFlags_.testFlag(Qt::WindowMinimizeButtonHint) : type == Qt::Window;
    canMaximize_ = custom ? savedFlags_.testFlag(Qt::WindowMaximizeButtonHint) : type == Qt::Window;
    active_ = true;
    // Changing window flags hides a shown widget, hence the show below.
    form_->setWindowFlag(Qt::FramelessWindowHint, true);
    form_->setMouseTracking(true);
  } else {
    active_ = false;
    form_->setWindowFlags(savedFlags_);
    form_->setContentsMargins(savedMargins_);
  }
  if (visible) form_->show();
  ApplyOutline();
  // Sets the margins to the frame when the skin goes on.
  RecomputeFrame();
}

void TECFormDesigner::SetFullScreen(bool on) {
  layout_.fullScreen = on;
  RecomputeFrame();
}

void TECFormDesigner::SetCaptionSetting(const TECFormCaption& caption) {
  caption_ = caption;
  RecomputeFrame();
}

void TECFormDesigner::SetBorderSetting(const TECFormBorder& border) {
  border_ = border;
  RecomputeFrame();
}

void TECFormDesigner::SetButtons(const std::vector<TECFormButton>& buttons) {
  buttons_ = buttons;
  RecomputeFrame();
}

void TECFormDesigner::SetWallPaper(const QPixmap& picture) {
  wallPaper_ = picture;
  form_->update();
}

void TECFormDesigner::SetEllipse(int width, int height) {
  if (width == widthEllipse_ && height == heightEllipse_) return;
  widthEllipse_ = width;
  heightEllipse_ = height;
  ApplyOutline();
}

void TECFormDesigner::Assign(const TECFormDesigner& other) {
  // assigning_ keeps RecomputeFrame from running for each step of the copy; it runs once at the
  // end.
  assigning_ = true;
  border_ = other.border_;
  caption_ = other.caption_;
  buttons_ = other.buttons_;
  wallPaper_ = other.wallPaper_;
  SetActive(other.active_);
  SetEllipse(other.widthEllipse_, other.heightEllipse_);
  assigning_ = false;
  RecomputeFrame();
}

void TECFormDesigner::SyncLayout() {
  layout_.leftWidth = border_.left.width();
  layout_.rightWidth = border_.right.width();
  // Without a bottom piece there is no bottom band.
  layout_.bottomHeight = border_.bottom.isNull() ? 0 : border_.bottom.height();
  layout_.captionHeight = caption_.height;
  layout_.simple = border_.simple;
  // At least 1, so a zero-width pen still takes room.
  layout_.penWidth = std::max(1, border_.pen.width());
  layout_.buttons.clear();
  for (const TECFormButton& b : buttons_) {
    SkinButton place = b.place;
    // onShow decides whether a custom button is shown.
    if (place.style == SkinButtonStyle::Custom && b.onShow) {
      bool visible = true;
      b.onShow(visible, place.top, place.left);
      place.customVisible = visible;
    }
    layout_.buttons.push_back(place);
  }
  layout_.SetWindowSize(form_->width(), form_->height());
  // selfMaximized_ counts as maximised, since the form itself is not maximised when the designer
  // filled the screen.
  layout_.SetWindowState(selfMaximized_ ? SkinWindowState::Maximized : StateOf(form_));
}

void TECFormDesigner::RecomputeFrame() {
  if (assigning_) return;
  SyncLayout();
  // In force, the margins leave room for the frame; active but docked, they are zero; inactive,
  // they stay as SetActive restored them.
  if (InForce()) {
    const SkinLayout::Margins m = layout_.ClientMargins();
    form_->setContentsMargins(m.left, m.top, m.right, m.bottom);
  } else if (active_) {
    form_->setContentsMargins(0, 0, 0, 0);
  }
  form_->update();
}

void TECFormDesigner::ApplyOutline() {
  if (!InForce()) {
    form_->clearMask();
    return;
  }
  // OnCreateRgn, when set, gives the mask for the form's size; otherwise the corners are rounded
  // when both ellipse sizes are non-zero, with half of each as radius: 8 gives 4.
  if (OnCreateRgn) {
    form_->setMask(OnCreateRgn(form_->size()));
  } else if (widthEllipse_ != 0 && heightEllipse_ != 0) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, form_->width(), form_->height()), widthEllipse_ / 2.0, heightEllipse_ / 2.0);
    form_->setMask(QRegion(path.toFillPolygon().toPolygon()));
  } else {
    form_->clearMask();
  }
}

QRect TECFormDesigner::CaptionTextRect() const {
  const bool isActive = form_->isActiveWindow();
  // Text starts after the left caption piece, or after the icon if that ends further right; a
  // textLeft of 0 or more overrides both.
  int start = Pick(caption_.activeLeft, caption_.deactiveLeft, isActive).width();
  if (caption_.iconVisible) {
    // With no icon picture, room for the 16-pixel window icon with iconLeft on each side: iconLeft
    // 4 gives 24.
    const int iconEnd = caption_.icon.isNull() ? caption_.iconLeft + 16 + caption_.iconLeft
                                               : caption_.iconLeft + caption_.icon.width();
    start = std::max(start, iconEnd);
  }
  if (caption_.textLeft >= 0) start = caption_.textLeft;
  const QPixmap& right = layout_.ShownState() == SkinWindowState::Minimized
                             ? caption_.activeMinRight
                             : (isActive ? caption_.activeRight : caption_.deactiveRight);
  // A missing right piece falls back to the active one's width.
  const int rightWidth = (right.isNull() ? caption_.activeRight : right).width();
  // A textRight of 0 or more sets the gap from the right edge instead.
  const int end = caption_.textRight >= 0 ? form_->width() - caption_.textRight : form_->width() - rightWidth;
  return QRect(start, 0, std::max(0, end - start), caption_.height);
}

int TECFormDesigner::WidthForWholeCaption() const {
  const int text = QFontMetrics(caption_.font).horizontalAdvance(form_->windowTitle());
  // Form width less the text room plus the whole title: form 300, text rect 200, title 150 gives
  // 250.
  return form_->width() - CaptionTextRect().width() + text;
}

QString TECFormDesigner::ShownCaption() const {
  return ShortenCaption(form_->windowTitle(), CaptionTextRect().width(), QFontMetrics(caption_.font));
}

void TECFormDesigner::PaintFrame(QPainter& painter) {
  ++framePaints_;
  const int w = form_->width();
  const int h = form_->height();
  const bool isActive = form_->isActiveWindow();
  const bool minimized = layout_.ShownState() == SkinWindowState::Minimized;
  // Full screen draws no frame; the paint count above still rises.
  if (layout_.fullScreen) return;
  if (caption_.color.isValid()) {
    painter.fillRect(0, 0, w, caption_.height, caption_.color);
    // The border bands too, so that the pieces' transparent pixels show the
    // frame's colour rather than the client's background.
    if (!minimized && !border_.simple) {
      const SkinLayout::Margins m = layout_.ClientMargins();
      painter.fillRect(0, caption_.height, m.left, h - caption_.height, caption_.color);
      painter.fillRect(w - m.right, caption_.height, m.right, h - caption_.height, caption_.color);
      painter.fillRect(0, h - m.bottom, w, m.bottom, caption_.color);
    }
  }
  if (!minimized) {
    if (border_.simple) {
      painter.setPen(border_.pen);
      painter.setBrush(Qt::NoBrush);
      // A simple border is one pen outline, rounded like the mask when the ellipse is set.
      if (widthEllipse_ != 0 && heightEllipse_ != 0)
        painter.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), widthEllipse_ / 2.0, heightEllipse_ / 2.0);
      else
        painter.drawRect(0, 0, w - 1, h - 1);
    } else {
      const int top = caption_.height;
      const QPixmap& leftTop = Pick(border_.leftTop, border_.deLeftTop, isActive);
      const QPixmap& left = Pick(border_.left, border_.deLeft, isActive);
      painter.drawPixmap(0, top, leftTop);
      // Each side is its corner piece at the top, then its side piece tiled down to the bottom.
      TilePiece(painter, left, QRect(0, top + leftTop.height(), left.width(), h - top - leftTop.height()));
      const QPixmap& rightTop = Pick(border_.rightTop, border_.deRightTop, isActive);
      const QPixmap& right = Pick(border_.right, border_.deRight, isActive);
      const int rx = w - layout_.rightWidth;
      painter.drawPixmap(rx, top, rightTop);
      TilePiece(painter, right, QRect(rx, top + rightTop.height(), right.width(), h - top - rightTop.height()));
      // Drawn only when there is a bottom piece.
      if (layout_.bottomHeight > 0) {
        const int by = h - layout_.bottomHeight;
        const QPixmap& leftBottom = Pick(border_.leftBottom, border_.deLeftBottom, isActive);
        const QPixmap& bottom = Pick(border_.bottom, border_.deBottom, isActive);
        const QPixmap& rightBottom = Pick(border_.rightBottom, border_.deRightBottom, isActive);
        painter.drawPixmap(0, by, leftBottom);
        TilePiece(painter, bottom, QRect(leftBottom.width(), by, w - leftBottom.width() - rightBottom.width(), layout_.bottomHeight));
        painter.drawPixmap(w - rightBottom.width(), by, rightBottom);
      }
    }
  }
  if (caption_.height > 0) {
    // A minimised window keeps the active left and centre even when inactive, and uses its own
    // right piece.
    const bool inactiveLook = !isActive && !minimized;
    const QPixmap& left = inactiveLook && !caption_.deactiveLeft.isNull() ? caption_.deactiveLeft : caption_.activeLeft;
    const QPixmap& centre = inactiveLook && !caption_.deactiveCenter.isNull() ? caption_.deactiveCenter : caption_.activeCenter;
    const QPixmap* right = minimized ? &caption_.activeMinRight : (!isActive ? &caption_.deactiveRight : &caption_.activeRight);
    if (right->isNull()) right = &caption_.activeRight;
    painter.drawPixmap(0, 0, left);
    TilePiece(painter, centre, QRect(left.width(), 0, w - left.width() - right->width(), caption_.height));
    painter.drawPixmap(w - right->width(), 0, *right);
  }
  if (caption_.iconVisible) {
    // The caption's icon, else the form's window icon at 16 by 16.
    if (!caption_.icon.isNull()) painter.drawPixmap(caption_.iconLeft, caption_.iconTop, caption_.icon);
    else if (!form_->windowIcon().isNull())
      painter.drawPixmap(caption_.iconLeft, caption_.iconTop, form_->windowIcon().pixmap(16, 16));
  }
  const QRect textRect = CaptionTextRect();
  painter.setFont(caption_.font);
  painter.setPen(caption_.fontColor);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, ShownCaption());
  for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
    if (!layout_.ButtonVisible(i)) continue;
    const TECFormButton& b = buttons_[static_cast<std::size_t>(i)];
    const QRect box = ToQRect(layout_.ButtonRect(i));
    // A button at x 0 or left of it, or without a picture, is not drawn.
    if (box.x() <= 0 || b.picture.isNull()) continue;
    const int image = layout_.ImageIndex(i, layout_.StateOf(i), isActive, b.picture.width());
    // The picture is a strip of images each as wide as the button; an index past the strip draws
    // the first. Example: a 64-wide picture on a 16-wide box holds 4 images, so index 5 draws
    // image 0.
    const int images = std::max(1, b.picture.width() / std::max(1, box.width()));
    const QImage state = b.picture.copy((image < images ? image : 0) * box.width(), 0, box.width(), box.height());
    painter.drawPixmap(box.topLeft(), b.transparent ? TransparentPiece(state) : QPixmap::fromImage(state));
  }
}

bool TECFormDesigner::FormResizable() const {
  // Resizable unless the minimum and maximum sizes are equal.
  return form_->minimumSize() != form_->maximumSize();
}

void TECFormDesigner::Minimize() {
  // BeginCommand and EndCommand wrap the change, naming the state it goes to.
  layout_.BeginCommand(SkinWindowState::Minimized);
  form_->showMinimized();
  layout_.EndCommand();
}

void TECFormDesigner::Maximize() {
  layout_.BeginCommand(SkinWindowState::Maximized);
  if (WindowManagerRunning()) {
    form_->showMaximized();
  } else {
    // Nobody else maximises: fill the available screen and keep the old place.
    normalGeometry_ = form_->geometry();
    selfMaximized_ = true;
    // Falls back to the primary screen when the form has none.
    const QScreen* screen = form_->screen() != nullptr ? form_->screen() : QGuiApplication::primaryScreen();
    form_->setGeometry(screen->availableGeometry());
  }
  layout_.EndCommand();
  RecomputeFrame();
}

void TECFormDesigner::Restore() {
  layout_.BeginCommand(SkinWindowState::Normal);
  if (selfMaximized_) {
    selfMaximized_ = false;
    // Shown normal first when minimised from the designer's own maximised state, then put back in
    // place.
    if (form_->isMinimized()) form_->showNormal();
    form_->setGeometry(normalGeometry_);
  } else {
    form_->showNormal();
  }
  layout_.EndCommand();
  RecomputeFrame();
}

void TECFormDesigner::RunButton(int index) {
  // An index out of range, such as a negative one, runs nothing.
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return;
  switch (buttons_[static_cast<std::size_t>(index)].place.style) {
    // The Normal style is the restore button.
    case SkinButtonStyle::Normal: Restore(); break;
    case SkinButtonStyle::Minimized: Minimize(); break;
    case SkinButtonStyle::Maximized: Maximize(); break;
    case SkinButtonStyle::Close: form_->close(); break;
    case SkinButtonStyle::Custom:
      if (buttons_[static_cast<std::size_t>(index)].onClick) buttons_[static_cast<std::size_t>(index)].onClick();
      break;
  }
}

bool TECFormDesigner::MousePress(QMouseEvent* event) {
  // Only the left button is handled; other presses reach the form.
  if (event->button() != Qt::LeftButton) return false;
  pressToggled_ = false;
  const QPoint p = event->position().toPoint();
  // A press on a caption button is taken by the layout; the repaint shows it pressed.
  if (layout_.Press({p.x(), p.y()})) {
    form_->update();
    return true;
  }
  const SkinHit hit = layout_.HitTest({p.x(), p.y()}, FormResizable());
  // Presses on the client reach the form.
  if (hit == SkinHit::Client) return false;
  QWindow* window = form_->windowHandle();
  dragStart_ = event->globalPosition().toPoint();
  dragGeometry_ = form_->geometry();
  if (hit == SkinHit::Caption) {
    // The second press of a double click: a window manager that took the
    // first press for a move never lets the double click itself through.
    const bool second = captionPress_.isValid() && captionPress_.elapsed() < QApplication::doubleClickInterval() &&
                        (dragStart_ - captionPoint_).manhattanLength() <= QApplication::startDragDistance();
    captionPoint_ = dragStart_;
    if (second) {
      captionPress_.invalidate();
      pressToggled_ = true;
      ToggleMaximized();
      return true;
    }
    captionPress_.start();
    // The move starts with the first motion: a window manager that took the
    // press would swallow the second press of a double click.
    if (!selfMaximized_ && !form_->isMaximized()) drag_ = Drag::PendingMove;
  } else {
    dragEdges_ = EdgesFor(hit);
    // Qt's system resize comes first; without a window, or when it is refused, the designer
    // resizes in MouseMove.
    if (window == nullptr || !window->startSystemResize(dragEdges_)) drag_ = Drag::Resize;
  }
  return true;
}

bool TECFormDesigner::MouseMove(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (drag_ != Drag::None) {
    const QPoint d = event->globalPosition().toPoint() - dragStart_;
    if (drag_ == Drag::PendingMove) {
      // No motion yet: the move waits.
      if (d.isNull()) return true;
      // A window manager takes the move from the press on; else the
      // designer follows the pointer.
      if (StartWindowManagerMove(form_->winId(), dragStart_)) {
        drag_ = Drag::None;
        return true;
      }
      drag_ = Drag::Move;
      // The form moves by the pointer's travel from where the press began.
      form_->move(dragGeometry_.topLeft() + d);
    } else if (drag_ == Drag::Move) {
      form_->move(dragGeometry_.topLeft() + d);
    } else {
      QRect g = dragGeometry_;
      // Left and top stop at the minimum size from the opposite edge: left 100, right 400, minimum
      // width 200 keeps left at 200 or less.
      if (dragEdges_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() - form_->minimumWidth()));
      if (dragEdges_ & Qt::RightEdge) g.setRight(g.right() + d.x());
      if (dragEdges_ & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() - form_->minimumHeight()));
      if (dragEdges_ & Qt::BottomEdge) g.setBottom(g.bottom() + d.y());
      form_->setGeometry(g);
    }
    return true;
  }
  // Repaints when Hover reports a change.
  if (layout_.Hover({p.x(), p.y()})) form_->update();
  // While a mouse button is held the cursor takes no resize shape.
  const SkinHit hit = event->buttons() == Qt::NoButton ? layout_.HitTest({p.x(), p.y()}, FormResizable()) : SkinHit::Client;
  if (hit == SkinHit::Client || hit == SkinHit::Caption || hit == SkinHit::Button) form_->unsetCursor();
  else form_->setCursor(CursorFor(hit));
  // The move is taken only while a caption button is pressed.
  return layout_.PressedButton() >= 0;
}

bool TECFormDesigner::MouseRelease(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return false;
  if (drag_ != Drag::None) {
    // The release that ends a drag is swallowed.
    drag_ = Drag::None;
    return true;
  }
  if (layout_.PressedButton() < 0) return false;
  const QPoint p = event->position().toPoint();
  // Release gives the button to run; RunButton ignores an index out of range.
  const int action = layout_.Release({p.x(), p.y()});
  form_->update();
  RunButton(action);
  return true;
}

void TECFormDesigner::ToggleMaximized() {
  // DoubleClickToggles decides from the form's minimise and maximise rights and the pressed
  // button.
  if (!SkinLayout::DoubleClickToggles(canMinimize_, canMaximize_, layout_.PressedButton())) return;
  // Normal maximises; any other shown state restores.
  if (layout_.ShownState() == SkinWindowState::Normal) Maximize();
  else Restore();
}

bool TECFormDesigner::MouseDoubleClick(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Edges are not counted here, so a double click on the caption alone toggles.
  if (layout_.HitTest({p.x(), p.y()}, false) != SkinHit::Caption) return false;
  // When its press came first, that press already toggled.
  if (!pressToggled_) ToggleMaximized();
  // Cleared so the next double click toggles again.
  pressToggled_ = false;
  captionPress_.invalidate();
  return true;
}

bool TECFormDesigner::eventFilter(QObject* watched, QEvent* event) {
  if (watched != form_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::ParentChange) {
    // Docked into another widget, the form keeps no frame; undocked, it has it back.
    ApplyOutline();
    RecomputeFrame();
    return false;
  }
  // Skin off or docked: every event goes on untouched.
  if (!InForce()) return false;
  switch (event->type()) {
    case QEvent::Paint: {
      // Brings the layout up to date before the frame is drawn.
      SyncLayout();
      const QRegion& region = static_cast<QPaintEvent*>(event)->region();
      QPainter painter(form_);
      if (!wallPaper_.isNull()) TilePiece(painter, wallPaper_, form_->contentsRect());
      // A child's repaint (a tool button pressed) reaches the form inside
      // its client area only: the frame and its caption stay as drawn.
      if (region.intersects(QRegion(form_->rect()) - form_->contentsRect())) PaintFrame(painter);
      // Not taken, so the form's own paint runs after the frame.
      return false;
    }
    case QEvent::Resize:
      ApplyOutline();
      RecomputeFrame();
      return false;
    case QEvent::WindowStateChange:
      RecomputeFrame();
      return false;
    case QEvent::ActivationChange:
      form_->update();
      // OnChangeActive is told whether the form is now active.
      if (OnChangeActive) OnChangeActive(form_->isActiveWindow());
      return false;
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
      form_->update();
      return false;
    // The mouse handlers' return decides whether the form sees the event.
    case QEvent::MouseButtonPress: return MousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return MouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease: return MouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonDblClick: return MouseDoubleClick(static_cast<QMouseEvent*>(event));
    case QEvent::Leave:
      if (layout_.LeaveWindow()) form_->update();
      return false;
    default:
      return false;
  }
}

}  // namespace nv::widgets

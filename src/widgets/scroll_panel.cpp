/*
 * Scrolls its child widgets by moving them, with arrow buttons whose place and visibility come
 * from model_. Contents gathers the widget children that are neither arrows nor deliberately
 * hidden. Extent folds their geometries into one box through model_. RefreshButtons places the
 * four arrows from that box, while ScrollBy moves the children by what model_ allows and then
 * re-places the arrows. The updating_ flag is raised while the panel itself makes, places or moves
 * widgets, so the events those changes raise do not start a nested refresh.
 */
#include "widgets/scroll_panel.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "platform/qt/qt_color.h"
#include "widgets/scroll_arrow_button.h"
#include "widgets/widget_paint.h"

namespace nv::widgets {

namespace {

// The return after the switch covers a value outside the four named kinds, which the switch alone
// leaves without a result.
ArrowDirection DirectionOf(ScrollArrowKind kind) {
  switch (kind) {
    case ScrollArrowKind::Left: return ArrowDirection::Left;
    case ScrollArrowKind::Up: return ArrowDirection::Up;
    case ScrollArrowKind::Right: return ArrowDirection::Right;
    case ScrollArrowKind::Down: return ArrowDirection::Down;
  }
  return ArrowDirection::Down;
}

}  // namespace

TECScrollPanel::TECScrollPanel(QWidget* parent) : QFrame(parent) {
  resize(100, 100);
  color_ = palette().color(QPalette::Button);
}

// Compares by pointer against the four arrow slots and skips empty ones, so it accepts any
// QObject, including a child being added or removed.
bool TECScrollPanel::IsArrow(const QObject* object) const {
  for (const TECButtonScroll* arrow : arrows_) {
    if (arrow != nullptr && arrow == object) return true;
  }
  return false;
}

// Arrows are left out so they neither count toward the extent nor move with a scroll.
std::vector<QWidget*> TECScrollPanel::Contents() const {
  std::vector<QWidget*> contents;
  contents.reserve(static_cast<std::size_t>(children().size()));
  for (QObject* object : children()) {
    if (!object->isWidgetType()) continue;
    auto* child = static_cast<QWidget*>(object);
    // Children not shown yet count; those hidden on purpose do not.
    const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
    if (!IsArrow(child) && !hidden) contents.push_back(child);
  }
  return contents;
}

Rect TECScrollPanel::ClientRect() const { return ToRect(rect()); }

Rect TECScrollPanel::Extent() const {
  const std::vector<QWidget*> contents = Contents();
  std::vector<Rect> boxes;
  boxes.reserve(contents.size());
  for (const QWidget* child : contents) boxes.push_back(ToRect(child->geometry()));
  return model_.Extent(boxes, ClientRect());
}

// Raising updating_ keeps the child and move events that arrow creation and placement raise from
// re-entering here.
void TECScrollPanel::RefreshButtons() {
  updating_ = true;
  ++arrowUpdates_;
  const Rect extent = Extent();
  const Rect client = ClientRect();
  for (int i = 0; i < 4; ++i) {
    const auto kind = static_cast<ScrollArrowKind>(i);
    const PanelArrow place = model_.Arrow(kind, extent, client);
    TECButtonScroll*& arrow = arrows_[static_cast<std::size_t>(i)];
    // An arrow is made the first time model_ shows it and is kept afterwards; later passes only
    // hide or show it through PlaceArrow.
    if (place.visible && arrow == nullptr) {
      arrow = new TECButtonScroll(DirectionOf(kind), this);
      arrow->SetInterval(timeOut_);
      // The step is read from model_ at each click, so a step changed later applies to arrows
      // already made.
      connect(arrow, &TECButtonScroll::Clicked, this, [this, kind] {
        const Point step = model_.StepOf(kind);
        ScrollBy(step.x, step.y);
      });
    }
    if (arrow != nullptr) PlaceArrow(*arrow, place.visible, ToQRect(place.box));
  }
  updating_ = false;
  update();
}

// model_.Scroll returns the move it allows, which may be less than asked; a zero move returns
// before anything moves or is re-placed.
void TECScrollPanel::ScrollBy(int dx, int dy) {
  const Point moved = model_.Scroll({dx, dy}, Extent(), ClientRect());
  if (moved.x == 0 && moved.y == 0) return;
  updating_ = true;
  for (QWidget* child : Contents()) child->move(child->pos() + QPoint(moved.x, moved.y));
  updating_ = false;
  RefreshButtons();
}

// Each layout setter returns early on an unchanged value, so the arrows are re-placed only on a
// real change.
void TECScrollPanel::SetHorzScroll(bool on) {
  if (on == model_.HorzScroll()) return;
  model_.SetHorzScroll(on);
  RefreshButtons();
}

void TECScrollPanel::SetVertScroll(bool on) {
  if (on == model_.VertScroll()) return;
  model_.SetVertScroll(on);
  RefreshButtons();
}

void TECScrollPanel::SetTimeOut(int ms) {
  timeOut_ = ms;
  for (TECButtonScroll* arrow : arrows_) {
    if (arrow != nullptr) arrow->SetInterval(ms);
  }
}

void TECScrollPanel::SetButtonOffset(int value) {
  if (value == model_.ButtonOffset()) return;
  model_.SetButtonOffset(value);
  RefreshButtons();
}

void TECScrollPanel::SetButtonSize(int value) {
  if (value == model_.ButtonSize()) return;
  model_.SetButtonSize(value);
  RefreshButtons();
}

void TECScrollPanel::SetRightBottomSpace(int value) {
  if (value == model_.RightBottomSpace()) return;
  model_.SetRightBottomSpace(value);
  RefreshButtons();
}

void TECScrollPanel::SetBlackBorder(bool on) {
  blackBorder_ = on;
  RefreshButtons();
}

void TECScrollPanel::SetBorderColor(nv::platform::Color colour) {
  borderColor_ = colour;
  RefreshButtons();
}

void TECScrollPanel::SetWallPaper(const QPixmap& picture) {
  wallPaper_ = picture;
  update();
}

void TECScrollPanel::SetBevels(PanelBevel outer, PanelBevel inner, int bevelWidth, int borderWidth) {
  bevelOuter_ = outer;
  bevelInner_ = inner;
  bevelWidth_ = bevelWidth;
  borderWidth_ = borderWidth;
  update();
}

void TECScrollPanel::SetColor(const QColor& colour) {
  color_ = colour;
  update();
}

// The drawing area shrinks inward with each layer: a one-pixel black border, or else the outer
// bevel, a band of color_ and the inner bevel. A 100 by 100 panel with outer bevel 1, border 2 and
// inner bevel 1 ends at (4, 4), 92 by 92.
void TECScrollPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect area = rect();
  if (blackBorder_) {
    painter.setPen(nv::platform::toQColor(borderColor_));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    area.adjust(1, 1, -1, -1);
  } else {
    auto bevel = [&](PanelBevel b) {
      if (b == PanelBevel::None) return;
      qDrawShadeRect(&painter, area, palette(), b == PanelBevel::Lowered, bevelWidth_, 0, nullptr);
      area.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    };
    bevel(bevelOuter_);
    if (borderWidth_ > 0) {
      // The whole remaining area is filled here; only the band stays visible once the area shrinks
      // and the interior is painted over it.
      painter.fillRect(area, color_);
      area.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
    }
    bevel(bevelInner_);
  }
  if (!wallPaper_.isNull()) {
    painter.save();
    painter.setClipRect(area);
    // Tiles start at the panel's origin and are clipped to the interior, so the pattern does not
    // shift when bevel or border widths change.
    TilePiece(painter, wallPaper_, QRect(0, 0, area.right() + 1, area.bottom() + 1));
    painter.restore();
  } else {
    painter.fillRect(area, color_);
  }
  painter.end();
  Q_EMIT Painted();
}

void TECScrollPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  RefreshButtons();
}

void TECScrollPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  last_ = event->position().toPoint();
}

// Each move scrolls by the change since the previous event: a press at (50, 50) then a move to
// (45, 52) calls ScrollBy(-5, 2). The cursor changes only once the pointer moves.
void TECScrollPanel::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  setCursor(Qt::PointingHandCursor);
  const QPoint p = event->position().toPoint();
  const QPoint delta = p - last_;
  last_ = p;
  ScrollBy(delta.x(), delta.y());
}

void TECScrollPanel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  dragging_ = false;
  unsetCursor();
}

// Content children get the panel as their event filter, so their own moves, resizes and visibility
// changes re-place the arrows.
void TECScrollPanel::childEvent(QChildEvent* event) {
  QFrame::childEvent(event);
  QObject* child = event->child();
  if (!child->isWidgetType() || IsArrow(child)) return;
  if (event->added()) child->installEventFilter(this);
  if ((event->added() || event->removed()) && !updating_) RefreshButtons();
}

// The parent check skips a watched widget that has since left the panel, because the filter stays
// installed on it. The event itself always passes on.
bool TECScrollPanel::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // The panel's own moves of a scroll re-place the arrows once, after.
      if (!updating_ && !IsArrow(watched) && watched->parent() == this) RefreshButtons();
      break;
    default:
      break;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace nv::widgets

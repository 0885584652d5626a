/*
 * Keeps a pane's items in step with the score document and turns scrolling, painting, clicks and
 * keys into choices of items and moves of the score's cursor. The document's notices either refill
 * the items or make the pane follow the score's selection and cursor. While the pane calls into
 * the score itself it sets busy_, so the change, selection and cursor notices those calls raise
 * neither refill nor re-follow. Refill reads the active row again, lays it out through the
 * subclass's Lay, takes the score's selection and restores the active index. Painting goes through
 * a back buffer, and scrolling shifts pixels so only the uncovered strip repaints.
 */
#include "editor/row_pane.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QStyle>

#include <algorithm>
#include <utility>

#include "document/score_document.h"
#include "editor/row_loading.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/note_records.h"
#include "model/row.h"
#include "platform/edit_phases.h"

namespace nv::editor {
namespace {

constexpr int kBarChange = 20;
constexpr int kBarStep = 10;
constexpr int kMargin = 16;

}  // namespace

RowPane::RowPane(nv::document::ScoreDocument& document, ItemOrder order, QWidget* parent)
    : QWidget(parent), document_(document), items_(order), horizontal_(Qt::Horizontal, this),
      vertical_(Qt::Vertical, this) {
  // Qt does not erase the background first, so paintEvent must cover every pixel itself: the
  // viewport through the buffer and the two corner strips directly.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  for (QScrollBar* bar : {&horizontal_, &vertical_}) {
    // This page step holds only until PlaceBars sets it from the viewport's size.
    bar->setPageStep(kBarChange);
    bar->setSingleStep(kBarStep);
    // A click on a bar leaves keyboard focus with the pane, whose key handler moves the active
    // item.
    bar->setFocusPolicy(Qt::NoFocus);
    QObject::connect(bar, &QScrollBar::valueChanged, this, [this] { BarMoved(); });
  }
  resize(100, 100);
  Subscribe();
}

void RowPane::Subscribe() {
  auto& notices = document_.Notices();
  subscriptions_.push_back(notices.Changed.Subscribe([this] {
    // While busy_, the change comes from the pane's own call, so its items are not rebuilt under
    // it.
    if (!busy_) Refill();
  }));
  // Stave changes refill even while busy_.
  subscriptions_.push_back(notices.StaveChanged.Subscribe([this](TECStaveOperation, TECModelObject*) { Refill(); }));
  subscriptions_.push_back(notices.SelectedChanged.Subscribe([this] {
    // A stale row is refilled first, and Refill already takes the selection and follows the
    // cursor, so following happens only when the row is current.
    if (!busy_ && !RefillWhenStale()) FollowScoreSelection();
  }));
  subscriptions_.push_back(notices.PositionChanged.Subscribe([this] {
    if (!busy_ && !RefillWhenStale()) FollowScoreCursor();
  }));
}

bool RowPane::RefillWhenStale() {
  // Undo, redo and edits move the cursor or the selection before their
  // change notice, when the records the items point to may be gone already.
  // So the live row is read, never the items: its revision changes with
  // every change of its measures, and a new row has one of its own.
  const TECInstrument* instrument = document_.Score().CurrentInstrument();
  const TECRow* row = instrument != nullptr ? instrument->GetActiveRow() : nullptr;
  // A row counts as current when its address is the same as at the last refill and its revision is
  // unchanged. When both rows are null it is also current.
  if (row == row_ && (row == nullptr || row->Revision == rowRevision_)) return false;
  Refill();
  return true;
}

QRect RowPane::Viewport() const {
  // The sizes are clamped at 0, so a pane narrower than its scroll bar gives an empty viewport
  // rather than a negative one.
  return QRect(0, 0, std::max(0, width() - vertical_.width()), std::max(0, height() - horizontal_.height()));
}

QPoint RowPane::ToContent(const QPoint& client) const {
  // The panel scrolls only vertically, so x left of it is not shifted. With panel width 60 and
  // horizontal value 200, client x 30 stays 30 and client x 100 becomes 300.
  const int x = client.x() < PanelWidth() ? client.x() : client.x() + horizontal_.value();
  return {x, client.y() + vertical_.value()};
}

QRect RowPane::ToClient(const PaneRect& r) const {
  // PaneRect's Right and Bottom are exclusive, while QRect's corners are inclusive, hence the -1.
  // With no scrolling, {10,20,30,40} gives a 20x20 QRect from (10,20) to (29,39).
  return QRect(QPoint(r.Left - horizontal_.value(), r.Top - vertical_.value()),
               QPoint(r.Right - horizontal_.value() - 1, r.Bottom - vertical_.value() - 1));
}

void RowPane::Refill() {
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Panes);
  // The items point into the score: they are read again before anything
  // else uses them.
  const int previous = items_.Active();
  const TECInstrument* instrument = document_.Score().CurrentInstrument();
  row_ = instrument != nullptr ? instrument->GetActiveRow() : nullptr;
  // Revision 0 is stored when there is no row. RefillWhenStale does not compare it then.
  rowRevision_ = row_ != nullptr ? row_->Revision : 0;
  LoadActiveRow(document_.Score(), items_);
  Relayout();
  TakeScoreSelection(document_.Score(), items_);
  items_.SetActive(previous);
  FollowScoreCursor();
  update();
}

void RowPane::Relayout() {
  // width_ must be set before PlaceBars, which derives the horizontal range from it.
  width_ = Lay();
  PlaceBars();
}

void RowPane::PlaceBars() {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  vertical_.setGeometry(width() - bar, 0, bar, std::max(0, height() - bar));
  // The horizontal bar covers only the right half above the vertical bar's foot. paintEvent fills
  // the strip to its left.
  horizontal_.setGeometry(width() / 2, height() - bar, std::max(0, width() - bar - width() / 2), bar);
  const QRect view = Viewport();
  const int hPage = std::max(1, view.width() - PanelWidth());
  horizontal_.setPageStep(hPage);
  // Example: content width 1000, panel 60, viewport width 400 give a page of 340 and range 0..600.
  // At 600 the client x 60..400 shows content 660..1000.
  horizontal_.setRange(0, std::max(0, width_ - PanelWidth() - hPage));
  const int vPage = std::max(1, view.height());
  vertical_.setPageStep(vPage);
  vertical_.setRange(0, std::max(0, ContentHeight() - vPage));
}

void RowPane::BarMoved() {
  const QPoint now(horizontal_.value(), vertical_.value());
  // Delta is old minus new, so raising the value from 100 to 130 moves the pixels 30 to the left.
  // Qt repaints the uncovered strip.
  const QPoint delta = scrolled_ - now;
  scrolled_ = now;
  if (delta.isNull()) return;
  const QRect view = Viewport();
  // The panel scrolls only vertically; the content both ways.
  const QRect content(PanelWidth(), 0, std::max(0, view.width() - PanelWidth()), view.height());
  if (delta.x() != 0) scroll(delta.x(), 0, content);
  if (delta.y() != 0) scroll(0, delta.y(), view);
}

QRect RowPane::ScrollBy(int dx, int dy) {
  const QPoint before(horizontal_.value(), vertical_.value());
  // setValue clamps to the range, so the amount moved can be less than asked. Each change also
  // runs BarMoved, which shifts the pixels.
  horizontal_.setValue(before.x() + dx);
  vertical_.setValue(before.y() + dy);
  const QPoint moved = QPoint(horizontal_.value(), vertical_.value()) - before;
  const QRect view = Viewport();
  // Only one strip is returned, horizontal before vertical. Example: moving right by 30 in a
  // 400-wide viewport gives QRect(370, 0, 30, height).
  if (moved.x() > 0) return QRect(view.right() + 1 - moved.x(), 0, moved.x(), view.height());
  if (moved.x() < 0) return QRect(PanelWidth(), 0, -moved.x(), view.height());
  if (moved.y() > 0) return QRect(0, view.bottom() + 1 - moved.y(), view.width(), moved.y());
  if (moved.y() < 0) return QRect(0, 0, view.width(), -moved.y());
  return {};
}

void RowPane::Render(QImage& target, const QRect& area) {
  QPainter painter(&target);
  // The painter is not translated, so `area` lands at its own client coordinates and `target` must
  // cover them.
  painter.setClipRect(area);
  PaintArea(painter, area);
}

void RowPane::paintEvent(QPaintEvent* event) {
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Panes);
  const QRect area = event->rect().intersected(Viewport());
  QPainter screen(this);
  if (!area.isEmpty()) {
    // The buffer covers the area painted and never more than the viewport.
    if (buffer_.size() != area.size()) buffer_ = QImage(area.size(), QImage::Format_RGB32);
    {
      QPainter painter(&buffer_);
      // The translation lets PaintArea draw in client coordinates while the buffer's origin is the
      // area's top-left corner.
      painter.translate(-area.topLeft());
      painter.setClipRect(area);
      PaintArea(painter, area);
    }
    screen.drawImage(area.topLeft(), buffer_);
  }
  // The bottom-left strip beside the horizontal bar and the square under the vertical bar lie
  // outside the viewport, so they are filled directly on every paint.
  const QRect corner(0, Viewport().bottom() + 1, horizontal_.x(), height() - Viewport().height());
  screen.fillRect(corner, palette().button());
  screen.fillRect(QRect(vertical_.x(), vertical_.height(), vertical_.width(), horizontal_.height()), palette().button());
}

void RowPane::resizeEvent(QResizeEvent*) { Relayout(); }

void RowPane::RepaintItem(int item) {
  // Invalid indexes, -1 included, are ignored. The update area is 2 pixels wider on each side than
  // the item's Whole rect.
  if (items_.Valid(item))
    update(ToClient(items_.Items()[static_cast<std::size_t>(item)].Whole).adjusted(-2, -2, 2, 2));
}

// The caller passes a valid index; it is not checked here. busy_ keeps the notices of these score
// calls from refilling or re-following.
void RowPane::Select(int item, bool onlySelected) {
  auto& all = items_.Items();
  TECMusicScore& score = document_.Score();
  busy_ = true;
  if (onlySelected) {
    for (RowItem& other : all) other.Selected = false;
    score.ClearSelection();
    update();
  }
  // Selecting an element the score holds already would take it out again.
  if (!std::exchange(all[static_cast<std::size_t>(item)].Selected, true))
    score.SelectElement(all[static_cast<std::size_t>(item)].Element, 0);
  busy_ = false;
}

void RowPane::Activate(int item, bool onlySelected) {
  // Neighbour's -1, and Home or End on an empty row, stop here.
  if (!items_.Valid(item)) return;
  // The old active item is repainted before the active index changes, while its old look is still
  // invalidated.
  RepaintItem(items_.Active());
  Select(item, onlySelected);
  items_.SetActive(item);
  RepaintItem(item);
  const RowItem& active = items_.Items()[static_cast<std::size_t>(item)];
  ScrollIntoView(active.Whole);
  TECMusicScore& score = document_.Score();
  busy_ = true;
  // Under busy_ the cursor notice does not call FollowScoreCursor back into the pane.
  score.GoToMeasure(active.Measure);
  score.SetCursorPosition(active.Note->Start);
  busy_ = false;
}

void RowPane::ChooseItem(int item, Qt::KeyboardModifiers modifiers) {
  const int previous = items_.Active();
  if ((modifiers & Qt::ControlModifier) != 0) {
    // With Ctrl the new item joins the selection. Select on the previous item only re-marks it,
    // because it is already selected.
    Activate(item, false);
    if (items_.Valid(previous)) Select(previous, false);
    return;
  }
  Activate(item, true);
  if ((modifiers & Qt::ShiftModifier) == 0 || !items_.Valid(previous)) return;
  // With Shift, after the plain choice, the range is selected inclusively. Previous 3 and item 7
  // leave 3..7 selected and 7 active.
  for (int i = std::min(previous, item); i <= std::max(previous, item); ++i) Select(i, false);
}

void RowPane::ScrollIntoView(const PaneRect& r) {
  const int vertical = VerticalMargin();
  const QRect view = Viewport();
  const int left = horizontal_.value() + PanelWidth();
  const int right = horizontal_.value() + view.width();
  // kMargin pixels are kept from the panel's edge or the right edge. With panel 60 and scroll
  // value 50, an item at Left 100 scrolls to 100-16-60 = 24.
  if (r.Left - kMargin < left)
    horizontal_.setValue(r.Left - kMargin - PanelWidth());
  else if (r.Right + kMargin > right)
    horizontal_.setValue(r.Right + kMargin - view.width());
  // Rects without height do not scroll vertically. The vertical margin comes from the subclass.
  if (r.Bottom > r.Top) {
    if (r.Top - vertical < vertical_.value())
      vertical_.setValue(r.Top - vertical);
    else if (r.Bottom + vertical > vertical_.value() + view.height())
      vertical_.setValue(r.Bottom + vertical - view.height());
  }
}

void RowPane::FollowScoreSelection() {
  TakeScoreSelection(document_.Score(), items_);
  FollowScoreCursor();
  update();
}

void RowPane::FollowScoreCursor() {
  const int item = ItemAtScoreCursor(document_.Score(), items_);
  // No item at the cursor, or the same one, changes nothing.
  if (item < 0 || item == items_.Active()) return;
  RepaintItem(items_.Active());
  items_.SetActive(item);
  RepaintItem(item);
  ScrollIntoView(items_.Items()[static_cast<std::size_t>(item)].Whole);
}

void RowPane::mousePressEvent(QMouseEvent* event) {
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
  // Focus is taken first, so a click also gives the pane the keys.
  setFocus(Qt::MouseFocusReason);
  const QPoint content = ToContent(event->position().toPoint());
  const int item = HitTest(content);
  if (item < 0) {
    EmptyClicked(content);
    return;
  }
  ItemClicked(item, content, event->modifiers());
}

// The scan stops at the first item whose Left is strictly past the active one's, skipping items at
// the same x. With Lefts [10,10,30], active 0 and +1, the result is 2.
int RowPane::Neighbour(int direction) const {
  const auto& all = items_.Items();
  if (all.empty()) return -1;
  const int active = items_.Active();
  // Without an active item, -1 goes to the last item and +1 to the first.
  if (active < 0) return direction < 0 ? static_cast<int>(all.size()) - 1 : 0;
  const int left = all[static_cast<std::size_t>(active)].Whole.Left;
  for (int i = active + direction; i >= 0 && i < static_cast<int>(all.size()); i += direction) {
    const int l = all[static_cast<std::size_t>(i)].Whole.Left;
    if (direction < 0 ? l < left : l > left) return i;
  }
  return -1;
}

void RowPane::keyPressEvent(QKeyEvent* event) {
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
  // Keys the subclass takes never reach the common handling. Keys not handled are passed on to
  // QWidget.
  if (PaneKey(*event)) return;
  const int count = static_cast<int>(items_.Items().size());
  switch (event->key()) {
    case Qt::Key_Home: Activate(0, true); break;
    case Qt::Key_End: Activate(count - 1, true); break;
    case Qt::Key_Left: Activate(Neighbour(-1), true); break;
    case Qt::Key_Right: Activate(Neighbour(1), true); break;
    default: QWidget::keyPressEvent(event); return;
  }
}

void RowPane::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void RowPane::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace nv::editor

#include "widgets/score_control.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

#include "editing/key_commands.h"
#include "platform/bounds_canvas.h"
#include "platform/edit_phases.h"
#include "platform/qt/qt_canvas.h"
#include "platform/vector_registers.h"
#include "widgets/input_mapping.h"

namespace nv::widgets {

namespace {

// Pixels a scroll bar moves for an arrow click and for a click beside the thumb.
constexpr int kSmallChange = 10;
constexpr int kLargeChange = 20;
constexpr int kTabRepeatMs = 150;
// Where a hint stands from its point, as Qt places a tooltip.
constexpr QPoint kHintOffset(2, 16);
// Past this many strips beside the score area, a paint draws the bounding
// rect of its region at once.
constexpr int kMostStripsApart = 8;

QRect ToQRect(const TECRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

bool IsArrowKey(std::uint16_t code) { return code >= vk::Left && code <= vk::Down; }

}  // namespace

ScoreControl::ScoreControl(nv::document::ScoreDocument& document, QWidget* parent)
    : QWidget(parent),
      score_(document.Score()),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)) {
  // Every paint covers its whole region; nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  resize(380, 305);
  ConnectBar(*horizontal_, TECScrollBarKind::sbHorizontal);
  ConnectBar(*vertical_, TECScrollBarKind::sbVertical);
  tabTimer_.setInterval(kTabRepeatMs);
  connect(&tabTimer_, &QTimer::timeout, this, [this] { score_.TabTimerStep(); });
  PlaceScrollBars();
  score_.SetHost(this);
}

ScoreControl::~ScoreControl() {
  tabTimer_.stop();
  score_.SetHost(nullptr);
}

void ScoreControl::ConnectBar(QScrollBar& bar, TECScrollBarKind kind) {
  bar.setFocusPolicy(Qt::NoFocus);
  // An opaque bar repaints alone, not the score beneath it.
  bar.setAutoFillBackground(true);
  bar.setSingleStep(kSmallChange);
  // The page step sizes the thumb to the visible length; a click beside the
  // thumb still moves by the large change.
  connect(&bar, &QAbstractSlider::actionTriggered, this, [&bar](int action) {
    if (action == QAbstractSlider::SliderPageStepAdd) bar.setSliderPosition(bar.value() + kLargeChange);
    if (action == QAbstractSlider::SliderPageStepSub) bar.setSliderPosition(bar.value() - kLargeChange);
  });
  connect(&bar, &QAbstractSlider::valueChanged, this, [this, kind](int value) { score_.ScrollTo(kind, value); });
}

bool ScoreControl::SetNoteCursor(bool on) {
  if (!mouse_) return score_.SetNoteCursor(on, std::nullopt);
  return score_.SetNoteCursor(on, TECPoint{mouse_->x(), mouse_->y()});
}

QSize ScoreControl::sizeHint() const { return scoreSize_.isValid() ? scoreSize_ : QSize(380, 305); }

// --- host calls ----------------------------------------------------------------

void ScoreControl::InvalidateRect(const TECRect& area) {
  // What lies off the control costs nothing: an edit may invalidate every
  // later note of a long score.
  const QRect rect = ToQRect(area) & this->rect();
  if (rect.isEmpty()) return;
  pending_ += rect;
  update(rect);
}

void ScoreControl::InvalidateAll() {
  pending_ = QRegion(rect());
  update();
}

// Painting draws the caret or leaves it off; what it covers is repainted.
void ScoreControl::SetCaretVisible(bool visible) {
  caretShown_ = visible;
  nv::platform::BoundsCanvas caret(ClientCaps());
  score_.DrawCaret(caret, visible);
  const nv::platform::Rect& r = caret.bounds();
  if (!r.isEmpty()) InvalidateRect({r.left, r.top, r.right, r.bottom});
}

nv::platform::DeviceCaps ScoreControl::ClientCaps() const {
  const int dpi = score_.GetResolution();
  return nv::platform::screenDeviceCaps(width(), height(), dpi, dpi);
}

void ScoreControl::SetMouseCursor(int cursor) {
  if (IsToolCursorCode(cursor))
    setCursor(toolCursor_);
  else
    setCursor(CursorShapeOf(cursor));
}

void ScoreControl::SetToolCursor(const QCursor& cursor) {
  toolCursor_ = cursor;
  if (IsToolCursorCode(score_.GetCursor())) setCursor(cursor);
}

void ScoreControl::SetScoreSize(int width, int height) {
  scoreSize_ = QSize(width, height);
  updateGeometry();
}

int ScoreControl::VerticalBarWidth() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_);
}

int ScoreControl::HorizontalBarHeight() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontal_);
}

void ScoreControl::SetScrollBar(TECScrollBarKind kind, const TECScrollBar& state) {
  QScrollBar& bar = kind == TECScrollBarKind::sbHorizontal ? *horizontal_ : *vertical_;
  // The score already stands where the bar is put; no ScrollTo comes back.
  const QSignalBlocker block(bar);
  bar.setRange(0, std::max(0, state.Max - state.PageSize));
  bar.setPageStep(state.PageSize);
  bar.setValue(state.Position);
}

TECRect ScoreControl::ScrollContents(const TECRect& area, int dx, int dy) {
  scroll(dx, dy, ToQRect(area));
  const TECRect strip = UncoveredStrip(area, dx, dy);
  pending_ += ToQRect(strip);
  // The hint's pixels moved with the score, beside the ghost note it names;
  // it is drawn again where they went, and its part outside the scrolled
  // area, which stayed, is painted over.
  if (hint_) {
    const QRect stood = hint_->Area;
    hint_->Area.translate(dx, dy);
    InvalidateRect({stood.left(), stood.top(), stood.right() + 1, stood.bottom() + 1});
    update(hint_->Area);
    pending_ += hint_->Area;
  }
  return strip;
}

void ScoreControl::RepaintNow() {
  if (!pending_.isEmpty()) repaint(pending_);
}

void ScoreControl::SetTabTimer(bool on) {
  if (on)
    tabTimer_.start();
  else
    tabTimer_.stop();
}

void ScoreControl::ShowHint(const std::string& text, int x, int y) {
  if (text.empty()) {
    HideHint();
    return;
  }
  const QString shown = QString::fromStdString(text);
  // A tooltip's look: its font, a one-pixel margin inside a one-pixel frame.
  const QFontMetrics metrics(QToolTip::font());
  const QSize size = metrics.size(Qt::TextSingleLine, shown) + QSize(4, 4);
  // Below and right of the point, where a tooltip stands.
  const QRect area(QPoint(x, y) + kHintOffset, size);
  if (hint_ && hint_->Text == shown && hint_->Area == area) return;
  HideHint();
  hint_ = Hint{shown, area};
  update(area);
}

void ScoreControl::HideHint() {
  if (!hint_) return;
  update(hint_->Area);
  hint_.reset();
}

void ScoreControl::PaintHint(const QRect& area) {
  if (!hint_ || !area.intersects(hint_->Area)) return;
  QPainter painter(this);
  const QPalette palette = QToolTip::palette();
  const QRect box = hint_->Area;
  // The frame is filled, not stroked: a pen's line at a scale of 2 reaches
  // a device pixel outside the box, which hiding the hint would leave.
  painter.fillRect(box, palette.color(QPalette::ToolTipText));
  painter.fillRect(box.adjusted(1, 1, -1, -1), palette.color(QPalette::ToolTipBase));
  painter.setPen(palette.color(QPalette::ToolTipText));
  painter.setFont(QToolTip::font());
  painter.drawText(box.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignVCenter, hint_->Text);
  painter.end();
  nv::platform::releaseUpperVectorRegisters();
}

// --- window events ---------------------------------------------------------------

std::vector<QRect> ScoreControl::PaintParts(const QRegion& region) const {
  const int r = score_.RulerSize();
  const QRect scoreArea(QPoint(r, r), QPoint(score_.ClientScoreRight() - 1, score_.ClientScoreBottom() - 1));
  const QRegion inside = region & scoreArea;
  const QRegion beside = region - scoreArea;
  // Many strips cost more apart than one drawing of the whole.
  if (beside.rectCount() > kMostStripsApart) return {region.boundingRect()};
  std::vector<QRect> parts(beside.begin(), beside.end());
  if (!inside.isEmpty()) parts.push_back(inside.boundingRect());
  return parts;
}

void ScoreControl::PaintPart(const QRect& area) {
  nv::platform::QtCanvas canvas(*this, ClientCaps());
  const nv::platform::Rect clip{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
  canvas.intersectClipRect(clip);
  // What the score leaves unpainted (the bottom edge while disabled) shows white.
  canvas.setBrush({nv::platform::colors::white, nv::platform::BrushStyle::Solid, {}});
  canvas.fillRect(clip);
  buffer_.SetPixelRatio(devicePixelRatioF());
  score_.Paint(canvas, &buffer_);
  if (caretShown_) score_.DrawCaret(canvas, true);
  score_.DrawOverlay(canvas);
}

void ScoreControl::paintEvent(QPaintEvent* event) {
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Paint);
  pending_ = QRegion();
  for (const QRect& part : PaintParts(event->region())) PaintPart(part);
  PaintHint(event->rect());
}

void ScoreControl::PlaceScrollBars() {
  const int w = width();
  const int h = height();
  const int barWidth = VerticalBarWidth();
  const int barHeight = HorizontalBarHeight();
  vertical_->setGeometry(w - barWidth, 0, barWidth, std::max(0, h - barHeight));
  // The left half of the bottom edge holds the page tabs.
  horizontal_->setGeometry(w / 2, h - barHeight, std::max(0, w - barWidth - w / 2), barHeight);
}

void ScoreControl::resizeEvent(QResizeEvent*) {
  PlaceScrollBars();
  score_.UpdateScrollBars(false);
}

void ScoreControl::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    horizontal_->setVisible(isEnabled());
    vertical_->setVisible(isEnabled());
    score_.InvalidateClientArea();
  }
  QWidget::changeEvent(event);
}

void ScoreControl::FocusChanged(bool focused) {
  score_.ShowCaret(false);
  score_.HasFocus = focused;
  score_.ShowCaret(true);
}

// The base handlers would repaint the whole control on a focus change.
void ScoreControl::focusInEvent(QFocusEvent*) { FocusChanged(true); }
void ScoreControl::focusOutEvent(QFocusEvent*) { FocusChanged(false); }

// --- input -------------------------------------------------------------------------

void ScoreControl::Press(QMouseEvent& event, TECShiftState extra) {
  const auto button = MouseButtonOf(event.button());
  if (!button) {
    event.ignore();
    return;
  }
  const QPoint p = Heard(event.position());
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
  score_.MouseDown(*button, ShiftStateOf(event.modifiers(), event.buttons()) | extra, p.x(), p.y());
}

void ScoreControl::mousePressEvent(QMouseEvent* event) { Press(*event, 0); }

// Qt sends the second press of a double click as this event alone.
void ScoreControl::mouseDoubleClickEvent(QMouseEvent* event) { Press(*event, ssDouble); }

QPoint ScoreControl::Heard(const QPointF& position) {
  mouse_ = position.toPoint();
  return *mouse_;
}

void ScoreControl::enterEvent(QEnterEvent* event) {
  Heard(event->position());
  QWidget::enterEvent(event);
}

void ScoreControl::hideEvent(QHideEvent* event) {
  HideHint();
  QWidget::hideEvent(event);
}

// The hint names what is under the mouse: it goes when the mouse leaves,
// as it does when a dialog a click opened takes the input, and does not
// stand over that dialog.
void ScoreControl::leaveEvent(QEvent* event) {
  HideHint();
  QWidget::leaveEvent(event);
}

void ScoreControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = Heard(event->position());
  score_.MouseMove(ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
  // The score names the pitch again only where it changes or by the ghost
  // note; the letter it shows stays at the mouse all the same, as a
  // tooltip does, rather than where the pitch last changed.
  if (hint_) ShowHint(hint_->Text.toStdString(), p.x(), p.y());
}

void ScoreControl::mouseReleaseEvent(QMouseEvent* event) {
  const auto button = MouseButtonOf(event->button());
  if (!button) {
    event->ignore();
    return;
  }
  const QPoint p = Heard(event->position());
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
  score_.MouseUp(*button, ShiftStateOf(event->modifiers(), event->buttons()), p.x(), p.y());
}

void ScoreControl::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  const QPoint p = Heard(event->position());
  if (delta == 0 || !score_.DoMouseWheel(ShiftStateOf(event->modifiers(), event->buttons()), delta, {p.x(), p.y()}))
    event->ignore();
}

void ScoreControl::keyPressEvent(QKeyEvent* event) {
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Command);
  if (const auto code = VirtualKeyOf(*event)) {
    const bool used =
        nv::editing::CallKeyDown(score_, *code, ShiftStateOf(event->modifiers(), QGuiApplication::mouseButtons()));
    // The arrow keys stay with the control, handled or not.
    if (used || IsArrowKey(*code)) return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace nv::widgets

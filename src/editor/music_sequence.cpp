/*
 * Draws and drives a piano-roll pane on top of RowPane. PaintArea paints the keyboard first, and
 * its white-key rows also tint the grid. It then clips to the part right of the keyboard for
 * semitone lines, measure and beat lines, and each note's notated and performed bars. PaneKey
 * hands length and offset changes for the selected items to pane_edits inside one undo step, or
 * moves between items of one measure. While an insert length is set, mouse moves track a marker
 * and a left click reports an insertion place through OnSequenceNote.
 */
#include "editor/music_sequence.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "document/score_document.h"
#include "editor/octave_colours.h"
#include "editor/pane_edits.h"
#include "platform/qt/qt_color.h"

namespace nv::editor {
namespace {

// Letter names by diatonic step from C; the seventh letter is written H.
constexpr char kLetters[] = "CDEFGAH";
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// True for the five black-key semitones of an octave, taking semitone 0 as C; key 61 gives 61 % 12
// = 1, a black key.
bool IsBlack(int key) {
  const int s = key % 12;
  return s == 1 || s == 3 || s == 6 || s == 8 || s == 10;
}

}  // namespace

TECMusicSequence::TECMusicSequence(nv::document::ScoreDocument& document, QWidget* parent, int noteHeight,
                                   int panelWidth)
    : RowPane(document, ItemOrder::Notated, parent), layout_(noteHeight, panelWidth) {
  // Move events then arrive without a pressed button, so the insertion marker can follow the
  // pointer.
  setMouseTracking(true);
  Refill();
  // The pane opens scrolled 100 pixels down from the content top.
  VerticalBar().setValue(100);
}

void TECMusicSequence::SetInsertLength(int ticks) {
  // Negative lengths count as 0. At 0 the marker is dropped, so after insertion is switched on
  // again it shows only after the next mouse move.
  insertLength_ = std::max(0, ticks);
  if (insertLength_ == 0) marker_.reset();
  update();
}

void TECMusicSequence::PaintKeyboard(QPainter& painter, const QRect& area) {
  // Everything here is placed in content coordinates shifted up by the vertical scroll offset.
  const int top = VerticalBar().value();
  const int nh = layout_.NoteHeight();
  const int pw = layout_.PanelWidth();
  const int kw = layout_.KeyboardWidth();
  QFont letters("Arial");
  letters.setPointSize(8);
  QFont numbers("Arial");
  numbers.setPointSize(6);
  painter.fillRect(QRect(0, area.top(), kw, area.height()), Qt::white);
  // White keys from the bottom up: D, G and A a third taller above octave 1.
  int bottom = layout_.ContentHeight();
  for (int key = SequenceLayout::kLowestKey; key <= SequenceLayout::kHighestKey; ++key) {
    if (IsBlack(key)) continue;
    const int octave = key / 12;
    const int s = key % 12;
    const int h = octave > 1 && (s == 2 || s == 7 || s == 9) ? nh + nh / 3 : nh;
    const QRect band(0, bottom - h - top, kw, h);
    bottom -= h;
    // Keys outside the area are skipped only after bottom has moved, so the keys above still land
    // where they belong.
    if (!band.intersects(area)) continue;
    // The key's row is carried across the grid in its octave colour, and B takes the next octave's
    // colour.
    painter.fillRect(band.adjusted(kw, 0, area.right(), 0), nv::platform::toQColor(OctaveColour(s == 11 ? octave + 1 : octave)));
    painter.setPen(Qt::black);
    painter.drawRoundedRect(band.adjusted(0, 0, -1, 0), 2, 2);
    painter.setPen(kGrey);
    painter.drawLine(kw - 2, band.top() + 1, kw - 2, band.bottom() - 1);
    painter.setPen(Qt::black);
    painter.setFont(letters);
    // Maps the semitone to its diatonic step and prints that step's letter: semitone 5 reads F,
    // found at step 3, printing F; semitone 11 reads B, step 6, printing H.
    const int step = std::string_view("CDEFGAB").find("C D EF G A B"[s]);
    painter.drawText(QRect(pw + 2, band.top(), pw, band.height()), Qt::AlignVCenter, QString(QChar(kLetters[step])));
    // Octave numbers go only on C keys below octave 9.
    if (s == 0 && octave < 9) {
      painter.setFont(numbers);
      // Below the C sharp key that covers the top of the band.
      painter.drawText(QRect(2, band.top(), pw, band.height()), Qt::AlignBottom, QString::number(octave));
    }
  }
  const int r = layout_.RowHeight();
  // Black keys come in a second pass so they lie over the white keys. Each is one row high, ends
  // at its band's bottom, and is narrower than the keyboard.
  for (int key = SequenceLayout::kLowestKey; key <= SequenceLayout::kHighestKey; ++key) {
    if (!IsBlack(key)) continue;
    const QRect black(0, layout_.BandBottom(key) - r - top, pw - 1, r);
    if (!black.intersects(area)) continue;
    painter.setPen(kGrey);
    // A grey outline one pixel past the black fill, then a silver line two pixels above the bottom
    // edge.
    painter.drawRect(black.adjusted(0, 0, 1, 1));
    painter.fillRect(black, Qt::black);
    painter.setPen(kSilver);
    painter.drawLine(1, black.bottom() - 2, pw - 3, black.bottom() - 2);
  }
}

void TECMusicSequence::PaintGrid(QPainter& painter, const QRect& area) {
  const int top = VerticalBar().value();
  const int r = layout_.RowHeight();
  painter.setPen(kSilver);
  // One line at each band bottom, including one above the highest key, drawn only right of the
  // keyboard.
  for (int key = SequenceLayout::kLowestKey; key <= SequenceLayout::kHighestKey + 1; ++key) {
    const int y = layout_.BandBottom(key) - top;
    // Lines down to one row below the area are drawn too.
    if (y >= area.top() && y <= area.bottom() + r)
      painter.drawLine(std::max(area.left(), layout_.KeyboardWidth()), y, area.right(), y);
  }
}

void TECMusicSequence::PaintMeasures(QPainter& painter, const QRect& area) {
  const int dx = HorizontalBar().value();
  const int top = VerticalBar().value();
  const auto& measures = Items().Measures();
  // Only measures overlapping the area in content x are visited; the pair is used as a half-open
  // index range.
  const auto [first, end] = Items().MeasuresIn(area.left() + dx, area.right() + dx + 1);
  const int height = layout_.ContentHeight() - top;
  QPen dotted(kSilver, 1, Qt::DotLine);
  for (int m = first; m < end; ++m) {
    const MeasureEntry& measure = measures[static_cast<std::size_t>(m)];
    const int left = measure.Left - dx;
    const int width = measure.Right - measure.Left;
    // Beats are spaced with integer division: a measure 100 pixels wide with 3 beats has a beat
    // every 33 pixels.
    const int beat = width / measure.Beats;
    painter.setPen(dotted);
    // Dotted lines mark the inner beats, from the content top to the content bottom.
    for (int b = 1; b < measure.Beats; ++b) painter.drawLine(left + b * beat, -top, left + b * beat, height);
    // Measures wider than 16 pixels also get a column of points at each beat's middle.
    if (width > 16) {
      painter.setPen(kSilver);
      for (int b = 0; b < measure.Beats; ++b) {
        const int x = left + b * beat + beat / 2;
        // Points start where the content y is a multiple of 4, so they stay put while scrolling:
        // area top 10 and scroll 3 give 13 % 4 = 1, starting at 9, which is content 12.
        for (int y = area.top() - (area.top() + top) % 4; y <= area.bottom(); y += 4) painter.drawPoint(x, y);
      }
    }
    painter.setPen(kGrey);
    // The measure's end line sits on its last pixel column.
    painter.drawLine(measure.Right - 1 - dx, -top, measure.Right - 1 - dx, height);
  }
}

void TECMusicSequence::PaintItems(QPainter& painter, const QRect& area) {
  const int dx = HorizontalBar().value();
  const auto [first, end] = Items().MeasuresIn(area.left() + dx, area.right() + dx + 1);
  // No measure in the area means no items to paint.
  if (first >= end) return;
  // An item's bars may reach into the next measure: the measure before
  // the first visible one is painted too.
  const int from = Items().FirstItemOf(std::max(0, first - 1));
  const int to = Items().EndItemOf(end - 1);
  // Selected and active items are red while the pane has focus and grey otherwise.
  const QColor marked = hasFocus() ? QColor(Qt::red) : kGrey;
  auto bar = [&](const PaneRect& r, const QColor& colour) {
    if (r.Empty()) return;
    const QRect q = ToClient(r);
    painter.fillRect(q, colour);
    painter.setPen(Qt::black);
    painter.drawLine(q.topLeft(), q.bottomLeft());
    painter.drawLine(q.topRight(), q.bottomRight());
  };
  const auto& all = Items().Items();
  for (int i = from; i < to; ++i) {
    const RowItem& item = all[static_cast<std::size_t>(i)];
    const bool chosen = item.Selected || i == Items().Active();
    // A note shows its notated bar in blue and its performed bar in green; any other kind shows
    // its whole rectangle in green.
    if (item.Kind == ItemKind::Note) {
      bar(item.Notated, chosen ? marked : QColor(Qt::blue));
      bar(item.Performed, chosen ? marked : QColor(0, 0x80, 0));
    } else {
      bar(item.Whole, chosen ? marked : QColor(0, 0x80, 0));
    }
  }
  // The active item also gets an unfilled black frame around its whole rectangle.
  if (Items().Valid(Items().Active())) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToClient(all[static_cast<std::size_t>(Items().Active())].Whole).adjusted(-1, -1, 0, 0));
  }
}

QRect TECMusicSequence::MarkerRect() const {
  // No marker before the first mouse move or while insertion is off.
  if (!marker_ || insertLength_ <= 0) return {};
  const int r = layout_.RowHeight();
  const int top = VerticalBar().value();
  // x snaps down to an even pixel four left of the pointer, never left of the keyboard. y snaps to
  // the row four pixels above the pointer: with row height 8, scroll 100, note height 12 and
  // pointer y 30, (30 + 100 - 4) / 8 * 8 = 120, plus 4, less 100 gives 24.
  const int x = std::max(layout_.KeyboardWidth(), marker_->x() / 2 * 2 - 4);
  const int y = (marker_->y() + top - 4) / r * r + layout_.NoteHeight() / 3 - top;
  // Two pixels wide per tick of the insert length, and one row high.
  return QRect(x, y, 2 * insertLength_, r);
}

void TECMusicSequence::PaintArea(QPainter& painter, const QRect& area) {
  const int kw = layout_.KeyboardWidth();
  // The keyboard's white keys also give the grid its octave bands.
  PaintKeyboard(painter, area);
  // Grid, measures and items are painted only when the area reaches past the keyboard, and they
  // are clipped so they never cover it.
  if (area.right() >= kw) {
    painter.save();
    painter.setClipRect(area.intersected(QRect(kw, area.top(), area.right() + 1 - kw, area.height())));
    PaintGrid(painter, area);
    PaintMeasures(painter, area);
    PaintItems(painter, area);
    painter.restore();
    // The marker is drawn after the clip is restored, XORing white so its outline inverts whatever
    // lies under it. The normal composition mode is put back afterwards.
    if (const QRect marker = MarkerRect(); !marker.isEmpty()) {
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.setPen(QPen(Qt::white, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(marker);
      painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
  }
}

void TECMusicSequence::mousePressEvent(QMouseEvent* event) {
  // Buttons other than the left one only take focus.
  if (event->button() != Qt::LeftButton) {
    setFocus(Qt::MouseFocusReason);
    return;
  }
  // During insertion a left click is always an insertion, even over an item, and RowPane's item
  // handling is bypassed.
  if (insertLength_ > 0) {
    setFocus(Qt::MouseFocusReason);
    EmptyClicked(ToContent(event->position().toPoint()));
    return;
  }
  RowPane::mousePressEvent(event);
}

void TECMusicSequence::mouseMoveEvent(QMouseEvent* event) {
  // The old marker rectangle is repainted before the point changes and the new one after it. Each
  // is grown by 2 pixels to cover the 2-pixel pen.
  if (insertLength_ <= 0) return;
  update(MarkerRect().adjusted(-2, -2, 2, 2));
  marker_ = event->position().toPoint();
  update(MarkerRect().adjusted(-2, -2, 2, 2));
}

void TECMusicSequence::ItemClicked(int item, const QPoint&, Qt::KeyboardModifiers modifiers) {
  ChooseItem(item, modifiers);
}

void TECMusicSequence::EmptyClicked(const QPoint& content) {
  // Clicks on empty content count only during insertion. Nothing is reported when the layout finds
  // no place or no callback is set.
  if (insertLength_ <= 0) return;
  // The insertion click reads the point as the marker shows it.
  if (const auto place = layout_.InsertionPlace(Items(), content.x(), content.y()); place && OnSequenceNote)
    OnSequenceNote(place->Measure, place->Position, place->Key);
}

void TECMusicSequence::Edit(int change, bool held) {
  // Applies the change to every selected item of the row in one transaction, then takes focus
  // back.
  pane_edits::EditPerformance(Document().Score(), Items(), static_cast<pane_edits::Performance>(change), held);
  setFocus(Qt::OtherFocusReason);
}

void TECMusicSequence::IncSize(bool held) { Edit(static_cast<int>(pane_edits::Performance::Longer), held); }
void TECMusicSequence::DecSize(bool held) { Edit(static_cast<int>(pane_edits::Performance::Shorter), held); }
void TECMusicSequence::ShiftRight(bool held) { Edit(static_cast<int>(pane_edits::Performance::Later), held); }
void TECMusicSequence::ShiftLeft(bool held) { Edit(static_cast<int>(pane_edits::Performance::Earlier), held); }

bool TECMusicSequence::PaneKey(QKeyEvent& event) {
  const bool alt = (event.modifiers() & Qt::AltModifier) != 0;
  const bool ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  switch (event.key()) {
    // A key held down repeats: its repeats join the first press's undo step.
    case Qt::Key_Left:
      // Alt resizes and Ctrl shifts; an arrow without either modifier is left to RowPane.
      if (alt) DecSize(event.isAutoRepeat());
      else if (ctrl) ShiftLeft(event.isAutoRepeat());
      else return false;
      return true;
    case Qt::Key_Right:
      if (alt) IncSize(event.isAutoRepeat());
      else if (ctrl) ShiftRight(event.isAutoRepeat());
      else return false;
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const auto& all = Items().Items();
      // On an empty row the key is consumed and nothing happens.
      if (all.empty()) return true;
      const int active = Items().Active();
      const bool up = event.key() == Qt::Key_Up;
      // With no active item, Up starts at the last item and Down at the first.
      if (active < 0) {
        Activate(up ? static_cast<int>(all.size()) - 1 : 0, true);
        return true;
      }
      const int top = all[static_cast<std::size_t>(active)].Whole.Top;
      const int measure = all[static_cast<std::size_t>(active)].Measure;
      int best = -1, distance = 0;
      // Searches only the active item's measure for the nearest item with a smaller Whole.Top for
      // Up or a larger one for Down. Scanning backward with a strict < lets the lower index win
      // ties. With no such item the active item stays.
      for (int i = Items().EndItemOf(measure) - 1; i >= Items().FirstItemOf(measure); --i) {
        const int d = up ? top - all[static_cast<std::size_t>(i)].Whole.Top : all[static_cast<std::size_t>(i)].Whole.Top - top;
        if (d > 0 && (best < 0 || d < distance)) best = i, distance = d;
      }
      if (best >= 0) Activate(best, true);
      return true;
    }
    default: return false;
  }
}

}  // namespace nv::editor

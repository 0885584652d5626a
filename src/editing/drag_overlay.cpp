// The drag feedback of TECMusicScore as state: what the mouse state asks to
// show, where it lies, how the view draws it, and the pitch hint.
#include "editing/drag_overlay.h"

#include <algorithm>

#include "editing/drop_geometry.h"
#include "editing/element_places.h"
#include "model/measure_items.h"
#include "model/page_objects.h"
#include "platform/canvas.h"

namespace nv::editing {
namespace {

using Shape = OverlayStroke::Shape;

// Box holds the two end points, not a rectangle; the stroke is dotted unless asked otherwise.
OverlayStroke Line(int x1, int y1, int x2, int y2, bool dotted = true) {
  OverlayStroke s;
  s.Box = {x1, y1, x2, y2};
  s.Dotted = dotted;
  return s;
}

OverlayStroke Boxed(Shape what, const TECRect& box) {
  OverlayStroke s;
  s.What = what;
  s.Box = box;
  return s;
}

void RulerStrokes(const TECMusicScore& score, std::vector<OverlayStroke>& strokes) {
  const int r = score.RulerSize();
  const TECPoint m = score.LastMouse;
  OverlayStroke guide;
  OverlayStroke marker;
  marker.What = Shape::Marker;
  // Drag 3 gives a horizontal guide across the score at the mouse's Y with a marker on the
  // vertical ruler. Any other drag gives a vertical guide at the mouse's X, with the marker at y
  // 12 and kind 1 for drag 4, else at y 3 and kind 2.
  if (score.RulerDrag == 3) {
    guide = Line(r, m.Y, score.ClientScoreRight(), m.Y);
    // A marker's box is a single point; StrokeBounds widens it to 9 pixels each way.
    marker.Box = {3, m.Y - 4, 3, m.Y - 4};
    marker.MarkerKind = 4;
  } else {
    guide = Line(m.X, r, m.X, score.ClientScoreBottom());
    const bool spaceAfterBar = score.RulerDrag == 4;
    marker.Box = {m.X - 4, spaceAfterBar ? 12 : 3, m.X - 4, spaceAfterBar ? 12 : 3};
    marker.MarkerKind = spaceAfterBar ? 1 : 2;
  }
  // Both are in client pixels. DrawOverlay draws client strokes before it switches to the scroll
  // origin, which holds only while these are pushed first.
  guide.Client = marker.Client = true;
  strokes.push_back(guide);
  strokes.push_back(marker);
}

void ShapeStrokes(const TECMusicScore& score, std::vector<OverlayStroke>& strokes) {
  const TECPoint a = score.DragStart;
  const TECPoint b = score.LastMouse;
  // Normalised so that dragging up or left still gives Left <= Right and Top <= Bottom.
  const TECRect box = NormalisedRect(a, b);
  switch (score.ShapeKind) {
    case ek::PageLine: strokes.push_back(Line(a.X, a.Y, b.X, b.Y)); return;
    case ek::PageRectangle: strokes.push_back(Boxed(Shape::Rectangle, box)); return;
    case ek::PageEllipse: strokes.push_back(Boxed(Shape::Ellipse, box)); return;
    default: break;
  }
  // The remaining kinds keep the drag's start and end points, which the canvas uses for the radial
  // ends of the arc, pie or chord.
  OverlayStroke arc = Boxed(score.ShapeKind == ek::PageArc ? Shape::Arc
                            : score.ShapeKind == ek::PagePie ? Shape::Pie
                                                              : Shape::Chord,
                            box);
  arc.Start = a;
  arc.End = b;
  strokes.push_back(arc);
}

// The outline of a page object moved or resized through the drag handle.
void PageObjectStrokes(const TECMusicScore& score, const TECPageObject& object, int dx, int dy,
                       std::vector<OverlayStroke>& strokes) {
  const int handle = score.DragHandle;
  const TECElementBox& b = object.Box();
  // Text shows only as its box moved with the mouse, whatever the handle.
  if (object.Kind == ek::PageText) {
    strokes.push_back(Boxed(Shape::Rectangle, Moved(RectOf(b), dx, dy)));
    return;
  }
  if (object.Kind == ek::PageLine) {
    const auto& line = static_cast<const TECPageLine&>(object);
    // Handle 1 moves only the first end (d1 1, d2 0), handle 2 only the second; any other handle
    // moves both ends.
    const int d1 = handle == 2 ? 0 : 1;
    const int d2 = handle == 1 ? 0 : 1;
    strokes.push_back(Line(PageObjectPixels(score, line.X1) + d1 * dx, PageObjectPixels(score, line.Y1) + d1 * dy,
                           PageObjectPixels(score, line.X2) + d2 * dx, PageObjectPixels(score, line.Y2) + d2 * dy));
    return;
  }
  const bool arc = object.Kind >= ek::PageArc && object.Kind <= ek::PageChord;
  // Handles 9 and 10 drag an arc's start or end point, shown as a line from the moved point to the
  // box centre.
  if (arc && (handle == 9 || handle == 10)) {
    const auto& shape = static_cast<const TECPageArc&>(object);
    const int cx = PageObjectPixels(score, shape.X) + Zoomed(score, shape.Width) / 2;
    const int cy = PageObjectPixels(score, shape.Y) + Zoomed(score, shape.Height) / 2;
    const int px = PageObjectPixels(score, handle == 9 ? shape.StartX : shape.EndX) + dx;
    const int py = PageObjectPixels(score, handle == 9 ? shape.StartY : shape.EndY) + dy;
    strokes.push_back(Line(px, py, cx, cy));
    return;
  }
  // Other kinds of page object show no outline.
  if (object.Kind != ek::PagePicture && object.Kind != ek::PageRectangle && object.Kind != ek::PageEllipse && !arc)
    return;
  TECRect box = RectOf(b);
  const HandleEdges edges = EdgesOf(handle);
  // Handle 0 moves the whole box; otherwise only the edges EdgesOf names follow the mouse, and the
  // result is normalised in case an edge was dragged past its opposite.
  const bool all = handle == 0;
  if (all || edges.Left) box.Left += dx;
  if (all || edges.Top) box.Top += dy;
  if (all || edges.Right) box.Right += dx;
  if (all || edges.Bottom) box.Bottom += dy;
  strokes.push_back(Boxed(Shape::Rectangle, NormalisedRect({box.Left, box.Top}, {box.Right, box.Bottom})));
}

void DraggedStrokes(const TECMusicScore& score, const TECElement& element, std::vector<OverlayStroke>& strokes) {
  const int dx = score.LastMouse.X - score.DragStart.X;
  const int dy = score.LastMouse.Y - score.DragStart.Y;
  if (element.Type() == TECElementType::PageObject) {
    PageObjectStrokes(score, static_cast<const TECPageObject&>(element), dx, dy, strokes);
  } else if (element.Type() == TECElementType::MeasureItem && element.Kind == ek::ChordSymbol) {
    const TECElementBox& b = element.Box();
    strokes.push_back(Boxed(Shape::Rectangle, Moved(RectOf(b), 0, dy)));
  }
}

void GhostStrokes(const TECMusicScore& score, std::vector<OverlayStroke>& strokes) {
  const auto ghost = GhostNoteAt(score, score.LastMouse);
  if (!ghost) return;
  // Ledger lines are 8 pixels wide and the dash 12, both solid, centred on the ghost's X.
  for (int y : ghost->LedgerYs) strokes.push_back(Line(ghost->X - 4, y, ghost->X + 4, y, false));
  strokes.push_back(Line(ghost->X - 6, ghost->DashY, ghost->X + 6, ghost->DashY, false));
  // The text box outline appears only while a clicked text box is being dragged.
  const TECElement* dragged = score.Dragging ? score.ClickedElement : nullptr;
  if (dragged != nullptr && dragged->Type() == TECElementType::MeasureItem && dragged->Kind == ek::TextBox) {
    // The text box's own size, hanging from the dash one space to the left.
    const int left = ghost->X - StaffSpacePixels(score);
    const TECElementBox& b = dragged->Box();
    strokes.push_back(Boxed(Shape::Rectangle,
                            {left, ghost->DashY, left + b.Right - b.Left, ghost->DashY + b.Bottom - b.Top}));
  }
}

// The stroke's extent in document pixels, with a pixel's room for the pen.
TECRect StrokeBounds(const TECMusicScore& score, const OverlayStroke& stroke) {
  TECRect r = NormalisedRect({stroke.Box.Left, stroke.Box.Top}, {stroke.Box.Right, stroke.Box.Bottom});
  // With one pixel off the left and top and two added to the right and bottom, a line from (10,20)
  // to (30,5) is bounded by (9,4,32,22).
  if (stroke.What == Shape::Marker) r = {r.Left, r.Top, r.Left + 9, r.Top + 9};
  if (stroke.Client) {
    score.ClientToDocument(r.Left, r.Top);
    score.ClientToDocument(r.Right, r.Bottom);
  }
  return {r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2};
}

}  // namespace

// Strokes come in a fixed order: ruler, rubber band, shape, dragged outline, ghost note.
// DrawOverlay's origin and clip switches rely on it. Without a host the list is empty.
std::vector<OverlayStroke> OverlayStrokes(const TECMusicScore& score) {
  std::vector<OverlayStroke> strokes;
  if (score.Host() == nullptr) return strokes;
  if (score.RulerDrag != 0 && score.GetRules()) RulerStrokes(score, strokes);
  if (score.RubberBandActive) strokes.push_back(Boxed(Shape::FocusRect, NormalisedRect(score.DragStart, score.LastMouse)));
  if (score.ShapeKind != 0) ShapeStrokes(score, strokes);
  if (score.DragArmed && score.Dragging && score.ClickedElement != nullptr)
    DraggedStrokes(score, *score.ClickedElement, strokes);
  if (score.NoteCursor && score.CurrentInstrument() != nullptr) GhostStrokes(score, strokes);
  return strokes;
}

TECRect OverlayBounds(const TECMusicScore& score) {
  const std::vector<OverlayStroke> strokes = OverlayStrokes(score);
  // No strokes give an empty rect; otherwise the union of every stroke's bounds.
  if (strokes.empty()) return {};
  TECRect all = StrokeBounds(score, strokes.front());
  for (const OverlayStroke& stroke : strokes) {
    const TECRect r = StrokeBounds(score, stroke);
    all = {std::min(all.Left, r.Left), std::min(all.Top, r.Top), std::max(all.Right, r.Right),
           std::max(all.Bottom, r.Bottom)};
  }
  return all;
}

void FollowPitchHint(TECMusicScore& score) {
  // The host's OnGetShowHint, when set, can veto the hint.
  if (!score.NoteCursor || (score.OnGetShowHint && !score.OnGetShowHint(&score))) return;
  const auto ghost = GhostNoteAt(score, score.LastMouse);
  // Off every staff no ghost note is drawn, and a letter left where the
  // mouse was would name a pitch it is no longer at; back on a staff the
  // hint shows again.
  if (!ghost) {
    score.HintedStep = kNoHintedStep;
    HidePitchHint(score);
    return;
  }
  const TECPoint m = score.LastMouse;
  // Within a 32-pixel square right of and below the dash, the hint is refreshed on every move;
  // elsewhere it is refreshed only when the hinted step changes.
  const bool nearDash = m.X >= ghost->X && m.X < ghost->X + 32 && m.Y >= ghost->DashY && m.Y < ghost->DashY + 32;
  if (!nearDash && ghost->Step == score.HintedStep) return;
  score.HintedStep = ghost->Step;
  score.UpdatePitchHint();
}

void HidePitchHint(TECMusicScore& score) {
  if (IECScoreHost* host = score.Host()) host->ShowHint("", 0, 0);
}

}  // namespace nv::editing

using nv::editing::OverlayStroke;

void TECMusicScore::UpdatePitchHint() {
  if (!NoteCursor || host_ == nullptr) return;
  const std::string letter = nv::editing::PitchHintAt(*this, LastMouse);
  // An empty letter leaves any hint already shown in place.
  if (letter.empty()) return;
  // At the mouse, in client pixels.
  const int r = RulerSize();
  // Document to client: subtract the scroll position and add the ruler width.
  host_->ShowHint(letter, LastMouse.X - HorzScrollBar.Position + r, LastMouse.Y - VertScrollBar.Position + r);
}

// The caller passes a canvas over the whole client area, its origin at the
// client's top-left, after the page, rulers and tabs are painted. The ruler
// guide and marker are drawn in client pixels; the rest with the scroll
// origin, clipped to the score area and, but for the rubber band, to the
// page.
void TECMusicScore::DrawOverlay(nv::platform::Canvas& canvas) {
  const std::vector<OverlayStroke> strokes = nv::editing::OverlayStrokes(*this);
  if (strokes.empty()) return;
  using nv::platform::PenMode;
  using nv::platform::PenStyle;
  // The saved level is restored at the end, undoing the origin and clip changes made for the
  // strokes.
  const int level = canvas.saveDC();
  // A clear brush leaves shapes unfilled.
  canvas.setBrush({nv::platform::colors::white, nv::platform::BrushStyle::Clear, {}});
  bool scrolled = false;
  bool onPage = false;
  for (const OverlayStroke& stroke : strokes) {
    // The switch to the scroll origin and score-area clip happens once, at the first non-client
    // stroke; any client stroke after it would be drawn off its place.
    if (!stroke.Client && !scrolled) {
      const int r = RulerSize();
      const nv::platform::Point origin = canvas.viewportOrigin();
      canvas.setViewportOrigin({origin.x + r - HorzScrollBar.Position, origin.y + r - VertScrollBar.Position});
      canvas.intersectClipRect({HorzScrollBar.Position, VertScrollBar.Position,
                                HorzScrollBar.Position + ClientScoreRight() - r,
                                VertScrollBar.Position + ClientScoreBottom() - r});
      scrolled = true;
    }
    // The page clip comes only at the first stroke that is neither client nor the rubber band.
    // Because the band is pushed before shapes and outlines, it is drawn before this clip.
    if (!stroke.Client && stroke.What != OverlayStroke::Shape::FocusRect && !onPage) {
      canvas.intersectClipRect({0, 0, page_->PixelWidth(), page_->PixelHeight()});
      onPage = true;
    }
    // An XOR pen makes a second identical draw erase the first, so the overlay can be removed by
    // redrawing it.
    canvas.setPen({nv::platform::colors::white, 1, stroke.Dotted ? PenStyle::Dot : PenStyle::Solid, PenMode::Xor});
    const TECRect& b = stroke.Box;
    const nv::platform::Rect box{b.Left, b.Top, b.Right, b.Bottom};
    switch (stroke.What) {
      case OverlayStroke::Shape::Line:
        canvas.moveTo(b.Left, b.Top);
        canvas.lineTo(b.Right, b.Bottom);
        break;
      case OverlayStroke::Shape::Rectangle: canvas.rectangle(box); break;
      case OverlayStroke::Shape::Ellipse: canvas.ellipse(box); break;
      case OverlayStroke::Shape::Arc:
        canvas.arc(box, {stroke.Start.X, stroke.Start.Y}, {stroke.End.X, stroke.End.Y});
        break;
      case OverlayStroke::Shape::Pie:
        canvas.pie(box, {stroke.Start.X, stroke.Start.Y}, {stroke.End.X, stroke.End.Y});
        break;
      case OverlayStroke::Shape::Chord:
        canvas.chord(box, {stroke.Start.X, stroke.Start.Y}, {stroke.End.X, stroke.End.Y});
        break;
      case OverlayStroke::Shape::FocusRect: canvas.drawFocusRect(box); break;
      case OverlayStroke::Shape::Marker: DrawRulerMarks(canvas, b.Left, b.Top, false, stroke.MarkerKind); break;
    }
  }
  canvas.restoreDC(level);
}

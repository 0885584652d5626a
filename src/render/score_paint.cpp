// TECMusicScore::Paint and its rulers and page tabs: the client area of the
// score control drawn onto the canvas the window paints with.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/instrument.h"
#include "model/music_score.h"
#include "model/shown_page.h"
#include "model/units.h"
#include "platform/back_buffer.h"
#include "platform/frame_controls.h"
#include "render/page_tabs.h"

namespace {

using nv::platform::Canvas;
using nv::platform::Point;
using nv::platform::Rect;

// The ruler's bands before the page's left (or top) position and past its right (or bottom) edge
// are filled with this grey; the band between them is white.
constexpr nv::platform::Color kGrey = nv::platform::rgb(128, 128, 128);

nv::platform::Brush Solid(nv::platform::Color color) { return {color, nv::platform::BrushStyle::Solid, {}}; }

nv::platform::Color ButtonFace() { return nv::platform::systemColor(nv::platform::SystemColor::ButtonFace); }

// Both rectangles are treated as half-open, so rectangles that only share an edge do not
// intersect: {0,0,10,10} and {10,0,20,10} give false.
bool Intersects(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Pixel position of label n along a ruler (without the ruler offset).
int LabelPosition(const TECMusicScore& score, int n) {
  // With pixels, each label stands for 100 pixels at the zoom, so label 3 at zoom 150 lies 3 * 100
  // * 150 / 100 = 450 pixels in. Inches take n * 254 stored units and millimetres n * 100; each is
  // converted to display pixels and rounded. The millimetre case leaves the switch and uses the
  // final return.
  switch (score.GetMetrix()) {
    case TECMetrix::rmPixels:
      return n * 100 * score.GetZoom() / 100;
    case TECMetrix::rmInches:
      return static_cast<int>(std::lround(StoredToDisplayUnits(&score, TECMetrix::rmPixels, false, n * 254.0)));
    case TECMetrix::rmMM:
      break;
  }
  return static_cast<int>(std::lround(StoredToDisplayUnits(&score, TECMetrix::rmPixels, false, n * 100.0)));
}

// Pixel rulers are labelled in hundreds (100, 200, ...); the other metrics count their labels 1,
// 2, 3.
std::string LabelText(const TECMusicScore& score, int n) {
  return std::to_string(score.GetMetrix() == TECMetrix::rmPixels ? n * 100 : n);
}

// One ruler's bands, labels and ticks along an axis; `along` maps an offset
// along the ruler and an offset across it to a point.
template <typename Along>
void DrawScale(TECMusicScore& score, Canvas& canvas, int rulerSize, int margin, int edge, int length,
               bool horizontal, Along along) {
  // Bands are inset 5 pixels from each side of the ruler and run from r to r + length. Each pass
  // draws label n centred on its place, a tick halfway back to the previous label and dots at the
  // two quarter points. With pixels at zoom 100 and r = 20, label 1 sits at 120, its tick at 70
  // and its dots at 45 and 95.
  const int r = rulerSize;
  auto band = [&](int from, int to, nv::platform::Color color) {
    canvas.setBrush(Solid(color));
    const Point a = along(from, 5);
    const Point b = along(to, r - 5);
    canvas.fillRect({a.x, a.y, b.x, b.y});
  };
  band(r, r + margin, kGrey);
  // The white band reaches one pixel past `edge`, so the edge pixel itself is white.
  band(r + margin, r + edge + 1, nv::platform::colors::white);
  band(r + edge + 1, r + length, kGrey);
  // Labels are drawn with a clear brush so that their cells do not cover the bands.
  canvas.brush().style = nv::platform::BrushStyle::Clear;
  const int middle = r / 2;
  int previous = r;
  for (int n = 1;; ++n) {
    const int x = r + LabelPosition(score, n);
    const std::string text = LabelText(score, n);
    const nv::platform::Size size = canvas.textExtent(text);
    // On the vertical ruler `along` swaps the axes, so the text's height centres it along the
    // ruler and its width centres it across.
    const Point at = horizontal ? along(x - size.width / 2, (r - size.height) / 2)
                                : along(x - size.height / 2, (r - size.width) / 2);
    // The label is drawn before the stop test, so the first label that comes within its own width
    // of the edge is still drawn and then ends the ruler.
    canvas.textOut(at.x, at.y, text);
    const int half = (previous + x) / 2;
    const Point tickFrom = along(half, middle - 2);
    const Point tickTo = along(half, middle + 3);
    canvas.moveTo(tickFrom.x, tickFrom.y);
    canvas.lineTo(tickTo.x, tickTo.y);
    for (const int quarter : {(previous + half) / 2, (half + x) / 2}) {
      const Point dot = along(quarter, middle);
      canvas.setPixel(dot.x, dot.y, nv::platform::colors::black);
    }
    // A length too small to move on would never reach the edge.
    if (x >= r + edge - size.width || x <= previous) break;
    previous = x;
  }
}

// The strip runs along the bottom of the client area, with its top where the horizontal scroll
// bar's band begins. A disabled host, or a clip that lies wholly above that row, draws nothing.
void DrawPageTabs(TECMusicScore& score, Canvas& canvas, const Rect& clip) {
  IECScoreHost* host = score.Host();
  const int top = host->ClientHeight() - host->HorizontalBarHeight();
  // The tabs hang one pixel into the score area, up to the row above `top`.
  if (!host->Enabled() || clip.bottom < top) return;
  const nv::render::PageTabStrip strip = nv::render::LayoutPageTabs(score, canvas);
  canvas.setBrush(Solid(ButtonFace()));
  canvas.fillRect(strip.Strip);
  nv::platform::drawEdge(canvas,
                         {host->ClientWidth() - host->VerticalBarWidth(), top, host->ClientWidth(),
                          host->ClientHeight()},
                         nv::platform::Edge::Raised, true);
  // Without a current instrument only the strip's face and the raised box in the corner between
  // the scroll bars are drawn.
  if (!score.CurrentInstrument()) return;
  const int bottom = strip.Strip.bottom;
  canvas.setPen({nv::platform::colors::black, 1, nv::platform::PenStyle::Solid, nv::platform::PenMode::Copy});
  // Each tab is a white six-sided outline that slants from 5 pixels left of X at the strip's top
  // down to its bottom, and back up at X + Width. Its label is the page number counted from 1.
  auto drawTab = [&](const nv::render::PageTab& tab) {
    const int x = tab.X;
    const int w = tab.Width;
    const Point corners[] = {{x - 5, top - 1},         {x, bottom - 3},     {x + 1, bottom - 2},
                             {x + w - 6, bottom - 2}, {x + w - 5, bottom - 3}, {x + w, top - 1}};
    canvas.setBrush(Solid(nv::platform::colors::white));
    canvas.polygon(corners);
    canvas.brush().style = nv::platform::BrushStyle::Clear;
    canvas.textOut(x + 5, bottom - 14, std::to_string(tab.Page + 1));
  };
  const int active = score.GetActivePage();
  const nv::render::PageTab* activeTab = nullptr;
  // Left of the active tab from it leftwards, right of it from the far end
  // back, so that neighbours overlap towards the active tab, drawn last.
  for (auto it = strip.Tabs.rbegin(); it != strip.Tabs.rend(); ++it)
    if (it->Page < active) drawTab(*it);
  for (auto it = strip.Tabs.rbegin(); it != strip.Tabs.rend(); ++it) {
    if (it->Page > active) drawTab(*it);
    if (it->Page == active) activeTab = &*it;
  }
  // The active tab is drawn last, so it lies over both of its neighbours; when no tab holds the
  // active page, no tab is drawn on top.
  if (activeTab) drawTab(*activeTab);
  canvas.setPen({nv::platform::colors::black, 1, nv::platform::PenStyle::Solid, nv::platform::PenMode::Copy});
  // The strip's top line leaves a gap from X - 5 to X + Width + 1, which are the active tab's
  // outer corners, so that tab reads as joined to the page. With no active tab both segments meet
  // at the strip's right end and the line runs whole.
  const int gapFrom = activeTab ? activeTab->X - 5 : strip.Strip.right;
  const int gapTo = activeTab ? activeTab->X + activeTab->Width + 1 : strip.Strip.right;
  canvas.moveTo(strip.Strip.left, top);
  canvas.lineTo(gapFrom, top);
  canvas.moveTo(gapTo, top);
  canvas.lineTo(strip.Strip.right, top);
  // An arrow's rectangle is empty when the layout left no room for it, and the arrow is then
  // skipped.
  if (strip.LeftArrow.right > strip.LeftArrow.left)
    nv::platform::drawScrollArrow(canvas, strip.LeftArrow, nv::platform::ArrowDirection::Left, score.TabArrowLeft,
                                  score.TabArrowLeft);
  if (strip.RightArrow.right > strip.RightArrow.left)
    nv::platform::drawScrollArrow(canvas, strip.RightArrow, nv::platform::ArrowDirection::Right,
                                  score.TabArrowRight, score.TabArrowRight);
}

}  // namespace

// Nothing is drawn while there is no host or layout is suspended. With `clip`, the area's right
// side stops at most 2 pixels past the vertical scroll bar's left edge, and an empty result draws
// nothing; each return after saveDC restores the saved state.
void TECMusicScore::DrawRulers(Canvas& canvas, bool clip, const Rect& area) {
  if (!host_ || LayoutSuspended) return;
  const int level = canvas.saveDC();
  Rect rect = area;
  if (clip) {
    rect.right = std::min(rect.right, host_->ClientWidth() - host_->VerticalBarWidth() + 2);
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
      canvas.restoreDC(level);
      return;
    }
    canvas.intersectClipRect(rect);
  }
  const int r = RulerWidth;
  // The page's positions are rounded to pixels; they become the offsets at which DrawScale changes
  // band.
  const int left = static_cast<int>(std::lround(PageLeft(TECMetrix::rmPixels)));
  const int top = static_cast<int>(std::lround(PageTop(TECMetrix::rmPixels)));
  const int right = static_cast<int>(std::lround(PageRightEdge(TECMetrix::rmPixels)));
  const int bottom = static_cast<int>(std::lround(PageBottomEdge(TECMetrix::rmPixels)));
  canvas.setBrush(Solid(ButtonFace()));
  // The two fills give the L of ruler background along the top and down the left, including the
  // corner square.
  canvas.fillRect({0, 0, rect.right, r});
  canvas.fillRect({0, 0, r, rect.bottom});
  canvas.setPen({nv::platform::colors::black, 1, nv::platform::PenStyle::Solid, nv::platform::PenMode::Copy});
  canvas.font() = nv::platform::Font{};
  canvas.font().face = "Times New Roman";
  canvas.font().size = 7;
  // RulerDrag picks what is redrawn: 3 draws only the vertical ruler, 0 draws both, and any other
  // value draws only the horizontal one.
  if (RulerDrag != 3) {
    const int inner = canvas.saveDC();
    // Without `clip`, the scale is held to the top strip between the corner square and the
    // vertical scroll bar; the viewport shift then scrolls it with the page.
    if (!clip) canvas.intersectClipRect({r, 0, host_->ClientWidth() - host_->VerticalBarWidth(), r});
    canvas.setViewportOrigin({-HorzScrollBar.Position, 0});
    DrawScale(*this, canvas, r, left, right, page_->PixelWidth(), true, [](int a, int b) { return Point{a, b}; });
    // The corners are client pixels; this ruler is drawn scrolled.
    for (const int marker : {1, 2, 4})
      if (const auto corner = RulerMarkerCorner(marker))
        DrawRulerMarks(canvas, corner->X + HorzScrollBar.Position, corner->Y, RulerDrag == marker, marker == 4 ? 1 : 2);
    canvas.restoreDC(inner);
  }
  if (RulerDrag == 0 || RulerDrag == 3) {
    const int inner = canvas.saveDC();
    // The left strip stops 2 pixels above the horizontal scroll bar.
    if (!clip) canvas.intersectClipRect({0, r, r, host_->ClientHeight() - host_->HorizontalBarHeight() - 2});
    canvas.setViewportOrigin({0, -VertScrollBar.Position});
    DrawScale(*this, canvas, r, top, bottom, page_->PixelHeight(), false, [](int a, int b) { return Point{b, a}; });
    if (const auto corner = RulerMarkerCorner(3))
      DrawRulerMarks(canvas, corner->X, corner->Y + VertScrollBar.Position, RulerDrag == 3, 4);
    canvas.restoreDC(inner);
  }
  canvas.restoreDC(level);
}

// The clip is read once, before any narrowing, so the rulers and the tabs are tested against what
// the window asked to repaint.
void TECMusicScore::Paint(Canvas& canvas, nv::platform::BackBuffer* buffer,
                          const nv::render::PaintSelection* selection) {
  if (!host_) return;
  const Rect clip = canvas.clipRect();
  const int width = host_->ClientWidth();
  const int height = host_->ClientHeight();
  Rect r{0, 0, width, height};
  const bool pages = style_ == TScoreStyle::ssPages || style_ == TScoreStyle::ssPreviewPages;
  if (pages && rules_) {
    const int size = RulerWidth;
    // The rulers are drawn only when the clip touches one of their strips; the score area then
    // starts the ruler's width below and to the right of them.
    if (Intersects(clip, {0, 0, width, size}) || Intersects(clip, {0, 0, size, height})) DrawRulers(canvas, false, r);
    r.left += size;
    r.top += size;
  }
  auto drawScore = [&](Canvas& target) {
    // The score's origin is the area's corner less the scroll positions, added to the target's own
    // origin. It is put back afterwards so that later drawing is not shifted.
    const Point origin = target.setViewportOrigin(
        {target.viewportOrigin().x + r.left - HorzScrollBar.Position, target.viewportOrigin().y + r.top - VertScrollBar.Position});
    const int level = target.saveDC();
    page_->DrawBackground(target, target.clipRect());
    page_->DrawWatermark(target);
    DrawPage(target, zoom_, zoom_, selection);
    // A selection given for this drawing alone is not the score's.
    if (selection == nullptr) RememberShownPage(*this);
    else PageLayout.Shown = {};
    target.restoreDC(level);
    target.setViewportOrigin(origin);
  };
  const int level = canvas.saveDC();
  // The scroll bars' strips stay as the window drew them.
  if (host_->Enabled())
    canvas.intersectClipRect({r.left, r.top, width - host_->VerticalBarWidth(), height - host_->HorizontalBarHeight()});
  else
    canvas.intersectClipRect({r.left, r.top, width, height - 1});
  // A paint of the rulers or the page tabs alone leaves the page as shown.
  const bool scoreInClip = !canvas.clipRect().isEmpty();
  if (scoreInClip && buffer) {
    // The buffer is sized to the whole client area and copied back at 0,0, so its pixels line up
    // with the window's.
    Canvas& back = buffer->begin(width, height);
    // Only the part the window asked for is drawn: the rest of the buffer
    // is not shown.
    back.intersectClipRect(canvas.clipRect());
    drawScore(back);
    canvas.draw(0, 0, buffer->end());
  } else if (scoreInClip) {
    drawScore(canvas);
  }
  canvas.restoreDC(level);
  // After the page: the tabs hang one pixel into the score area.
  if (pages) DrawPageTabs(*this, canvas, clip);
}

/*
 * Keeps a score's page setup: seven lengths stored in tenths of a millimetre and converted to or
 * from the display unit on each read and write, plus orientation, paper size, rule, colours and
 * watermark text. Setters test a new length on a copy of the values and refuse one that would
 * leave no width or height between the margins; an accepted change then asks the settings to
 * update the scroll bars and the owner to repaint or lay out again. The drawing methods turn the
 * stored page into pixels, paint the background, shadow and watermark, and clip the canvas to the
 * page. LoadFromStream and SaveToStream read and write the page block, whose leading count says
 * how many fields follow.
 */
#include "model/score_page.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

#include "model/scoped_flag.h"
#include "model/units.h"

namespace {

// Lengths the page accepts from a caller or a file, in tenths of a millimetre
// (up to 10 m). A margin or the interval may be 0; a page side may not.
constexpr double kMaxLength = 100000;

// Width and height need at least 1 and every other index at least 0, while NaN and infinities fail
// isfinite. For example, a width of 0.5 fails, a margin of 0 passes and 100001 fails.
bool ValidLength(int index, double value) {
  const double least = index == TECScorePage::viWidth || index == TECScorePage::viHeight ? 1 : 0;
  return std::isfinite(value) && value >= least && value <= kMaxLength;
}

// The page block's six leading lengths, in file order.
constexpr int kBlockLengths[] = {TECScorePage::viWidth,       TECScorePage::viHeight,
                                 TECScorePage::viTopMargin,   TECScorePage::viLeftMargin,
                                 TECScorePage::viRightMargin, TECScorePage::viBottomMargin};
// Six lengths, then orientation, paper size, rule and unit, then the interval make 11 fields, the
// count SaveToStream writes ahead of the block.
constexpr std::uint16_t kBlockFieldCount = 11;

// to_chars gives the shortest text that reads back to the same double, e.g. 1000 for 1000.0.
std::string FormatNumber(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// A value outside the three enumerators prints as "?".
const char* MetrixName(TECMetrix unit) {
  switch (unit) {
    case TECMetrix::rmMM: return "rmMM";
    case TECMetrix::rmInches: return "rmInches";
    case TECMetrix::rmPixels: return "rmPixels";
  }
  return "?";
}

}  // namespace

TECScorePage::TECScorePage(IScorePageOwner* owner, IECMusicSetting* setting)
    : owner_(owner), setting_(setting) {}

// The override wins even when settings exist; with neither, lengths are in millimetres.
TECMetrix TECScorePage::Unit() const {
  if (unitOverride_) return overrideUnit_;
  return setting_ != nullptr ? setting_->GetMetrix() : TECMetrix::rmMM;
}

void TECScorePage::NotifyScrollBars() {
  if (setting_ != nullptr) setting_->UpdateScrollBars(true);
}

void TECScorePage::InvalidateClientArea() {
  if (owner_ != nullptr) owner_->InvalidateClientArea();
}

void TECScorePage::InvalidateScore() {
  if (owner_ != nullptr) owner_->InvalidateScore();
}

// Unlike GetValue this skips the unit conversion and returns the raw tenths of a millimetre.
double TECScorePage::StoredValue(int index) const {
  return index >= 0 && index < kValueCount ? values_[index] : 0;
}

double TECScorePage::GetValue(int index) const {
  if (index < 0 || index >= kValueCount) return 0;
  return StoredToDisplayUnits(setting_, Unit(), false, values_[index]);
}

namespace {
// Whether the lengths keep some width and height between the margins.
bool HasUsableArea(const double* v) {
  // The comparisons are strict, so margins summing to exactly the side fail. For example, a width
  // of 1000 with margins of 100 and 900 fails, and 100 and 899 passes.
  return v[TECScorePage::viLeftMargin] + v[TECScorePage::viRightMargin] < v[TECScorePage::viWidth] &&
         v[TECScorePage::viTopMargin] + v[TECScorePage::viBottomMargin] < v[TECScorePage::viHeight];
}
}  // namespace

// Whether the page keeps some width and height between its margins when the
// length at index becomes value.
bool TECScorePage::LeavesUsableArea(int index, double value) const {
  // The test runs on a copy with one length replaced, so a refused change leaves values_
  // untouched. index must lie in 0..kValueCount-1, which SetValue checks first.
  double v[kValueCount];
  std::copy(std::begin(values_), std::end(values_), v);
  v[index] = value;
  return HasUsableArea(v);
}

// Width and height are replaced together, as a turn of orientation or a new paper size needs.
bool TECScorePage::FitsMargins(double width, double height) const {
  double v[kValueCount];
  std::copy(std::begin(values_), std::end(values_), v);
  v[viWidth] = width;
  v[viHeight] = height;
  return HasUsableArea(v);
}

void TECScorePage::SetValue(int index, double value) {
  if (index < 0 || index >= kValueCount) return;
  // The conversion comes before validation, so the 0..100000 range applies to stored tenths, not
  // to the caller's unit.
  const double stored = DisplayToStoredUnits(setting_, Unit(), false, value);
  // An equal value returns before any notification, so setting the same length again causes no
  // repaint.
  if (!ValidLength(index, stored) || stored == values_[index]) return;
  if (index != viInterval && !LeavesUsableArea(index, stored)) return;
  // A named paper size fixes the page sides, and only Custom lets them change here; margins and
  // the interval stay editable with any size.
  if ((index == viWidth || index == viHeight) && paperSize_ != TECPaperSize::Custom) return;
  values_[index] = stored;
  // Width and the left, top and right margins update the scroll bars; height and the bottom margin
  // do not. The interval lays the score out again from page 0 before the repaint below.
  switch (index) {
    case viWidth:
    case viLeftMargin:
    case viTopMargin:
    case viRightMargin:
      NotifyScrollBars();
      break;
    case viInterval:
      if (owner_ != nullptr) owner_->LayoutScore(0, false);
      break;
    default:
      break;
  }
  InvalidateScore();
}

void TECScorePage::SetOrientation(TPrinterOrientation orientation) {
  if (orientation != orientation_) {
    // A turned page narrower or lower than its margins is refused.
    if (!FitsMargins(values_[viHeight], values_[viWidth])) return;
    orientation_ = orientation;
    // Turning swaps the sides, e.g. 1000 x 800 becomes 800 x 1000. The margins keep their sides,
    // which is why the swapped sizes were tested against them first.
    std::swap(values_[viWidth], values_[viHeight]);
  }
  NotifyScrollBars();
  InvalidateClientArea();
}

// Sizes at or beyond kPaperSizeCount are ignored. When PaperDimensions yields nothing, width and
// height stay as they are and only the size setting changes.
void TECScorePage::SetPaperSize(TECPaperSize size) {
  if (static_cast<int>(size) >= kPaperSizeCount) return;
  if (const auto paper = PaperDimensions(size)) {
    // The paper's dimensions are placed as they are for portrait and swapped for landscape.
    const bool portrait = orientation_ == TPrinterOrientation::poPortrait;
    const double width = portrait ? paper->Width : paper->Height;
    const double height = portrait ? paper->Height : paper->Width;
    // A paper narrower or lower than the margins is refused.
    if (!FitsMargins(width, height)) return;
    values_[viWidth] = width;
    values_[viHeight] = height;
  }
  paperSize_ = size;
  NotifyScrollBars();
  InvalidateClientArea();
}

void TECScorePage::SetRule(bool rule) {
  rule_ = rule;
  InvalidateClientArea();
}

void TECScorePage::SetText(const std::string& text) {
  text_ = text;
  InvalidateScore();
}

void TECScorePage::SetColor(nv::platform::Color color) {
  color_ = color;
  InvalidateClientArea();
}

void TECScorePage::SetBrush(const nv::platform::Brush& brush) {
  brush_ = brush;
  InvalidateClientArea();
}

void TECScorePage::SetPicture(const nv::platform::Picture& picture) {
  picture_ = picture;
  InvalidateClientArea();
}

void TECScorePage::SetUnitOverride(TECMetrix unit) {
  overrideUnit_ = unit;
  unitOverride_ = true;
}

// The stored unit is kept, so SaveToStream still writes it after the override is cleared.
void TECScorePage::ClearUnitOverride() { unitOverride_ = false; }

// Rounded to the nearest integer in the current rounding mode, which ties to even by default.
int TECScorePage::PixelWidth() const {
  return static_cast<int>(
      std::nearbyint(StoredToDisplayUnits(setting_, TECMetrix::rmPixels, false, values_[viWidth])));
}

int TECScorePage::PixelHeight() const {
  return static_cast<int>(std::nearbyint(
      StoredToDisplayUnits(setting_, TECMetrix::rmPixels, false, values_[viHeight])));
}

void TECScorePage::UpdateScoreSize() {
  if (owner_ == nullptr) return;
  // Sizing reads true until this call returns, so the owner's reactions to SetScoreSize can tell
  // the page is resizing it.
  const ScopedFlag sizing(sizing_);
  // The two extra pixels each way leave room for the shadow, which DrawBackground draws just past
  // the right and bottom edges with a pen of width 2.
  owner_->SetScoreSize(PixelWidth() + 2, PixelHeight() + 2);
  NotifyScrollBars();
  InvalidateClientArea();
}

nv::platform::Rect TECScorePage::PageRect() const { return {0, 0, PixelWidth(), PixelHeight()}; }

// The scroll bars take space only while the viewport is enabled. For example, scroll 50,20, client
// 800 x 600 and bars of 17 give 50,20 to 833,603.
nv::platform::Rect TECScorePage::VisibleRect() const {
  if (owner_ == nullptr) return {};
  const ScoreViewport view = owner_->Viewport();
  int width = view.ClientWidth;
  int height = view.ClientHeight;
  if (view.Enabled) {
    width -= view.VerticalBarWidth;
    height -= view.HorizontalBarHeight;
  }
  return {view.ScrollX, view.ScrollY, view.ScrollX + width, view.ScrollY + height};
}

void TECScorePage::ClipToPage(nv::platform::Canvas& canvas) const {
  const nv::platform::Rect page = PageRect();
  const nv::platform::Rect visible = VisibleRect();
  // The clip runs from the origin to the nearer of the page edge and the visible edge on each
  // axis.
  canvas.intersectClipRect(
      {0, 0, std::min(page.right, visible.right), std::min(page.bottom, visible.bottom)});
}

void TECScorePage::DrawBackground(nv::platform::Canvas& canvas, const nv::platform::Rect& area) const {
  using namespace nv::platform;
  const Rect page = PageRect();
  const Rect visible = VisibleRect();
  // Only what is asked is filled: a repaint of a few notes does not fill
  // the whole page.
  const auto fill = [&](const Rect& box) {
    const Rect part = box.intersected(area);
    if (!part.isEmpty()) canvas.fillRect(part);
  };
  canvas.setBrush(brush_);
  fill(page);
  // The pattern is the page's; the canvas must not keep tiling it.
  canvas.brush().pattern = nv::platform::Picture();

  // Beside and below the page the visible area takes the button face colour; the lower strip
  // reaches one pixel past the visible bottom.
  canvas.setBrush({systemColor(SystemColor::ButtonFace), BrushStyle::Solid, {}});
  if (page.right < visible.right) fill({page.right, visible.top, visible.right, visible.bottom});
  if (visible.bottom >= page.bottom) fill({visible.left, page.bottom, visible.right, visible.bottom + 1});

  canvas.pen().color = colors::black;
  canvas.pen().width = 2;
  // The shadow runs down the right side from y = 4 and along the bottom to x = 4, one pixel
  // outside the page, so the top-left corner gets none.
  const Point shadow[] = {
      {page.right + 1, 4}, {page.right + 1, page.bottom + 1}, {4, page.bottom + 1}};
  canvas.polyline(shadow);
  canvas.pen().width = 1;
  // Clipping comes last, after the background and shadow outside the page are drawn, so later
  // drawing on this canvas stays on the page.
  ClipToPage(canvas);
}

// A percentage; 100 without settings.
int TECScorePage::Zoom() const { return setting_ != nullptr ? setting_->GetZoom() : 100; }

void TECScorePage::DrawWatermark(nv::platform::Canvas& canvas) const {
  using namespace nv::platform;
  if (text_.empty()) return;
  const Rect page = PageRect();
  const int zoom = Zoom();
  canvas.brush().style = BrushStyle::Clear;
  Font& font = canvas.font();
  font = Font{};
  font.face = "Arial";
  font.bold = true;
  font.color = colors::silver;
  // For example, at zoom 150 the font size is 36 and each line steps by the text height plus 15.
  font.size = zoom * 24 / 100;
  // The line step is measured at the zoomed size before a printed page resets the font to 24, so
  // printing keeps the zoomed spacing.
  const int lineHeight = canvas.textHeight("A") + zoom * 10 / 100;
  // A printed page is already at its own scale.
  if (owner_ != nullptr && owner_->Printing()) font.size = 24;
  // Measured with the final font; x turns negative when the text is wider than the page.
  const int x = (page.width() - canvas.textWidth(text_)) / 2;
  const int margin = zoom * 80 / 100;
  // A line height of 0 or less would never reach the bottom.
  for (int y = margin; y < page.bottom - margin && lineHeight > 0; y += lineHeight) {
    canvas.textOut(x, y, text_);
  }
  canvas.brush().style = BrushStyle::Solid;
}

// The unit override stays as it was too, and no InvalidateScore call is made.
void TECScorePage::Assign(const TECScorePage& source) {
  orientation_ = source.orientation_;
  paperSize_ = source.paperSize_;
  std::copy(std::begin(source.values_), std::end(source.values_), values_);
  rule_ = source.rule_;
  color_ = source.color_;
  brush_ = source.brush_;
  NotifyScrollBars();
  InvalidateClientArea();
}

// Lengths collect into a copy of the present values, so a missing field or a length ValidLength
// refuses keeps the current one.
void TECScorePage::LoadFromStream(ByteStream& stream) {
  const std::uint16_t count = stream.ReadU16();
  double read[kValueCount];
  std::copy(std::begin(values_), std::end(values_), read);
  auto readLength = [&](int index) {
    const double value = stream.ReadExtended();
    if (ValidLength(index, value)) read[index] = value;
  };
  int field = 1;
  for (int index : kBlockLengths) {
    // field counts from 1, so a count of 3 reads width, height and top margin and then stops.
    if (count < field++) break;
    readLength(index);
  }
  if (count >= 7) {
    // Each enum field is a 16-bit word whose low byte holds the value; a value out of range is
    // ignored.
    const int value = stream.ReadU16() & 0xFF;
    if (value <= static_cast<int>(TPrinterOrientation::poLandscape)) {
      orientation_ = static_cast<TPrinterOrientation>(value);
    }
  }
  if (count >= 8) {
    const int value = stream.ReadU16() & 0xFF;
    if (value < kPaperSizeCount) paperSize_ = static_cast<TECPaperSize>(value);
  }
  // Any nonzero word turns the rule on.
  if (count >= 9) rule_ = stream.ReadU16() != 0;
  if (count >= 10) {
    const int value = stream.ReadU16() & 0xFF;
    // Only the stored unit is taken; the override is not switched on.
    if (value <= static_cast<int>(TECMetrix::rmPixels)) overrideUnit_ = static_cast<TECMetrix>(value);
  }
  if (count >= 11) readLength(viInterval);

  // Margins that leave no room keep the present side of the page and its
  // margins, which did leave room.
  if (read[viLeftMargin] + read[viRightMargin] < read[viWidth]) {
    values_[viWidth] = read[viWidth];
    values_[viLeftMargin] = read[viLeftMargin];
    values_[viRightMargin] = read[viRightMargin];
  }
  if (read[viTopMargin] + read[viBottomMargin] < read[viHeight]) {
    values_[viHeight] = read[viHeight];
    values_[viTopMargin] = read[viTopMargin];
    values_[viBottomMargin] = read[viBottomMargin];
  }
  // The interval needs no area test; readLength has already refused values outside 0..100000.
  values_[viInterval] = read[viInterval];
}

void TECScorePage::SaveToStream(ByteStream& stream) const {
  // The count is always 11, so every field is written, in the order LoadFromStream reads them.
  stream.WriteU16(kBlockFieldCount);
  for (int index : kBlockLengths) stream.WriteExtended(values_[index]);
  // Enums go out as 16-bit words, which the reader masks to their low byte.
  stream.WriteU16(static_cast<std::uint16_t>(orientation_));
  stream.WriteU16(static_cast<std::uint16_t>(paperSize_));
  stream.WriteU16(rule_ ? 1 : 0);
  stream.WriteU16(static_cast<std::uint16_t>(overrideUnit_));
  stream.WriteExtended(values_[viInterval]);
}

// One line for diagnostics. Lengths appear as stored tenths, not display units, with names in
// ValueIndex order.
std::string TECScorePage::Dump() const {
  static const char* const kNames[kValueCount] = {"Width",       "Height",       "LeftMargin",
                                                  "TopMargin",   "RightMargin",  "BottomMargin",
                                                  "Interval"};
  std::string text = "Page";
  for (int i = 0; i < kValueCount; ++i) {
    text += std::string(" ") + kNames[i] + "=" + FormatNumber(values_[i]);
  }
  text += orientation_ == TPrinterOrientation::poPortrait ? " poPortrait" : " poLandscape";
  text += " PaperSize=" + std::string(PaperSizeName(paperSize_));
  text += std::string(" Rule=") + (rule_ ? "1" : "0");
  // "(override)" tells whether the unit is in effect or only stored.
  text += std::string(" Unit=") + MetrixName(overrideUnit_) + (unitOverride_ ? "(override)" : "");
  text += " Color=" + nv::platform::toString(color_) + " " + nv::platform::toString(brush_);
  if (!picture_.isEmpty()) text += " " + nv::platform::toString(picture_);
  text += " Text=\"" + text_ + "\"";
  return text;
}

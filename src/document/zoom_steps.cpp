/*
 * Works out the zoom percentages behind the zoom commands, the zoom menu and the zoom box. It
 * steps a zoom by kZoomStep within fixed limits, lists the fixed menu percents, formats captions
 * and reads them back, and checks typed text against the menu's range. Every function is stateless
 * and returns an empty optional where no zoom results.
 */
#include "document/zoom_steps.h"

#include <array>
#include <algorithm>
#include <charconv>

namespace nv::document {

namespace {

constexpr int kZoomInBelow = 300;
constexpr int kZoomOutFrom = 50;
constexpr std::array kMenuPercents = {20, 50, 75, 100, 125, 150, 200, 300};

}  // namespace

std::optional<int> ZoomedIn(int zoom) {
  // At 280 this gives 300; at 300 or more it gives none.
  if (zoom >= kZoomInBelow) return std::nullopt;
  return zoom + kZoomStep;
}

std::optional<int> ZoomedOut(int zoom) {
  // At 50 this gives 30; at 40 or 20 it gives none.
  if (zoom < kZoomOutFrom) return std::nullopt;
  return zoom - kZoomStep;
}

std::span<const int> ZoomMenuPercents() { return kMenuPercents; }

std::string ZoomMenuCaption(int percent) { return std::to_string(percent) + " %"; }

std::optional<int> ZoomFromCaption(std::string_view caption) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto first = std::find_if(caption.begin(), caption.end(), digit);
  if (first == caption.end()) return std::nullopt;
  int percent = 0;
  const char* begin = caption.data() + (first - caption.begin());
  // Parsing starts at the first digit, so "Zoom 150 %" gives 150; a run of digits too large for an
  // int is an error and gives none.
  const auto [end, error] = std::from_chars(begin, caption.data() + caption.size(), percent);
  if (error != std::errc{}) return std::nullopt;
  return percent;
}

std::optional<int> TypedZoom(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The whole trimmed text must be the number: "150%" and "+150" are refused.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (percent < kMenuPercents.front() || percent > kMenuPercents.back()) return std::nullopt;
  return percent;
}

}  // namespace nv::document

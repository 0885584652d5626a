#include "editor/new_staff_texts.h"

#include <algorithm>

namespace nv::editor {

namespace {

constexpr int kTitleY = 40;
constexpr int kSubtitleY = 80;
constexpr int kMarginInset = 24;
// Pixels kept between the author's and name's lines and the symbol band.
constexpr int kBandGap = 2;

}  // namespace

NewStaffTextPlaces PlaceNewStaffTexts(int pageWidth, int leftMargin, int rightMargin, int titleWidth, int authorWidth,
                                      int symbolBandTop, int subtitleHeight) {
  NewStaffTextPlaces places;
  // Integer division rounds toward zero, as the centring must.
  places.Title = {(pageWidth - titleWidth) / 2, kTitleY};
  const int subtitleY = std::max(0, std::min(kSubtitleY, symbolBandTop - subtitleHeight - kBandGap));
  places.Author = {pageWidth - authorWidth - rightMargin + kMarginInset, subtitleY};
  places.Name = {leftMargin + kMarginInset, subtitleY};
  return places;
}

}  // namespace nv::editor

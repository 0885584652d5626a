/*
 * Keeps the drop-down's hot line within its list, maps a y coordinate to a line, and builds the
 * history lists' footer with the noun's form for the count.
 */
#include "widgets/logic/popup_menu_model.h"

#include <algorithm>

namespace nv::widgets {

void PopupMenuModel::SetItems(std::vector<std::string> items) {
  items_ = std::move(items);
  if (items_.empty())
    hot_ = -1;
  else
    hot_ = std::clamp(hot_, 0, static_cast<int>(items_.size()) - 1);
}

// With 13-pixel lines, three items and a footer: 39 + 4 + 22 = 65.
int PopupMenuModel::Height() const { return lineHeight_ * static_cast<int>(items_.size()) + 4 + FooterHeight(); }

std::optional<int> PopupMenuModel::LineAt(int y) const {
  if (y < 0 || lineHeight_ <= 0) return std::nullopt;
  const int line = y / lineHeight_;
  if (line >= static_cast<int>(items_.size())) return std::nullopt;
  return line;
}

bool PopupMenuModel::HoverAt(int y) {
  const std::optional<int> line = LineAt(y);
  if (!line || *line == hot_) return false;
  hot_ = *line;
  return true;
}

std::string CountedNoun(const std::string& forms, int count, const std::string& language) {
  std::size_t form = count == 1 ? 0 : 1;
  if (language == "RUS") {
    const int ones = count % 10, tens = count % 100;
    // For example, 21 gives form 0 (ones 1, tens 21), 23 gives form 1, and 12 gives form 2 because
    // tens is 12.
    form = ones == 1 && tens != 11 ? 0 : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? 1 : 2;
  }
  std::size_t start = 0;
  // Each step skips one '|': for "step|steps" and form 1, `start` moves past the first bar.
  for (; form > 0; --form) {
    const std::size_t bar = forms.find('|', start);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // With fewer forms than asked, `start` is the last one's.
  return forms.substr(start, forms.find('|', start) - start);
}

std::string HistoryFooterText(const std::string& verb, int steps, const std::string& nounForms,
                              const std::string& language) {
  return verb + " " + std::to_string(steps) + " " + CountedNoun(nounForms, steps, language);
}

}  // namespace nv::widgets

/*
 * Gathers the texts on every instrument's text row into a MusicXML title and credits, and converts
 * the page size and each credit's corner into tenths of a staff space. The title is chosen first
 * so that the credit loop can skip it, and the scale feeds both the staff's millimetres and every
 * conversion after it.
 */
#include "formats/musicxml_credits.h"

#include <cmath>

#include "model/instrument.h"
#include "model/page_objects.h"
#include "model/units.h"

namespace {

constexpr double kStaffMillimetres = 6;  // at 100 % scale
constexpr double kTenthsPerStaff = 40;
constexpr double kMillimetresPerInch = 25.4;

std::string Joined(const std::vector<std::string>& lines, const char* between) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : between) + line;
  return joined;
}

}  // namespace

MusicXmlPageTexts MusicXmlPageTextsOf(const TECMusicScore& score) {
  MusicXmlPageTexts texts;
  std::vector<const TECPageText*> shown;
  const TECPageText* title = nullptr;
  for (int i = 0; i < score.InstrumentCount(); ++i)
    for (const auto& object : score.GetInstrumentAt(i)->TextsRow().Objects) {
      if (object->Kind != ek::PageText) continue;
      const auto* text = static_cast<const TECPageText*>(object.get());
      if (text->Lines.empty()) continue;
      shown.push_back(text);
      // Strictly larger, so among texts of equal size the first one met stays the title.
      if (text->Page == 0 && (!title || text->FontSize > title->FontSize)) title = text;
    }
  if (title) texts.Title = Joined(title->Lines, " ");

  // The page and its texts grow with the score's scale, the staff with them.
  const double scale = score.GetScale() > 0 ? score.GetScale() / 100.0 : 1.0;
  texts.StaffMillimetres = kStaffMillimetres * scale;
  // At scale 100 the staff is 6 mm, giving 40 / 6 ≈ 6.67 tenths per millimetre; at scale 200, half
  // that.
  const double tenthsPerMillimetre = kTenthsPerStaff / texts.StaffMillimetres;
  const TECScorePage& page = score.Page();
  // Stored page lengths are tenths of a millimetre.
  texts.PageWidth = static_cast<int>(std::lround(page.StoredValue(TECScorePage::viWidth) / 10 * tenthsPerMillimetre));
  texts.PageHeight = static_cast<int>(std::lround(page.StoredValue(TECScorePage::viHeight) / 10 * tenthsPerMillimetre));
  // A text's corner is stored in pixels of the screen's resolution, before
  // the scale.
  const double tenthsPerPixel =
      kMillimetresPerInch / ResolutionOrDefault(score.GetResolution()) * scale * tenthsPerMillimetre;
  for (const TECPageText* text : shown) {
    if (text == title) continue;
    // Y counts up from the page's bottom, so the corner's distance from the top is subtracted from
    // the page height.
    texts.Credits.push_back({text->Page + 1, static_cast<int>(std::lround(text->X * tenthsPerPixel)),
                             texts.PageHeight - static_cast<int>(std::lround(text->Y * tenthsPerPixel)),
                             text->FontSize, Joined(text->Lines, "\n")});
  }
  return texts;
}

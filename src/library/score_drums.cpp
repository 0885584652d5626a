/*
 * Fills a score's drum-head table from the drum-style library and finds which head a chosen style
 * uses. LoadedDrumStyle is the lazy loader that ApplyDrumStyles and DrumHeadOfStyle share; a style
 * that fails to load is skipped here without any report.
 */
#include "library/score_drums.h"

#include <exception>

#include "library/library_store.h"
#include "model/drum_map.h"

namespace nv::library {

void AddDrumLibraryHeads(TECMusicScore& score, const std::vector<std::unique_ptr<TECDrumDescription>>& styles) {
  for (const auto& style : styles) {
    // Styles not yet loaded are skipped, with no attempt to load them, unlike ApplyDrumStyles.
    if (style->Loaded) AddDrumHead(score, style->DisplayName, style->First, style->Elements(), style->Flag, style->Second);
  }
}

void ReadDrumMapInto(TECMusicScore& score, const DrumMapFile& map) {
  for (int pitch = DrumMapFile::kFirstPitch; pitch <= DrumMapFile::kLastPitch; ++pitch) {
    const DrumMapEntry& entry = map.Entry(pitch);
    // Pitches the map leaves unnamed keep whatever the score already has.
    if (!entry.Name.empty()) SetDrumMapEntry(score, pitch, entry.Name, entry.Use, entry.Pos, entry.Head);
  }
}

const TECDrumDescription* LoadedDrumStyle(LibraryStore& library, int index) {
  const auto& styles = library.Drums();
  if (index < 0 || index >= static_cast<int>(styles.size())) return nullptr;
  TECDrumDescription& style = *styles[static_cast<std::size_t>(index)];
  // LoadTemplate sets Loaded before it can throw, so after a failed load later calls return the
  // style with its old contents and do not retry.
  if (!style.Loaded) {
    try {
      style.LoadTemplate(library.Folder());
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return &style;
}

int ApplyDrumStyles(TECMusicScore& score, LibraryStore& library, std::optional<int> chosen) {
  int head = 0;
  for (int i = 0; i < static_cast<int>(library.Drums().size()); ++i) {
    const TECDrumDescription* style = LoadedDrumStyle(library, i);
    if (style == nullptr) continue;
    const int added = AddDrumHead(score, style->DisplayName, style->First, style->Elements(), style->Flag, style->Second);
    // An empty chosen never equals i; a chosen style that is out of range or fails to load leaves
    // head at 0.
    if (chosen == i) head = added;
  }
  return head;
}

std::optional<int> DrumHeadOfStyle(const TECMusicScore& score, LibraryStore& library, std::optional<int> chosen) {
  const TECDrumDescription* style = chosen ? LoadedDrumStyle(library, *chosen) : nullptr;
  // -1 for no style joins the case where the score has no head of that name, both giving nullopt.
  const int head = style != nullptr ? FindDrumHead(score, style->DisplayName) : -1;
  if (head < 0) return std::nullopt;
  return head;
}

}  // namespace nv::library

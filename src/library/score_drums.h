#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "library/drum_description.h"
#include "library/drum_map_file.h"
#include "model/music_score.h"

namespace nv::library {

class LibraryStore;

// What New and Open give a score that has no drum heads of its own: the
// drum-style library's heads (each with its display name, placement values,
// elements and flag; loaded styles only) and the program's drum map.
void AddDrumLibraryHeads(TECMusicScore& score, const std::vector<std::unique_ptr<TECDrumDescription>>& styles);
// Sets the score's entry of every pitch the file names. The caller rebuilds
// its drum lookup afterwards.
void ReadDrumMapInto(TECMusicScore& score, const DrumMapFile& map);

// The library's style of that index, loaded on first use; none past the list
// or for a style that does not load (the library reports its damaged
// templates when it loads them all).
const TECDrumDescription* LoadedDrumStyle(LibraryStore& library, int index);

// What a drum note is written with: every style of the library goes into the
// score's drum-head table (found by name or added), and the answer is the
// table's head of the chosen style; 0 when none is chosen or it does not load.
int ApplyDrumStyles(TECMusicScore& score, LibraryStore& library, std::optional<int> chosen);
// The score's head of the chosen style, by its name; none when the score has
// no head of that name.
std::optional<int> DrumHeadOfStyle(const TECMusicScore& score, LibraryStore& library, std::optional<int> chosen);

}  // namespace nv::library

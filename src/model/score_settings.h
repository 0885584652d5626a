#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/drum_tables.h"

class ByteStream;
class TECMusicScore;

namespace undo_kind {
// The kind of step these settings make, beside the kinds of undo_step.h.
inline constexpr std::uint8_t ScoreSettings = 43;
}  // namespace undo_kind

// The settings of the whole score that its properties dialog edits, apart
// from the time signature and the upbeat, which change the measures and
// keep steps of their own: the page with its unit, beaming, alignment,
// printing, spacing, tempo, scale, bar numbering, the signature texts and
// the drum map.
struct ScoreSettings {
  std::uint8_t Metrix = 0;
  std::vector<std::uint8_t> Page;  // the page's own stream
  int UnionCount = -1;
  bool VertAlign = false;
  bool HorzAlign = false;
  bool PrintEmpty = false;
  bool PrintLines = false;
  bool PrintNumber = false;
  bool Density = false;
  int Tempo = 60;
  std::uint8_t NoteInterval = 0;
  int MeasureCount = 1;
  std::string Composer;
  std::string Rights;
  std::vector<std::string> Description;
  int Scale = 100;
  int StartBarNumber = 0;
  std::uint8_t NumberStyle = 0;
  std::vector<TECDrumMapEntry> DrumMap;
  bool operator==(const ScoreSettings&) const;
};

// Non-const for the drum map, which the score gives only to change.
ScoreSettings ScoreSettingsOf(TECMusicScore& score);
// Through the score's setters, then lays the score out again.
void ApplyScoreSettings(TECMusicScore& score, const ScoreSettings& settings);
void WriteScoreSettings(ByteStream& stream, const ScoreSettings& settings);
ScoreSettings ReadScoreSettings(ByteStream& stream);

// Runs `change`, which sets settings of the score, as one undo step (kind
// ScoreSettings); no step stays when they come out as they were.
void EditScoreSettings(TECMusicScore& score, const std::function<void()>& change);

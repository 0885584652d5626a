#pragma once

#include <array>
#include <optional>

#include "model/drum_map.h"
#include "model/music_score.h"
#include "model/step_pitch.h"

class TECMeasure;
class TECNote;

// The keys of one measure as its notes are met: an accidental sets the
// alteration of its natural key for the rest of the measure, whatever the
// key signature; an unmarked note takes that alteration, else the key's.
class MeasurePitches {
 public:
  MeasurePitches(int keyInForce, int ottavaShift) : key_(keyInForce), shift_(ottavaShift) {}

  // Natural key of a step in an octave, the ottava applied.
  int Natural(int step, int octave) const { return step_pitch::Key(step, octave + shift_); }
  int KeyAlteration(int step) const { return step_pitch::KeyAlteration(key_, step); }
  void Remember(int natural, int alteration) {
    if (Valid(natural)) memory_[static_cast<std::size_t>(natural)] = alteration;
  }
  // The key of a step written without its own accidental.
  int Written(int step, int natural) const {
    const std::optional<int> remembered = Valid(natural) ? memory_[static_cast<std::size_t>(natural)] : std::nullopt;
    return natural + remembered.value_or(KeyAlteration(step));
  }
  void SetShift(int shift) { shift_ = shift; }

 private:
  static bool Valid(int key) { return key >= 0 && key <= 127; }

  int key_;
  int shift_;
  std::array<std::optional<int>, 128> memory_{};
};

// The key signature a measure plays under: its own, else the one in force.
int MeasureKeyInForce(const TECMeasure& measure);

// The key a note of a percussion staff plays, met in its measure's order:
// its written key with the accidental in force (which its own accidental
// sets for the rest of the measure), the open hi-hat mark's key in place of
// it, then the drum map's entry for that key and the note's own head. The
// playback and every export ask this one rule.
int PlayedDrumKey(const TECMusicScore& score, const TECDrumLookup& drums, const TECNote& note,
                  MeasurePitches& pitches);

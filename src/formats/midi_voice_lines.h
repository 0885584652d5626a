#pragma once

#include <cstdint>
#include <vector>

// The voices the imported notes of one staff row take, so that a piano
// hand or two chorale parts on one staff read as lines: each line keeps
// one voice, the upper line voice 0. A stretch where notes only sound
// together as chords (same start, same end) stays one voice of chords.
namespace midi_voice_lines {

// The voices a row holds.
inline constexpr int kVoices = 16;

struct Note {
  std::int64_t Start = 0;
  std::int64_t End = 0;
  // Any measure that orders notes from low to high.
  int Pitch = 0;
  // The voice (0..kVoices - 1) a note the row already holds keeps; -1 for a note to
  // place.
  int Voice = -1;
};

// The voice (0..15) of each note, in the order given: the other notes take
// voices around the ones the row already holds. -1 for the notes to place
// of a passage with more than 16 rhythms sounding at once.
std::vector<int> AssignVoices(const std::vector<Note>& notes);

}  // namespace midi_voice_lines

#pragma once

#include <cstdint>

// What a MIDI import met that made it keep only the music it read before:
// the first damage of the file, or a limit of the program.
enum class MidiDamage : std::uint8_t {
  kNone,
  kTrackCut,        // a track ends inside an event
  kChunkPastEnd,    // a chunk, or a chunk header, runs past the end of the file
  kMissingTracks,   // fewer tracks than the header counts
  kNoTracks,        // not one track
  kNoStatus,        // data bytes with no status byte before them
  kEventPastTrack,  // a meta or system-exclusive event runs past the end of its track
  kStrayBytes,      // bytes that begin no event: system bytes, undefined statuses, a quantity of five bytes
  kTooMuch,         // more bars, notes, texts or time changes than the import takes
};

#pragma once

#include <string>
#include <vector>

#include "formats/musicxml_parts.h"
#include "model/drum_map.h"
#include "model/measure.h"

// The drums of a MusicXML part. A percussion row (clef 14 or 15, or MIDI
// channel 10) writes its notes unpitched, each naming the drum it plays:
// the key the program's own playback sends for it through the drum map.

bool IsMusicXmlPercussionRow(const TECRow& row);

// The MIDI key (0..127) a note of a percussion row plays.
int MusicXmlDrumKey(const TECMusicScore& score, const TECDrumLookup& drums, const TECNote& note);

struct MusicXmlDrum {
  int Key = 0;
  std::string Name;
};

// The drums the part's percussion rows play, by key.
std::vector<MusicXmlDrum> MusicXmlDrumsOf(const TECMusicScore& score, const TECDrumLookup& drums,
                                          const MusicXmlPart& part);

// The score-instrument id of a drum of part `partId` ("P1").
std::string MusicXmlDrumId(const std::string& partId, int key);

#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "formats/musicxml_parts.h"
#include "model/drum_map.h"
#include "model/measure.h"

// The drums of a MusicXML kit part. Its notes are written unpitched, each
// naming the drum it plays: the key the program's own playback sends for it.

// The MIDI key each note of a percussion row plays.
std::unordered_map<const TECNote*, int> MusicXmlDrumKeys(const TECMusicScore& score, const TECDrumLookup& drums,
                                                         const TECRow& row);

struct MusicXmlDrum {
  int Key = 0;
  std::string Name;
};

// The drums a kit part plays, by key, from the keys of its notes.
std::vector<MusicXmlDrum> MusicXmlDrumsOf(const TECMusicScore& score, const TECDrumLookup& drums,
                                          const std::unordered_map<const TECNote*, int>& keys);

// The score-instrument id of a drum of part `partId` ("P1").
std::string MusicXmlDrumId(const std::string& partId, int key);

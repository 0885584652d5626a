#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/instrument.h"
#include "model/measure.h"

// What a MusicXML reader plays and shows beside the notes: the bar lines of
// a measure (repeats, voltas, final and double bars), taken from the
// instrument's symbols row, and the directions (tempo marks, dynamics, text
// items) of a measure, each at its tick.

struct MusicXmlBarlines {
  bool ForwardRepeat = false;
  bool BackwardRepeat = false;
  // The volta that opens at the measure's start and the one that closes at
  // its end; 0 for none.
  int EndingStart = 0;
  int EndingStop = 0;
  // The right bar line's style: "light-heavy", "light-light" or empty.
  std::string RightStyle;
};

// The bar lines of every measure of the instrument, by measure index; a
// measure without marks has no entry.
std::map<int, MusicXmlBarlines> MusicXmlBarlinesOf(const TECInstrument& instrument);

struct MusicXmlDirection {
  enum class Type { Tempo, Dynamics, Words };
  Type Kind = Type::Words;
  int Tick = 0;
  // The dynamics element's name, or the words.
  std::string Text;
  // A tempo mark: the beat's note type, its dot, the beats per minute, and
  // the tempo in quarters per minute for the reader's playback.
  std::string BeatUnit;
  bool BeatDot = false;
  int PerMinute = 0;
  int QuarterTempo = 0;
};

// The tempo marks of measure `m` of the instrument, by tick.
std::vector<MusicXmlDirection> MusicXmlTempoMarks(const TECInstrument& instrument, int m);

// The score's own tempo, for the start of the music: a tempo without a
// beat unit, which the reader hears and does not show.
MusicXmlDirection MusicXmlScoreTempo(int tempo);

// The dynamics and text items of a row's measure, by tick.
std::vector<MusicXmlDirection> MusicXmlMeasureDirections(const TECMeasure& measure);

// A fermata the page shows over (upright) or under (inverted) a staff at a
// tick of a measure: MusicXML's shape for the symbol's variant, empty for
// the plain one.
struct MusicXmlFermata {
  int Tick = 0;
  bool Inverted = false;
  std::string Shape;
};

// The fermatas of a row's measure, by tick.
std::vector<MusicXmlFermata> MusicXmlFermatasOf(const TECMeasure& measure);

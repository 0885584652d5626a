#pragma once

#include <string>
#include <vector>

#include "model/music_score.h"
#include "model/row.h"

// One part of a MusicXML export: the staff rows of all instruments that
// sound on one MIDI program and channel, as its staves in score order; a
// row with a name is a part of its own, since a reader shows one name a
// part. A part is either pitched or a drum kit: a reader plays a whole part
// as one or the other.
struct MusicXmlPart {
  int Program = 0;
  int Channel = 0;
  bool Kit = false;
  std::vector<TECRow*> Rows;
};

// A percussion row: clef 14 or 15, or MIDI channel 10.
bool IsMusicXmlPercussionRow(const TECRow& row);

// A row sounds on its own program and channel when its program is 0 or
// above, else on its instrument's.
int RowProgram(const TECRow& row);
int RowChannel(const TECRow& row);

// One part per distinct (program, channel) pair, in order of first
// appearance over the rows of all instruments, and one per named row. Where
// such a part holds
// percussion rows beside pitched ones, the percussion rows become a kit part
// of their own on channel 10 right after it.
std::vector<MusicXmlPart> BuildMusicXmlParts(const TECMusicScore& score);

// The part's name: its first row's name, which the page shows beside the
// staff; else the name of that row's instrument; else the General MIDI name
// of the part's program.
std::string MusicXmlPartName(const MusicXmlPart& part);

// The brackets the page draws over the rows (row_groups.h) in MusicXML's
// terms. A bracket over the staves of one part is the part's symbol, given
// where it differs from MusicXML's default brace: "bracket", or "none" where
// the page draws none or a group's bracket covers the part. A shown bracket
// over two or more whole consecutive parts is a part group, and so is a
// straight bracket over one part's staves.
struct MusicXmlPartGroup {
  std::size_t First = 0;
  std::size_t Last = 0;
  const char* Symbol = "brace";
};
struct MusicXmlBrackets {
  std::vector<std::string> PartSymbols;  // one a part, empty for the default
  std::vector<MusicXmlPartGroup> Groups;
};
MusicXmlBrackets MusicXmlBracketsOf(const std::vector<MusicXmlPart>& parts);

#pragma once

#include <string>
#include <vector>

#include "model/music_score.h"

// The page texts of a MusicXML export: the title, and every other text the
// page shows as a credit in its place, with the page geometry a reader
// places them by. MusicXML counts lengths in tenths of a staff space from
// the page's lower left corner.

struct MusicXmlCredit {
  int Page = 1;  // counted from 1
  // The text's upper left corner, in tenths.
  int X = 0;
  int Y = 0;
  int FontSize = 0;  // points; 0 for the reader's own
  // Its lines, joined by line breaks.
  std::string Words;
};

struct MusicXmlPageTexts {
  // The first page's text in the largest size (where New puts the title),
  // its lines joined; empty when the first page has no text.
  std::string Title;
  std::vector<MusicXmlCredit> Credits;
  // The millimetres of 40 tenths (a staff's height) and the page in tenths.
  double StaffMillimetres = 6;
  int PageWidth = 0;
  int PageHeight = 0;
};

MusicXmlPageTexts MusicXmlPageTextsOf(const TECMusicScore& score);

#pragma once

// A seeded random session through the real main window, as a user drives
// it: clicks and drags on the score, the tool pages and the tool bars; keys
// and typed digits; the commands of the menus; the modal dialogs filled with
// random values and closed with OK or Cancel; the undo and redo keys and
// their drop-downs; New and Close with random answers; the piano roll and
// the velocity view; the piano and guitar pages. File dialogs, the printer,
// help and sound go to stand-ins over a folder of the session's own.
//
// The seed is written first, then every step before it is sent, each line
// flushed, so that a sanitizer's abort leaves the step that caused it. Every
// `checkEvery` steps and at the end, each open score saves and reads back
// to the same bytes and no dialog or pop-up is left open; at the end the
// window closes and no window stays.
//
//   RandomSessionOptions options{.seed = 7, .actions = 300};
//   const std::string failure = RunRandomSession(options, std::cerr);  // empty: clean

#include <ostream>
#include <string>

struct RandomSessionOptions {
  unsigned seed = 1;
  int actions = 300;
  // Replay: stop after this step (-1 runs every action).
  int until = -1;
  int checkEvery = 100;
  // The interface language: "ENU", "RUS" or "DEU".
  std::string language = "ENU";
};

// Runs one session; answers what went wrong with the step it was found at,
// empty when the session ended clean. A step that does not return within
// two minutes ends the process with the step named.
std::string RunRandomSession(const RandomSessionOptions& options, std::ostream& log);

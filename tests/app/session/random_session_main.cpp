// Long random sessions through the real main window, by hand:
//   random_session FIRST_SEED LAST_SEED ACTIONS [--until STEP] [--language ENU|RUS|DEU]
// runs every seed from FIRST_SEED to LAST_SEED for ACTIONS actions each and
// stops at the first that does not end clean; --until replays one seed up
// to that step. The steps go to standard error, flushed one by one. Offscreen
// with QT_QPA_PLATFORM=offscreen, or on a display under a window manager.
#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/qt/qt_picture.h"
#include "random_session.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  nv::platform::installQtPictureDecoder();
  if (argc < 4) {
    std::cerr << "usage: random_session FIRST_SEED LAST_SEED ACTIONS [--until STEP] [--language ENU|RUS|DEU]\n";
    return 2;
  }
  RandomSessionOptions options;
  const unsigned first = static_cast<unsigned>(std::stoul(argv[1]));
  const unsigned last = static_cast<unsigned>(std::stoul(argv[2]));
  options.actions = std::stoi(argv[3]);
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--until") {
      options.until = std::stoi(argv[i + 1]);
    } else if (flag == "--language") {
      options.language = argv[i + 1];
    } else {
      std::cerr << "unknown option " << flag << "\n";
      return 2;
    }
  }
  for (unsigned seed = first; seed <= last; ++seed) {
    options.seed = seed;
    if (const std::string failure = RunRandomSession(options, std::cerr); !failure.empty()) {
      std::cerr << "random session failed: " << failure << "\n";
      return 1;
    }
  }
  return 0;
}

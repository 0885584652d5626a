// The desktop's opener of help pages, with stand-ins for xdg-open first on
// the PATH: one that finds no browser, one that opens the page at once, and
// one that keeps running as a browser in the terminal does.
#include "widgets/help_opener.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DesktopHelpOpener, SaysWhetherTheDesktopOpenedThePage) {
  const fs::path folder = fs::temp_directory_path() / ("help-opener-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (folder.string() + ":" + path).c_str(), 1);
  struct Case {
    const char* script;
    bool opened;
  };
  for (const Case& c : {Case{"echo 'xdg-open: no method available' >&2; exit 3", false}, Case{"exit 0", true},
                        Case{"sleep 5", true}}) {
    {
      std::ofstream script(folder / "xdg-open");
      script << "#!/bin/sh\n" << c.script << "\n";
    }
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(nv::widgets::DesktopHelpOpener().OpenPage(folder / "Help.htm"), c.opened) << c.script;
    // A browser that keeps running does not hold the program.
    EXPECT_LT(clock.elapsed(), 4000) << c.script;
  }
  ::setenv("PATH", path.c_str(), 1);
  fs::remove_all(folder);
}

}  // namespace

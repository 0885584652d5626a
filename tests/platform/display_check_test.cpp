/*
 * Runs missingDisplayReason under seven settings of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY,
 * expecting an empty reason exactly where a GUI can start.
 */
#include "platform/qt/display_check.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_env.h"

namespace {

struct DisplayCase {
  const char* name;
  const char* platform;
  const char* display;
  const char* wayland;
  bool canStart;
};

class DisplayCheck : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayCheck, TellsWhetherAGuiCanStart) {
  const auto& c = GetParam();
  ScopedEnv env;
  env.set("QT_QPA_PLATFORM", c.platform);
  env.set("DISPLAY", c.display);
  env.set("WAYLAND_DISPLAY", c.wayland);
  // With no platform, either display variable is enough, and offscreen needs neither. An explicit
  // xcb or wayland needs its own variable, whatever the other one holds.
  EXPECT_EQ(nv::platform::missingDisplayReason().empty(), c.canStart);
}

INSTANTIATE_TEST_SUITE_P(Environments, DisplayCheck, ::testing::Values(
    DisplayCase{"Nothing", nullptr, nullptr, nullptr, false},
    DisplayCase{"X11", nullptr, ":99", nullptr, true},
    DisplayCase{"Wayland", nullptr, nullptr, "wayland-0", true},
    DisplayCase{"Offscreen", "offscreen", nullptr, nullptr, true},
    DisplayCase{"XcbWithoutX", "xcb", nullptr, "wayland-0", false},
    DisplayCase{"Xcb", "xcb", ":0", nullptr, true},
    DisplayCase{"WaylandWithoutWayland", "wayland", ":0", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

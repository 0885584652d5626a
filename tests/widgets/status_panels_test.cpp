/*
 * Tests the bar of five status panels and the animated frames drawn in three of them (printing,
 * playing, recording). SetStates chooses which panels are active, and Tick advances their frames.
 * Each panel is grabbed as an image through PanelRect and compared with the idle images that the
 * fixture takes before any state is set. DrawStatusFrame is also checked alone on a white box, and
 * a paint counter confirms that the bar repaints only when a panel starts, stops or changes its
 * frame.
 */
#include "widgets/status_panels.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <functional>
#include <vector>

#include "support/paint_counter.h"

namespace {

using nv::widgets::StatusPanel;
using nv::widgets::StatusPanels;

// Grabs only the panel's own rectangle, so a change in one panel never shows up in another panel's
// image.
QImage PanelImage(StatusPanels& bar, int index) { return bar.grab(bar.PanelRect(index)).toImage(); }

// The frame alone, drawn into a white box of `size`.
QImage Frame(StatusPanel panel, int frame, QSize size = {36, 16}) {
  // The white fill makes a frame that draws nothing equal to the blank image used in the frame
  // test.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  nv::widgets::DrawStatusFrame(painter, panel, frame, image.rect());
  return image;
}

class StatusPanelsTest : public ::testing::Test {
 protected:
  StatusPanelsTest() {
    bar.resize(400, 20);
    // The list is offset by one: idle[0] is panel 1 (printing), idle[1] is panel 2 (playing) and
    // idle[2] is panel 3 (recording).
    idle = {PanelImage(bar, 1), PanelImage(bar, 2), PanelImage(bar, 3)};
  }
  StatusPanels bar;
  std::vector<QImage> idle;
};

TEST_F(StatusPanelsTest, PanelsStandWhereTheirWidthsPutThem) {
  // The widths run 110, 40, 40, 40 and 50 from the left, so on the 400-wide bar the last panel
  // ends at x = 280.
  const std::vector<QRect> expected = {
      {0, 0, 110, 20}, {110, 0, 40, 20}, {150, 0, 40, 20}, {190, 0, 40, 20}, {230, 0, 50, 20}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bar.PanelRect(i), expected[i]) << i;
}

TEST_F(StatusPanelsTest, SuccessiveTicksPaintThePlayingPanelWithFrames012AndAgain0) {
  bar.SetStates(false, true, false);
  std::vector<QImage> shown;
  for (int tick = 0; tick < 4; ++tick) {
    bar.Tick();
    shown.push_back(PanelImage(bar, 2));
  }
  EXPECT_NE(shown[0], shown[1]);
  EXPECT_NE(shown[1], shown[2]);
  EXPECT_NE(shown[0], shown[2]);
  // The playing frames repeat every three ticks, so ticks 0, 1, 2 and 3 show frames 0, 1, 2 and 0.
  EXPECT_EQ(shown[3], shown[0]);
  EXPECT_NE(shown[0], idle[1]);
  // The others stay empty.
  EXPECT_EQ(PanelImage(bar, 1), idle[0]);
  EXPECT_EQ(PanelImage(bar, 3), idle[2]);
  bar.SetStates(false, false, false);
  // The idle check comes after a Tick, so it passes whether SetStates or Tick clears the panel.
  bar.Tick();
  EXPECT_EQ(PanelImage(bar, 2), idle[1]);
}

TEST_F(StatusPanelsTest, PrintingAndRecordingShowTheirOwnPanels) {
  bar.SetStates(true, false, true);
  bar.Tick();
  EXPECT_NE(PanelImage(bar, 1), idle[0]);
  EXPECT_NE(PanelImage(bar, 3), idle[2]);
  EXPECT_EQ(PanelImage(bar, 2), idle[1]);
}

// The main timer sets the states on every tick; an idle bar must not repaint
// then, since each repaint also costs the window system a round trip.
TEST(StatusPanelsRepaint, TheBarRepaintsWhenAPanelStartsStopsOrMovesOnNotWhileIdle) {
  StatusPanels bar;
  bar.resize(400, 20);
  bar.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
  // Drains the paints from the first exposure so that they are not counted against the first step.
  QApplication::processEvents();
  const std::function<void()> idle = [&] { bar.SetStates(false, false, false); };
  const std::function<void()> playing = [&] { bar.SetStates(false, true, false); };
  const std::function<void()> tick = [&] { bar.Tick(); };
  const struct {
    const char* step;
    std::function<void()> act;
    bool repaints;
  } steps[] = {
      {"idle", idle, false},          {"idle tick", tick, false},    {"play starts", playing, true},
      {"playing again", playing, false}, {"playing tick", tick, true}, {"play stops", idle, true},
      {"idle again", idle, false},
  };
  for (const auto& step : steps) {
    // Each step gets a fresh counter. processEvents then lets any queued update paint before the
    // count is read.
    PaintCounter paints(bar);
    step.act();
    QApplication::processEvents();
    EXPECT_EQ(paints.paints > 0, step.repaints) << step.step;
  }
}

TEST(StatusFrames, EveryFrameOfAPanelDiffersFromTheOthersButRecordBlinks) {
  for (StatusPanel panel : {StatusPanel::Printing, StatusPanel::Playing, StatusPanel::Recording}) {
    const int count = nv::widgets::StatusAnimation::FrameCount(panel);
    QImage blank(36, 16, QImage::Format_RGB32);
    blank.fill(Qt::white);
    for (int a = 0; a < count; ++a) {
      EXPECT_NE(Frame(panel, a), blank) << a;
      for (int b = a + 1; b < count; ++b) {
        // The dot is dark for its last two frames.
        if (panel == StatusPanel::Recording && a == 2 && b == 3) continue;
        EXPECT_NE(Frame(panel, a), Frame(panel, b)) << static_cast<int>(panel) << ": " << a << " " << b;
      }
    }
  }
  EXPECT_EQ(Frame(StatusPanel::Recording, 2), Frame(StatusPanel::Recording, 3));
}

TEST(StatusFrames, TheRecordDotIsRedWhenLit) {
  const QImage lit = Frame(StatusPanel::Recording, 1);
  // On the 36×16 frame the centre is the middle of the dot.
  const QColor centre = lit.pixelColor(lit.rect().center());
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 120);
  const QColor dark = Frame(StatusPanel::Recording, 3).pixelColor(lit.rect().center());
  EXPECT_LT(dark.red(), 150);
}

}  // namespace

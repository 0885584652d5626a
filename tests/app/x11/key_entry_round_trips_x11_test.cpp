// A note typed with Enter and a digit in the main window on a real display
// under a window manager, with the mouse over a staff: it costs the program
// no more waits for the X server than a Delete, and the pitch hint shows its
// letter at the mouse meanwhile. An idle window asks the server nothing.
//
// What the X server is asked is counted by support/x_round_trips.h. Each
// paint of a window costs one round trip whatever the program draws: Qt's
// backing store waits until the server has read the shared-memory picture
// of the previous paint before drawing into it again. So a Delete costs one,
// and an entry may cost that one and nothing more.
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "support/x_round_trips.h"
#include "widgets/score_control.h"

namespace {

// Long enough for every paint the input brings to happen: the paint is a
// posted event, handled at once unless the machine is loaded.
constexpr int kSettleMs = 300;

// The waits for the server one input costs, with who asked for each.
struct Cost {
  int roundTrips = 0;
  std::string callers;
};

Cost CostOf(const std::function<void()>& input) {
  const x_round_trips::Counter counter;
  input();
  QTest::qWait(kSettleMs);
  Cost cost{counter.Count(), {}};
  for (const std::string& caller : counter.Callers()) cost.callers += "\n  " + caller;
  return cost;
}

// The least of several costs: a window manager's event now and then may
// bring a repaint no input asked for.
Cost Least(const Cost& a, const Cost& b) { return b.roundTrips < a.roundTrips ? b : a; }

class KeyEntryX11 : public ProgramModuleTest {
 protected:
  // The window with a score of one staff, its first bar empty and a note in
  // the second (so that deleting what was typed keeps the bars), active, and
  // the X pointer resting on the first bar's middle line.
  void SetUp() override {
    ProgramModuleTest::SetUp();
    ASSERT_TRUE(x_round_trips::Installed()) << "the program does not count the waits of Qt's X connection";
    window_ = std::make_unique<nv::app::TFProgramModule>(Services());
    const fs::path file = root_ / "keys.sfd";
    auto score = score_builder::MakeScore(1, 2);
    score_builder::AddNote(*score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(1), 1, 5, 32, 0);
    score->SaveToFile(file.string());
    ASSERT_NE(window_->OpenDocument(file.string(), false), nullptr);
    window_->resize(1000, 700);
    window_->move(10, 10);
    window_->show();
    ASSERT_TRUE(WaitForWindowActive(window_.get()));
    view_ = &Editor(*window_).ScoreView();
    view_->setFocus();
    mouse_ = OnFirstStaff(view_->Score(), *view_);
    // From beside the point: the last test may have left the pointer on it.
    ASSERT_TRUE(MoveMouse(view_, mouse_ + QPoint(1, 0)) && MoveMouse(view_, mouse_))
        << "the view did not hear the pointer";
  }
  void TearDown() override {
    window_.reset();
    ProgramModuleTest::TearDown();
  }

  // The caret stands after a typed note; Left puts it on the note again.
  void CaretOnTypedNote() {
    QTest::keyClick(view_, Qt::Key_Left);
    QTest::qWait(kSettleMs);
  }
  // The first entry makes the X cursor of the quarter tool, which asks the
  // server once what pictures it takes; every later entry reuses it.
  void TypeAndDelete() {
    QTest::keyClick(view_, Qt::Key_Return);
    QTest::keyClick(view_, Qt::Key_3);
    CaretOnTypedNote();
    QTest::keyClick(view_, Qt::Key_Delete);
    QTest::qWait(kSettleMs);
  }
  std::size_t Notes() const {
    const TECRow& row = *view_->Score().CurrentInstrument()->GetRow(0);
    std::size_t notes = 0;
    for (int m = 0; m < row.MeasureCount(); ++m) notes += row.GetMeasure(m)->Notes.size();
    return notes;
  }
  // The view's pixels in `area` as the X server shows them.
  QImage OnScreen(const QRect& area) const {
    const QPoint at = view_->mapToGlobal(area.topLeft());
    return view_->screen()->grabWindow(0, at.x(), at.y(), area.width(), area.height()).toImage();
  }

  std::unique_ptr<nv::app::TFProgramModule> window_;
  nv::widgets::ScoreControl* view_ = nullptr;
  QPoint mouse_;
};

// Enter and 3 pressed and released at once, with no paint between them:
// the entry paints once, as a Delete does. The hint shows between the press
// and the release of 3 all the same.
TEST_F(KeyEntryX11, EnterThenADigitCostsNoMoreRoundTripsThanADelete) {
  QString hinted;
  const auto enterThenThree = [this, &hinted] {
    QTest::keyClick(view_, Qt::Key_Return);
    QTest::keyPress(view_, Qt::Key_3);
    hinted = view_->ShownHint() ? view_->ShownHint()->Text : QString();
    QTest::keyRelease(view_, Qt::Key_3);
  };
  const auto del = [this] { QTest::keyClick(view_, Qt::Key_Delete); };
  TypeAndDelete();
  const std::size_t before = Notes();
  Cost entry{1 << 20, {}};
  Cost deletion{1 << 20, {}};
  for (int round = 0; round < 3; ++round) {
    entry = Least(entry, CostOf(enterThenThree));
    ASSERT_EQ(Notes(), before + 1) << "round " << round << ": the entry typed no note";
    EXPECT_EQ(hinted, QString("B")) << "round " << round << ": the entry showed no hint";
    CaretOnTypedNote();
    deletion = Least(deletion, CostOf(del));
    ASSERT_EQ(Notes(), before) << "round " << round << ": Delete removed no note";
  }
  EXPECT_GE(deletion.roundTrips, 1) << "a Delete's paint was not counted: the count does not see Qt's waits";
  EXPECT_LE(entry.roundTrips, deletion.roundTrips) << "an entry waited for:" << entry.callers
                                                   << "\na Delete waited for:" << deletion.callers;
}

// Held, the digit shows the pitch hint until it is released; showing and
// hiding it costs nothing beyond the paint a Delete costs too.
TEST_F(KeyEntryX11, WhileTheDigitIsHeldTheHintShowsThePitchLetterAtTheMouse) {
  // A note typed and deleted again: its tool's X cursor is made (see above).
  TypeAndDelete();
  const QPalette tip = QToolTip::palette();
  Cost press{1 << 20, {}};
  Cost release{1 << 20, {}};
  Cost deletion{1 << 20, {}};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::size_t notes = Notes();
    QTest::keyClick(view_, Qt::Key_Return);
    press = Least(press, CostOf([this] { QTest::keyPress(view_, Qt::Key_3); }));
    // The middle line of a treble staff is B.
    ASSERT_TRUE(view_->ShownHint());
    EXPECT_EQ(view_->ShownHint()->Text, QString("B"));
    const QRect box = view_->ShownHint()->Area;
    // Below and right of the mouse, as a tooltip stands.
    EXPECT_GT(box.left(), mouse_.x());
    EXPECT_GT(box.top(), mouse_.y());
    EXPECT_LT((box.topLeft() - mouse_).manhattanLength(), 32);
    const QImage held = OnScreen(box);
    release = Least(release, CostOf([this] { QTest::keyRelease(view_, Qt::Key_3); }));
    EXPECT_FALSE(view_->ShownHint());
    ASSERT_EQ(Notes(), notes + 1);
    const QImage released = OnScreen(box);
    // On the screen: the tooltip's face inside its frame, the letter dark
    // on it, and the score again once the key is up.
    EXPECT_EQ(held.pixelColor(1, box.height() / 2), tip.color(QPalette::ToolTipBase));
    EXPECT_EQ(held.pixelColor(0, box.height() / 2), tip.color(QPalette::ToolTipText));
    int letter = 0;
    for (int y = 2; y < box.height() - 2; ++y)
      for (int x = 2; x < box.width() - 2; ++x) letter += held.pixelColor(x, y).lightness() < 128 ? 1 : 0;
    EXPECT_GT(letter, 4) << "no letter on the hint";
    EXPECT_NE(held, released);
    CaretOnTypedNote();
    deletion = Least(deletion, CostOf([this] { QTest::keyClick(view_, Qt::Key_Delete); }));
    ASSERT_EQ(Notes(), notes);
  }
  EXPECT_LE(press.roundTrips, deletion.roundTrips) << "showing the hint waited for:" << press.callers;
  EXPECT_LE(release.roundTrips, deletion.roundTrips) << "entering the note waited for:" << release.callers;
}

// The main timer ticks every 220 ms; with nothing to show it paints nothing,
// and so waits for nothing.
TEST_F(KeyEntryX11, AnIdleWindowAsksTheServerNothing) {
  const Cost idle = CostOf([] { QTest::qWait(1000); });
  EXPECT_EQ(idle.roundTrips, 0) << "waited for:" << idle.callers;
}

}  // namespace

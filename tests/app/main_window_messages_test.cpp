// A command that does nothing says why: Play without an output, Help
// without a browser, Add bar where the cursor has no bar.
#include <QAction>
#include <QTest>

#include "model/instrument.h"
#include "model/row.h"
#include "program_module_fixture.h"
#include "widgets/command_actions.h"

namespace {

using MainWindowMessages = ProgramModuleTest;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(MainWindowMessages, PlayWithAnOutputThatDoesNotOpenSaysWhyOnceARun) {
  nv::app::ProgramServices services = Services();
  static_cast<np::TestMidiPorts&>(*services.ports).Fail.Open = 2;
  nv::app::TFProgramModule window(std::move(services));
  window.NewDocument();
  prompt_.shown.clear();
  ASSERT_TRUE(window.Commands().Run("score.play"));
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_TRUE(Contains(prompt_.shown[0], "\"" + window.MidiOutput().GetProductName() + "\"")) << prompt_.shown[0];
  EXPECT_TRUE(window.Actions().Action("score.play").isEnabled());
  EXPECT_FALSE(window.Actions().Action("score.stop").isEnabled());
  // Later attempts stay quiet.
  ASSERT_TRUE(window.Commands().Run("score.play"));
  EXPECT_EQ(prompt_.shown.size(), 1u);
}

TEST_F(MainWindowMessages, PlayWithAWorkingOutputSaysNothing) {
  const fs::path file = root_ / "play.sfd";
  WriteScore(file);
  nv::app::TFProgramModule window(Services());
  ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
  prompt_.shown.clear();
  ASSERT_TRUE(window.Commands().Run("score.play"));
  window.Commands().Run("score.stop");
  EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(MainWindowMessages, HelpThatNoBrowserOpensNamesThePage) {
  nv::app::TFProgramModule window(Services());
  opener_.opens = false;
  prompt_.shown.clear();
  ASSERT_TRUE(window.Commands().Run("help.contents"));
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_TRUE(Contains(prompt_.shown[0], (root_ / "Help" / "English" / "Help.htm").string())) << prompt_.shown[0];
}

TEST_F(MainWindowMessages, AddBarAddsAtTheCursorsBarOrSaysThereIsNone) {
  // Four bars, the cursor in the second: three more go in there.
  const fs::path file = root_ / "bars.sfd";
  score_builder::MakeScore(1, 4)->SaveToFile(file.string());
  nv::app::TFProgramModule window(Services());
  ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
  TECMusicScore& score = window.ActiveEditor()->Document().Score();
  score.GoToMeasure(1);
  dialogs_.barCount = 3;
  prompt_.shown.clear();
  ASSERT_TRUE(window.Commands().Run("bar.add"));
  EXPECT_EQ(score.CurrentInstrument()->GetRow(0)->MeasureCount(), 7);
  EXPECT_TRUE(prompt_.shown.empty());

  // Past the last bar there is none to add at: a message, and no undo step.
  score.GoToMeasure(7);
  const int steps = score.UndoCount();
  ASSERT_TRUE(window.Commands().Run("bar.add"));
  EXPECT_EQ(score.CurrentInstrument()->GetRow(0)->MeasureCount(), 7);
  EXPECT_EQ(score.UndoCount(), steps);
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_TRUE(Contains(prompt_.shown[0], "no bar")) << prompt_.shown[0];
}

}  // namespace

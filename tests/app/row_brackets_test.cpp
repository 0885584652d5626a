// The brackets that join the rows of a staff, as the user resizes them: a
// click on a bracket beside the staves selects it, Alt+Down takes the next
// row into its group and Alt+Up gives its last row back, and the file saved
// keeps the groups.
#include <QTest>

#include <array>
#include <cstdint>
#include <vector>

#include "editing/element_places.h"
#include "model/instrument.h"
#include "model/row.h"
#include "program_module_fixture.h"
#include "support/drawn_places.h"

namespace {

using RowGroupTable = std::vector<std::array<std::int32_t, 2>>;

constexpr int kRows = 4;

// A staff of four rows with two measures each, its rows joined by `groups`.
void WriteRowsScore(const fs::path& path, const RowGroupTable& groups) {
  TECMusicScore score;
  TECInstrument* instrument = score.AppendInstrument();
  for (int r = 0; r < kRows; ++r) {
    TECRow* row = instrument->AppendRow();
    for (int m = 0; m < 2; ++m) row->AddMeasure();
  }
  instrument->Pairs = groups;
  score.SaveToFile(path.string());
}

RowGroupTable GroupsOf(const TECMusicScore& score) { return score.GetInstrumentAt(0)->Pairs; }

RowGroupTable SavedGroups(const fs::path& path) {
  TECMusicScore saved;
  saved.LoadFromFile(path.string());
  return GroupsOf(saved);
}

// What the user does after opening the score: a click on the bracket beside
// a row, then a key.
struct Step {
  int row;  // the row beside whose staff the bracket is clicked, -1 for none
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

struct ResizeCase {
  const char* name;
  RowGroupTable opened;
  std::vector<Step> steps;
  RowGroupTable expected;
};

class RowBracketsTest : public ProgramModuleTest {
 protected:
  // A click in the bracket band left of the first system's start, on the
  // middle line of row r's staff, the mouse moved there first.
  static void ClickBracketBeside(nv::app::TFProgramModule& window, TECMusicScore& score, int r) {
    nv::widgets::ScoreControl& view = Editor(window).ScoreView();
    view.repaint();
    const TECDrawnMeasure& drawn = drawn_places::Drawn(score, r, 0);
    const int rulers = score.RulerSize();
    const QPoint at(drawn.StartX - nv::editing::Zoomed(score, 10) / 2 + rulers - score.HorzScrollBar.Position,
                    drawn_places::StepY(score, drawn, 6) + rulers - score.VertScrollBar.Position);
    QTest::mouseMove(&view, at);
    QTest::mouseClick(&view, Qt::LeftButton, {}, at);
  }
};

constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// The clicked bracket is that of the group holding the row, also after a
// group of two rows: its resize moves rows between that group and the next
// and keeps the groups covering the rows in order. A resize that cannot be
// made (the last group past the last row, a group of one made smaller)
// leaves the groups as they were; a resize is no step of the undo history,
// yet a change to save.
TEST_F(RowBracketsTest, AltUpAndAltDownResizeTheGroupOfTheClickedBracket) {
  const ResizeCase cases[] = {
      {"the second group takes the last row", {{2, 0}, {1, 0}, {1, 0}}, {{2, Qt::Key_Down, kAlt}}, {{2, 0}, {2, 0}}},
      {"the second group gives its last row back",
       {{2, 0}, {2, 0}},
       {{2, Qt::Key_Up, kAlt}},
       {{2, 0}, {1, 0}, {1, 0}}},
      {"the last group cannot grow past the last row", {{2, 0}, {2, 0}}, {{2, Qt::Key_Down, kAlt}}, {{2, 0}, {2, 0}}},
      {"a group of one row cannot shrink", {{2, 0}, {1, 0}, {1, 0}}, {{2, Qt::Key_Up, kAlt}}, {{2, 0}, {1, 0}, {1, 0}}},
      {"the first group grows into the second",
       {{1, 0}, {2, 0}, {1, 0}},
       {{0, Qt::Key_Down, kAlt}},
       {{2, 0}, {1, 0}, {1, 0}}},
      {"two groups made from one bracket over all rows",
       {},
       {{0, Qt::Key_Down, kAlt}, {2, Qt::Key_Down, kAlt}},
       {{2, 0}, {2, 0}}},
      {"undo leaves the resize", {{2, 0}, {1, 0}, {1, 0}}, {{2, Qt::Key_Down, kAlt}, {-1, Qt::Key_Z, kCtrl}}, {{2, 0}, {2, 0}}},
  };
  for (const ResizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = root_ / "rows.sfd";
    fs::remove(file);
    WriteRowsScore(file, c.opened);
    nv::app::TFProgramModule window(Services());
    TECMusicScore& score = OpenShown(window, file);
    ASSERT_TRUE(Activated(window));
    nv::widgets::ScoreControl& view = Editor(window).ScoreView();
    for (const Step& step : c.steps) {
      if (step.row >= 0) {
        ClickBracketBeside(window, score, step.row);
        ASSERT_EQ(score.SelectedRowGroup, step.row) << "the click selects the bracket beside row " << step.row;
      }
      QTest::keyClick(&view, step.key, step.modifiers);
      Settle();
    }
    EXPECT_EQ(GroupsOf(score), c.expected);
    // A resize made is a change to save, though no undo step: Save is
    // offered and Ctrl+S writes it to the file; a refused one leaves the
    // score unmodified.
    const bool changed = c.expected != c.opened;
    EXPECT_EQ(window.Commands().IsEnabled("file.save"), changed) << "Save is offered";
    fs::path saved = file;
    if (changed) {
      QTest::keyClick(&view, Qt::Key_S, kCtrl);
      Settle();
      EXPECT_FALSE(window.Commands().IsEnabled("file.save")) << "after Ctrl+S";
    } else {
      saved = root_ / "saved.sfd";
      fs::remove(saved);
      saveDialog_.path = saved.string();
      ASSERT_TRUE(window.Commands().Run("file.save_as"));
    }
    EXPECT_EQ(SavedGroups(saved), c.expected) << "in the saved file";
  }
}

}  // namespace

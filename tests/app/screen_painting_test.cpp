// What the main window repaints after a note entered by keys and after a
// scroll: the tool buttons that changed and no window frame, no tracks grid
// where no stave changed, and a score view whose partial repaint leaves the
// screen as a whole repaint would. CTest runs these at 1x and at 2x.
#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/choice_palette.h"
#include "editor/chord_builder_bar.h"
#include "editor/tracks_grid.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "model/units.h"
#include "platform/recording_canvas.h"
#include "modal_answer.h"
#include "program_module_fixture.h"
#include "widgets/form_designer.h"
#include "widgets/score_control.h"

namespace {

// The region each widget painted while it lives.
struct PaintLog : QObject {
  PaintLog() { qApp->installEventFilter(this); }
  ~PaintLog() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType())
      painted[static_cast<QWidget*>(watched)] += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  bool Painted(const QWidget* widget) const { return painted.contains(widget); }
  QRegion Region(const QWidget* widget) const {
    const auto found = painted.find(widget);
    return found == painted.end() ? QRegion() : found->second;
  }
  std::map<const QWidget*, QRegion> painted;
};

class ScreenPainting : public ProgramModuleTest {
 protected:
  // One staff of twelve measures (or `measures`), a quarter on each beat:
  // more systems than the view shows.
  // With `perSystem`, systems of that many measures each, `closer` times
  // closer than the page's interval.
  TECMusicScore& Open(nv::app::TFProgramModule& window, int perSystem = 0, int measures = 12, int closer = 3) {
    const fs::path file = root_ / "notes.sfd";
    auto made = score_builder::MakeScore(1, measures);
    if (perSystem > 0) {
      made->SetNoteInterval(2);
      made->SetMeasureCount(perSystem);
      // Closer systems, so that several show at once.
      made->Page().SetInterval(made->Page().Interval() / closer);
    }
    for (int m = 0; m < measures; ++m)
      for (int beat = 0; beat < 4; ++beat)
        score_builder::AddNote(*made->GetInstrumentAt(0)->GetRow(0)->GetMeasure(m), 1 + beat, 5, 32, beat * 32);
    made->SaveToFile(file.string());
    return OpenShown(window, file);
  }
  static int Notes(const TECMusicScore& score) {
    const TECRow& row = *score.GetInstrumentAt(0)->GetRow(0);
    int notes = 0;
    for (int m = 0; m < row.MeasureCount(); ++m) notes += static_cast<int>(row.GetMeasure(m)->Notes.size());
    return notes;
  }
  // The view's pixels as the window shows them now, in device pixels: the
  // image the window's backing store keeps (a grab of the offscreen screen
  // takes no account of the scale).
  static QImage OnScreen(nv::app::TFProgramModule& window, QWidget& view) {
    QPaintDevice* device = window.backingStore()->paintDevice();
    if (device->devType() != QInternal::Image) return {};
    const QImage& shown = *static_cast<QImage*>(device);
    const qreal ratio = view.devicePixelRatioF();
    EXPECT_EQ(shown.size(), window.size() * ratio);
    const QRect area(view.mapTo(&window, QPoint(0, 0)) * ratio, view.size() * ratio);
    return shown.copy(area).convertToFormat(QImage::Format_RGB32);
  }
  // A system of the page as drawn: its measures and its staff band in the
  // view, from the first staff's top to the last staff's bottom.
  struct ShownSystem {
    int First = -1;
    int Last = -1;
    int Top = 0;
    int Bottom = 0;
  };
  static std::vector<ShownSystem> Systems(const TECMusicScore& score) {
    std::vector<ShownSystem> systems;
    const int staff = 4 * StaffSpace(score.GetResolution(), score.ZoomFactor());
    const int dy = score.RulerSize() - score.VertScrollBar.Position;
    for (const TECDrawnMeasure& drawn : score.PageLayout.DrawnMeasures) {
      if (drawn.PageSystem >= static_cast<int>(systems.size())) systems.resize(drawn.PageSystem + 1);
      ShownSystem& system = systems[drawn.PageSystem];
      if (system.First < 0) system = {drawn.Measure, drawn.Measure, drawn.StaffTop + dy, drawn.StaffTop + dy + staff};
      system.First = std::min(system.First, drawn.Measure);
      system.Last = std::max(system.Last, drawn.Measure);
      system.Top = std::min(system.Top, drawn.StaffTop + dy);
      system.Bottom = std::max(system.Bottom, drawn.StaffTop + dy + staff);
    }
    return systems;
  }
  // The centre of a note's drawn box in the view.
  static QPoint At(const TECMusicScore& score, const TECNote& note) {
    const TECPoint centre = drawn_places::Centre(note.Box());
    return {centre.X + score.RulerSize() - score.HorzScrollBar.Position,
            centre.Y + score.RulerSize() - score.VertScrollBar.Position};
  }
  // Systems of two measures, seven of them in view, and the cursor moved by
  // keys to the fourth one's first measure.
  void ToTheFourthOfSevenSystems(nv::app::TFProgramModule& window, std::vector<ShownSystem>& systems) {
    TECMusicScore& score = Open(window, 2, 24, 8);
    nv::widgets::ScoreControl& view = Editor(window).ScoreView();
    view.setFocus();
    view.repaint();
    systems = Systems(score);
    ASSERT_GE(systems.size(), 7u);
    ASSERT_LT(systems[6].Bottom, view.height()) << "seven systems in view";
    // The quarter tool an entry presses shows its ghost note at the mouse:
    // the mouse over the fourth system, not where another test left it.
    QTest::mouseMove(&view, QPoint(view.width() / 2, (systems[3].Top + systems[3].Bottom) / 2));
    for (int event = 0; event < 4 * systems[3].First; ++event) QTest::keyClick(&view, Qt::Key_Right);
    Settle();
  }
  // The systems the view draws when it paints `region`, replayed part by
  // part onto a recording canvas, told apart by their staff lines (page
  // pixels).
  static std::set<int> SystemsDrawn(const nv::widgets::ScoreControl& view, const QRegion& region,
                                    const std::vector<ShownSystem>& systems) {
    TECMusicScore& score = view.Score();
    const int dy = score.RulerSize() - score.VertScrollBar.Position;
    std::set<int> drawn;
    for (const QRect& part : view.PaintParts(region)) {
      nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(view.width(), view.height()));
      canvas.intersectClipRect({part.left(), part.top(), part.right() + 1, part.bottom() + 1});
      score.Paint(canvas, nullptr);
      for (const std::string& line : canvas.lines()) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (line.find("#C0C0C0") == std::string::npos ||
            std::sscanf(line.c_str(), "LineTo (%d,%d) to (%d,%d)", &x1, &y1, &x2, &y2) != 4 || y1 != y2)
          continue;
        for (int s = 0; s < static_cast<int>(systems.size()); ++s)
          if (y1 + dy >= systems[s].Top && y1 + dy <= systems[s].Bottom) drawn.insert(s);
      }
    }
    return drawn;
  }
  // One command in a table of them: what the user does before (not
  // watched), the command itself and the systems whose staves it changes.
  struct SystemEdit {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> edit;
    std::set<int> changed;
  };
  // Runs the edits in turn on a view whose page shows `systems`: each
  // repaints the bands of the systems it changed, does not draw again the
  // staves of systems two away and more, and leaves the screen as a whole
  // repaint would.
  static void ExpectRepaintsOfTheirSystems(nv::app::TFProgramModule& window, nv::widgets::ScoreControl& view,
                                           const std::vector<ShownSystem>& systems, const std::vector<SystemEdit>& edits) {
    const TECMusicScore& score = view.Score();
    for (const SystemEdit& edit : edits) {
      edit.prepare();
      Settle();
      PaintLog log;
      edit.edit();
      Settle();
      const QRegion region = log.Region(&view);
      ASSERT_EQ(Systems(score).size(), systems.size()) << edit.name;
      for (int s = 0; s < static_cast<int>(systems.size()); ++s) {
        const QRect staff(score.RulerSize(), systems[s].Top, view.width(), systems[s].Bottom - systems[s].Top);
        const bool near = std::any_of(edit.changed.begin(), edit.changed.end(),
                                      [s](int changed) { return std::abs(changed - s) < 2; });
        if (edit.changed.contains(s)) {
          EXPECT_TRUE(region.intersects(staff)) << edit.name << ": system " << s << " was not repainted";
        } else if (!near && staff.top() < view.height()) {
          EXPECT_FALSE(region.intersects(staff)) << edit.name << ": system " << s << " was repainted";
        }
      }
      ExpectAsAWholeRepaint(window, view, edit.name);
    }
  }
  // Keys with their modifiers.
  static std::function<void()> Keys(QWidget& target, std::vector<QKeyCombination> list) {
    return [&target, list] {
      for (const QKeyCombination key : list) QTest::keyClick(&target, key.key(), key.keyboardModifiers());
    };
  }
  // A click on the first or last note of a measure of the first row, the
  // mouse moved there first.
  static std::function<void()> ClickNote(nv::widgets::ScoreControl& view, int measure, bool last = false) {
    return [&view, measure, last] {
      const auto& notes = view.Score().GetInstrumentAt(0)->GetRow(0)->GetMeasure(measure)->Notes;
      const QPoint at = At(view.Score(), last ? *notes.back() : *notes.front());
      QTest::mouseMove(&view, at);
      QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    };
  }
  // A click a staff space above the staff in the middle of a measure,
  // where no element is.
  static std::function<void()> AboveMeasure(nv::widgets::ScoreControl& view, int measure) {
    return [&view, measure] {
      const TECMusicScore& score = view.Score();
      const TECDrawnMeasure& drawn = drawn_places::Drawn(score, 0, measure);
      const int space = StaffSpace(score.GetResolution(), score.ZoomFactor());
      const QPoint at((drawn.OriginX + drawn.EndX) / 2 + score.RulerSize() - score.HorzScrollBar.Position,
                      drawn.StaffTop - space + score.RulerSize() - score.VertScrollBar.Position);
      QTest::mouseMove(&view, at);
      QTest::mouseClick(&view, Qt::LeftButton, {}, at);
    };
  }
  // The quarter tool taken and its ghost note moved over the page, which
  // repaints where it was and where it goes.
  static std::function<void()> GhostNoteOverThePage(nv::app::TFProgramModule& window, nv::widgets::ScoreControl& view) {
    return [&window, &view] {
      PressButton(window, "CBNote4");
      const TECRow& row = *view.Score().GetInstrumentAt(0)->GetRow(0);
      for (const int measure : {0, 6, 1, 4})
        for (const auto& note : row.GetMeasure(measure)->Notes) {
          QTest::mouseMove(&view, At(view.Score(), *note) + QPoint(3, 0));
          Settle();
        }
    };
  }
  // The screen after a partial repaint against a whole repaint of the view.
  static void ExpectAsAWholeRepaint(nv::app::TFProgramModule& window, QWidget& view, const char* after) {
    const QImage partial = OnScreen(window, view);
    view.repaint();
    const QImage whole = OnScreen(window, view);
    ASSERT_FALSE(whole.isNull()) << after;
    EXPECT_EQ(partial.size(), whole.size()) << after;
    EXPECT_TRUE(partial == whole) << after << ": the partial repaint differs from a whole one at "
                                  << whole.devicePixelRatio() << "x";
  }
  // The quarter tool taken and the mouse moved onto the first staff, where
  // the hint names the pitch under it; the mouse's place.
  static QPoint HintOnTheFirstStaff(nv::app::TFProgramModule& window, TECMusicScore& score, QWidget& view) {
    PressButton(window, "CBNote4");
    const QPoint staff = OnFirstStaff(score, view);
    QTest::mouseMove(&view, staff - QPoint(5, 0));
    QTest::mouseMove(&view, staff);
    Settle();
    return staff;
  }
};

// Enter and 3 press and release the quarter tool and enter a note. The
// pointer and the quarter buttons repaint, alone: not the window's frame
// with its caption, not the other faces of the tool page, not the tracks
// grid, whose staves did not change. The score view repaints what the
// entry invalidated (the score, the ruler's marker), never the left ruler,
// the page tabs or the scroll bars, and shows what a whole repaint shows.
TEST_F(ScreenPainting, AnEntryByKeysRepaintsTheChangedToolsAloneAndTheScoreAsAWholeRepaintWould) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  QTest::mouseMove(&view, OnFirstStaff(score, view));
  Settle();
  const nv::widgets::TECFormDesigner* designer = nv::widgets::TECFormDesigner::Of(&window);
  ASSERT_NE(designer, nullptr);
  ASSERT_TRUE(designer->InForce());
  const int frames = designer->FramePaints();
  const int notes = Notes(score);
  const QWidget& grid = Editor(window).TracksGrid();
  ASSERT_TRUE(grid.isVisible());

  PaintLog log;
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_3);
  Settle();
  ASSERT_EQ(Notes(score), notes + 1) << "no note was entered";

  EXPECT_EQ(designer->FramePaints(), frames) << "the window's frame was painted again";
  std::set<std::string> tools;
  for (const auto& [widget, region] : log.painted)
    if (qobject_cast<const nv::widgets::TECCharButton*>(widget)) tools.insert(widget->objectName().toStdString());
  EXPECT_EQ(tools, (std::set<std::string>{"CBNote4", "CBPointNotes"}));
  EXPECT_FALSE(log.Painted(&grid));
  for (const QWidget* inside : grid.findChildren<QWidget*>())
    EXPECT_FALSE(log.Painted(inside)) << inside->metaObject()->className();

  ASSERT_TRUE(log.Painted(&view));
  const int ruler = score.RulerSize();
  const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const QRegion region = log.Region(&view);
  EXPECT_TRUE(region.intersected(QRect(0, ruler, ruler, view.height())).isEmpty()) << "the left ruler";
  EXPECT_TRUE(region.intersected(QRect(0, view.height() - bar, view.width(), bar)).isEmpty()) << "the page tabs";
  EXPECT_TRUE(region.intersected(QRect(view.width() - bar, 0, bar, view.height())).isEmpty()) << "the bar";
  ExpectAsAWholeRepaint(window, view, "the entry");
}

// Notes entered by keys carry the cursor into the next measure: the top
// ruler's mark of the cursor measure's end leaves the old measure's end
// and stands at the new one, with no trace left behind.
TEST_F(ScreenPainting, EntriesThatCarryTheCursorOnMoveTheRulersMeasureMarkWithIt) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  view.repaint();
  ASSERT_GT(score.RulerSize(), 0) << "the rulers are off";
  ASSERT_EQ(score.CursorMeasure(), 0);
  for (int entry = 0; entry < 5; ++entry) {
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_3);
    Settle();
    ExpectAsAWholeRepaint(window, view, ("entry " + std::to_string(entry + 1)).c_str());
  }
  EXPECT_EQ(score.CursorMeasure(), 1) << "the entries did not reach the second measure";
}

// A click on a scroll bar's arrow scrolls the view: what stays in view
// moves on the screen, the uncovered strip alone is drawn, and the screen
// is what a whole repaint shows, either way along either bar.
TEST_F(ScreenPainting, AScrollDrawsTheUncoveredStripAloneAsAWholeRepaintWould) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  // Zoomed in, the page is wider and higher than the view.
  for (int step = 0; step < 6; ++step) QTest::keyClick(&view, Qt::Key_I, Qt::ControlModifier);
  Settle();
  const struct {
    const char* name;
    QScrollBar& bar;
    const TECScrollBar& state;
    bool forward;
  } scrolls[] = {{"down", view.VerticalBar(), score.VertScrollBar, true},
                 {"up", view.VerticalBar(), score.VertScrollBar, false},
                 {"right", view.HorizontalBar(), score.HorzScrollBar, true},
                 {"left", view.HorizontalBar(), score.HorzScrollBar, false}};
  for (const auto& scroll : scrolls) {
    QScrollBar& bar = scroll.bar;
    ASSERT_GT(bar.maximum(), 0) << scroll.name << ": nothing to scroll";
    const bool vertical = bar.orientation() == Qt::Vertical;
    const int thickness = vertical ? bar.width() : bar.height();
    const int length = vertical ? bar.height() : bar.width();
    const int along = scroll.forward ? length - thickness / 2 : thickness / 2;
    const QPoint arrow = vertical ? QPoint(thickness / 2, along) : QPoint(along, thickness / 2);
    const int position = scroll.state.Position;
    PaintLog log;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, arrow);
    Settle();
    const int moved = std::abs(scroll.state.Position - position);
    ASSERT_GT(moved, 0) << scroll.name;
    // The strip the move uncovers with a line more, and the score's last
    // two rows and columns beside the bars and the page tabs.
    int drawn = 0;
    for (const QRect& part : log.Region(&view)) drawn += part.width() * part.height();
    EXPECT_LE(drawn, (moved + 1) * (vertical ? view.width() : view.height()) + 2 * (view.width() + view.height()))
        << scroll.name;
    ExpectAsAWholeRepaint(window, view, scroll.name);
  }
}

// With the quarter tool the hint follows the mouse over the staff, and
// goes when the pointer tool is taken: wherever it stood, the screen is
// what a whole repaint shows, at either scale.
TEST_F(ScreenPainting, TheHintLeavesNothingWhereItStoodWhenItMovesOrGoes) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  const QPoint staff = HintOnTheFirstStaff(window, score, view);
  const int space = StaffSpace(score.GetResolution(), score.ZoomFactor());
  const struct {
    const char* name;
    std::function<void()> step;
    bool hinted;
  } steps[] = {
      {"over the staff", [] {}, true},
      {"a step higher", [&] { QTest::mouseMove(&view, staff - QPoint(0, space / 2)); }, true},
      {"a measure on", [&] { QTest::mouseMove(&view, staff + QPoint(view.width() / 8, 0)); }, true},
      {"the pointer tool", [&] { PressButton(window, "CBPointNotes"); }, false},
  };
  for (const auto& step : steps) {
    step.step();
    Settle();
    EXPECT_EQ(view.ShownHint().has_value(), step.hinted) << step.name;
    ExpectAsAWholeRepaint(window, view, step.name);
  }
}

// The hint stands at the mouse while it moves along a line of the staff:
// left of a note further on, where the ghost note at the same pitch stands
// right of the mouse, the letter comes along too.
TEST_F(ScreenPainting, TheHintStaysAtTheMouseAlongALineOfTheStaff) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  const QPoint staff = HintOnTheFirstStaff(window, score, view);
  ASSERT_TRUE(view.ShownHint()) << "no hint over the staff";
  const QString letter = view.ShownHint()->Text;
  const TECNote& further = *score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(2)->Notes[1];
  const QPoint along(At(score, further).x() - (further.Box().Right - further.Box().Left) / 2 - 3, staff.y());
  ASSERT_GT(along.x(), staff.x() + 32);
  QTest::mouseMove(&view, along);
  Settle();
  ASSERT_TRUE(view.ShownHint());
  EXPECT_EQ(view.ShownHint()->Text, letter);
  const QPoint offset = view.ShownHint()->Area.topLeft() - along;
  EXPECT_GT(offset.x(), 0);
  EXPECT_GT(offset.y(), 0);
  EXPECT_LT(offset.manhattanLength(), 32) << "the hint stands apart from the mouse";
  ExpectAsAWholeRepaint(window, view, "the move along the line");
}

// With the quarter tool the hint names the pitch of the ghost note beside
// it. A click on a scroll bar's arrow scrolls both along with the score;
// the next move of the mouse over the score shows the hint at the mouse
// and leaves none behind where it stood.
TEST_F(ScreenPainting, TheHintScrollsWithItsGhostNoteAndLeavesNoTrailBehind) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  for (int step = 0; step < 6; ++step) QTest::keyClick(&view, Qt::Key_I, Qt::ControlModifier);
  const QPoint staff = HintOnTheFirstStaff(window, score, view);
  ASSERT_TRUE(view.ShownHint()) << "no hint over the staff";
  const QRect before = view.ShownHint()->Area;
  QScrollBar& bar = view.VerticalBar();
  ASSERT_GT(bar.maximum(), 0) << "nothing to scroll";
  const int position = score.VertScrollBar.Position;
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, bar.height() - bar.width() / 2));
  Settle();
  const int moved = score.VertScrollBar.Position - position;
  ASSERT_GT(moved, 0);
  ASSERT_TRUE(view.ShownHint());
  EXPECT_EQ(view.ShownHint()->Area.top(), before.top() - moved);
  ExpectAsAWholeRepaint(window, view, "the scroll");
  const QPoint lower = staff + QPoint(view.width() / 8, 0);
  QTest::mouseMove(&view, lower);
  Settle();
  ExpectAsAWholeRepaint(window, view, "the move after the scroll");
}

// Edits through the window, one after another, on a page of systems of
// two measures each. Each repaints the bands of the systems it changed and
// its neighbours': the staves of the systems two away and more are not
// drawn again. Each leaves the screen as a whole repaint would.
TEST_F(ScreenPainting, AnEditInAMeasureRepaintsTheSystemsItChangedAsAWholeRepaintWould) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window, 2);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  view.repaint();
  const std::vector<ShownSystem> systems = Systems(score);
  ASSERT_GE(systems.size(), 4u);
  // The quarter tool an entry presses shows its ghost note at the mouse:
  // the mouse over the edited system, not where another test left it.
  QTest::mouseMove(&view, QPoint(view.width() / 2, (systems[1].Top + systems[1].Bottom) / 2));
  ASSERT_LT(systems[3].Top, view.height()) << "four systems in view";
  ASSERT_EQ(systems[1].First, 2);
  // With the slur tool, a click on the last note of a measure and then on
  // another note joins them.
  auto slurFromTheLastNoteOf = [&](int measure) {
    return [&, measure] {
      QTest::keyClick(&view, Qt::Key_L);
      ClickNote(view, measure, true)();
    };
  };
  const std::function<void()> nothing = [] {};
  // The cursor to the first measure of the second system.
  for (int event = 0; event < 4 * systems[1].First; ++event) QTest::keyClick(&view, Qt::Key_Right);
  ExpectRepaintsOfTheirSystems(
      window, view, systems,
      {
          {"a note entered by keys", nothing, Keys(view, {Qt::Key_Return, Qt::Key_3}), {1}},
          {"Delete", nothing, Keys(view, {Qt::Key_Delete}), {1}},
          {"undo", nothing, Keys(view, {Qt::ControlModifier | Qt::Key_Z}), {1}},
          {"a sharp that widens the measure", nothing, Keys(view, {Qt::Key_D, Qt::Key_Return, Qt::Key_3}), {1}},
          {"a note by keys after the ghost note went over the page", GhostNoteOverThePage(window, view),
           Keys(view, {Qt::Key_Return, Qt::Key_5}), {1}},
          {"a tie across the system break", slurFromTheLastNoteOf(1), ClickNote(view, 2), {0, 1}},
          {"undo of the tie", nothing, Keys(view, {Qt::ControlModifier | Qt::Key_Z}), {0, 1}},
      });
}

// An edit in a measure draws the systems of the area it repaints alone: what
// the view draws over that area holds the staff lines of the systems whose
// bands meet it (one staff a system: two either side of the changed one)
// and none of the farther ones'. A click then selects a note of a system
// left out, and the screen is as a whole repaint leaves it.
TEST_F(ScreenPainting, AnEditInAMeasureDrawsTheSystemsOfTheRepaintedAreaAlone) {
  nv::app::TFProgramModule window(Services());
  std::vector<ShownSystem> systems;
  ASSERT_NO_FATAL_FAILURE(ToTheFourthOfSevenSystems(window, systems));
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  TECMusicScore& score = view.Score();
  PaintLog log;
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_3);
  Settle();
  const QRect area = log.Region(&view).boundingRect();
  ASSERT_FALSE(area.isEmpty());
  EXPECT_EQ(SystemsDrawn(view, log.Region(&view), systems), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(area.top() >= systems[0].Bottom + 1 && area.bottom() < systems[6].Top)
      << "the area reaches past the bands of systems 2 to 4";

  TECNote& note = *score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(systems[6].First)->Notes.front();
  QTest::mouseClick(&view, Qt::LeftButton, {}, At(score, note));
  Settle();
  ASSERT_EQ(score.Selection.size(), 1u);
  EXPECT_EQ(score.Selection.front().Elements, (std::vector<TECElement*>{&note}))
      << "a note of a system the edit did not draw";
  ExpectAsAWholeRepaint(window, view, "the entry and the click");
}

// Undo and redo of a note entered by keys repaint the rulers besides the
// systems the note changed: the view still draws those systems alone, not
// the ones two away, and leaves the screen as a whole repaint would.
TEST_F(ScreenPainting, UndoAndRedoOfANoteDrawTheSystemsOfItsBandAlone) {
  nv::app::TFProgramModule window(Services());
  std::vector<ShownSystem> systems;
  ASSERT_NO_FATAL_FAILURE(ToTheFourthOfSevenSystems(window, systems));
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  TECMusicScore& score = view.Score();
  const int ruler = score.RulerSize();
  ASSERT_GT(ruler, 0) << "the rulers show";
  const int notes = Notes(score);
  QTest::keyClick(&view, Qt::Key_Return);
  QTest::keyClick(&view, Qt::Key_3);
  Settle();
  ASSERT_EQ(Notes(score), notes + 1) << "no note was entered";

  const struct {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int notes;
  } steps[] = {{"the undo", Qt::ControlModifier, notes},
               {"the redo", Qt::ControlModifier | Qt::ShiftModifier, notes + 1}};
  for (const auto& step : steps) {
    PaintLog log;
    QTest::keyClick(&view, Qt::Key_Z, step.modifiers);
    Settle();
    ASSERT_EQ(Notes(score), step.notes) << step.name;
    const QRegion region = log.Region(&view);
    ASSERT_TRUE(region.intersects(QRect(0, 0, view.width(), ruler))) << step.name << " left the top ruler";
    EXPECT_EQ(SystemsDrawn(view, region, systems), (std::set<int>{1, 2, 3, 4, 5})) << step.name;
    ExpectAsAWholeRepaint(window, view, step.name);
  }
}

// Notes entered by keys into a system's first measure until the system
// holds a measure less: the systems whose measures changed repaint, and
// the screen is as a whole repaint would leave it.
TEST_F(ScreenPainting, AnEntryThatMovesASystemBreakRepaintsAsAWholeRepaintWould) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  view.repaint();
  const std::vector<ShownSystem> systems = Systems(score);
  ASSERT_GE(systems.size(), 2u);
  for (int event = 0; event < 4 * systems[0].First; ++event) QTest::keyClick(&view, Qt::Key_Right);
  Settle();
  bool moved = false;
  for (int entry = 0; entry < 40 && !moved; ++entry) {
    const std::vector<ShownSystem> before = Systems(score);
    PaintLog log;
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_6);
    Settle();
    const std::vector<ShownSystem> after = Systems(score);
    moved = after.front().Last != before.front().Last;
    if (!moved) continue;
    const QRegion region = log.Region(&view);
    for (std::size_t s = 0; s < std::min(before.size(), after.size()); ++s) {
      if (before[s].First == after[s].First && before[s].Last == after[s].Last) continue;
      EXPECT_TRUE(region.intersects(QRect(0, after[s].Top, view.width(), after[s].Bottom - after[s].Top)))
          << "system " << s << " was not repainted";
    }
    ExpectAsAWholeRepaint(window, view, "the entry that moved the break");
  }
  EXPECT_TRUE(moved) << "no entry moved the first system's break";
}

// Commands of the tool pages and a click with the pointer, on the same
// page: each repaints the systems it changed. A clef or key at a system's
// start changes the systems from there on, a chord symbol and the
// selection only their own.
TEST_F(ScreenPainting, SymbolsClefsKeysChordsAndSelectionRepaintTheSystemsTheyChangedAsAWholeRepaintWould) {
  nv::app::ProgramServices services = Services();
  // The chords page holds the chord builder with the library.
  services.libraryFolder = (root_ / "library").string();
  nv::app::TFProgramModule window(std::move(services));
  TECMusicScore& score = Open(window, 2);
  nv::widgets::ScoreControl& view = Editor(window).ScoreView();
  view.setFocus();
  view.repaint();
  const std::vector<ShownSystem> systems = Systems(score);
  ASSERT_GE(systems.size(), 4u);
  ASSERT_LT(systems[3].Top, view.height()) << "four systems in view";
  ASSERT_EQ(systems[1].First, 2);
  ASSERT_EQ(systems[3].First, 6);
  const TECInstrument& staff = *score.GetInstrumentAt(0);
  const TECRow& row = *staff.GetRow(0);
  // Alt with its letter shows a tool page; the keys need the window active,
  // which a closed dialog leaves none offscreen.
  auto page = [&window](Qt::Key letter) {
    return [&window, letter] {
      ASSERT_TRUE(Activated(window));
      QTest::keyClick(&window, letter, Qt::AltModifier);
    };
  };
  auto tool = [&window](const char* name) { return [&window, name] { PressButton(window, name); }; };
  // The tool's drop-down part opens its palette, where a click chooses.
  auto chosen = [&window](const char* name, int value) {
    return [&window, name, value] {
      auto* button = window.findChild<nv::widgets::TECCharButton*>(QString::fromLatin1(name));
      ASSERT_NE(button, nullptr) << name;
      QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
      nv::dialogs::ChoicePalette* open = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* palette = qobject_cast<nv::dialogs::ChoicePalette*>(top); palette && palette->isVisible())
          open = palette;
      ASSERT_NE(open, nullptr) << name;
      QTest::mouseClick(open->ButtonOf(value), Qt::LeftButton);
    };
  };
  auto chordBuilder = [&window](const char* name) {
    return [&window, name] {
      auto* bar = window.findChild<nv::editor::ChordBuilderBar*>();
      ASSERT_NE(bar, nullptr);
      ASSERT_TRUE(bar->isVisible());
      QTest::mouseClick(bar->Button(name), Qt::LeftButton);
    };
  };
  // The tempo tool asks the tempo; OK takes it.
  auto withTempo = [&window](std::function<void()> click) {
    return [&window, click] {
      ASSERT_TRUE(Activated(window));
      ModalAnswer ok([](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("BOk"))->click(); });
      click();
      EXPECT_TRUE(ok.Answered()) << "no tempo was asked";
    };
  };
  auto then = [](std::function<void()> first, std::function<void()> second) {
    return [first, second] {
      first();
      second();
    };
  };
  const auto symbolItems = [&staff](int measure) {
    const TECSymbolEntry* entry = staff.SymbolsRow().At(measure);
    return entry != nullptr ? entry->Items.size() : 0u;
  };
  ASSERT_EQ(symbolItems(3), 0u);
  const std::size_t items = row.GetMeasure(2)->Items.size();
  ExpectRepaintsOfTheirSystems(
      window, view, systems,
      {
          {"a fermata on a note", then(page(Qt::Key_S), tool("CBFermataUp")), ClickNote(view, 2), {1}},
          {"a tempo mark on a note", then(page(Qt::Key_N), tool("CBTempo")), withTempo(ClickNote(view, 2, true)), {1}},
          {"a tempo mark above a measure", [] {}, withTempo(AboveMeasure(view, 3)), {1}},
          // The pointer first selects in the clef's system: an edit
          // releases the selection, which repaints its system.
          {"a bass clef at a system's start", then(then(tool("CBPointNotes"), ClickNote(view, 6)), chosen("CBKey", 1)),
           ClickNote(view, 6), {3}},
          {"a key at a system's start", chosen("CBTone", 1), ClickNote(view, 6), {3}},
          {"a chord symbol from the chord builder", then(then(tool("CBPointNotes"), ClickNote(view, 3)), page(Qt::Key_C)),
           chordBuilder("CBChordMinor"), {1}},
          {"its removal", [] {}, chordBuilder("CBAccordNone"), {1}},
          {"a click that selects another note of its system", page(Qt::Key_N), ClickNote(view, 2), {1}},
          {"a click that selects a note of another system", [] {}, ClickNote(view, 7, true), {1, 3}},
      });
  EXPECT_EQ(row.GetMeasure(2)->Items.size(), items + 2) << "the fermata and the tempo mark on a note";
  EXPECT_EQ(symbolItems(3), 1u) << "the tempo mark above the measure";
  EXPECT_EQ(row.GetClef(6), 2);
  EXPECT_EQ(row.GetKeySignature(6), 31);
  EXPECT_EQ(score.Selection.size(), 1u);
}

}  // namespace

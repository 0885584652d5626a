// The edges of a document window's score view as the user meets them: the
// page tabs beside the rulers, and the rulers after an undo.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "document/score_properties.h"
#include "document/score_document.h"
#include "model/instrument.h"
#include "program_module_fixture.h"
#include "widgets/score_control.h"

namespace {

using nv::widgets::ScoreControl;

class ScoreViewEdges : public ProgramModuleTest {
 protected:
  static ScoreControl& View(nv::app::TFProgramModule& window) { return Editor(window).ScoreView(); }

  // The view as the window system shows it now, without painting it again.
  static QImage OnScreen(const ScoreControl& view) {
    const QPoint at = view.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), view.width(), view.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // The view painted afresh from the score.
  static QImage Painted(ScoreControl& view) { return view.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The white runs along row y of the tab strip, left to right: one per tab.
  static std::vector<std::pair<int, int>> WhiteRuns(const QImage& image, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < image.width() / 2; ++x) {
      if (image.pixel(x, y) != qRgb(255, 255, 255)) continue;
      if (runs.empty() || runs.back().second != x) runs.emplace_back(x, x);
      runs.back().second = x + 1;
    }
    return runs;
  }
};

// Rulers on, page 3 of 3: each tab is pressed where it is drawn, right of the
// vertical ruler, tab "1" included.
TEST_F(ScoreViewEdges, EveryPageTabIsPressedWhereItIsDrawnRightOfTheRuler) {
  const fs::path file = root_ / "three pages.sfd";
  WriteScore(file, 3);
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenShown(window, file);
  ASSERT_EQ(score.CurrentInstrument()->PageCount(), 3);
  ScoreControl& view = View(window);
  const int ruler = score.RulerSize();
  ASSERT_GT(ruler, 0) << "a document window shows its rulers";
  // The row inside the tabs just below the strip's top line, above their numbers.
  const int y = view.height() - view.HorizontalBarHeight() + 1;
  auto clickTab = [&](int number) {
    const std::vector<std::pair<int, int>> tabs = WhiteRuns(Painted(view), y);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_GE(tabs[0].first, ruler) << "tab 1 is drawn under the ruler";
    const auto [from, to] = tabs[static_cast<std::size_t>(number - 1)];
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint((from + to) / 2, y));
    Settle();
  };
  clickTab(3);
  EXPECT_EQ(score.GetActivePage(), 2);
  clickTab(1);
  EXPECT_EQ(score.GetActivePage(), 0);
  clickTab(2);
  EXPECT_EQ(score.GetActivePage(), 1);
}

// What an undo takes back of the page and the rows reaches the rulers with
// the repaint the undo itself asks for.
TEST_F(ScoreViewEdges, AfterAnUndoTheRulersShowThePageAndRowsAsTheyAre) {
  nv::app::TFProgramModule window(Services());
  window.resize(1400, 1000);
  window.show();
  ASSERT_TRUE(WaitForWindowExposed(&window));
  // A new score: an A4 page upright.
  ASSERT_TRUE(window.Commands().Run("file.new"));
  Settle();
  ScoreControl& view = View(window);
  const int ruler = window.ActiveEditor()->Document().Score().RulerSize();
  ASSERT_GT(ruler, 0);
  const QRect top(0, 0, view.width() - view.VerticalBarWidth(), ruler);
  const QRect left(0, 0, ruler, view.height() - view.HorizontalBarHeight() - 2);
  view.setFocus();
  const QImage portrait = Painted(view);

  dialogs_.compositionOk = [](nv::document::ScoreDocument& document) {
    nv::document::CompositionProps props = nv::document::ReadCompositionProps(document.Score());
    props.Page.Landscape = true;
    nv::document::ApplyCompositionProps(document.Score(), props);
  };
  ASSERT_TRUE(window.Commands().Run("score.properties"));
  Settle();
  ASSERT_NE(OnScreen(view).copy(top), portrait.copy(top)) << "the landscape page's ruler looks as the portrait one";
  QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(OnScreen(view).copy(top), portrait.copy(top)) << "the horizontal ruler kept the landscape width";

  ASSERT_TRUE(window.Commands().Run("row.add"));
  Settle();
  ASSERT_NE(OnScreen(view).copy(left), portrait.copy(left)) << "the new row's marker is not shown";
  QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(OnScreen(view).copy(left), portrait.copy(left)) << "the vertical ruler kept the second row's marker";
}

}  // namespace

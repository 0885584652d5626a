// Edits as the user meets them in the score of the main window: a double
// click on a tempo mark opens its dialog, the wheel reaches the bottom of
// the page an undone or redone orientation left, the eraser leaves rests in
// its gap as Delete does, and the page-layout warning speaks only of a
// system that runs past the paper.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <string>
#include <utility>
#include <vector>

#include "document/score_properties.h"
#include "document/tool_state.h"
#include "editing/element_places.h"
#include "model/instrument.h"
#include "model/row.h"
#include "model/score_page.h"
#include "model/symbols_row.h"
#include "modal_answer.h"
#include "program_module_fixture.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"

namespace {

// Where the centre of an element's box lies in the view.
QPoint OnElement(TECMusicScore& score, QWidget& view, const TECElement& element) {
  view.repaint();
  const TECRect box = nv::editing::BoxOf(score, element, 0);
  const int rulers = score.RulerSize();
  return {(box.Left + box.Right) / 2 + rulers - score.HorzScrollBar.Position,
          (box.Top + box.Bottom) / 2 + rulers - score.VertScrollBar.Position};
}

// The first tempo mark of the symbols row; null without one.
TECSymbolItem* TempoMark(TECMusicScore& score) {
  const TECSymbolsRow& symbols = score.CurrentInstrument()->SymbolsRow();
  for (int i = 0; i < symbols.Count(); ++i)
    for (const auto& item : symbols.At(i)->Items)
      if (item->Kind == ek::TempoMark) return item.get();
  return nullptr;
}

class ScoreWindowEdits : public ProgramModuleTest {
 protected:
  static nv::widgets::ScoreControl& View(nv::app::TFProgramModule& window) { return Editor(window).ScoreView(); }
  static void Click(nv::app::TFProgramModule& window, QPoint at) {
    QTest::mouseMove(&View(window), at);
    QTest::mouseClick(&View(window), Qt::LeftButton, {}, at);
  }
};

TEST_F(ScoreWindowEdits, ADoubleClickOnATempoMarkOpensTempoWithItsValueAndOkIsOneStep) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = OpenWritten(window, "tempo.sfd");
  // The tempo tool puts a mark where the staff is clicked, as its dialog says.
  PressButton(window, "CBTempo");
  {
    ModalAnswer answer([](QDialog& dialog) {
      auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("BOk"));
      ASSERT_NE(ok, nullptr);
      ok->click();
    });
    ClickFirstStaff(window, score);
    ASSERT_TRUE(answer.Answered()) << "the tempo tool opened no dialog";
  }
  ASSERT_NE(TempoMark(score), nullptr);
  const int tempo = TempoMark(score)->Tempo();
  PressButton(window, "CBPointNotes");
  const int steps = score.UndoCount();

  std::string title;
  std::string shown;
  {
    ModalAnswer answer([&](QDialog& dialog) {
      title = dialog.windowTitle().toStdString();
      auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("ETempo"));
      ASSERT_NE(field, nullptr);
      shown = field->text().toStdString();
      field->selectAll();
      QTest::keyClicks(field, QString::number(tempo + 30));
      dialog.findChild<QPushButton*>(QStringLiteral("BOk"))->click();
    });
    // A hand's double click: a click, then the second press, which comes as
    // the double click, and its release.
    const QPoint at = OnElement(score, View(window), *TempoMark(score));
    Click(window, at);
    QTest::mouseDClick(&View(window), Qt::LeftButton, {}, at);
    QTest::mouseRelease(&View(window), Qt::LeftButton, {}, at);
    ASSERT_TRUE(answer.Answered()) << "the double click opened no dialog";
  }
  EXPECT_EQ(title, "Tempo");
  EXPECT_EQ(shown, std::to_string(tempo));
  ASSERT_NE(TempoMark(score), nullptr);
  EXPECT_EQ(TempoMark(score)->Tempo(), tempo + 30);
  EXPECT_EQ(score.UndoCount(), steps + 1);
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier);
  ASSERT_NE(TempoMark(score), nullptr);
  EXPECT_EQ(TempoMark(score)->Tempo(), tempo);
}

// A4 is taller than the view either way up: after Landscape is undone the
// wheel reaches the upright page's bottom and no further, and after it is
// redone the lying page's.
TEST_F(ScoreWindowEdits, AfterUndoAndRedoOfLandscapeTheWheelReachesThePagesBottom) {
  nv::app::TFProgramModule window(Services());
  window.resize(1000, 700);
  window.show();
  ASSERT_TRUE(WaitForWindowExposed(&window));
  ASSERT_TRUE(window.Commands().Run("file.new"));
  Settle();
  TECMusicScore& score = window.ActiveEditor()->Document().Score();
  dialogs_.compositionOk = [](nv::document::ScoreDocument& document) {
    nv::document::CompositionProps props = nv::document::ReadCompositionProps(document.Score());
    props.Page.Landscape = true;
    nv::document::ApplyCompositionProps(document.Score(), props);
  };
  ASSERT_TRUE(window.Commands().Run("score.properties"));
  Settle();
  const auto wheel = [&](int delta) {
    for (int i = 0; i < 60; ++i) {
      QWheelEvent event(QPointF(200, 200), View(window).mapToGlobal(QPointF(200, 200)), QPoint(), QPoint(0, delta),
                        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(&View(window), &event);
    }
    Settle();
  };
  const auto shownBottom = [&] { return score.VertScrollBar.Position + score.VertScrollBar.PageSize; };
  for (const char* step : {"edit.undo", "edit.redo"}) {
    SCOPED_TRACE(step);
    window.Actions().Action(step).trigger();
    Settle();
    const int height = score.Page().PixelHeight();
    ASSERT_GT(height, View(window).height()) << "the page fits the view";
    wheel(-120);
    EXPECT_EQ(shownBottom(), height);
    wheel(120);
    EXPECT_EQ(score.VertScrollBar.Position, 0);
  }
}

// A bar of four quarters, the second one erased with the eraser in one
// score and deleted with Delete in another: both gaps hold a quarter rest.
TEST_F(ScoreWindowEdits, TheErasersGapHoldsRestsAsDeletesDoes) {
  const auto write = [](const fs::path& file) {
    auto score = score_builder::MakeScore(1, 2);
    TECMeasure& bar = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
    for (int i = 0; i < 4; ++i) score_builder::AddNote(bar, 1 + i, 5, 32, 32 * i);
    score->SaveToFile(file.string());
  };
  const auto rests = [](TECMusicScore& score) {
    return score_builder::Rests(*score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0));
  };
  const auto second = [](TECMusicScore& score) -> TECNote& {
    return *score.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)->Notes[1];
  };
  const std::vector<std::pair<int, int>> quarterRestAt32 = {{32, 32}};
  nv::app::TFProgramModule window(Services());

  write(root_ / "erased.sfd");
  TECMusicScore& erased = OpenShown(window, root_ / "erased.sfd");
  ASSERT_TRUE(Activated(window));
  PressButton(window, "CBEraseNotes");
  Click(window, OnElement(erased, View(window), second(erased)));
  ASSERT_EQ(erased.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)->Notes.size(), 3u) << "nothing was erased";
  EXPECT_EQ(rests(erased), quarterRestAt32);

  write(root_ / "deleted.sfd");
  TECMusicScore& deleted = OpenShown(window, root_ / "deleted.sfd");
  ASSERT_TRUE(Activated(window));
  PressButton(window, "CBPointNotes");
  Click(window, OnElement(deleted, View(window), second(deleted)));
  QTest::keyClick(&View(window), Qt::Key_Delete);
  ASSERT_EQ(deleted.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)->Notes.size(), 3u) << "nothing was deleted";
  EXPECT_EQ(rests(deleted), quarterRestAt32);
}

// A page 100 x 80 mm with 10 mm margins, the interval 16 mm: three staves
// do not fit the 60 mm the fit test counts (16 + 3 x 22), yet the last one
// ends 66 mm below the top margin, on the paper; four end at 88, past its
// 70 mm.
TEST_F(ScoreWindowEdits, ThePageLayoutWarningSpeaksOnlyOfASystemPastThePaper) {
  struct Case {
    int staves;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {3, {}},
      {4,
       {"Page layout: The system on page 1 does not fit on the page: its rows below the bottom edge are neither "
        "shown nor printed. Make room with a smaller staff size, smaller margins or larger paper, or with fewer "
        "rows."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.staves);
    const fs::path file = root_ / ("rows-" + std::to_string(c.staves) + ".sfd");
    {
      TECMusicScore score;
      TECInstrument* instrument = score.AppendInstrument();
      for (int r = 0; r < c.staves; ++r) instrument->AppendRow()->AddMeasure();
      score.Page().SetWidth(100);
      score.Page().SetHeight(80);
      score.SaveToFile(file.string());
    }
    nv::app::TFProgramModule window(Services());
    prompt_.shown.clear();
    OpenShown(window, file);
    QTest::qWait(50);
    EXPECT_EQ(prompt_.shown, c.expected);
  }
}

}  // namespace

// What the main window repaints after a note entered by keys and after a
// scroll: the tool buttons that changed and no window frame, no tracks grid
// where no stave changed, and a score view whose partial repaint leaves the
// screen as a whole repaint would. CTest runs these at 1x and at 2x.
#include <QApplication>
#include <QBackingStore>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "editor/tracks_grid.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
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
  // One staff of twelve measures, a quarter on each beat: more systems
  // than the view shows.
  TECMusicScore& Open(nv::app::TFProgramModule& window) {
    const fs::path file = root_ / "notes.sfd";
    auto made = score_builder::MakeScore(1, 12);
    for (int m = 0; m < 12; ++m)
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

}  // namespace

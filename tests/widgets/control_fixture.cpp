/*
 * Shows a score control holding a four-measure 4/4 score on A4 paper, and gives tests helpers to
 * add a note and lay the score out again, to map score coordinates to client points, and to record
 * the region that a change repaints.
 */
#include "control_fixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include "model/instrument.h"
#include "model/paper_sizes.h"
#include "model/row.h"
#include "model/score_builder.h"
#include "support/window_waits.h"

namespace control_fixture {

namespace {

// Gathers the region of every paint event its widget receives.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Adds up the regions of every paint event while the recorder lives.
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

}  // namespace

ShownControl::ShownControl() {
  TECMusicScore& s = score();
  {
    // The document's score records undo steps; building it records none.
    const ScopedUndoLock build(s);
    // Layout stays off while the measures are added, and the score is laid out once after the
    // control is shown.
    s.LayoutSuspended = true;
    s.SetTimeSignature(4, 4, 0, true);
    TECRow* r = s.AppendInstrument()->AppendRow();
    for (int m = 0; m < 4; ++m) r->AddMeasure();
    s.SetStartBarNumber(1);
    s.LayoutSuspended = false;
  }
  s.Page().SetPaperSize(TECPaperSize::A4);
  control.resize(600, 400);
  control.show();
  // Waits for the window to be exposed, so Relayout's repaint reaches a real window.
  EXPECT_TRUE(WaitForWindowExposed(&control));
  Relayout();
}

TECRow& ShownControl::row() { return *control.Score().CurrentRow(); }

TECNote* ShownControl::Note(int m, int step, int octave, int value, int start) {
  TECNote* note = score_builder::AddNote(*row().GetMeasure(m), step, octave, value, start);
  // Rebuilds the measure's unions before Relayout, so the layout sees the new note.
  row().RebuildUnions(row().GetMeasure(m), false, false);
  Relayout();
  return note;
}

void ShownControl::Relayout() {
  score().LayoutScore(score().GetActivePage(), false);
  score().InvalidateClientArea();
  control.RepaintNow();
  QApplication::processEvents();
}

// Adds the ruler and subtracts the scroll positions. With a ruler of 20 and no scrolling, (10, 5)
// maps to (30, 25).
QPoint ShownControl::ClientOf(int x, int y) {
  const int r = score().RulerSize();
  return {x + r - score().HorzScrollBar.Position, y + r - score().VertScrollBar.Position};
}

QRegion ShownControl::PaintedBy(const std::function<void()>& change) {
  PaintRecorder paints(control);
  change();
  // Only paints that arrive before processEvents returns are counted.
  QApplication::processEvents();
  return paints.painted;
}

}  // namespace control_fixture

/*
 * Shows a drum map as a string grid with a header row and then one row per pitch. The columns are
 * a fixed pitch, an editable name, a head picked through an ellipsis button, a staff position
 * stepped with arrows, and a use flag toggled by clicking. SetEntries copies a DrumMapFile into
 * the cells, and Entries parses them back. A text that is no number becomes the standard head or
 * the middle line. DrawCell paints head, position and use as pictures rather than text. Heads go
 * through an optional painter, and head choice through an optional chooser callback that writes
 * the picked head back.
 */
#include "dialogs/drum_map_grid.h"

#include <QPainter>
#include <QPolygon>

#include "dialogs/logic/drum_map_cells.h"
#include "dialogs/logic/staff_names.h"
#include "widgets/screen_point.h"

namespace nv::dialogs {
namespace {

namespace dm = drum_map;
using nv::library::DrumMapEntry;
using nv::library::DrumMapFile;

std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

}  // namespace

DrumMapGrid::DrumMapGrid(QWidget* parent) : TECStringGrid(parent) {
  using nv::widgets::StringColumn;
  SetColumns({StringColumn{"Pitch", 32, nv::widgets::etString, nv::widgets::esReadOnly, {}, true},
              StringColumn{"Name", 128, nv::widgets::etString, nv::widgets::esEdit, {}, true},
              StringColumn{"Head", 36, nv::widgets::etInteger, nv::widgets::esEllipsis, {}, false},
              StringColumn{"Pos", 36, nv::widgets::etInteger, nv::widgets::esUpDown, {}, false},
              StringColumn{"Use", 36, nv::widgets::etInteger, nv::widgets::esReadOnly, {}, false}});
  // Tall enough for the position's staff: five lines 4 apart from 3 down.
  defaultRowHeight = 24;
  // Row 0 is the header, so data rows run 1..kRowCount, the range every loop here uses.
  SetRowCount(dm::kRowCount + 1);
  for (int row = 1; row <= dm::kRowCount; ++row)
    SetCell(dm::kPitch, row, QString::fromStdString(PitchName(dm::PitchOfRow(row))));
  // Until a caller sets a map, every row holds whatever a fresh DrumMapFile gives.
  SetEntries(DrumMapFile{});
  onDrawCell = [this](QPainter& painter, int column, int row, const QRect& rect) {
    DrawCell(painter, column, row, rect);
  };
  onEditButtonClick = [this] { ChooseHead(); };
}

void DrumMapGrid::SetEntries(const DrumMapFile& map) {
  for (int row = 1; row <= dm::kRowCount; ++row) {
    const DrumMapEntry& entry = map.Entry(dm::PitchOfRow(row));
    SetCell(dm::kName, row, QString::fromStdString(entry.Name));
    SetCell(dm::kHead, row, QString::number(entry.Head));
    SetCell(dm::kPos, row, QString::number(entry.Pos));
    SetCell(dm::kUse, row, entry.Use ? QStringLiteral("1") : QStringLiteral("0"));
  }
  update();
}

DrumMapFile DrumMapGrid::Entries() const {
  DrumMapFile map;
  for (int row = 1; row <= dm::kRowCount; ++row) {
    DrumMapEntry& entry = map.Entry(dm::PitchOfRow(row));
    entry.Name = Trimmed(Cell(dm::kName, row));
    // Trimmed text that is no number falls back: a blank head reads as the standard head, a blank
    // position as the middle line.
    entry.Head = dm::CellNumber(Trimmed(Cell(dm::kHead, row)), dm::kStandardHead);
    entry.Pos = dm::CellNumber(Trimmed(Cell(dm::kPos, row)), dm::kMiddleLine);
    // Any use text other than exactly "1" reads as unused.
    entry.Use = Trimmed(Cell(dm::kUse, row)) == "1";
  }
  return map;
}

bool DrumMapGrid::AcceptsCellChar(int column, int row, char c) const {
  if (column == dm::kName && !dm::NameAcceptsChar(c)) return false;
  return TECStringGrid::AcceptsCellChar(column, row, c);
}

void DrumMapGrid::CellPressed(int column, int row, const QPoint& point, bool doubleClick) {
  // The base class handles the press first; the toggle applies only to data rows of the use
  // column, so the header is left alone.
  TECStringGrid::CellPressed(column, row, point, doubleClick);
  if (column != dm::kUse || row < 1) return;
  SetCell(dm::kUse, row, QString::fromStdString(dm::ToggledUse(Cell(dm::kUse, row).toStdString())));
  update();
}

void DrumMapGrid::ChooseHead() {
  const int row = CurrentRow();
  // Acts only with the cursor on a head cell of a data row and a chooser set.
  if (CurrentColumn() != dm::kHead || row < 1 || !headChooser_) return;
  const QRect cell = CellRect(dm::kHead, row);
  // CellRect is relative to the viewport, so its corner is mapped to screen coordinates for the
  // chooser to place itself by.
  const QRect onScreen(nv::widgets::ScreenPoint(*viewport(), cell.topLeft()), cell.size());
  // The callback captures the row, so the head lands in the row that was current when the chooser
  // opened, even if the cursor moves meanwhile.
  headChooser_(onScreen, dm::CellNumber(Trimmed(Cell(dm::kHead, row)), 0), [this, row](int head) {
    SetCell(dm::kHead, row, QString::number(head));
    update();
  });
}

void DrumMapGrid::DrawCell(QPainter& painter, int column, int row, const QRect& rect) const {
  if (row < 1) return;
  const std::string text = Trimmed(Cell(column, row));
  // save/restore keeps the pen and brush set below from leaking into the painting of other cells.
  painter.save();
  painter.setPen(Qt::black);
  switch (column) {
    case dm::kHead: {
      // A head that is no number draws as style 0.
      const int head = dm::CellNumber(text, 0);
      const QRect area = rect.translated(-4, -2);
      if (headPainter_)
        headPainter_(painter, area, head);
      else
        painter.drawText(rect, Qt::AlignCenter, QString::number(head));
      break;
    }
    case dm::kPos: {
      const dm::PosPicture picture = dm::PosPictureOf(dm::CellNumber(text, dm::kMiddleLine));
      for (const dm::StaffLine& line : picture.lines)
        painter.drawLine(rect.left() + line.x1, rect.top() + line.y, rect.left() + line.x2, rect.top() + line.y);
      painter.setBrush(Qt::black);
      painter.drawEllipse(QRect(rect.left() + 6, rect.top() + picture.headY - 2, 4, 5));
      break;
    }
    case dm::kUse: {
      // The check box is 12 by 12 and centred: in a 36 by 24 cell at (0,0) it sits at (12,6).
      const QRect box(rect.left() + (rect.width() - 12) / 2, rect.top() + (rect.height() - 12) / 2, 12, 12);
      painter.setBrush(Qt::NoBrush);
      // Shrinking by one keeps the outline's right and bottom edges inside the 12-pixel box.
      painter.drawRect(box.adjusted(0, 0, -1, -1));
      if (text == "1") {
        QPolygon mark;
        for (const auto& point : dm::CheckMarkOf(rect.left(), rect.right(), rect.top())) mark << QPoint(point[0], point[1]);
        painter.setBrush(Qt::black);
        painter.drawPolygon(mark);
      }
      break;
    }
    default: break;
  }
  painter.restore();
}

}  // namespace nv::dialogs

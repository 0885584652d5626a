/*
 * A grid of text cells with one in-place editor that follows the current cell. Row 0 is a title
 * row that stays put; body rows start at 1 and scroll under it, the vertical bar's value being the
 * first body row shown. SetCurrentCell, Relayout and scrolling all end in PlaceEditor, which loads
 * the editor from the current cell and lays it over that cell, or hides it. The editor reads and
 * writes through the grid's cell methods for the current cell, and settingFromEditor is true
 * around each write that comes from it.
 */
#include "widgets/field_grid.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "widgets/beeper.h"
#include "widgets/over_editor.h"
#include "widgets/popup_list_box.h"

namespace nv::widgets {

GridInplaceEditor::GridInplaceEditor(FieldGrid& grid, const FormatSettings& settings,
                                     Beeper* beeper, const TickClock& clock)
    : TECEditor(grid.viewport(), settings, beeper, clock), grid_(grid) {
  setFrame(false);
  // Each edit goes to the cell at once; settingFromEditor marks the store as the editor's for the
  // length of the call only.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    grid_.settingFromEditor = true;
    grid_.StoreCellText(grid_.CurrentColumn(), grid_.CurrentRow(), text);
    grid_.settingFromEditor = false;
  });
}

void GridInplaceEditor::Load() {
  // loading_ stays true while the editor is refilled, so a drop-down that CloseUp shuts here does
  // not end the grid's input (see DropDownClosed).
  loading_ = true;
  if (isVisible()) CloseUp(false);
  setReadOnly(false);
  const int width = grid_.CellButtonWidth(grid_.CurrentColumn(), grid_.CurrentRow());
  UpdateDropDown();
  // A negative width from the grid leaves the button width as it is.
  if (width >= 0) SetButtonWidth(width);
  SetDropDownList(grid_.CellList(grid_.CurrentColumn(), grid_.CurrentRow()));
  setText(grid_.CellText(grid_.CurrentColumn(), grid_.CurrentRow()));
  SetLastAccepted(text());
  setFont(grid_.font());
  loading_ = false;
  update();
}

ButtonKind GridInplaceEditor::Kind() const {
  return grid_.CellButtonKind(grid_.CurrentColumn(), grid_.CurrentRow());
}

// A popup is offered only for a cell without a button; the cell's type then chooses it.
PopupKind GridInplaceEditor::WantedPopup() const {
  return Kind() == ButtonKind::None ? PopupFor(grid_.CellType(grid_.CurrentColumn(), grid_.CurrentRow()))
                                    : PopupKind::None;
}

bool GridInplaceEditor::AcceptsTyped(char c) const {
  return !grid_.CellChooseOnly(grid_.CurrentColumn(), grid_.CurrentRow()) &&
         grid_.AcceptsCellChar(grid_.CurrentColumn(), grid_.CurrentRow(), c);
}

bool GridInplaceEditor::MayModify() const {
  return !isReadOnly() && !grid_.CellChooseOnly(grid_.CurrentColumn(), grid_.CurrentRow());
}

void GridInplaceEditor::Accepted(const QString& candidate) {
  // A choice from the list box is stored with no value; one from the over editor carries that
  // editor's value.
  if (ActiveDropDown() == ListBox()) {
    grid_.AcceptCell(candidate, std::nullopt);
  } else if (OverEditor()) {
    grid_.AcceptCell(candidate, OverEditor()->GetValue());
  }
  // The text is read back from the cell, so the editor shows what the cell holds rather than the
  // candidate as typed.
  setText(grid_.CellText(grid_.CurrentColumn(), grid_.CurrentRow()));
  SetLastAccepted(text());
}

void GridInplaceEditor::LoadPopup() {
  if (OverEditor()) OverEditor()->SetValue(grid_.CellValue(grid_.CurrentColumn(), grid_.CurrentRow()));
}

void GridInplaceEditor::PopupChanged() {
  if (!OverEditor()) return;
  grid_.PopupChangedCell(OverEditor()->GetValue());
  setText(grid_.CellText(grid_.CurrentColumn(), grid_.CurrentRow()));
}

void GridInplaceEditor::StepUpDown(int delta) {
  grid_.StepCell(delta);
  setText(grid_.CellText(grid_.CurrentColumn(), grid_.CurrentRow()));
}

void GridInplaceEditor::EllipsisClicked() { grid_.EditButtonClicked(); }

void GridInplaceEditor::DropDownClosed() {
  // Closing the drop-down ends the grid's input, except while Load is refilling the editor.
  if (!loading_) grid_.EndInput();
}

bool GridInplaceEditor::PaintsOwnText() const {
  return Kind() == ButtonKind::List && grid_.CellChooseOnly(grid_.CurrentColumn(), grid_.CurrentRow());
}

void GridInplaceEditor::paintEvent(QPaintEvent* event) {
  if (grid_.OwnerDrawn(grid_.CurrentColumn())) {
    // The grid's painter draws the cell; the editor adds only its button.
    QPainter painter(this);
    // The cell is drawn short of the button, which PaintButton then draws at the right.
    const QRect cell = ShowsButton() ? rect().adjusted(0, 0, -ButtonWidth(), 0) : rect();
    grid_.PaintCell(painter, grid_.CurrentColumn(), grid_.CurrentRow(), cell);
    if (ShowsButton()) PaintButton(painter);
    return;
  }
  TECEditor::paintEvent(event);
}

void GridInplaceEditor::keyPressEvent(QKeyEvent* event) {
  const bool chooseOnly = grid_.CellChooseOnly(grid_.CurrentColumn(), grid_.CurrentRow());
  // In a choose-only cell Delete is dropped, so the text cannot be cleared by it.
  if (event->key() == Qt::Key_Delete && chooseOnly) return;
  // Alt+Left and Alt+Right on a track-bar cell are dropped here.
  if (Kind() == ButtonKind::TrackBar && (event->modifiers() & Qt::AltModifier) &&
      (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
    return;
  // Printable characters (code 32 and up) are dropped in an owner-drawn column while the list is
  // closed, so typing cannot change such a cell.
  if (grid_.OwnerDrawn(grid_.CurrentColumn()) && !event->text().isEmpty() &&
      event->text()[0].unicode() >= 32 && !ListVisible())
    return;
  // Moving between cells belongs to the grid.
  if (!ListVisible() && !(event->modifiers() & Qt::AltModifier) &&
      (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Tab)) {
    // The grid's keyPressEvent then moves the current cell, which re-places this editor.
    QCoreApplication::sendEvent(&grid_, event);
    return;
  }
  TECEditor::keyPressEvent(event);
}

FieldGrid::FieldGrid(QWidget* parent, const FormatSettings& settings, Beeper* beeper,
                     const TickClock& clock)
    : QAbstractScrollArea(parent), values_(settings) {
  editor_ = new GridInplaceEditor(*this, settings, beeper, clock);
  editor_->hide();
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
}

int FieldGrid::ColumnWidth(int column) const {
  // A column without a stored width is 64 wide; the current column adds widened_. Example: widths
  // {80, 50}, column_ 1, widened_ 16: column 1 is 66, column 5 is 64.
  const int width = column >= 0 && column < static_cast<int>(widths_.size()) ? widths_[column] : 64;
  return width + (column == column_ ? widened_ : 0);
}

void FieldGrid::SetColumnWidth(int column, int width) {
  if (column < 0) return;
  // Columns between the old end and this one are filled in at 64.
  if (static_cast<int>(widths_.size()) <= column) widths_.resize(column + 1, 64);
  widths_[column] = width;
  Relayout();
}

QRect FieldGrid::CellRect(int column, int row) const {
  int x = -horizontalScrollBar()->value();
  for (int c = 0; c < column; ++c) x += ColumnWidth(c);
  // Body rows scroll under the title row; the first shown is the bar's value.
  const int y = row == 0 ? 0 : (row - verticalScrollBar()->value() + 1) * defaultRowHeight;
  return {x, y, ColumnWidth(column), defaultRowHeight};
}

bool FieldGrid::CellAt(const QPoint& point, int& column, int& row) const {
  // The inverse of CellRect: with height 20 and bar value 3, y 45 gives (45 - 20) / 20 + 3 = 4.
  row = point.y() < defaultRowHeight
            ? 0
            : (point.y() - defaultRowHeight) / defaultRowHeight + verticalScrollBar()->value();
  int x = -horizontalScrollBar()->value();
  for (column = 0; column < ColumnCount(); ++column) {
    // A point inside a column but below the last row still sets column and row, yet returns false.
    if (point.x() >= x && point.x() < x + ColumnWidth(column)) return row < RowCount();
    x += ColumnWidth(column);
  }
  return false;
}

PropertyValue FieldGrid::CellValue(int column, int row) const {
  return CellText(column, row).toStdString();
}

void FieldGrid::StepCell(int delta) {
  // The cell's text is stepped by delta as an integer and written back as digits.
  const int stepped = SteppedInteger(values_, CellText(column_, row_).toStdString(), delta);
  settingFromEditor = true;
  StoreCellText(column_, row_, QString::number(stepped));
  settingFromEditor = false;
}

void FieldGrid::SetCurrentCell(int column, int row) {
  // The row stays at 1 or above, so the title row never becomes current; with no columns or rows
  // this still gives column 0, row 1.
  column_ = std::clamp(column, 0, std::max(0, ColumnCount() - 1));
  row_ = std::clamp(row, 1, std::max(1, RowCount() - 1));
  PlaceEditor();
  viewport()->update();
}

void FieldGrid::Relayout() {
  int total = 0;
  for (int c = 0; c < ColumnCount(); ++c) total += ColumnWidth(c);
  // The range is how far the columns' total width reaches past the viewport, never below 0.
  horizontalScrollBar()->setRange(0, std::max(0, total - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  // Rows the viewport holds less the title row, at least 1. Example: height 100, row height 20: 5
  // - 1 = 4 rows, so the bar runs from 1 to RowCount - 4.
  const int visibleRows = std::max(1, viewport()->height() / defaultRowHeight - 1);
  verticalScrollBar()->setRange(1, std::max(1, RowCount() - visibleRows));
  verticalScrollBar()->setPageStep(visibleRows);
  // Keeps the current row in range after the row count changed.
  row_ = std::clamp(row_, 1, std::max(1, RowCount() - 1));
  PlaceEditor();
  viewport()->update();
}

void FieldGrid::PlaceEditor() {
  // Reset first, so a hidden editor leaves no widening and CellRect below measures from plain
  // widths.
  widened_ = 0;
  if (!MayShowEditor(column_, row_)) {
    editor_->CloseUp(false);
    editor_->hide();
    return;
  }
  editor_->Load();
  // The current column widens by the editor's button, so the value stays readable.
  if (WidensForButton() && editor_->ShowsButton()) widened_ = editor_->ButtonWidth();
  // One pixel less to the right and below keeps the grid lines visible around the editor.
  editor_->setGeometry(CellRect(column_, row_).adjusted(0, 0, -1, -1));
  editor_->show();
  if (hasFocus()) editor_->setFocus();
}

void FieldGrid::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // Only the cells the repaint reaches (one changed cell, say) are drawn.
  const QRect area = event->rect() & viewport()->rect();
  for (int row = 0; row < RowCount(); ++row) {
    // Body rows above the first shown one are skipped; row 0 is always drawn.
    if (row > 0 && row < verticalScrollBar()->value()) continue;
    for (int column = 0; column < ColumnCount(); ++column) {
      const QRect cell = CellRect(column, row);
      if (!cell.intersects(area)) continue;
      painter.save();
      painter.setClipRect(cell);
      PaintCell(painter, column, row, cell);
      painter.restore();
      // Grey lines on each cell's right and bottom edges, drawn after the clip is restored.
      painter.setPen(QColor(192, 192, 192));
      painter.drawLine(cell.topRight(), cell.bottomRight());
      painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    }
  }
}

void FieldGrid::CellPressed(int column, int row, const QPoint&, bool) {
  // A press on the title row does not move the current cell; the double-click flag is not used
  // here.
  if (row >= 1) SetCurrentCell(column, row);
}

void FieldGrid::mousePressEvent(QMouseEvent* event) {
  int column = 0, row = 0;
  // Focus is taken even when the press hits no cell.
  setFocus();
  if (CellAt(event->position().toPoint(), column, row))
    CellPressed(column, row, event->position().toPoint(), false);
}

void FieldGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  int column = 0, row = 0;
  if (CellAt(event->position().toPoint(), column, row))
    CellPressed(column, row, event->position().toPoint(), true);
}

void FieldGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Up from row 1 stays on row 1, as SetCurrentCell clamps.
    case Qt::Key_Up: SetCurrentCell(column_, row_ - 1); return;
    case Qt::Key_Down: SetCurrentCell(column_, row_ + 1); return;
    case Qt::Key_Left: SetCurrentCell(column_ - 1, row_); return;
    case Qt::Key_Right:
    // Tab moves right like Right; past the last column it stays there.
    case Qt::Key_Tab: SetCurrentCell(column_ + 1, row_); return;
    default: break;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void FieldGrid::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  Relayout();
}

void FieldGrid::scrollContentsBy(int, int) {
  // The scroll amounts are not used: the editor is placed again from the bars' current values.
  PlaceEditor();
  viewport()->update();
}

void FieldGrid::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Focus passes on to the editor while it is shown.
  if (editor_->isVisible()) editor_->setFocus();
  viewport()->update();
}

}  // namespace nv::widgets

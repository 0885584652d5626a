/*
 * Keeps a grid of strings whose row 0 repeats the column captions. The grid answers the FieldGrid
 * base's questions about each cell's text, editor type, button, list and accepted characters from
 * its column settings. Edits from typing or from the editor are written through SetCell, then
 * onChangeData reports them with their source. settingFromEditor is raised around the editor's
 * writes so SetCell does not reload the editor with its own text. StringGridColumn objects expose
 * one column as properties.
 */
#include "widgets/string_grid.h"

#include <QPainter>

namespace nv::widgets {

TECStringGrid::TECStringGrid(QWidget* parent, const FormatSettings& settings, Beeper* beeper,
                             const TickClock& clock)
    : FieldGrid(parent, settings, beeper, clock) {
  // Two rows: the captions and one empty data row.
  Editor().SetRepeatTiming(RepeatTimer::kGridTickMs, RepeatTimer::kGridTickMs);
  SetRowCount(2);
}

// Rows are padded to the new column count but never trimmed; Cell ignores entries past
// ColumnCount. Row 0 exists because SetRowCount keeps at least one row.
void TECStringGrid::SetColumns(std::vector<StringColumn> columns) {
  columns_ = std::move(columns);
  for (QStringList& row : cells_)
    while (row.size() < ColumnCount()) row << QString();
  for (int c = 0; c < ColumnCount(); ++c) {
    cells_[0][c] = QString::fromStdString(columns_[c].caption);
    SetColumnWidth(c, columns_[c].width);
  }
  Relayout();
}

// The caption lives both in columns_ and in row 0, and both are written so they stay equal.
void TECStringGrid::SetColumnCaption(int column, const QString& caption) {
  if (column < 0 || column >= ColumnCount()) return;
  columns_[static_cast<std::size_t>(column)].caption = caption.toStdString();
  cells_[0][column] = caption;
  viewport()->update();
}

void TECStringGrid::SetColumnItems(int column, const QStringList& items) {
  if (column < 0 || column >= ColumnCount()) return;
  std::vector<std::string>& list = columns_[static_cast<std::size_t>(column)].dropDownList;
  list.clear();
  for (const QString& item : items) list.push_back(item.toStdString());
}

// Wrappers are made for every index up to the one asked for, so each sits at its column's
// position; asking for index 2 first makes 0, 1 and 2.
QObject* TECStringGrid::CollectionItem(const QString& name, int index) {
  if (name != QLatin1String("columns") || index < 0 || index >= ColumnCount()) return nullptr;
  while (static_cast<int>(columnItems_.size()) <= index)
    columnItems_.push_back(new StringGridColumn(*this, static_cast<int>(columnItems_.size())));
  return columnItems_[static_cast<std::size_t>(index)];
}

// Holds only the grid and an index, so every read sees the grid's current column settings.
StringGridColumn::StringGridColumn(TECStringGrid& grid, int column) : QObject(&grid), grid_(grid), column_(column) {}

QString StringGridColumn::Caption() const {
  return QString::fromStdString(grid_.Columns()[static_cast<std::size_t>(column_)].caption);
}

void StringGridColumn::SetCaption(const QString& caption) { grid_.SetColumnCaption(column_, caption); }

QStringList StringGridColumn::Items() const {
  QStringList items;
  for (const std::string& item : grid_.Columns()[static_cast<std::size_t>(column_)].dropDownList)
    items << QString::fromStdString(item);
  return items;
}

void StringGridColumn::SetItems(const QStringList& items) { grid_.SetColumnItems(column_, items); }

// At least one row is kept so the caption row survives: SetRowCount(0) leaves one row.
void TECStringGrid::SetRowCount(int rows) {
  cells_.resize(std::max(1, rows));
  for (QStringList& row : cells_)
    while (row.size() < ColumnCount()) row << QString();
  Relayout();
}

// Null outside the columns; callers then fall back to defaults, such as etString in CellType.
const StringColumn* TECStringGrid::ColumnAt(int column) const {
  return column >= 0 && column < ColumnCount() ? &columns_[column] : nullptr;
}

QString TECStringGrid::Cell(int column, int row) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount() ? cells_[row][column]
                                                                               : QString();
}

// Out-of-range cells are ignored. Writing the current cell reloads the editor unless the editor
// wrote it, and only this cell repaints.
void TECStringGrid::SetCell(int column, int row, const QString& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
  cells_[row][column] = text;
  if (column == CurrentColumn() && row == CurrentRow() && !settingFromEditor) Editor().Load();
  viewport()->update(CellRect(column, row));
}

// Owner-drawn columns report empty text to the base grid, while Cell still returns what is stored.
QString TECStringGrid::CellText(int column, int row) const {
  return OwnerDrawn(column) ? QString() : Cell(column, row);
}

// An owner-drawn column or unchanged text writes nothing, so typing fires onChangeData only on a
// real change.
void TECStringGrid::StoreCellText(int column, int row, const QString& text) {
  if (OwnerDrawn(column) || Cell(column, row) == text) return;
  SetCell(column, row, text);
  if (onChangeData) onChangeData(Source::Grid);
}

// Row 0 and read-only columns refuse the editor, and a column without settings allows it;
// onCanEditShow may overrule this through its reference.
bool TECStringGrid::MayShowEditor(int column, int row) const {
  const StringColumn* settings = ColumnAt(column);
  bool show = row >= 1 && (!settings || settings->editStyle != esReadOnly);
  if (onCanEditShow) onCanEditShow(show);
  return show;
}

ButtonKind TECStringGrid::CellButtonKind(int column, int) const { return GridButtonKind(ColumnAt(column)); }

TEditType TECStringGrid::CellType(int column, int) const {
  const StringColumn* settings = ColumnAt(column);
  return settings ? settings->editType : etString;
}

bool TECStringGrid::CellChooseOnly(int column, int) const {
  const StringColumn* settings = ColumnAt(column);
  return settings && settings->editStyle == esDropDownList;
}

bool TECStringGrid::AcceptsCellChar(int column, int, char c) const {
  return GridAcceptsChar(ColumnAt(column), c, Values().Settings());
}

QStringList TECStringGrid::CellList(int column, int) const {
  QStringList list;
  if (const StringColumn* settings = ColumnAt(column))
    for (const std::string& item : settings->dropDownList) list << QString::fromStdString(item);
  return list;
}

// A pop-up value is formatted for the current cell's type; otherwise the typed text is taken.
// onChangeData fires even when the text did not change.
void TECStringGrid::AcceptCell(const QString& text, const std::optional<PopupValue>& value) {
  const QString written =
      value ? QString::fromStdString(CellTextOf(CellType(CurrentColumn(), CurrentRow()), *value, Values()))
            : text;
  settingFromEditor = true;
  SetCell(CurrentColumn(), CurrentRow(), written);
  settingFromEditor = false;
  if (onChangeData) onChangeData(Source::Editor);
}

// A pop-up change without a value leaves the cell alone.
void TECStringGrid::PopupChangedCell(const std::optional<PopupValue>& value) {
  if (value) AcceptCell({}, value);
}

void TECStringGrid::StepCell(int delta) {
  const int stepped = SteppedInteger(Values(), Cell(CurrentColumn(), CurrentRow()).toStdString(), delta);
  settingFromEditor = true;
  SetCell(CurrentColumn(), CurrentRow(), QString::number(stepped));
  settingFromEditor = false;
  if (onChangeData) onChangeData(Source::Editor);
}

void TECStringGrid::EditButtonClicked() {
  if (onEditButtonClick) onEditButtonClick();
}

void TECStringGrid::EndInput() {
  if (onEndInput) onEndInput();
}

bool TECStringGrid::OwnerDrawn(int column) const {
  const StringColumn* settings = ColumnAt(column);
  return settings && !settings->defaultDrawing && onDrawCell;
}

// Row 0 is never owner-drawn. It gets a grey fill, other rows the palette's base colour, and text
// has 2 pixels of padding.
void TECStringGrid::PaintCell(QPainter& painter, int column, int row, const QRect& rect) {
  if (row > 0 && OwnerDrawn(column)) {
    onDrawCell(painter, column, row, rect);
    return;
  }
  painter.fillRect(rect, row == 0 ? QColor(212, 208, 200) : palette().color(QPalette::Base));
  painter.setPen(Qt::black);
  painter.setFont(font());
  painter.drawText(rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, Cell(column, row));
}

}  // namespace nv::widgets

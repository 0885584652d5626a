/*
 * Adapts a property tree to FieldGrid's cells. Row 0 is the column header, column 0 shows each
 * node's caption with its expand box and image, and each column c from 1 on shows the node's value
 * c-1. FieldGrid asks the view about each cell (text, type, edit button, list, value), and the
 * view answers from tree_ through NodeByRow. Edits come back through StoreCellText, AcceptCell and
 * PopupChangedCell into tree_.SetValue. tree_.onChangeData repaints the viewport and then forwards
 * the node to the view's own onChangeData. PropertyColumnItem exposes one column's caption and
 * hint as a QObject; CollectionItem creates these items on demand.
 */
#include "widgets/property_view.h"

#include <QKeyEvent>
#include <QPainter>

#include "widgets/logic/fit_text.h"
#include "widgets/typed_editor.h"

namespace nv::widgets {

namespace {

QStringList ToQt(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list << QString::fromStdString(item);
  return list;
}

// FitText chooses the part of the text that fits and its x position for the given alignment and
// margin. An empty result draws nothing.
void DrawFitted(QPainter& painter, const QRect& rect, int margin, TextAlign align,
                const std::string& text) {
  const QFontMetrics metrics = painter.fontMetrics();
  const FittedText fitted = FitText(text, rect.left(), rect.width(), margin, align, [&](const std::string& s) {
    return metrics.horizontalAdvance(QString::fromStdString(s));
  });
  if (fitted.text.empty()) return;
  // The baseline centres the font's height in the cell. For example, top 20 and height 18 with a
  // font 14 high and ascent 11 give 20 + 2 + 11 = 33.
  const int y = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
  painter.drawText(fitted.x, y, QString::fromStdString(fitted.text));
}

}  // namespace

// Parented to the view, so Qt deletes it with the view. It keeps only the column index and reads
// tree_ on each access.
PropertyColumnItem::PropertyColumnItem(TECPropertyView& view, int column)
    : QObject(&view), view_(view), column_(column) {}

QString PropertyColumnItem::Caption() const {
  return QString::fromStdString(view_.Tree().columns[static_cast<std::size_t>(column_)].caption);
}

void PropertyColumnItem::SetCaption(const QString& caption) {
  view_.Tree().columns[static_cast<std::size_t>(column_)].caption = caption.toStdString();
  // The caption is drawn in the header row, so setting it repaints; setting the hint does not.
  view_.viewport()->update();
}

QString PropertyColumnItem::Hint() const {
  return QString::fromStdString(view_.Tree().columns[static_cast<std::size_t>(column_)].hint);
}

void PropertyColumnItem::SetHint(const QString& hint) {
  view_.Tree().columns[static_cast<std::size_t>(column_)].hint = hint.toStdString();
}

QObject* TECPropertyView::CollectionItem(const QString& name, int index) {
  // Only the "columns" collection is known, and only for indexes of existing columns; anything
  // else gives null.
  if (name != QLatin1String("columns") || index < 0 || index >= static_cast<int>(tree_.columns.size())) return nullptr;
  // Items are made in index order up to the one asked for, so asking for 3 first also creates 0, 1
  // and 2. Each item is kept and handed out again later.
  while (static_cast<int>(columnItems_.size()) <= index)
    columnItems_.push_back(new PropertyColumnItem(*this, static_cast<int>(columnItems_.size())));
  return columnItems_[static_cast<std::size_t>(index)];
}

TECPropertyView::TECPropertyView(QWidget* parent, const FormatSettings& settings, Beeper* beeper,
                                 const TickClock& clock)
    : FieldGrid(parent, settings, beeper, clock), tree_(Values()) {
  Editor().SetRepeatTiming(RepeatTimer::kViewArmMs, RepeatTimer::kViewRepeatMs);
  // Any data change repaints the whole viewport before the view's own handler runs.
  tree_.onChangeData = [this](TECPropertyNode& node) {
    viewport()->update();
    if (onChangeData) onChangeData(node);
  };
  Refresh();
}

void TECPropertyView::Refresh() {
  // Copies each tree column's width into the grid, moves the grid to the tree's current row, then
  // relays out.
  for (int c = 0; c < static_cast<int>(tree_.columns.size()); ++c)
    SetColumnWidth(c, tree_.columns[c].width);
  SetCurrentCell(CurrentColumn(), tree_.CurrentRow());
  Relayout();
}

void TECPropertyView::SetImages(std::vector<QPixmap> images) {
  images_ = std::move(images);
  viewport()->update();
}

const QPixmap* TECPropertyView::Image(int index) const {
  // Null for an index outside images_ or for an empty pixmap, so callers skip drawing and leave no
  // room.
  if (index < 0 || index >= static_cast<int>(images_.size()) || images_[static_cast<std::size_t>(index)].isNull())
    return nullptr;
  return &images_[static_cast<std::size_t>(index)];
}

int TECPropertyView::Indent(const TECPropertyNode& node) const {
  const QPixmap* image = Image(node.imageIndex);
  // 12 pixels per level, 12 more when expand buttons show, and the image width plus 2. For
  // example, level 2 with buttons and a 16-pixel image gives 24 + 12 + 18 = 54.
  return 12 * node.Level() + (showButtons ? 12 : 0) + (image ? image->width() + 2 : 0);
}

QString TECPropertyView::CellText(int column, int row) const {
  return QString::fromStdString(tree_.CellText(column, row));
}

void TECPropertyView::StoreCellText(int column, int row, const QString& text) {
  // Text reaches the tree only while settingFromEditor is set; any other call is ignored.
  if (settingFromEditor) tree_.StoreCellText(column, row, text.toStdString());
}

bool TECPropertyView::MayShowEditor(int column, int row) const {
  const TECPropertyNode* node = tree_.NodeByRow(row);
  return node && tree_.MayShowEditor(*node, column);
}

ButtonKind TECPropertyView::CellButtonKind(int column, int row) const {
  const TECPropertyNode* node = tree_.NodeByRow(row);
  if (!node) return ButtonKind::None;
  switch (tree_.Cell(*node, column).editStyle) {
    // A drop-down cell whose list is empty gets no button.
    case esDropDown: return tree_.ListFor(*node, column).empty() ? ButtonKind::None : ButtonKind::List;
    case esEllipsis: return ButtonKind::Ellipsis;
    case esUpDown: return ButtonKind::UpDown;
    case esTrackBar: return ButtonKind::TrackBar;
    default: break;
  }
  return ButtonKind::None;
}

TEditType TECPropertyView::CellType(int column, int row) const {
  const TECPropertyNode* node = tree_.NodeByRow(row);
  // Rows without a node count as string cells.
  return node ? tree_.Cell(*node, column).editType : etString;
}

bool TECPropertyView::CellChooseOnly(int column, int row) const {
  const TECPropertyNode* node = tree_.NodeByRow(row);
  return node && !tree_.MayModify(*node, column);
}

bool TECPropertyView::AcceptsCellChar(int column, int row, char c) const {
  return AcceptsChar(CellType(column, row), c, Values().Settings());
}

QStringList TECPropertyView::CellList(int column, int row) const {
  const TECPropertyNode* node = tree_.NodeByRow(row);
  return node ? ToQt(tree_.ListFor(*node, column)) : QStringList();
}

int TECPropertyView::CellButtonWidth(int column, int) const {
  // -1 for a column the tree does not have; the row is not used.
  return column >= 0 && column < static_cast<int>(tree_.columns.size())
             ? tree_.columns[column].buttonWidth
             : -1;
}

PropertyValue TECPropertyView::CellValue(int column, int row) const {
  const TECPropertyNode* node = tree_.NodeByRow(row);
  // The caption column and rows without a node give an empty PropertyValue.
  return node && column >= 1 ? node->Value(column - 1) : PropertyValue();
}

PropertyValue TECPropertyView::FromPopup(int column, const std::optional<PopupValue>& value) const {
  if (!value) return {};
  // A numeric popup value for an integer cell is formatted with CellTextOf and then parsed with
  // stoi, so the result is an int and not a double. Other numbers stay doubles, and non-numeric
  // values become the cell type's text.
  if (const double* number = std::get_if<double>(&*value)) {
    if (CellType(column, CurrentRow()) == etInteger)
      return std::stoi(CellTextOf(etInteger, *number, Values()));
    return *number;
  }
  return CellTextOf(CellType(column, CurrentRow()), *value, Values());
}

void TECPropertyView::AcceptCell(const QString& text, const std::optional<PopupValue>& value) {
  TECPropertyNode* node = tree_.SelectedNode();
  // Nothing is stored without a selected node or while the caption column is current.
  if (!node || CurrentColumn() < 1) return;
  // A popup value, when there is one, takes precedence over the typed text.
  if (value) tree_.SetValue(*node, CurrentColumn() - 1, FromPopup(CurrentColumn(), value));
  else tree_.SetValue(*node, CurrentColumn() - 1, text.toStdString());
}

void TECPropertyView::PopupChangedCell(const std::optional<PopupValue>& value) {
  TECPropertyNode* node = tree_.SelectedNode();
  // Only popup values land here; text typed in the editor goes through AcceptCell.
  if (node && value && CurrentColumn() >= 1)
    tree_.SetValue(*node, CurrentColumn() - 1, FromPopup(CurrentColumn(), value));
}

void TECPropertyView::EditButtonClicked() {
  if (onEditButtonClick) onEditButtonClick();
}

void TECPropertyView::PaintCell(QPainter& painter, int column, int row, const QRect& rect) {
  const QFontMetrics metrics(font());
  const int space = metrics.horizontalAdvance(' ');
  painter.setFont(font());
  // The header row is grey. Columns beyond the tree's columns stay blank, and a column image is
  // drawn centred in place of the caption.
  if (row == 0) {
    painter.fillRect(rect, QColor(212, 208, 200));
    painter.setPen(Qt::black);
    if (column >= static_cast<int>(tree_.columns.size())) return;
    if (const QPixmap* image = Image(tree_.columns[column].imageIndex)) {
      painter.drawPixmap(rect.left() + (rect.width() - image->width()) / 2,
                         rect.top() + (rect.height() - image->height()) / 2, *image);
      return;
    }
    DrawFitted(painter, rect, space, tree_.columns[column].alignment, tree_.columns[column].caption);
    return;
  }
  TECPropertyNode* node = tree_.NodeByRow(row);
  const bool selected = node && row == CurrentRow() && column == CurrentColumn();
  // The current cell is drawn in the focused colour when either the grid or its editor has the
  // focus.
  painter.fillRect(rect, selected ? (hasFocus() || Editor().hasFocus() ? kSelectedFocused
                                                                       : kSelectedUnfocused)
                                  : palette().color(QPalette::Base));
  if (!node) return;
  painter.setPen(Qt::black);
  const int cy = rect.top() + rect.height() / 2;
  if (column == 0) {
    const int indent = 12 * node->Level();
    if (showButtons && node->HasChildren()) {
      const int x = rect.left() + indent + 1;
      // The expand box is 8 by 8 at indent + 1. The horizontal bar is always drawn, and the
      // vertical one only while the node is collapsed, which turns the minus into a plus.
      painter.drawRect(x, cy - 4, 8, 8);
      painter.drawLine(rect.left() + indent + 3, cy, rect.left() + indent + 7, cy);
      if (!node->Expanded())
        painter.drawLine(rect.left() + indent + 5, cy - 2, rect.left() + indent + 5, cy + 2);
    }
    if (const QPixmap* image = Image(node->imageIndex))
      painter.drawPixmap(rect.left() + indent + (showButtons ? 12 : 0), cy - image->height() / 2, *image);
    DrawFitted(painter, rect.adjusted(Indent(*node), 0, 0, 0), space, node->alignment, node->caption);
    return;
  }
  if (CellType(column, row) == etBoolean) {
    // Puts the 12-pixel check box near the cell's centre. For example, left 100 and right 139 give
    // cx 115, so the box spans 113 to 125.
    const int cx = (rect.left() + rect.right() - 8) / 2;
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cx - 2, cy - 6, 12, 12);
    const bool* on = std::get_if<bool>(&node->Value(column - 1));
    if (on && *on) {
      const QPoint mark[] = {{cx, cy}, {cx, cy + 1}, {cx + 2, cy + 3}, {cx + 7, cy - 2}, {cx + 7, cy - 3}, {cx + 2, cy + 2}};
      painter.setBrush(Qt::black);
      painter.drawPolygon(mark, 6);
    }
    return;
  }
  // Value cells use the column's alignment, or the node's own alignment for columns outside the
  // tree's list.
  const TextAlign align =
      column < static_cast<int>(tree_.columns.size()) ? tree_.columns[column].alignment : node->alignment;
  DrawFitted(painter, rect, space, align, tree_.CellText(column, row));
}

void TECPropertyView::CellPressed(int column, int row, const QPoint& point, bool doubleClick) {
  TECPropertyNode* node = tree_.NodeByRow(row);
  if (node && column == 0 && showButtons && node->HasChildren()) {
    const QRect cell = CellRect(column, row);
    const int x = point.x() - cell.left();
    const int indent = 12 * node->Level();
    // A double-click anywhere in a caption cell that has children toggles the node. A single click
    // does so only when it falls from indent + 1 to indent + 10 pixels into the cell, which is the
    // expand box.
    if (doubleClick || (x >= indent + 1 && x <= indent + 10)) {
      tree_.SetExpanded(*node, !node->Expanded());
      Relayout();
    }
  }
  // The tree picks the current row first, and the grid is then given the tree's row, which may
  // differ from the row pressed.
  tree_.SetCurrentRow(row);
  FieldGrid::CellPressed(column, tree_.CurrentRow(), point, doubleClick);
  node = tree_.NodeByRow(tree_.CurrentRow());
  // A single click on a boolean value cell toggles it after the grid has handled the press; a
  // double-click leaves it unchanged.
  if (node && column >= 1 && CellType(column, row) == etBoolean && !doubleClick) {
    tree_.ClickBoolean(*node, column - 1);
    viewport()->update(CellRect(column, row));
  }
}

void TECPropertyView::keyPressEvent(QKeyEvent* event) {
  TECPropertyNode* node = tree_.SelectedNode();
  // Return in the caption column only expands the node, never collapses it, and the grid never
  // sees the key.
  if (node && event->key() == Qt::Key_Return && CurrentColumn() == 0) {
    tree_.SetExpanded(*node, true);
    Relayout();
    return;
  }
  if (node && event->key() == Qt::Key_Space && CurrentColumn() >= 1 &&
      CellType(CurrentColumn(), CurrentRow()) == etBoolean) {
    // Space on a boolean value cell goes to the tree and not to the grid.
    tree_.SpaceBoolean(*node, CurrentColumn() - 1);
    return;
  }
  FieldGrid::keyPressEvent(event);
  // After the grid has handled the key, the tree's current row is set to the grid's, so a row
  // moved by the keys is reflected in the tree.
  tree_.SetCurrentRow(CurrentRow());
}

}  // namespace nv::widgets

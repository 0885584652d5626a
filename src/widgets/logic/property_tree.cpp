/*
 * Owns a tree of property nodes and keeps a flat list of the rows they show, which Rebuild
 * recomputes after each change of structure or expansion. Unshow first zeroes every node's row,
 * and then Walk numbers from 1, in display order, the nodes reached through expanded parents. Grid
 * row r shows rows_[r - 1], and grid column c > 0 shows value c - 1, so the cell methods shift by
 * one both ways. The shown methods write values only through SetValue, which fires onChangeData.
 */
#include "widgets/logic/property_tree.h"

#include <algorithm>

namespace nv::widgets {

namespace {

// Lets Value return a reference for value columns that a node has not stored.
const PropertyValue kUnset;

}  // namespace

// An unset value shows as "", and a double is formatted by the ValueText.
std::string ValueString(const PropertyValue& value, const ValueText& values) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (const double* d = std::get_if<double>(&value)) return values.FormatReal(*d);
  if (const std::string* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

const PropertyValue& TECPropertyNode::Value(std::size_t c) const {
  return c < values_.size() ? values_[c] : kUnset;
}

// The returned reference stays valid as sibling vectors grow, since each node lives in its own
// unique_ptr. A new node is expanded, and its row stays 0 while any ancestor is collapsed.
TECPropertyNode& PropertyTree::AddNode(TECPropertyNode* parent, std::string caption, TEditStyle style) {
  auto node = std::make_unique<TECPropertyNode>();
  node->caption = std::move(caption);
  node->editStyle = style;
  node->parent_ = parent;
  node->level_ = parent ? parent->level_ + 1 : 0;
  TECPropertyNode& added = *node;
  (parent ? parent->children_ : top_).push_back(std::move(node));
  Rebuild();
  return added;
}

std::vector<std::unique_ptr<TECPropertyNode>>& PropertyTree::SiblingsOf(const TECPropertyNode& node) {
  return node.parent_ ? node.parent_->children_ : top_;
}

void PropertyTree::RemoveNode(TECPropertyNode& node) {
  auto& siblings = SiblingsOf(node);
  // Erasing the unique_ptr destroys the node and its whole subtree, so references to any of them
  // dangle afterwards.
  std::erase_if(siblings, [&](const auto& n) { return n.get() == &node; });
  Rebuild();
}

void PropertyTree::Clear() {
  top_.clear();
  Rebuild();
}

// Needed because Walk visits only shown nodes; without it, a node hidden by a collapse would keep
// its old row.
void PropertyTree::Unshow(std::vector<std::unique_ptr<TECPropertyNode>>& nodes) {
  for (auto& node : nodes) {
    node->row_ = 0;
    Unshow(node->children_);
  }
}

void PropertyTree::Walk(const std::vector<std::unique_ptr<TECPropertyNode>>& nodes) {
  for (const auto& node : nodes) {
    rows_.push_back(node.get());
    node->row_ = static_cast<int>(rows_.size());
    if (node->expanded_) Walk(node->children_);
  }
}

void PropertyTree::Rebuild() {
  rows_.clear();
  Unshow(top_);
  Walk(top_);
  // With no rows shown, RowCount is 2 and the current row is 1, the empty row; with five rows
  // shown, it is at most 5.
  currentRow_ = std::clamp(currentRow_, 1, RowCount() - 1);
}

int PropertyTree::ColumnCount() const { return std::max(2, static_cast<int>(columns.size())); }

int PropertyTree::RowCount() const { return std::max(2, static_cast<int>(rows_.size()) + 1); }

TECPropertyNode* PropertyTree::NodeByRow(int row) const {
  return row >= 1 && row <= static_cast<int>(rows_.size()) ? rows_[row - 1] : nullptr;
}

void PropertyTree::SetCurrentRow(int row) { currentRow_ = std::clamp(row, 1, RowCount() - 1); }

void PropertyTree::SetExpanded(TECPropertyNode& node, bool expanded) {
  if (node.expanded_ == expanded) return;
  node.expanded_ = expanded;
  // A childless node shows the same rows either way, so no rebuild is needed.
  if (node.HasChildren()) Rebuild();
}

void PropertyTree::ShowNode(TECPropertyNode& node) {
  bool collapsed = false;
  for (TECPropertyNode* up = node.parent_; up; up = up->parent_) {
    collapsed = collapsed || !up->expanded_;
    up->expanded_ = true;
  }
  // After the rebuild `node.row_` is current, so the node's own row becomes selected.
  if (collapsed) Rebuild();
  SetCurrentRow(node.row_);
}

int PropertyTree::IndexOf(const TECPropertyNode& node) const {
  const auto& siblings = node.parent_ ? node.parent_->children_ : top_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &node) return static_cast<int>(i);
  return -1;
}

void PropertyTree::SetIndex(TECPropertyNode& node, int index) {
  auto& siblings = SiblingsOf(node);
  const int from = IndexOf(node);
  if (from < 0) return;
  // Among A, B, C, moving A to index 2 (or to any index past the end) erases A and inserts it at
  // 2, giving B, C, A.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  auto moved = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + index, std::move(moved));
  Rebuild();
  SetCurrentRow(node.row_);
}

bool PropertyTree::SetValue(TECPropertyNode& node, std::size_t c, PropertyValue value) {
  // Missing values in between are filled as unset. Variants of different types are unequal, so
  // storing int 1 over double 1.0 counts as a change.
  if (node.values_.size() <= c) node.values_.resize(c + 1);
  if (node.values_[c] == value) return false;
  node.values_[c] = std::move(value);
  if (onChangeData) onChangeData(node);
  return true;
}

void PropertyTree::ClickBoolean(TECPropertyNode& node, std::size_t c) {
  const bool* b = std::get_if<bool>(&node.Value(c));
  SetValue(node, c, !(b && *b));
}

void PropertyTree::SpaceBoolean(TECPropertyNode& node, std::size_t c) {
  const bool* b = std::get_if<bool>(&node.Value(c));
  SetValue(node, c, b ? !*b : false);
}

CellSettings PropertyTree::Cell(const TECPropertyNode& node, int column) const {
  if (column >= 0 && column < static_cast<int>(columns.size())) {
    const PropertyColumn& settings = columns[column];
    // A column's settings override the node's; the caption column is columns[0], so `column`
    // indexes the grid directly.
    return {settings.editType, settings.editStyle, settings.chooseOnly, settings.buttonWidth};
  }
  return {node.editType, node.editStyle, node.chooseOnly, -1};
}

bool PropertyTree::MayModify(const TECPropertyNode& node, int column) const {
  // A read-only node blocks every column, and a chooseOnly column blocks even an editable node.
  if (node.editStyle == esReadOnly) return false;
  return !(column >= 0 && column < static_cast<int>(columns.size()) && columns[column].chooseOnly);
}

bool PropertyTree::MayShowEditor(const TECPropertyNode& node, int column) const {
  const CellSettings cell = Cell(node, column);
  // Boolean cells change through ClickBoolean and SpaceBoolean, not through an editor.
  return cell.editStyle != esReadOnly && cell.editType != etBoolean;
}

const std::vector<std::string>& PropertyTree::ListFor(const TECPropertyNode& node, int column) const {
  if (column >= 0 && column < static_cast<int>(columns.size()) &&
      !columns[column].dropDownList.empty())
    return columns[column].dropDownList;
  return node.dropDownList;
}

std::string PropertyTree::CellText(int column, int row) const {
  const TECPropertyNode* node = NodeByRow(row);
  if (!node || column < 1 || column >= ColumnCount()) return {};
  return ValueString(node->Value(column - 1), values_);
}

void PropertyTree::StoreCellText(int column, int row, const std::string& text) {
  TECPropertyNode* node = NodeByRow(row);
  // The text is stored as a string even over a number, so SetValue sees a change of type.
  if (node && column >= 1 && column < ColumnCount()) SetValue(*node, column - 1, text);
}

}  // namespace nv::widgets

/*
 * Keeps a property tree in step with a score's staves and rows, and writes edited cells back to
 * the score. The constructor chains the tree's change callback to CellChanged, subscribes
 * StaveChanged to single staff events and Resync to every document change, then builds all nodes
 * with Reload. entries_ maps each staff or row object to its node and is the only route from score
 * objects to nodes. syncingGrid_ stops grid writes and score notices from feeding back into each
 * other. Edit groups repeated edits of one cell into a single undo step until EndTyping clears
 * typing_.
 */
#include "editor/tracks_model.h"

#include <charconv>
#include <utility>

#include "document/score_document.h"
#include "formats/general_midi_names.h"
#include "model/instrument.h"
#include "model/row.h"
#include "model/scoped_flag.h"
#include "model/stave_settings.h"
#include "model/undo_step.h"
#include "platform/edit_phases.h"

namespace nv::editor {

using nv::widgets::PropertyColumn;
using nv::widgets::TECPropertyNode;
using nv::widgets::PropertyValue;
using nv::widgets::TextAlign;

namespace {

constexpr int kStaffImage = 5;
constexpr int kRowImage = 6;

// A value of -1 or below shows as "--".
PropertyValue Shown(int value) { return value < 0 ? PropertyValue(std::string("--")) : PropertyValue(value); }

// The stave's own name wins; otherwise the General MIDI name of its program. Only a row whose
// program has no such name falls back to rowCaption; a staff in that case gets an empty caption.
std::string CaptionOf(const StaveSettings& settings, bool isRow, const std::string& rowCaption) {
  if (!settings.Name.empty()) return settings.Name;
  const std::string_view name = GeneralMidiName(settings.Program);
  if (isRow && name.empty()) return rowCaption;
  return std::string(name);
}

// Accepts a bool, or text that is exactly "True" or "False". Any other text, such as "true", gives
// nothing, and Edit then drops the edit.
std::optional<bool> BooleanOf(const PropertyValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    if (*text == "True") return true;
    if (*text == "False") return false;
  }
  return std::nullopt;
}

// Text goes through ParseTrackValue, so a typed "--" arrives as -1.
std::optional<int> NumberOf(const PropertyValue& value) {
  if (const int* number = std::get_if<int>(&value)) return *number;
  if (const std::string* text = std::get_if<std::string>(&value)) return ParseTrackValue(*text);
  return std::nullopt;
}

}  // namespace

// Only spaces are trimmed, not tabs. Examples: " 42 " gives 42, "-5" gives -5, "4x" gives nothing
// because from_chars stops at 'x', and "+5" gives nothing because from_chars takes no plus sign.
std::optional<int> ParseTrackValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  if (text == "--" || text == "-") return -1;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out-of-range text such as "99999999999" sets an error and gives nothing, so it is never
  // clamped.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TracksModel::TracksModel(nv::document::ScoreDocument& document, nv::widgets::PropertyTree& tree)
    : document_(document), tree_(tree) {
  // The columns must be in place before Reload fills node values by column.
  tree_.columns = Columns();
  // After whoever listened before (the view repaints).
  tree_.onChangeData = [this, before = std::move(tree_.onChangeData)](TECPropertyNode& node) {
    if (before) before(node);
    CellChanged(node);
  };
  auto& notices = document_.Notices();
  subscriptions_.push_back(notices.StaveChanged.Subscribe(
      [this](TECStaveOperation operation, TECModelObject* stave) { StaveChanged(operation, stave); }));
  subscriptions_.push_back(notices.Changed.Subscribe([this] { Resync(); }));
  // Runs last, so the first tree already reflects the score and both subscriptions are live.
  Reload();
}

std::vector<PropertyColumn> TracksModel::Columns() {
  using namespace nv::widgets;
  // Column 0 is the read-only caption. Columns 1 to 5 hold the node values kProgram to kPan.
  std::vector<PropertyColumn> columns(6);
  columns[0] = {"Name", "", etString, esReadOnly, false, -1, 128, -1, TextAlign::Left, {}};
  columns[1] = {"", "Instrument", etString, esEllipsis, true, 16, 22, 4, TextAlign::Right, {}};
  columns[2] = {"", "Channel", etString, esDropDown, false, 16, 20, 7, TextAlign::Right, {}};
  columns[3] = {"", "Mute", etBoolean, esEdit, true, -1, 20, 8, TextAlign::Left, {}};
  columns[4] = {"", "Volume", etInteger, esEllipsis, false, 16, 24, 9, TextAlign::Left, {}};
  columns[5] = {"", "Pan", etInteger, esEllipsis, false, 16, 24, 10, TextAlign::Left, {}};
  // The channel drop-down offers the texts "1" to "16".
  for (int channel = 1; channel <= 16; ++channel) columns[2].dropDownList.push_back(std::to_string(channel));
  return columns;
}

SelectedTrack TracksModel::Selected() const { return TrackOf(tree_.SelectedNode()); }

SelectedTrack TracksModel::TrackOf(const TECPropertyNode* node) const {
  if (node == nullptr) return {};
  // A row node resolves to its owner staff and the row. A staff node resolves to the staff only. A
  // null node, or data of any other type, gives an empty track.
  if (auto* const* row = std::any_cast<TECRow*>(&node->data)) return {(*row)->Owner(), *row};
  if (auto* const* staff = std::any_cast<TECInstrument*>(&node->data)) return {*staff, nullptr};
  return {};
}

TECPropertyNode* TracksModel::NodeOf(const TECModelObject* stave) const {
  const auto found = entries_.find(stave);
  return found == entries_.end() ? nullptr : found->second.Node;
}

void TracksModel::Reload() {
  // Score notices raised during the rebuild are ignored, because the nodes are being rebuilt from
  // the score anyway.
  const ScopedFlag syncing(syncingGrid_);
  entries_.clear();
  tree_.Clear();
  TECMusicScore& score = document_.Score();
  for (int i = 0; i < score.InstrumentCount(); ++i) {
    TECInstrument& staff = *score.GetInstrumentAt(i);
    AddStaff(staff);
  }
  // After the rebuild, the score's current row is scrolled into view, but only if it got a node.
  if (TECRow* active = score.CurrentRow(); active && NodeOf(active)) tree_.ShowNode(*NodeOf(active));
  TreeChanged();
}

TECPropertyNode& TracksModel::AddStaff(TECInstrument& staff) {
  TECPropertyNode& node = AddNode(nullptr, staff, false, staff.GetIndex());
  for (int r = 0; r < staff.GetRowCount(); ++r) AddNode(&node, *staff.GetRow(r), true, r);
  return node;
}

TECPropertyNode& TracksModel::AddNode(TECPropertyNode* parent, TECModelObject& stave, bool isRow, int index) {
  // The selected node stays selected, wherever the new one goes.
  TECPropertyNode* selected = tree_.SelectedNode();
  TECPropertyNode& node = tree_.AddNode(parent, "");
  node.imageIndex = isRow ? kRowImage : kStaffImage;
  // The entry is recorded before Show runs, so NodeOf already finds the new node.
  entries_[&stave] = {&node, isRow};
  if (isRow)
    node.data = static_cast<TECRow*>(&stave);
  else
    node.data = static_cast<TECInstrument*>(&stave);
  // The node is moved only if the tree placed it somewhere other than the stave's own index.
  if (tree_.IndexOf(node) != index) tree_.SetIndex(node, index);
  // Inserting shifts grid rows. Resetting the current row to the selected node's new row keeps the
  // selection on that node.
  if (selected) tree_.SetCurrentRow(selected->Row());
  Show(node);
  return node;
}

bool TracksModel::Show(TECPropertyNode& node) {
  const SelectedTrack track = TrackOf(&node);
  const bool isRow = track.Row != nullptr;
  const TECModelObject& stave = isRow ? static_cast<const TECModelObject&>(*track.Row) : *track.Staff;
  const StaveSettings settings = SettingsOf(stave);
  std::string caption = CaptionOf(settings, isRow, rowCaption_);
  // The result counts a caption change as well as any value change reported by SetValue, so
  // callers can skip a repaint when nothing differs.
  bool changed = caption != node.caption;
  node.caption = std::move(caption);
  // A staff always has a program; a row may have none.
  changed |= tree_.SetValue(node, kProgram, isRow ? Shown(settings.Program) : PropertyValue(settings.Program));
  changed |= tree_.SetValue(node, kChannel, settings.Channel);
  changed |= tree_.SetValue(node, kMute, settings.Mute);
  changed |= tree_.SetValue(node, kVolume, Shown(settings.Volume));
  changed |= tree_.SetValue(node, kPan, Shown(settings.Pan));
  return changed;
}

void TracksModel::Forget(TECPropertyNode& node) {
  // Children are forgotten first, so a staff's row entries leave the map with it.
  for (const auto& child : node.Children()) Forget(*child);
  // Only the key: the object may be freed already.
  if (auto* const* row = std::any_cast<TECRow*>(&node.data)) entries_.erase(*row);
  if (auto* const* staff = std::any_cast<TECInstrument*>(&node.data)) entries_.erase(*staff);
}

void TracksModel::Remove(const TECModelObject* stave) {
  TECPropertyNode* node = NodeOf(stave);
  if (node == nullptr) return;
  // The node's objects may be going: only the map's keys are read.
  Forget(*node);
  tree_.RemoveNode(*node);
}

void TracksModel::StaveChanged(TECStaveOperation operation, TECModelObject* stave) {
  // A notice raised by our own write to the score is ignored. So is a null object.
  if (syncingGrid_ || stave == nullptr) return;
  const ScopedFlag syncing(syncingGrid_);
  // Destroyed objects are handled before the switch and before the object is looked up for
  // anything but its map key.
  if (operation == TECStaveOperation::soDestroyed) {
    Remove(stave);
    TreeChanged();
    return;
  }
  TECPropertyNode* node = NodeOf(stave);
  switch (operation) {
    case TECStaveOperation::soAdded:
      // A stave that already has a node is never added twice.
      if (node) break;
      if (auto* row = dynamic_cast<TECRow*>(stave)) {
        // A new row gets a node only if its owner staff already has one.
        if (TECPropertyNode* staffNode = NodeOf(row->Owner())) AddNode(staffNode, *row, true, row->GetIndex());
      } else if (auto* staff = dynamic_cast<TECInstrument*>(stave)) {
        AddStaff(*staff);
      }
      break;
    case TECStaveOperation::soChanged:
      if (node) Show(*node);
      break;
    case TECStaveOperation::soActiveChanged:
      // While SelectRow is making this stave active, the node is not shown again, so the grid's
      // selection is not moved under the user.
      if (node && !selectingCell_) tree_.ShowNode(*node);
      break;
    case TECStaveOperation::soMoved:
      if (node)
        tree_.SetIndex(*node, entries_.at(stave).IsRow ? static_cast<TECRow*>(stave)->GetIndex()
                                                       : static_cast<TECInstrument*>(stave)->GetIndex());
      break;
    case TECStaveOperation::soDestroyed:
      break;
  }
  TreeChanged();
}

// True only if each staff's node is top-level at the staff's index, its children are exactly the
// staff's rows in order, and the map holds nothing else. Example: two staves with 3 and 1 rows
// give a count of 6, which must equal entries_.size().
bool TracksModel::Matches() const {
  const TECMusicScore& score = document_.Score();
  std::size_t count = 0;
  for (int i = 0; i < score.InstrumentCount(); ++i) {
    const TECInstrument& staff = *score.GetInstrumentAt(i);
    const TECPropertyNode* node = NodeOf(&staff);
    if (!node || node->Parent() || tree_.IndexOf(*node) != i) return false;
    if (static_cast<int>(node->Children().size()) != staff.GetRowCount()) return false;
    for (int r = 0; r < staff.GetRowCount(); ++r)
      if (node->Children()[static_cast<std::size_t>(r)].get() != NodeOf(staff.GetRow(r))) return false;
    count += 1 + static_cast<std::size_t>(staff.GetRowCount());
  }
  return count == entries_.size();
}

void TracksModel::SetRowCaption(std::string caption) {
  rowCaption_ = std::move(caption);
  const ScopedFlag syncing(syncingGrid_);
  // Every caption is redone, because any row may be using the row caption.
  for (const auto& [stave, entry] : entries_) Show(*entry.Node);
  TreeChanged();
}

void TracksModel::Resync() {
  if (syncingGrid_) return;
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Panes);
  // A mismatch in structure rebuilds the tree even while hidden, so no node is left pointing at a
  // freed object.
  if (!Matches()) {
    const int row = tree_.CurrentRow();
    Reload();
    // The current row is restored by its grid row number, not by node, since every node was
    // replaced.
    tree_.SetCurrentRow(row);
    TreeChanged();
    return;
  }
  if (!shown_) {
    stale_ = true;
    return;
  }
  stale_ = false;
  const ScopedFlag syncing(syncingGrid_);
  bool changed = false;
  for (const auto& [stave, entry] : entries_) changed |= Show(*entry.Node);
  // Most edits (a note entered, say) change no stave's settings: the grid
  // keeps what it shows and does not repaint.
  if (changed) TreeChanged();
}

void TracksModel::SetShown(bool shown) {
  shown_ = shown;
  // Showing the grid again catches up on values skipped while it was hidden.
  if (shown_ && stale_) Resync();
}

void TracksModel::SelectRow(int row) {
  // Guards against re-entry when making a stave active leads back here.
  if (selectingCell_) return;
  const ScopedFlag selecting(selectingCell_);
  // Typing in the previous cell ends here, so an edit in the new cell starts its own undo step.
  EndTyping();
  tree_.SetCurrentRow(row);
  const SelectedTrack track = Selected();
  if (!track.Staff) return;
  TECMusicScore& score = document_.Score();
  score.SetActiveInstrument(score.IndexOfInstrument(track.Staff));
  // The staff is made active before its row, so the row index applies to that staff.
  if (track.Row) track.Staff->SetActiveRow(track.Row->GetIndex());
}

void TracksModel::CellChanged(TECPropertyNode& node) {
  if (syncingGrid_) return;
  const ScopedFlag syncing(syncingGrid_);
  const SelectedTrack track = TrackOf(&node);
  if (!track.Staff) return;
  TECModelObject& stave = track.Row ? static_cast<TECModelObject&>(*track.Row) : *track.Staff;
  const StaveSettings settings = SettingsOf(stave);
  // The value that differs from what the object holds is the edited one.
  const std::vector<std::pair<std::size_t, std::optional<PropertyValue>>> shown = {
      {kProgram, track.Row ? Shown(settings.Program) : PropertyValue(settings.Program)},
      {kChannel, settings.Channel},
      {kMute, settings.Mute},
      {kVolume, Shown(settings.Volume)},
      {kPan, Shown(settings.Pan)}};
  // Several values can differ at once, and each is edited in turn.
  for (const auto& [value, expected] : shown)
    if (node.Value(value) != *expected) Edit(node, stave, value);
  // Rewrites the node from the object, so a rejected or out-of-range entry reverts to the stored
  // value.
  Show(node);
  TreeChanged();
}

void TracksModel::Edit(TECPropertyNode& node, TECModelObject& stave, std::size_t value) {
  auto* row = dynamic_cast<TECRow*>(&stave);
  std::function<void()> change;
  if (value == kMute) {
    const std::optional<bool> mute = BooleanOf(node.Value(value));
    if (!mute) return;
    // The lambda captures by reference. It is only called inside this function, while node, stave
    // and row are still alive.
    change = [&, mute = *mute] { row ? row->SetMute(mute) : static_cast<TECInstrument&>(stave).SetMute(mute); };
  } else {
    const std::optional<int> number = NumberOf(node.Value(value));
    if (!number) return;
    // Beyond the MIDI programs a program byte would be wrong; a staff
    // always has one.
    if (value == kProgram && (*number > 127 || *number < (row ? -1 : 0))) return;
    change = [&, n = *number] {
      auto set = [&](auto& s) {
        switch (value) {
          case kProgram:
            s.SetMidiInstrument(n);
            break;
          case kChannel:
            s.SetChannel(n);
            break;
          case kVolume:
            s.SetVolume(n);
            break;
          default:
            s.SetPan(n);
            break;
        }
      };
      if (row)
        set(*row);
      else
        set(static_cast<TECInstrument&>(stave));
    };
  }
  TECMusicScore& score = document_.Score();
  const TECUndoStep* newest = score.GetUndoStep(score.UndoCount() - 1);
  // Unmodified, the newest step is the saved state, which must stay apart.
  const bool joins = newest && typing_.Stave == &stave && typing_.Value == value && newest->Serial == typing_.Step &&
                     document_.Modified();
  if (joins) {
    // The change runs under the undo lock, not through EditStaveSettings, so it lands in the step
    // already made.
    const ScopedUndoLock joined(score);
    change();
    return;
  }
  const int steps = score.UndoCount();
  EditStaveSettings(score, stave, change);
  newest = score.GetUndoStep(score.UndoCount() - 1);
  // typing_ records the new step only if EditStaveSettings actually added one. Otherwise it is
  // cleared, so the next edit cannot join a step it did not make.
  typing_ = newest && score.UndoCount() != steps ? Typing{&stave, value, newest->Serial} : Typing{};
}

void TracksModel::TreeChanged() {
  // Does nothing when no listener is set.
  if (onTreeChanged) onTreeChanged();
}

}  // namespace nv::editor

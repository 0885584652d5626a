/*
 * Holds the grace-notes dialog's state: the main note, kSlots pitch slots, how many of them are in
 * use, the selected one, options and a duration. Load fills the state from document values, Values
 * writes all of it back, and the editing calls act on the selected slot.
 */
#include "dialogs/logic/grace_notes_model.h"

#include <algorithm>

#include "model/step_pitch.h"

namespace nv::dialogs {

GraceNotesModel::GraceNotesModel() { Load({}); }

void GraceNotesModel::Load(const nv::document::GraceNotesValues& values) {
  main_ = values.Main;
  // Every slot starts at the main note's pitch with accidental 0, so slots past the loaded records
  // show the main note.
  const Slot mainPitch{static_cast<std::uint8_t>(main_.Step), static_cast<std::uint8_t>(main_.Octave), 0};
  slots_.fill(mainPitch);
  // The number of records read is the smallest of kSlots, Count and the stored vector's size, so a
  // Count larger than the stored slots reads nothing past them.
  const int records = std::min<int>(kSlots, std::min<int>(values.Count, static_cast<int>(values.Slots.size())));
  for (int i = 0; i < records; ++i) slots_[static_cast<std::size_t>(i)] = values.Slots[static_cast<std::size_t>(i)];
  // With no records, the options, duration and count keep what they held.
  if (records > 0) {
    SetOptions(values.Options);
    SetDuration(values.Duration);
    count_ = records;
  }
  current_ = std::min(current_, count_ - 1);
}

nv::document::GraceNotesValues GraceNotesModel::Values() const {
  nv::document::GraceNotesValues values;
  values.Main = main_;
  values.Options = options_;
  // All kSlots slots are written, including those past count_.
  values.Slots.assign(slots_.begin(), slots_.end());
  values.Count = count_;
  values.Duration = duration_;
  return values;
}

void GraceNotesModel::SetCount(int count) {
  count_ = std::clamp(count, 1, kSlots);
  if (current_ > count_ - 1) current_ = count_ - 1;
}

void GraceNotesModel::SetDuration(int duration) {
  // Any value other than 4, 8 or 16 becomes 32. For example, 12 gives 32.
  duration_ = duration == 4 || duration == 8 || duration == 16 ? duration : 32;
}

bool GraceNotesModel::Select(int index) {
  const int kept = std::clamp(index, 0, count_ - 1);
  if (kept == current_) return false;
  current_ = kept;
  return true;
}

// Counted on from C of octave 1. The octave is floored, so that lowering C1
// gives B0 (truncating would give a step 0); the result must have a MIDI key.
bool GraceNotesModel::ChangeStep(int delta) {
  Slot& slot = slots_[static_cast<std::size_t>(current_)];
  // Example: C1 (step 1, octave 1) with delta -1 gives position 0 and below -1. The octave is
  // -((1+6)/7)+1 = 0 and the step is 0+7 = 7, so the result is B0.
  const int position = slot.Step + (slot.Octave - 1) * 7 + delta;
  const int below = position - 1;
  const int octave = (below >= 0 ? below / 7 : -((-below + 6) / 7)) + 1;
  const int step = position - (octave - 1) * 7;
  if (step < 1 || step > 7) return false;
  const int key = step_pitch::Key(step, octave);
  if (key < 0 || key > 127) return false;
  slot.Step = static_cast<std::uint8_t>(step);
  slot.Octave = static_cast<std::uint8_t>(octave);
  return true;
}

void GraceNotesModel::ToggleAccidental(std::uint8_t code) {
  Slot& slot = slots_[static_cast<std::size_t>(current_)];
  slot.Accidental = slot.Accidental == code ? grace_accidental::kNone : code;
}

}  // namespace nv::dialogs

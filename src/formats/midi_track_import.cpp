#include "formats/midi_track_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "formats/midi_import.h"
#include "formats/midi_voice_lines.h"
#include "model/tied_notes.h"
#include "model/duration_split.h"
#include "model/step_pitch.h"
#include "model/element_kinds.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/row.h"
#include "model/stream_blocks.h"
#include "model/stream_strings.h"
#include "model/text_encoding.h"
#include "platform/text_case.h"

namespace {

// Channels count from 1 here, as the model counts them.
constexpr int kDrumChannelNumber = kDrumChannel + 1;
constexpr int kPercussionProgram = 128;
constexpr int kTrebleClef = 1;
constexpr int kBassClef = 2;
constexpr int kPercussionClef = 14;
// Middle C and above go to the treble staff.
constexpr int kMiddleCLine = 35;
constexpr int kQuarter = 32;
constexpr int kDefaultTempo = 120;
constexpr int kLowestTempo = 10;
constexpr int kHighestTempo = 65535;
// A measure holds at most this many imported notes or texts, so that with
// the rests between them it stays within what a measure block may hold.
constexpr std::size_t kMaxPerMeasure = kMaxMeasureElements / 2;
// Time signature changes taken from one file.
constexpr std::size_t kMaxTimeChanges = 1000;
// Note heads of the drum map are written as their index + 1 with this flag.
constexpr std::uint8_t kDrumHeadFlag = 16;

constexpr std::array<int, 12> kStepOfKey = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr std::array<bool, 12> kSharpOfKey = {false, true,  false, true,  false, false,
                                              true,  false, true,  false, true,  false};

enum MetaType : std::uint8_t {
  kText = 1,
  kCopyright = 2,
  kTrackName = 3,
  kInstrumentName = 4,
  kLyric = 5,
  kMarker = 6,
  kCue = 7,
  kTempo = 0x51,
  kTimeSignature = 0x58,
  kKeySignature = 0x59,
};

// Texts are cut to what a stored string holds, at a character boundary.
std::string CutText(std::string text) {
  if (text.size() > kMaxStreamStringLength) {
    std::size_t end = kMaxStreamStringLength;
    while (end > 0 && (static_cast<std::uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
  }
  return text;
}

// Texts are kept as UTF-8, decoded like stored text when they are not.
std::string TextOf(std::span<const std::uint8_t> data) {
  return CutText(DecodeStoredText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()),
                                  LegacyTextCodePage()));
}

bool HoldsNotes(const TECRow& row) {
  return std::any_of(row.Measures().begin(), row.Measures().end(),
                     [](const auto& measure) { return !measure->Notes.empty(); });
}

// The largest power of two not above n (n >= 1).
int PowerOfTwoBelow(int n) {
  int power = 1;
  while (power * 2 <= n) power *= 2;
  return power;
}

}  // namespace

MidiTrackImporter::MidiTrackImporter(TECMusicScore& score, int division, std::int64_t musicEnd)
    : score_(score),
      separate_(score.MidiSeparateSheets),
      grid_(std::clamp(score.MidiImportGrid, 1, 128)),
      division_(division),
      musicEnd_(musicEnd) {
  drums_.Rebuild(score);
}

// --- positions ------------------------------------------------------------------------

double MidiTrackImporter::ExactPosition(std::int64_t fileTicks) const {
  return static_cast<double>(fileTicks) * kQuarter / division_;
}

std::int64_t MidiTrackImporter::GridPosition(std::int64_t fileTicks) const {
  const double steps = ExactPosition(fileTicks) / grid_ + 0.000001;
  return static_cast<std::int64_t>(std::llround(steps)) * grid_;
}

std::int64_t MidiTrackImporter::MeasureStart(TECInstrument* instrument, int measure) {
  measure = std::clamp(measure, 0, kMaxImportedMeasures);
  // Starts are walked as far as they are asked for.
  auto& starts = measureStarts_[instrument];
  if (starts.empty()) starts.push_back(0);
  while (static_cast<int>(starts.size()) <= measure)
    starts.push_back(starts.back() + instrument->MeasureLength(static_cast<int>(starts.size()) - 1));
  return starts[static_cast<std::size_t>(measure)];
}

std::pair<int, int> MidiTrackImporter::Locate(TECInstrument* instrument, std::int64_t position) {
  auto& starts = measureStarts_[instrument];
  if (starts.empty()) starts.push_back(0);
  while (starts.back() <= position && static_cast<int>(starts.size()) <= kMaxImportedMeasures)
    starts.push_back(starts.back() + instrument->MeasureLength(static_cast<int>(starts.size()) - 1));
  if (position >= starts.back()) return {kMaxImportedMeasures, 0};
  const auto after = std::upper_bound(starts.begin(), starts.end(), position);
  const int measure = static_cast<int>(after - starts.begin()) - 1;
  return {measure, static_cast<int>(position - starts[static_cast<std::size_t>(measure)])};
}

std::pair<int, int> MidiTrackImporter::LocateBar(std::int64_t position) const {
  // Each change holds from its measure on; the score's length before, and
  // the pickup's in measure 0.
  int measure = 0;
  int length = score_.DefaultMeasureLength();
  std::int64_t start = 0;
  if (const int pickup = score_.AufTaktWord() >= 256 ? score_.PickupLength() : 0; pickup > 0) {
    if (position < pickup) return {0, static_cast<int>(position)};
    start = pickup;
    measure = 1;
  }
  for (const TimeChange& change : timeChanges_) {
    const std::int64_t span = static_cast<std::int64_t>(std::max(0, change.Measure - measure)) * length;
    if (position < start + span) break;
    start += span;
    measure = std::max(measure, change.Measure);
    length = change.Numerator * 128 / change.Denominator;
  }
  const std::int64_t bars = measure + (position - start) / length;
  if (bars >= kMaxImportedMeasures) return {kMaxImportedMeasures, 0};
  return {static_cast<int>(bars), static_cast<int>((position - start) % length)};
}

bool MidiTrackImporter::PlaceCursor(TECInstrument* instrument, std::int64_t position) {
  return PlaceCursorAt(Locate(instrument, position));
}

bool MidiTrackImporter::PlaceCursorAt(std::pair<int, int> at) {
  const auto [measure, tick] = at;
  if (measure >= kMaxImportedMeasures) {
    Stop();
    return false;
  }
  score_.GoToMeasureExtending(measure);
  score_.SetCursorPosition(tick);
  return score_.CursorMeasure() == measure && score_.CursorTick() == tick;
}

void MidiTrackImporter::Stop() {
  stopped_ = true;
  Mark(MidiDamage::kTooMuch);
}

void MidiTrackImporter::Mark(MidiDamage damage) {
  if (damage_ == MidiDamage::kNone) damage_ = damage;
}

// --- staves ---------------------------------------------------------------------------

MidiTrackImporter::Spelling MidiTrackImporter::Spell(int channel, int key, std::int64_t position) const {
  Spelling spelling;
  if (channel == kDrumChannelNumber) {
    const int index = drums_.ByPitch(key);
    if (index >= 0) {
      const TECDrumMapEntry& entry = score_.DrumMap()[static_cast<std::size_t>(index)];
      const int b = entry.Position - 23;
      if (b >= 0) {
        spelling.Octave = b / 7;
        spelling.Step = b % 7 + 1;
        if (entry.Head == 255) {
          spelling.Head = 255;
        } else {
          spelling.Head = static_cast<std::uint8_t>(entry.Head + 1);
          spelling.HeadFlags = kDrumHeadFlag;
        }
        return spelling;
      }
    }
  }
  // Black keys are sharps, flats under a key signature of flats.
  const auto signature = keys_.upper_bound(LocateBar(position).first);
  const bool flats = signature != keys_.begin() && std::prev(signature)->second.Fifths < 0;
  const bool black = kSharpOfKey[static_cast<std::size_t>(key % 12)];
  const int spelled = black && flats ? key + 1 : key;
  spelling.Octave = spelled / 12;
  spelling.Step = kStepOfKey[static_cast<std::size_t>(spelled % 12)] + 1;
  if (black) spelling.Accidental = flats ? ek::Flat : ek::Sharp;
  return spelling;
}

TECInstrument* MidiTrackImporter::NewInstrument(int channel, int program) {
  TECInstrument* instrument = score_.AppendInstrument();
  score_.FireStaveChanged(&score_, TECStaveOperation::soAdded, instrument);
  staves_[instrument].Channel = channel;
  if (channel > 0) instrument->SetChannel(channel);
  instrument->SetMidiInstrument(program);
  return instrument;
}

TECRow* MidiTrackImporter::NewRow(TECInstrument* instrument, int channel) {
  TECRow* row = instrument->AppendRow();
  // Rows made after a time signature change take it as the rows that were
  // there took it.
  for (const TimeChange& change : timeChanges_)
    row->SetTimeSignature(change.Measure, change.Numerator, change.Denominator, 0);
  if (!timeChanges_.empty()) {
    instrument->UpdateMeasureTimes();
    measureStarts_.erase(instrument);
  }
  staves_[row].Channel = channel;
  if (channel > 0) row->SetChannel(channel);
  row->SetMidiInstrument(-1);
  score_.FireStaveChanged(instrument, TECStaveOperation::soAdded, row);
  return row;
}

TECInstrument* MidiTrackImporter::InstrumentOfChannel(int channel) {
  for (int i = 0; i < score_.InstrumentCount(); ++i) {
    TECInstrument* instrument = score_.GetInstrumentAt(i);
    if (staves_[instrument].Channel == channel) return instrument;
  }
  return nullptr;
}

TECRow* MidiTrackImporter::RowOfChannel(int channel) {
  for (int r = 0; r < instrument_->GetRowCount(); ++r) {
    TECRow* row = instrument_->GetRow(r);
    if (staves_[row].Channel == channel) return row;
  }
  return nullptr;
}

TECRow* MidiTrackImporter::PickRow(int channel, const Spelling& spelling) {
  const int clef =
      channel == kDrumChannelNumber ? kPercussionClef : (spelling.Line() > kMiddleCLine ? kTrebleClef : kBassClef);
  TECRow* row = nullptr;
  for (int r = 0; !row && r < instrument_->GetRowCount(); ++r)
    if (instrument_->GetRow(r)->GetClef(0) == clef) row = instrument_->GetRow(r);
  for (int r = 0; !row && r < instrument_->GetRowCount(); ++r)
    if (instrument_->GetRow(r)->GetClef(0) == 0) row = instrument_->GetRow(r);
  if (!row) row = NewRow(instrument_, -1);
  row->SetClef(0, clef);
  return row;
}

TECRow* MidiTrackImporter::TextRow() {
  if (!separate_) return row_;
  if (instrument_->GetRowCount() == 0) return NewRow(instrument_, -1);
  return instrument_->GetRow(0);
}

void MidiTrackImporter::SetProgram(TECModelObject* stave, int program) {
  if (separate_) {
    // Setting the program clears the name; a track name read before stays.
    auto* instrument = static_cast<TECInstrument*>(stave);
    const std::string name = instrument->Name();
    instrument->SetMidiInstrument(program);
    instrument->SetName(name);
  } else {
    static_cast<TECRow*>(stave)->SetMidiInstrument(program);
  }
}

void MidiTrackImporter::RemoveStave(TECModelObject* stave) {
  if (separate_) {
    auto* instrument = static_cast<TECInstrument*>(stave);
    for (int r = 0; r < instrument->GetRowCount(); ++r) staves_.erase(instrument->GetRow(r));
    measureStarts_.erase(instrument);
    staves_.erase(instrument);
    score_.DeleteInstrumentAt(score_.IndexOfInstrument(instrument));
  } else {
    auto* row = static_cast<TECRow*>(stave);
    staves_.erase(row);
    instrument_->RemoveRow(instrument_->IndexOfRow(row));
  }
}

// --- tracks ---------------------------------------------------------------------------

void MidiTrackImporter::BeginTrack() {
  trackTitled_ = false;
  sounding_.clear();
  if (separate_) {
    instrument_ = NewInstrument(-1, -1);
    row_ = nullptr;
  } else {
    if (!instrument_) {
      instrument_ = score_.AppendInstrument();
      score_.FireStaveChanged(&score_, TECStaveOperation::soAdded, instrument_);
    }
    row_ = NewRow(instrument_, -1);
    instrument_->SetActiveRow(instrument_->IndexOfRow(row_));
    score_.GoToMeasureExtending(0);
    score_.SetCursorPosition(0);
  }
}

bool MidiTrackImporter::ImportTrack(std::span<const std::uint8_t> body) {
  if (stopped_) return false;
  BeginTrack();
  SmfTrackReader reader(body);
  SmfEvent event;
  while (!stopped_ && reader.Next(event)) HandleEvent(event);
  if (reader.Damage() != MidiDamage::kNone) Mark(reader.Damage());
  EndTrack();
  return !stopped_;
}

void MidiTrackImporter::EndTrack() {
  // Notes still sounding keep the length they are written with. The notes
  // are written once every track is read, so that a staff that several
  // tracks fill takes its voices from all its notes at once.
  sounding_.clear();
  // Staves that took no note go; a stave that holds notes stays, whichever
  // track gave them.
  auto holds = [&](const TECRow& row) { return rowsPlanned_.contains(&row) || HoldsNotes(row); };
  if (separate_) {
    for (int i = score_.InstrumentCount() - 1; i >= 0; --i) {
      const TECInstrument& instrument = *score_.GetInstrumentAt(i);
      bool any = false;
      for (int r = 0; r < instrument.GetRowCount() && !any; ++r) any = holds(*instrument.GetRow(r));
      if (!any) RemoveStave(score_.GetInstrumentAt(i));
    }
    // Treble above bass.
    for (int i = 0; i < score_.InstrumentCount(); ++i) {
      TECInstrument* instrument = score_.GetInstrumentAt(i);
      if (instrument->GetRowCount() >= 2 && instrument->GetRow(1)->GetClef(0) < instrument->GetRow(0)->GetClef(0)) {
        instrument->SetActiveRow(1);
        instrument->MoveActiveRow(-1);
        measureStarts_.erase(instrument);
      }
    }
    instrument_ = nullptr;
  } else {
    for (int r = instrument_->GetRowCount() - 1; r >= 0; --r)
      if (!holds(*instrument_->GetRow(r))) RemoveStave(instrument_->GetRow(r));
    measureStarts_.erase(instrument_);
  }
  row_ = nullptr;
}

// --- events ---------------------------------------------------------------------------

void MidiTrackImporter::HandleEvent(const SmfEvent& event) {
  if (event.Status == kSmfMeta) {
    Meta(event);
    return;
  }
  switch (event.Kind()) {
    case 0x90:
      if (event.Data2 > 0) {
        NoteOn(event);
        return;
      }
      NoteOff(event);
      return;
    case 0x80:
      NoteOff(event);
      return;
    case 0xB0:
      Controller(event);
      return;
    case 0xC0:
      ProgramChange(event);
      return;
    default:
      return;
  }
}

void MidiTrackImporter::NoteOn(const SmfEvent& event) {
  const int channel = event.Channel() + 1;
  const int key = event.Data1;
  // A second note-on of a sounding key ends the first.
  bool retake = false;
  for (std::size_t i = 0; i < sounding_.size(); ++i) {
    const PlannedNote& note = planned_[sounding_[i]];
    if (note.Channel == channel && note.Key == key) {
      EndSounding(i, event.Tick);
      retake = true;
      break;
    }
  }
  if (notes_ >= kMaxImportedNotes) {
    Stop();
    return;
  }
  const std::int64_t position = GridPosition(event.Tick);
  const Spelling spelling = Spell(channel, key, position);
  TECRow* row = nullptr;
  // A channel that no program change set plays the first program of the
  // General MIDI set there (percussion on the drum channel): each channel
  // keeps its own stave, and the stave its channel.
  const int defaultProgram = channel == kDrumChannelNumber ? kPercussionProgram : 0;
  if (separate_) {
    if (TECInstrument* owner = InstrumentOfChannel(channel)) {
      instrument_ = owner;
    } else if (StaveState& current = staves_[instrument_]; current.Channel < 0) {
      current.Channel = channel;
      instrument_->SetChannel(channel);
      SetProgram(instrument_, defaultProgram);
    } else {
      instrument_ = NewInstrument(channel, defaultProgram);
    }
    row = PickRow(channel, spelling);
  } else {
    row = RowOfChannel(channel);
    if (!row && staves_[row_].Channel < 0) {
      row = row_;
      staves_[row].Channel = channel;
      row->SetChannel(channel);
    }
    if (!row) row = NewRow(instrument_, channel);
    if (row->MidiInstrument() < 0) row->SetMidiInstrument(defaultProgram);
    row_ = row;
    if (channel == kDrumChannelNumber)
      row->SetClef(0, kPercussionClef);
    else if (spelling.Line() <= kMiddleCLine)
      row->SetClef(0, kBassClef);
    else if (row->GetClef(0) != kBassClef)
      row->SetClef(0, kTrebleClef);
  }
  if (Locate(instrument_, position).first >= kMaxImportedMeasures) {
    Stop();
    return;
  }
  ++notes_;
  sounding_.push_back(planned_.size());
  planned_.push_back({row, spelling, channel, key, event.Data2, StartOffset(event.Tick, position), position,
                      event.Tick, 0, retake});
  rowsPlanned_.insert(row);
  if (!separate_ && channel != kDrumChannelNumber) rowKeys_[row].push_back(static_cast<std::uint8_t>(key));
}

std::uint8_t MidiTrackImporter::StartOffset(std::int64_t fileTicks, std::int64_t position) const {
  const double shift = ExactPosition(fileTicks) - static_cast<double>(position);
  const int amount = std::min(127, static_cast<int>(std::lround(std::fabs(shift))));
  return static_cast<std::uint8_t>(amount | (shift < 0 && amount > 0 ? 0x80 : 0));
}

void MidiTrackImporter::EndSounding(std::size_t index, std::int64_t now) {
  PlannedNote& note = planned_[sounding_[index]];
  sounding_.erase(sounding_.begin() + static_cast<std::ptrdiff_t>(index));
  // The grid may round the start of a last short note onto the end of the
  // music (the last eighth of a piece on a grid of quarters), or the end of
  // a last note past it, where either would open a bar of its own after
  // the piece: the note starts at the grid step it sounds in, and ends by
  // the step the music ends in.
  const double musicEnd = ExactPosition(musicEnd_);
  if (static_cast<double>(note.Start) >= musicEnd) {
    note.Start = static_cast<std::int64_t>(std::floor(ExactPosition(note.ExactStart) / grid_)) * grid_;
    note.StartOffset = StartOffset(note.ExactStart, note.Start);
    note.Pitch = Spell(note.Channel, note.Key, note.Start);
  }
  const auto lastEnd = static_cast<std::int64_t>(std::ceil(musicEnd / grid_ - 0.000001)) * grid_;
  note.Length = std::max<std::int64_t>(grid_, std::min(GridPosition(now - note.ExactStart), lastEnd - note.Start));
}

void MidiTrackImporter::NoteOff(const SmfEvent& event) {
  const int channel = event.Channel() + 1;
  for (std::size_t i = 0; i < sounding_.size(); ++i) {
    PlannedNote& note = planned_[sounding_[i]];
    if (note.Channel == channel && note.Key == event.Data1) {
      // Files that play a key again write the note-on before the note-off
      // of the note it ends, at one tick: that note-off is the ended
      // note's, and the new one sounds on to its own.
      if (note.Retake && note.ExactStart == event.Tick) {
        note.Retake = false;
        return;
      }
      EndSounding(i, event.Tick);
      return;
    }
  }
}

void MidiTrackImporter::WritePlannedNotes() {
  std::vector<bool> sounding(planned_.size(), false);
  for (const std::size_t i : sounding_) sounding[i] = true;
  // The notes of each row, rows in the order they were first given one.
  std::vector<std::vector<std::size_t>> byRow;
  {
    std::unordered_map<const TECRow*, std::size_t> rowIndex;
    for (std::size_t i = 0; i < planned_.size(); ++i) {
      if (sounding[i]) continue;
      const auto [at, added] = rowIndex.try_emplace(planned_[i].Row, byRow.size());
      if (added) byRow.emplace_back();
      byRow[at->second].push_back(i);
    }
  }
  std::vector<int> voices(planned_.size(), -1);
  std::vector<midi_voice_lines::Note> lines;
  std::vector<std::int64_t> cuts;
  for (std::vector<std::size_t>& indices : byRow) {
    TECRow* row = planned_[indices.front()].Row;
    lines.clear();
    // A note without note-off is heard for one grid step here.
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = 0;
    for (const std::size_t i : indices) {
      const PlannedNote& note = planned_[i];
      const std::int64_t end = note.Start + std::max<std::int64_t>(note.Length, grid_);
      lines.push_back({note.Start, end, note.Pitch.Line() * 128 + note.Key});
      first = std::min(first, note.Start);
      last = std::max(last, end);
    }
    // Notes another track or an earlier time signature wrote into the row
    // keep their voices; the new ones take voices around them.
    TECInstrument* instrument = row->Owner();
    const int from = Locate(instrument, first).first;
    const int to = std::min(Locate(instrument, last).first, row->MeasureCount() - 1);
    for (int m = from; m <= to; ++m) {
      const std::int64_t start = MeasureStart(instrument, m);
      for (const auto& note : row->GetMeasure(m)->Notes) {
        const std::int64_t at = start + note->Start;
        if (!ek::IsNoteStep(note->Kind) || at > last || at + note->Length < first ||
            note->Voice >= midi_voice_lines::kVoices)
          continue;
        const int step = ek::NoteStep(note->Kind);
        lines.push_back({at, at + note->Length,
                         (note->Octave * 7 + step) * 128 + note->Octave * 12 + step_pitch::Semitone(step), note->Voice});
      }
    }
    const std::vector<int> assigned = midi_voice_lines::AssignVoices(lines);
    for (std::size_t k = 0; k < indices.size(); ++k) voices[indices[k]] = assigned[k];

    // In time, so that the cursor moves on within the row. Notes of one
    // start and voice that end apart are cut where the others end, so that
    // each piece is a chord of one length.
    auto earlier = [&](std::size_t a, std::size_t b) { return planned_[a].Start < planned_[b].Start; };
    if (!std::is_sorted(indices.begin(), indices.end(), earlier))
      std::stable_sort(indices.begin(), indices.end(), earlier);
    auto endOf = [&](std::size_t i) { return planned_[i].Start + planned_[i].Length; };
    for (std::size_t k = 0; k < indices.size();) {
      std::size_t next = k + 1;
      while (next < indices.size() && planned_[indices[next]].Start == planned_[indices[k]].Start) ++next;
      for (std::size_t g = k; g < next; ++g) {
        const std::size_t i = indices[g];
        cuts.clear();
        for (std::size_t h = k; h < next && planned_[i].Length > 0; ++h)
          if (const std::size_t j = indices[h];
              voices[j] == voices[i] && planned_[j].Length > 0 && endOf(j) < endOf(i))
            cuts.push_back(endOf(j));
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        WriteNote(planned_[i], voices[i], cuts);
      }
      k = next;
    }
  }
  // What still sounds stays planned, oldest first.
  std::vector<PlannedNote> kept;
  for (const std::size_t i : sounding_) kept.push_back(planned_[i]);
  planned_ = std::move(kept);
  for (std::size_t i = 0; i < sounding_.size(); ++i) sounding_[i] = i;
}

void MidiTrackImporter::WriteNote(const PlannedNote& planned, int voice, std::span<const std::int64_t> cuts) {
  TECInstrument* instrument = planned.Row->Owner();
  if (!PlaceCursor(instrument, planned.Start)) return;
  const int measure = score_.CursorMeasure();
  if (const TECMeasure* target = planned.Row->GetMeasure(measure); target && target->Notes.size() >= kMaxPerMeasure) {
    Mark(MidiDamage::kTooMuch);
    return;
  }
  std::int64_t length = planned.Length;
  if (length == 0) {
    // Without a note-off: one plain piece of the grid, within the measure.
    const int room = instrument->MeasureLength(measure) - score_.CursorTick();
    length = PowerOfTwoBelow(std::max(1, std::min(grid_, room)));
  }
  // A note may not reach past the last measure the import fills.
  const std::int64_t room = MeasureStart(instrument, kMaxImportedMeasures) - planned.Start;
  if (length > room) {
    length = room;
    Stop();
  }
  if (length <= 0) return;
  const Spelling& pitch = planned.Pitch;
  const std::int64_t end = planned.Start + length;
  TECNote* first = nullptr;
  TECNote* last = nullptr;
  std::int64_t from = planned.Start;
  for (std::size_t c = 0; c <= cuts.size() && from < end; ++c) {
    const std::int64_t to = c < cuts.size() ? std::min(cuts[c], end) : end;
    if (to <= from || (from != planned.Start && !PlaceCursor(instrument, from))) continue;
    TECNote* piece = planned.Row->InsertPitchedNote(pitch.Step, pitch.Octave, pitch.Head, pitch.HeadFlags, 0,
                                                    pitch.Accidental, static_cast<int>(to - from), voice);
    from = to;
    if (!piece) break;
    // A note cut where the chord it shares a voice with ends goes on tied.
    if (last) ::LinkNotes(last, piece, last->Flags & TECNote::StemDown ? ek::LinkBelow : ek::LinkAbove);
    if (!first) first = piece;
    for (last = piece; !last->LinkedNotes().empty();) last = last->LinkedNotes().front();
  }
  // Every piece takes the note's velocity and start offset. An import
  // links notes only by the ties of their pieces, each to the next.
  for (TECNote* piece = first; piece; piece = piece->LinkedNotes().empty() ? nullptr : piece->LinkedNotes().front()) {
    piece->Velocity = planned.Velocity;
    piece->StartOffset = planned.StartOffset;
  }
}

void MidiTrackImporter::Controller(const SmfEvent& event) {
  if (event.Data1 != 7 && event.Data1 != 10) return;
  if (separate_) {
    if (event.Data1 == 7)
      instrument_->SetVolume(event.Data2);
    else
      instrument_->SetPan(event.Data2);
  } else {
    if (event.Data1 == 7)
      row_->SetVolume(event.Data2);
    else
      row_->SetPan(event.Data2);
  }
}

void MidiTrackImporter::ProgramChange(const SmfEvent& event) {
  const int channel = event.Channel() + 1;
  const int program = event.Data1;
  TECModelObject* current = separate_ ? static_cast<TECModelObject*>(instrument_) : row_;
  StaveState& state = staves_[current];
  auto giveChannel = [&](TECModelObject* stave) {
    staves_[stave].Channel = channel;
    if (separate_)
      static_cast<TECInstrument*>(stave)->SetChannel(channel);
    else
      static_cast<TECRow*>(stave)->SetChannel(channel);
  };
  if (state.Channel < 0) {
    giveChannel(current);
    SetProgram(current, program);
    return;
  }
  if (state.Channel == channel) {
    SetProgram(current, program);
    return;
  }
  if (separate_) {
    TECInstrument* owner = InstrumentOfChannel(channel);
    instrument_ = owner ? owner : NewInstrument(channel, program);
    SetProgram(instrument_, program);
  } else {
    TECRow* owner = RowOfChannel(channel);
    row_ = owner ? owner : NewRow(instrument_, channel);
    SetProgram(row_, program);
  }
}

// --- meta events -------------------------------------------------------------------------

void MidiTrackImporter::Meta(const SmfEvent& event) {
  switch (event.MetaType) {
    case kText:
    case kCopyright:
    case kTrackName:
    case kInstrumentName:
    case kLyric:
    case kMarker:
    case kCue:
      TextMeta(event);
      return;
    case kTempo:
      TempoMeta(event);
      return;
    case kTimeSignature:
      TimeSignatureMeta(event);
      return;
    case kKeySignature:
      KeySignatureMeta(event);
      return;
    default:
      return;
  }
}

void MidiTrackImporter::AddDescriptionLine(const std::string& text) {
  std::vector<std::string> lines = score_.Description();
  const bool known = std::any_of(lines.begin(), lines.end(),
                                 [&](const std::string& line) { return nv::platform::SameTextIgnoringCase(line, text); });
  if (!known && lines.size() < kMaxStreamStrings) {
    lines.push_back(text);
    score_.SetDescription(lines);
  }
}

void MidiTrackImporter::TextMeta(const SmfEvent& event) {
  std::string text = TextOf(event.Data);
  if (text.empty()) return;
  const std::int64_t position = GridPosition(event.Tick);
  bool lyric = event.MetaType == kLyric;
  if (event.MetaType == kText && (karaoke_ || text.starts_with("@K")) && text.front() == '@') {
    // A karaoke file's header: its kind, then title and information
    // lines, which describe the piece; version and language are dropped.
    karaoke_ = true;
    if ((text.starts_with("@T") || text.starts_with("@I")) && text.size() > 2) AddDescriptionLine(text.substr(2));
    return;
  }
  if (event.MetaType == kText && karaoke_ && event.Tick > 0) {
    // A karaoke file sings its words as text events: a slash opens a
    // line of the song, a backslash a verse, a space a word.
    const std::size_t first = text.find_first_not_of("/\\ ");
    const std::size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos) return;
    text = text.substr(first, last + 1 - first);
    lyric = true;
  }
  switch (lyric ? static_cast<std::uint8_t>(kLyric) : event.MetaType) {
    case kCopyright: {
      score_.Rights = CutText(score_.Rights.empty() ? text : score_.Rights + " " + text);
      return;
    }
    case kInstrumentName:
      if (separate_)
        instrument_->SetName(text);
      else
        row_->SetName(text);
      return;
    case kTrackName:
      if (separate_) {
        if (instrument_->Name().empty()) instrument_->SetName(text);
        // One title per track: a file of track names alone must not give
        // more page objects than an instrument block holds.
        if (!trackTitled_) instrument_->AddPageText(30, 40, {text}, "Arial", 12, 0, 0);
        trackTitled_ = true;
        return;
      }
      // The row's name stands left of its staff; a text item would cover
      // the first notes. Only a second name becomes a text.
      if (row_->Name().empty()) {
        row_->SetName(text);
        return;
      }
      break;
    case kText:
      if (position == 0) {
        AddDescriptionLine(text);
        return;
      }
      break;
    default:
      break;
  }
  // A text item at the position.
  TECRow* row = TextRow();
  if (!PlaceCursor(instrument_, position)) return;
  if (const TECMeasure* target = row->GetMeasure(score_.CursorMeasure());
      target && target->Items.size() >= kMaxPerMeasure) {
    Mark(MidiDamage::kTooMuch);
    return;
  }
  // Font size, style, the place as step and octave (lyrics under the
  // staff, other texts above it), and the flags: placed by the layout
  // clear of the notes, lyrics centred on the note column.
  const std::array<std::uint8_t, 5> style = {
      10, 0, 1, static_cast<std::uint8_t>(lyric ? 3 : 6),
      static_cast<std::uint8_t>(TECTextBox::kPlacedClearFlag | (lyric ? TECTextBox::kCentredFlag : 0))};
  row->AddTextItems({text}, "Arial", style, 0, 0);
}

void MidiTrackImporter::TempoMeta(const SmfEvent& event) {
  if (event.Data.size() < 3) return;
  const std::uint32_t micros =
      static_cast<std::uint32_t>(event.Data[0]) << 16 | static_cast<std::uint32_t>(event.Data[1]) << 8 | event.Data[2];
  if (micros == 0) return;
  // To the nearest whole tempo: 666667 microseconds are 90 beats.
  const int tempo = std::clamp(static_cast<int>((60000000 + micros / 2) / micros), kLowestTempo, kHighestTempo);
  // Each change at its place on the grid, as the notes around it.
  const std::int64_t position = GridPosition(event.Tick);
  if (LocateBar(position).first >= kMaxImportedMeasures) return;
  tempos_[position] = tempo;
  if (firstTempo_ == 0) firstTempo_ = tempo;
}

bool MidiTrackImporter::RebarFits(int from, int length) {
  for (int i = 0; i < score_.InstrumentCount(); ++i) {
    TECInstrument* instrument = score_.GetInstrumentAt(i);
    const int count = instrument->MaxMeasureCount();
    if (count <= from) continue;
    const std::int64_t ticks = MeasureStart(instrument, count) - MeasureStart(instrument, from);
    if (from + (ticks + length - 1) / length > kMaxImportedMeasures) return false;
  }
  return true;
}

void MidiTrackImporter::TimeSignatureMeta(const SmfEvent& event) {
  if (event.Data.size() < 2 || event.Data[1] > 4) return;
  const int numerator = event.Data[0];
  const int denominator = 1 << event.Data[1];
  // What the score's time signature takes; others are passed over.
  if (!ValidTimeSignature(numerator, denominator)) return;
  // Every change re-bars the music after it; a file of endless changes
  // would take hours.
  if (timeChanges_.size() >= kMaxTimeChanges) {
    Mark(MidiDamage::kTooMuch);
    return;
  }
  // The music before the change is re-barred with it; notes that still
  // sound are written once they end, into the new bars.
  WritePlannedNotes();
  const std::int64_t position = GridPosition(event.Tick);
  // A first change inside a bar, before any note: the file's bars start
  // after an upbeat of that part of a bar, as a score with a pickup
  // writes them.
  if (timeSignatureSeen_ && timeChanges_.empty() && notes_ == 0 && score_.AufTaktWord() < 256)
    SetPickup(LocateBar(position).second);
  if (!PlaceCursorAt(LocateBar(position))) return;
  // Shorter measures re-bar the music read so far into more of them.
  if (!RebarFits(timeSignatureSeen_ ? score_.CursorMeasure() : 0, numerator * 128 / denominator)) {
    Stop();
    return;
  }
  if (!timeSignatureSeen_) {
    timeSignatureSeen_ = true;
    score_.SetTimeSignature(numerator, denominator, 0, true);
  } else {
    timeChanges_.push_back({score_.CursorMeasure(), numerator, denominator});
    score_.SetTimeSignature(numerator, denominator, 0, false);
  }
  measureStarts_.clear();
}

void MidiTrackImporter::SetPickup(int ticks) {
  if (ticks <= 0) return;
  // In the beats of the time signature when they measure it.
  for (const int value : {score_.GetDenominator(), 8, 16, 32}) {
    if (ticks * value % 128 != 0) continue;
    score_.SetAufTakt(ticks * value / 128, value);
    measureStarts_.clear();
    return;
  }
}

void MidiTrackImporter::KeySignatureMeta(const SmfEvent& event) {
  if (event.Data.size() < 2) return;
  const int fifths = static_cast<std::int8_t>(event.Data[0]);
  if (fifths < -7 || fifths > 7) return;
  // A change inside a bar holds from the next bar.
  const auto [bar, tick] = LocateBar(GridPosition(event.Tick));
  const int from = tick > 0 ? bar + 1 : bar;
  if (from >= kMaxImportedMeasures) return;
  keys_[from] = {fifths, event.Data[1] == 1};
}

void MidiTrackImporter::SetKeySignatures() {
  for (int i = 0; i < score_.InstrumentCount(); ++i) {
    TECInstrument* instrument = score_.GetInstrumentAt(i);
    const int measures = instrument->MaxMeasureCount();
    for (int r = 0; r < instrument->GetRowCount(); ++r) {
      TECRow* row = instrument->GetRow(r);
      if (IsPercussionClef(row->GetClef(0))) continue;
      ImportedKey inForce;
      for (const auto& [bar, key] : keys_) {
        if (bar >= measures) break;
        if (key == inForce) continue;
        row->SetKeySignature(bar, key.Fifths >= 0 ? 30 + key.Fifths : 40 - key.Fifths);
        if (TECMeasure* measure = row->GetMeasure(bar); measure && measure->KeySignature)
          measure->KeySignature->Minor = key.Minor;
        inForce = key;
      }
    }
  }
}

// --- the end ----------------------------------------------------------------------------

void MidiTrackImporter::MarkAccidentals() {
  // The alteration written last in the measure for each step and octave.
  constexpr std::int8_t kNone = 100;
  std::vector<std::int8_t> written(256 * 8, kNone);
  std::vector<std::size_t> touched;
  std::vector<TECNote*> notes;
  for (int i = 0; i < score_.InstrumentCount(); ++i) {
    TECInstrument* instrument = score_.GetInstrumentAt(i);
    for (int r = 0; r < instrument->GetRowCount(); ++r) {
      // The alteration each note that a tie carries on sounds: the
      // accidental it was spelled with, or the one of the piece it
      // continues, in its measure or over the bar line.
      std::unordered_map<const TECNote*, int> sounding;
      // The layout keeps the key in force; the import sets it before that.
      int key = 0;
      for (const auto& measure : instrument->GetRow(r)->Measures()) {
        if (measure->KeySignature) key = measure->KeySignature->Code() - 30;
        measure->KeyInForce = static_cast<std::uint8_t>(key);
        const int previousLength = measure->Index > 0 ? instrument->MeasureLength(measure->Index - 1) : 0;
        notes.clear();
        for (const auto& note : measure->Notes)
          if (ek::IsNoteStep(note->Kind)) notes.push_back(note.get());
        std::stable_sort(notes.begin(), notes.end(),
                         [](const TECNote* a, const TECNote* b) { return a->Start < b->Start; });
        for (const std::size_t k : touched) written[k] = kNone;
        touched.clear();
        std::unordered_map<const TECNote*, int> here;
        for (TECNote* note : notes) {
          const int step = ek::NoteStep(note->Kind);
          const std::size_t pitch = static_cast<std::size_t>(note->Octave) * 8 + static_cast<std::size_t>(step);
          TECNoteAttribute* spelled = nullptr;
          std::optional<int> own;
          for (const auto& attribute : note->Attributes)
            if (int shift = 0; duration_split::AccidentalShift(attribute->Kind, shift)) own = shift, spelled = attribute.get();
          int intended = own.value_or(0);
          if (const TECNote* from = own ? nullptr : TiedFrom(*note, previousLength)) {
            if (const auto it = here.find(from); it != here.end())
              intended = it->second;
            else if (const auto before = sounding.find(from); before != sounding.end())
              intended = before->second;
          }
          const int inForce = written[pitch] != kNone ? written[pitch] : step_pitch::KeyAlteration(key, step);
          // The key or an earlier accidental of the measure already gives
          // the spelled alteration: the note carries none of its own.
          if (spelled && intended == inForce) {
            note->RemoveAttribute(spelled);
            own.reset();
          } else if (!own && intended != inForce) {
            note->Attributes.push_back(MakeNoteAttribute(step_pitch::AccidentalCode(intended), note));
            own = intended;
          }
          if (own) {
            if (written[pitch] == kNone) touched.push_back(pitch);
            written[pitch] = static_cast<std::int8_t>(*own);
          }
          if (!note->LinkedNotes().empty()) here[note] = intended;
        }
        sounding = std::move(here);
      }
    }
  }
}

void MidiTrackImporter::SetClefsByMedian() {
  constexpr int kMiddleC = 60;
  for (auto& [row, keys] : rowKeys_) {
    // Stems are set as the notes are written, by the clef in force where
    // they are written, which only the layout pass keeps: the rows take
    // their clefs before, in force in every bar.
    const auto middle = keys.begin() + static_cast<std::ptrdiff_t>(keys.size() / 2);
    std::nth_element(keys.begin(), middle, keys.end());
    int twiceMedian = 2 * *middle;
    if (keys.size() % 2 == 0) twiceMedian = *middle + *std::max_element(keys.begin(), middle);
    const int clef = twiceMedian >= 2 * kMiddleC ? kTrebleClef : kBassClef;
    row->SetClef(0, clef);
    for (const auto& measure : row->Measures()) measure->ClefInForce = static_cast<std::uint8_t>(clef);
  }
}

void MidiTrackImporter::ExtendRowsToTheEnd() {
  int length = 0;
  for (int i = 0; i < score_.InstrumentCount(); ++i) length = std::max(length, score_.GetInstrumentAt(i)->MaxMeasureCount());
  for (int i = 0; i < score_.InstrumentCount(); ++i) {
    TECInstrument* instrument = score_.GetInstrumentAt(i);
    bool grown = false;
    for (int r = 0; r < instrument->GetRowCount(); ++r)
      for (TECRow* row = instrument->GetRow(r); row->MeasureCount() < length; grown = true) row->AddMeasure();
    if (grown) instrument->UpdateMeasureTimes();
  }
}

void MidiTrackImporter::Finish() {
  SetClefsByMedian();
  WritePlannedNotes();
  score_.SetTempo(firstTempo_ > 0 ? firstTempo_ : kDefaultTempo);
  // On one sheet, a file without notes leaves the instrument without rows.
  if (!separate_ && instrument_ && instrument_->GetRowCount() == 0) {
    score_.DeleteInstrumentAt(score_.IndexOfInstrument(instrument_));
    instrument_ = nullptr;
  }
  // Measures that hold more notes than a measure block may lose the last.
  for (int i = 0; i < score_.InstrumentCount(); ++i) {
    TECInstrument* instrument = score_.GetInstrumentAt(i);
    for (int r = 0; r < instrument->GetRowCount(); ++r) {
      TECRow* row = instrument->GetRow(r);
      for (const auto& measure : row->Measures()) {
        while (measure->Notes.size() > kMaxPerMeasure) {
          row->DeleteNote(measure->Notes.back().get());
          Mark(MidiDamage::kTooMuch);
        }
      }
    }
  }
  ExtendRowsToTheEnd();
  SetKeySignatures();
  MarkAccidentals();
  for (const auto& [position, tempo] : tempos_) {
    for (int i = 0; i < score_.InstrumentCount(); ++i) {
      TECInstrument* instrument = score_.GetInstrumentAt(i);
      if (PlaceCursor(instrument, position)) instrument->AddTempoMark(kQuarter, tempo);
    }
  }
}

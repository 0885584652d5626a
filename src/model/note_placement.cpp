/*
 * Decides where a new note goes in a measure, then puts it there or takes it out. FindPlacement
 * and VoiceFreeUnderPieces read the measure's notes and return a voice, a chord partner or a
 * refusal. JoinChord gives the partner a chord mark for the new note to share, and
 * InsertInTimeOrder hands the note to the measure. Only notes that pass the query's input-mark
 * filter affect the choice.
 */
#include "model/note_placement.h"

#include <algorithm>
#include <array>

// The note holds [Start, Start + Length) and the query holds [from, to), so touching ends do not
// overlap. A note at 0 of length 480 against 480 to 960 gives 0 < 960 but fails 480 > 480.
bool NoteOverlaps(const TECNote& note, int from, int to) {
  return note.Start < to && note.Start + note.Length > from;
}

namespace {

bool Counts(const TECNote& note, const TECPlacementQuery& query) {
  // Input-marked notes are passed over only when the query asks for it in a single-voice row; in a
  // multi-voice row they always count.
  return !(query.SkipInputMarked && !query.MultiVoice && note.InputMark != 0);
}

// A note that a new note of the query's value at its tick stands beside in
// a chord; notes flagged 0x20 take no part in chords.
bool IsChordCandidate(const TECNote& note, const TECPlacementQuery& query) {
  return note.Start == query.Tick && note.Value == query.Value && !(note.Options & 0x20) &&
         ek::IsNoteStep(note.Kind);
}

}  // namespace

TECPlacement FindPlacement(const TECMeasure& measure, const TECPlacementQuery& query) {
  TECPlacement result;
  const int from = query.Tick;
  const int to = query.Tick + query.Length;
  int samePitch = 0;
  const bool oneVoice = query.MultiVoice || query.FixedVoice >= 0;
  const int voice = query.MultiVoice ? query.Voice : query.FixedVoice;
  for (const auto& note : measure.Notes) {
    if (!Counts(*note, query)) continue;
    // With no voice fixed, every voice counts, so a Repeat bar sign in any voice refuses the note.
    const bool voiceCounts = !oneVoice || note->Voice == voice;
    if (!voiceCounts) continue;
    if (note->Kind == ek::RepeatBar) {
      result.Refused = true;
      return result;
    }
    if (!IsChordCandidate(*note, query)) continue;
    // The partner is the first candidate in list order; later candidates only add to the
    // same-pitch count.
    if (!result.Partner) result.Partner = note.get();
    if (note->Kind == query.Kind && note->Octave == query.Octave) ++samePitch;
  }
  // A pitch may stand twice in one chord (two voices in unison), not three
  // times.
  if (samePitch >= 2) {
    result.Refused = true;
    return result;
  }
  if (oneVoice) {
    result.Voice = static_cast<std::uint8_t>(voice);
    return result;
  }
  if (result.Partner) {
    result.Voice = result.Partner->Voice;
    return result;
  }
  std::array<bool, 16> present{};
  std::array<bool, 16> busy{};
  for (const auto& note : measure.Notes) {
    if (!Counts(*note, query)) continue;
    present[note->Voice & 15] = true;
    if (NoteOverlaps(*note, from, to)) busy[note->Voice & 15] = true;
  }
  // Suppose voice 0 has a note over 0-480 and voice 1 has one over 480-960. A query from 0 to 240
  // marks voice 0 busy, so voice 1 is chosen.
  for (int v = 0; v < 16; ++v)
    if (present[v] && !busy[v]) {
      result.Voice = static_cast<std::uint8_t>(v);
      return result;
    }
  for (int v = 0; v < 16; ++v)
    if (!present[v]) {
      result.Voice = static_cast<std::uint8_t>(v);
      return result;
    }
  result.Refused = true;
  return result;
}

int VoiceFreeUnderPieces(const std::vector<TECPlannedPiece>& pieces, const TECPlacementQuery& query, int preferred) {
  if (pieces.empty()) return -1;
  auto freeUnder = [&](int voice, const TECPlannedPiece& piece) {
    if (!piece.Measure) return true;
    // The copy moves the chord test to this piece's tick and value, so an overlapping note there
    // of the same value joins it rather than blocking the voice.
    TECPlacementQuery at = query;
    at.Tick = piece.Tick;
    at.Value = piece.Value;
    for (const auto& note : piece.Measure->Notes) {
      if (note->Voice != voice || !Counts(*note, query)) continue;
      if (note->Kind == ek::RepeatBar) return false;
      if (NoteOverlaps(*note, piece.Tick, piece.Tick + piece.Length) && !IsChordCandidate(*note, at)) return false;
    }
    return true;
  };
  auto freeUnderAll = [&](int voice) {
    return std::all_of(pieces.begin(), pieces.end(), [&](const TECPlannedPiece& p) { return freeUnder(voice, p); });
  };
  if (preferred >= 0 && preferred < 16 && freeUnderAll(preferred)) return preferred;
  std::array<bool, 16> present{};
  // Presence is read from the first piece's measure alone. When that piece has no measure, no
  // voice is present and only the second pass can choose.
  if (const TECMeasure* first = pieces.front().Measure)
    for (const auto& note : first->Notes)
      if (Counts(*note, query)) present[note->Voice & 15] = true;
  for (const bool wanted : {true, false})
    for (int v = 0; v < 16; ++v)
      if (present[v] == wanted && freeUnderAll(v)) return v;
  return -1;
}

std::uint8_t FreshChordMark(const TECMeasure& measure) {
  int highest = 0;
  for (const auto& note : measure.Notes) highest = std::max<int>(highest, note->ChordMark);
  return static_cast<std::uint8_t>(std::min(highest + 1, 255));
}

std::uint8_t JoinChord(TECMeasure& measure, TECNote& partner) {
  // A mark of 0 means no chord, so a mark is made only for a partner not yet in one; the new note
  // takes the returned mark.
  if (partner.ChordMark == 0) partner.ChordMark = FreshChordMark(measure);
  return partner.ChordMark;
}

TECNote* InsertInTimeOrder(TECMeasure& measure, std::unique_ptr<TECNote> note, const TECNote* partner) {
  auto& notes = measure.Notes;
  auto at = notes.end();
  if (partner) {
    auto p = std::find_if(notes.begin(), notes.end(), [partner](const auto& n) { return n.get() == partner; });
    if (p != notes.end()) {
      at = p + 1;
      while (at != notes.end() && partner->ChordMark != 0 && (*at)->ChordMark == partner->ChordMark) ++at;
    }
  } else {
    at = std::find_if(notes.begin(), notes.end(), [&](const auto& n) { return n->Start > note->Start; });
  }
  note->Owner = &measure;
  return notes.insert(at, std::move(note))->get();
}

std::unique_ptr<TECNote> DetachNote(TECNote* note) {
  if (!note || !note->Owner) return nullptr;
  TECMeasure* measure = note->Owner;
  erase(measure->Beams, note);
  auto& notes = measure->Notes;
  auto it = std::find_if(notes.begin(), notes.end(), [note](const auto& n) { return n.get() == note; });
  if (it == notes.end()) return nullptr;
  std::unique_ptr<TECNote> out = std::move(*it);
  notes.erase(it);
  return out;
}

#include "model/voice_stems.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The lowest voice when notes of two voices overlap, else -1, for notes in
// order of start: a note overlaps an earlier-starting one of another voice
// when that one ends after it begins. The note that ends latest so far
// tells: had another voice's note ended after this start too, those two
// would have overlapped already.
template <typename Notes>
int UpperVoiceOfOrdered(const Notes& notes) {
  int latestVoice = -1;
  int latestEnd = -1;
  bool together = false;
  int lowest = 16;
  for (const TECNote* note : notes) {
    const int voice = note->Voice;
    lowest = std::min(lowest, voice);
    together = together || (voice != latestVoice && latestEnd > note->Start);
    const int end = note->Start + note->Length;
    if (end > latestEnd) {
      latestEnd = end;
      latestVoice = voice;
    }
  }
  return together ? lowest : -1;
}

// The measure's notes, rests and other elements left out, as a range.
struct NoteSteps {
  const TECMeasure& measure;
  struct Iterator {
    decltype(TECMeasure::Notes)::const_iterator at, end;
    void Skip() {
      while (at != end && !ek::IsNoteStep((*at)->Kind)) ++at;
    }
    const TECNote* operator*() const { return at->get(); }
    Iterator& operator++() {
      ++at;
      Skip();
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at != other.at; }
  };
  Iterator begin() const {
    Iterator it{measure.Notes.begin(), measure.Notes.end()};
    it.Skip();
    return it;
  }
  Iterator end() const { return {measure.Notes.end(), measure.Notes.end()}; }
};

}  // namespace

int UpperVoiceOf(const TECMeasure& measure) {
  // Notes are kept in order of start; a measure that is not is sorted
  // first.
  bool ordered = true;
  int start = 0;
  for (const TECNote* note : NoteSteps{measure}) {
    ordered = ordered && note->Start >= start;
    start = note->Start;
  }
  if (ordered) return UpperVoiceOfOrdered(NoteSteps{measure});
  std::vector<const TECNote*> notes;
  for (const TECNote* note : NoteSteps{measure}) notes.push_back(note);
  std::stable_sort(notes.begin(), notes.end(), [](const TECNote* a, const TECNote* b) { return a->Start < b->Start; });
  return UpperVoiceOfOrdered(notes);
}

void StemNoteByVoice(TECNote& note, int upperVoice) {
  if (!ek::IsNoteStep(note.Kind)) return;
  const bool up = note.Voice == upperVoice;
  note.Flags = static_cast<std::uint8_t>(up ? note.Flags & ~TECNote::StemDown : note.Flags | TECNote::StemDown);
  // A tie of the upper voice bows above, of the others below, away from
  // the other voice.
  for (const auto& attribute : note.Attributes) {
    if (!ek::IsLink(attribute->Kind)) continue;
    const TECNote* partner = static_cast<const TECLinkAttribute&>(*attribute).Partner;
    if (partner && partner->Kind == note.Kind && partner->Octave == note.Octave && partner->Voice == note.Voice)
      attribute->Kind = up ? ek::LinkAbove : ek::LinkBelow;
  }
}

void StemByVoice(TECMeasure& measure, int upperVoice) {
  for (const auto& note : measure.Notes) StemNoteByVoice(*note, upperVoice);
}

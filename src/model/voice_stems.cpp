#include "model/voice_stems.h"

#include <algorithm>
#include <vector>

int UpperVoiceOf(const TECMeasure& measure) {
  // Notes by start: a note overlaps a later-starting one of another voice
  // when it ends after that one begins.
  std::vector<const TECNote*> notes;
  notes.reserve(measure.Notes.size());
  for (const auto& note : measure.Notes)
    if (ek::IsNoteStep(note->Kind)) notes.push_back(note.get());
  std::stable_sort(notes.begin(), notes.end(), [](const TECNote* a, const TECNote* b) { return a->Start < b->Start; });
  bool together = false;
  int lowest = 16;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    lowest = std::min<int>(lowest, notes[i]->Voice);
    const int end = notes[i]->Start + notes[i]->Length;
    for (std::size_t j = i + 1; !together && j < notes.size() && notes[j]->Start < end; ++j)
      together = notes[j]->Voice != notes[i]->Voice;
  }
  return together ? lowest : -1;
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

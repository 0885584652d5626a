#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/drum_map.h"
#include "formats/smf_reader.h"
#include "model/music_score.h"

class TECInstrument;
class TECNote;
class TECRow;

// Turns the tracks of a MIDI file, one after the other, into the music of a
// score that the caller has prepared for an import (undo locked, layout
// suspended, ImportingMidi set).
class MidiTrackImporter {
 public:
  // `musicEnd`: the file tick where the last note of the file ends.
  MidiTrackImporter(TECMusicScore& score, int division, std::int64_t musicEnd);

  // Imports one track body. False once a limit (measures, notes) has stopped
  // the import.
  bool ImportTrack(std::span<const std::uint8_t> body);
  // Places the tempo marks collected from every track and trims what a
  // measure block could not hold; the score's Tempo is the first tempo of
  // the file, or 120 without one.
  void Finish();
  // The first damage of a track, or kTooMuch where a limit cut the music
  // short.
  MidiDamage Damage() const { return damage_; }

 private:
  // What the import knows of an instrument (separate sheets) or a row (one
  // sheet) that the model does not keep: the channel it was given, -1 while
  // unset.
  struct StaveState {
    int Channel = -1;
  };
  struct Spelling {
    int Step = 1;  // 1..7, C..B
    int Octave = 0;
    int Accidental = 0;
    std::uint8_t Head = 0;
    std::uint8_t HeadFlags = 0;
    int Line() const { return Octave * 7 + Step; }
  };
  // A note of the track, written once the track is read: its length and
  // its voice among the other notes of its row are known only then.
  struct PlannedNote {
    TECRow* Row = nullptr;
    Spelling Pitch;
    int Channel = 0;
    int Key = 0;
    std::uint8_t Velocity = 0;
    std::uint8_t StartOffset = 0;
    std::int64_t Start = 0;
    std::int64_t ExactStart = 0;
    // Grid ticks from its note-off; 0 for a note that never ends.
    std::int64_t Length = 0;
    // Its note-on ended a sounding note of its key.
    bool Retake = false;
  };
  struct TimeChange {
    int Measure = 0;
    int Numerator = 4;
    int Denominator = 4;
  };

  void BeginTrack();
  void EndTrack();
  void HandleEvent(const SmfEvent& event);
  void NoteOn(const SmfEvent& event);
  void NoteOff(const SmfEvent& event);
  void Controller(const SmfEvent& event);
  void ProgramChange(const SmfEvent& event);
  void Meta(const SmfEvent& event);
  void TextMeta(const SmfEvent& event);
  // Adds a line to the score's description unless an equal one (case
  // aside) is there.
  void AddDescriptionLine(const std::string& text);
  void TempoMeta(const SmfEvent& event);
  void TimeSignatureMeta(const SmfEvent& event);
  void KeySignatureMeta(const SmfEvent& event);
  // Makes measure 0 an upbeat of `ticks`, where a pickup word can say it.
  void SetPickup(int ticks);
  // Sets the key signatures read on every pitched row, from their bars on.
  void SetKeySignatures();
  // Gives every note the accidental that makes it sound its file's key
  // under the key signature and the measure's accidentals, and takes away
  // the spelled accidentals these already give.
  void MarkAccidentals();
  // On one sheet every pitched row takes the clef its notes lie in: treble
  // when the median of their keys is middle C or above, else bass.
  void SetClefsByMedian();
  // Every row reaches the score's last bar, so that the bars after a row's
  // last note, while other rows go on, print whole-bar rests.
  void ExtendRowsToTheEnd();

  // Position of a file tick in ticks of 1/128 whole note, and the grid
  // point nearest to it.
  double ExactPosition(std::int64_t fileTicks) const;
  std::int64_t GridPosition(std::int64_t fileTicks) const;
  // How far the grid moved a start: ticks of 1/128, bit 7 when the note
  // really starts earlier.
  std::uint8_t StartOffset(std::int64_t fileTicks, std::int64_t position) const;
  // Measure and tick of a grid position in the instrument's measures; the
  // measure is kMaxImportedMeasures or more past the limit.
  std::pair<int, int> Locate(TECInstrument* instrument, std::int64_t position);
  std::int64_t MeasureStart(TECInstrument* instrument, int measure);
  // Measure and tick of a grid position in the bars the file's time
  // signatures give, which an instrument without rows does not hold.
  std::pair<int, int> LocateBar(std::int64_t position) const;
  // Puts the score cursor at the position; false past the measure limit.
  bool PlaceCursor(TECInstrument* instrument, std::int64_t position);
  bool PlaceCursorAt(std::pair<int, int> at);
  void Stop();
  void Mark(MidiDamage damage);
  // Whether the rows stay within the measure limit when their music from
  // measure `from` on is poured into measures of `length` ticks.
  bool RebarFits(int from, int length);

  Spelling Spell(int channel, int key, std::int64_t position) const;
  TECInstrument* NewInstrument(int channel, int program);
  TECRow* NewRow(TECInstrument* instrument, int channel);
  TECInstrument* InstrumentOfChannel(int channel);
  TECRow* RowOfChannel(int channel);
  // The row of the current instrument for a note (separate sheets), which
  // takes the note's clef.
  TECRow* PickRow(int channel, const Spelling& spelling);
  // The row that texts of the track go to; made when there is none.
  TECRow* TextRow();
  void SetProgram(TECModelObject* stave, int program);
  void RemoveStave(TECModelObject* stave);
  // Ends the sounding note at `index` of sounding_.
  void EndSounding(std::size_t index, std::int64_t now);
  // Writes the track's notes that have ended into their rows, each line of
  // a row in one voice.
  void WritePlannedNotes();
  // Writes the note in the voice, cut and tied at the given times.
  void WriteNote(const PlannedNote& planned, int voice, std::span<const std::int64_t> cuts);

  TECMusicScore& score_;
  const bool separate_;
  const int grid_;
  const int division_;
  const std::int64_t musicEnd_;
  TECDrumLookup drums_;

  // Track state.
  TECInstrument* instrument_ = nullptr;
  TECRow* row_ = nullptr;
  std::vector<PlannedNote> planned_;
  // Indices into planned_ of the notes still sounding, oldest first.
  std::vector<std::size_t> sounding_;
  // The rows given a note, written or planned.
  std::unordered_set<const TECRow*> rowsPlanned_;
  // The keys of the notes each pitched row took, on one sheet.
  std::unordered_map<TECRow*, std::vector<std::uint8_t>> rowKeys_;
  bool trackTitled_ = false;
  // The file is a karaoke file ("@K" text): its later texts are its words.
  bool karaoke_ = false;

  std::unordered_map<const TECModelObject*, StaveState> staves_;
  std::unordered_map<const TECInstrument*, std::vector<std::int64_t>> measureStarts_;
  // Quarters a minute by grid position.
  std::map<std::int64_t, int> tempos_;
  std::vector<TimeChange> timeChanges_;
  // The key signatures read, by the bar they hold from: sharps (> 0) or
  // flats (< 0), and the mode.
  struct ImportedKey {
    int Fifths = 0;
    bool Minor = false;
    bool operator==(const ImportedKey&) const = default;
  };
  std::map<int, ImportedKey> keys_;
  bool timeSignatureSeen_ = false;
  int firstTempo_ = 0;
  int notes_ = 0;
  bool stopped_ = false;
  MidiDamage damage_ = MidiDamage::kNone;
};

/*
 * Tests the library commands that AddLibraryCommands registers. Each test runs a command through
 * the CommandRegistry by id and string arguments, then reads measure 1 of a loaded score to see
 * what was inserted. The fixture fills a LibraryStore in a temporary folder with two chord
 * templates ("m" and "maj7"), one symbol and two terms. The commands get the store, a
 * ChordBuilder, the ToolState and a lambda that returns `active`, so setting `active` to null
 * makes them see no document. Chord arguments are palette indices found by name through Index, so
 * no test depends on the order the store keeps its chords in.
 */
#include "editor/library_commands.h"

#include <gtest/gtest.h>

#include "document/command_registry.h"
#include "document/document_fixture.h"
#include "document/program_settings.h"
#include "document/tool_state.h"
#include "library/chord_builder.h"
#include "library/library_store.h"
#include "library/library_fixture.h"
#include "model/instrument.h"
#include "model/measure.h"
#include "model/measure_items.h"
#include "model/page_objects.h"
#include "model/row.h"

namespace nv::editor {
namespace {

using namespace nv::library;

using library_fixture::LibraryFolder;

// Builds a chord template from spelled letters, where any second character adds a Flat attribute.
// Each note sits in octave 5 with value and length 32, and the given pieces become the template's
// text.
std::unique_ptr<TECAccordDescription> ChordTemplate(const std::string& name, const std::vector<std::string>& notes,
                                                    std::vector<TECChordPiece> pieces) {
  auto chord = std::make_unique<TECAccordDescription>();
  chord->Name = name;
  chord->Pieces = std::move(pieces);
  for (const std::string& spelled : notes) {
    // find gives the letter's 0-based place in "CDEFGAB", and adding 1 makes the 1-based step that
    // ChordNotes reverses with NoteStep - 1; e.g. "G" gives 4 + 1 = 5.
    TECNote note(ek::NoteKindOfStep(static_cast<int>(std::string("CDEFGAB").find(spelled[0])) + 1));
    note.Octave = 5;
    note.Value = note.Length = 32;
    if (spelled.size() > 1) note.Attributes.push_back(std::make_unique<TECNoteAttribute>(ek::Flat, &note));
    chord->AddVariant(note);
  }
  return chord;
}

class LibraryCommandsTest : public LibraryFolder {
 protected:
  // Each template is saved into the folder before it is moved into the palette, because after the
  // move the unique_ptr is null.
  void SetUp() override {
    LibraryFolder::SetUp();
    store = std::make_unique<LibraryStore>(Folder(), ui_);
    std::vector<std::unique_ptr<TECAccordDescription>> chords;
    chords.push_back(ChordTemplate("m", {"C", "Eb", "G"}, {MakeChordPiece("m", 0, 1)}));
    chords.push_back(ChordTemplate("maj7", {"C", "E", "G", "B"}, {MakeChordPiece("maj7", 0, 1)}));
    for (auto& chord : chords) {
      chord->SaveTemplate(Folder());
      store->AddChordToPalette(std::move(chord));
    }
    auto symbol = std::make_unique<TECSymbolDescription>();
    symbol->Name = "box";
    symbol->AddElement(std::make_unique<TECPageShape>(ek::PageRectangle));
    store->AddSymbolToPalette(std::move(symbol));
    // Term 1 is "forte", which ChooseTerm picks with the argument "1".
    store->SetTerms({{"dolce", 0, 0, 0}, {"forte", 1, 0, 84}});
    // The document getter reads `active` on every call, so a test can set it to null after SetUp
    // and the commands then see no document.
    AddLibraryCommands(registry, {*store, builder, tools, [this] { return active; }});
    // Insertions land at the cursor, and measure 1 is where ChordNotes and SymbolAtCursor look.
    score().GoToMeasure(1);
  }

  TECMusicScore& score() { return document->Score(); }
  TECMeasure& Measure(int m) { return *score().CurrentInstrument()->GetRow(0)->GetMeasure(m); }
  // The cursor pitch is divided by the seven diatonic steps of an octave to give the octave
  // number.
  int CursorOctave() { return score().CursorPitch() / 7; }

  // The notes of measure 1 as "D5", "F#5" ..., lowest first.
  std::vector<std::string> ChordNotes() {
    std::vector<std::pair<int, std::string>> notes;
    for (const auto& note : Measure(1).Notes) {
      std::string text(1, "CDEFGAB"[ek::NoteStep(note->Kind) - 1]);
      for (const auto& attribute : note->Attributes) {
        if (attribute->Kind == ek::Sharp) text += "#";
        if (attribute->Kind == ek::Flat) text += "b";
      }
      notes.emplace_back(note->Diatonic(), text + std::to_string(note->Octave));
    }
    // Pairs sort on the diatonic line first, so the result is lowest first whatever order the
    // measure stores its notes in.
    std::sort(notes.begin(), notes.end());
    std::vector<std::string> texts;
    for (auto& [line, text] : notes) texts.push_back(text);
    return texts;
  }

  const TECChordSymbol* SymbolAtCursor() {
    for (const auto& item : Measure(1).Items)
      if (item->Kind == ek::ChordSymbol) return static_cast<const TECChordSymbol*>(item.get());
    return nullptr;
  }

  // Returns the chord's place in the store's list as the text argument a command takes, or "none"
  // when no chord has that name.
  std::string Index(std::string_view name) {
    for (std::size_t i = 0; i < store->Chords().size(); ++i)
      if (store->Chords()[i]->Name == name) return std::to_string(i);
    return "none";
  }

  std::unique_ptr<LibraryStore> store;
  document::ProgramSettings settings;
  document::ToolState tools{settings};
  ChordBuilder builder;
  document::CommandRegistry registry;
  // `document` keeps the score alive even when `active` is set to null, so score() still works and
  // the undo count can be checked.
  std::unique_ptr<document::ScoreDocument> document = document_fixture::LoadedDocument();
  document::ScoreDocument* active = document.get();
};

// Each case moves the template's intervals from C to the builder's root, keeping the letter
// spelling; e.g. maj7 on step 1 (D) gives D F# A C#, and step 6 flat (Bb) gives Bb D F A.
TEST_F(LibraryCommandsTest, ATemplateGoesInAsNotesOnTheBuildersRoot) {
  builder.NotesMode = true;
  builder.Duration = 32;
  struct Case {
    const char* chord;
    ChordRoot root;
    std::vector<std::string> notes;
  };
  // The template's fixed octave 5 stands.
  const Case cases[] = {
      {"maj7", {1, false, false}, {"D5", "F#5", "A5", "C#6"}},
      {"maj7", {6, false, true}, {"Bb5", "D6", "F6", "A6"}},
      {"maj7", {0, true, false}, {"C#5", "E#5", "G#5", "B#5"}},
      {"m", {1, false, false}, {"D5", "F5", "A5"}},
  };
  for (const Case& c : cases) {
    builder.Buttons.RootStep = c.root.Step;
    builder.Buttons.RootSharp = c.root.Sharp;
    builder.Buttons.RootFlat = c.root.Flat;
    ASSERT_TRUE(registry.Run(library_command::InsertChordTemplate, {Index(c.chord)}));
    EXPECT_EQ(ChordNotes(), c.notes) << c.chord << " on " << c.root.Step;
    // The cursor goes back to measure 1 so the next case inserts over the same chord.
    score().GoToMeasure(1);
  }
  // Each insertion replaced the last and is one step to undo.
  score().Undo(1);
  // Undoing the last case ("m" on D) brings back the C# maj7 of the case before it.
  EXPECT_EQ(ChordNotes(), (std::vector<std::string>{"C#5", "E#5", "G#5", "B#5"}));
}

// In symbol mode a template becomes a chord symbol: one piece for the root text and then the
// template's own piece. Its Code is two zero bytes rather than the builder's code.
TEST_F(LibraryCommandsTest, ATemplateGoesInAsAChordSymbolWithoutCode) {
  builder.NotesMode = false;
  builder.Buttons.RootStep = 1;
  builder.Buttons.RootSharp = true;
  ASSERT_TRUE(registry.Run(library_command::InsertChordTemplate, {Index("m")}));
  const TECChordSymbol* symbol = SymbolAtCursor();
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(symbol->Pieces.size(), 2u);
  EXPECT_EQ(symbol->Pieces[0].Text, "D#");
  EXPECT_EQ(symbol->Pieces[1].Text, "m");
  EXPECT_EQ(symbol->Code, (std::vector<std::uint8_t>{0, 0}));
}

// The builder starts from plain C major. With Bass on and BassStep 2 (E), an E one octave below
// the cursor's octave is added beneath C E G, and RemoveChord then empties the measure.
TEST_F(LibraryCommandsTest, TheBuiltSlashChordPutsTheBassAnOctaveBelow) {
  builder.NotesMode = true;
  builder.Buttons.Bass = true;
  builder.Buttons.BassStep = 2;
  // The octave is read before the command runs, and the chord's notes are placed relative to it.
  const int octave = CursorOctave();
  ASSERT_TRUE(registry.Run(library_command::InsertBuiltChord));
  const auto at = [](const char* letter, int o) { return letter + std::to_string(o); };
  EXPECT_EQ(ChordNotes(), (std::vector<std::string>{at("E", octave - 1), at("C", octave), at("E", octave),
                                                     at("G", octave)}));
  ASSERT_TRUE(registry.Run(library_command::RemoveChord));
  EXPECT_TRUE(ChordNotes().empty());
}

// Above, Minor and Extension 2 give the text "Cm7", and the symbol stores exactly builder.Code().
TEST_F(LibraryCommandsTest, TheBuiltChordGoesInAsAChordSymbolWithItsCode) {
  builder.NotesMode = false;
  builder.Above = true;
  builder.Buttons.Minor = true;
  builder.Buttons.Extension = 2;
  ASSERT_TRUE(registry.Run(library_command::InsertBuiltChord));
  const TECChordSymbol* symbol = SymbolAtCursor();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Code, builder.Code());
  std::string text;
  for (const auto& piece : symbol->Pieces) text += piece.Text;
  EXPECT_EQ(text, "Cm7");
  ASSERT_TRUE(registry.Run(library_command::RemoveChord));
  EXPECT_EQ(SymbolAtCursor(), nullptr);
}

// With no document both insert commands are disabled and fail. ChooseSymbol changes only the
// ToolState, so it still runs.
TEST_F(LibraryCommandsTest, WithoutADocumentNothingIsInserted) {
  active = nullptr;
  EXPECT_FALSE(registry.IsEnabled(library_command::InsertBuiltChord));
  EXPECT_FALSE(registry.Run(library_command::InsertBuiltChord));
  EXPECT_FALSE(registry.Run(library_command::InsertChordTemplate, {"0"}));
  EXPECT_EQ(score().UndoCount(), 0);
  // A symbol still becomes the tool.
  EXPECT_TRUE(registry.Run(library_command::ChooseSymbol, {"0"}));
  EXPECT_EQ(tools.LibrarySymbol().size(), 1u);
}

TEST_F(LibraryCommandsTest, ASymbolArmsTheUserSymbolToolAndReleasesPoint) {
  ASSERT_TRUE(tools.IsDown("CBPointExpanded"));
  ASSERT_TRUE(registry.Run(library_command::ChooseSymbol, {"0"}));
  EXPECT_FALSE(tools.IsDown("CBPointExpanded"));
  ASSERT_EQ(tools.LibrarySymbol().size(), 1u);
  // The tool holds the same element pointer that the store's symbol holds.
  EXPECT_EQ(tools.LibrarySymbol()[0], store->Symbols()[0]->Elements()[0].get());
  ASSERT_TRUE(registry.Run(library_command::ChooseTerm, {"1"}));
  EXPECT_EQ(tools.CurrentTerm(), "forte");
}

// Three bad calls are made: index 7 where only two chords exist, the term "x", which is not a
// number, and ChooseSymbol with no argument. Each returns false, is passed to the reporter as id
// and message, and makes no undo step.
TEST_F(LibraryCommandsTest, AWrongIndexIsReportedNotRun) {
  struct Reporter : document::ErrorReporter {
    void Report(const std::string& id, const std::exception& error) override {
      Log.push_back(id + ": " + error.what());
    }
    std::vector<std::string> Log;
  } reporter;
  registry.SetReporter(&reporter);
  EXPECT_FALSE(registry.Run(library_command::InsertChordTemplate, {"7"}));
  EXPECT_FALSE(registry.Run(library_command::ChooseTerm, {"x"}));
  EXPECT_FALSE(registry.Run(library_command::ChooseSymbol, {}));
  EXPECT_EQ(reporter.Log.size(), 3u);
  EXPECT_EQ(score().UndoCount(), 0);
}

}  // namespace
}  // namespace nv::editor

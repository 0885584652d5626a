// The MusicXML document as a whole, and the Part's cases.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "musicxml_fixtures.h"

namespace {

using namespace musicxml_fixtures;

// Lines indented by `level` tabs, each ended by CR LF.
std::string Lines(const std::vector<std::pair<int, std::string>>& lines) {
  std::string text;
  for (const auto& [level, line] : lines) text += std::string(level, '\t') + line + "\r\n";
  return text;
}

std::vector<std::pair<int, std::string>> Note(const std::string& step, int alter, int octave, int duration,
                                              const std::string& type, int dots = 0) {
  std::vector<std::pair<int, std::string>> lines = {{3, "<note>"}, {4, "<pitch>"}, {5, "<step>" + step + "</step>"}};
  if (alter) lines.push_back({5, "<alter>" + std::to_string(alter) + "</alter>"});
  lines.insert(lines.end(), {{5, "<octave>" + std::to_string(octave) + "</octave>"},
                             {4, "</pitch>"},
                             {4, "<duration>" + std::to_string(duration) + "</duration>"},
                             {4, "<voice>1</voice>"},
                             {4, "<type>" + type + "</type>"}});
  for (int d = 0; d < dots; ++d) lines.push_back({4, "<dot/>"});
  lines.insert(lines.end(), {{4, "<staff>1</staff>"}, {3, "</note>"}});
  return lines;
}

void Append(std::vector<std::pair<int, std::string>>& to, const std::vector<std::pair<int, std::string>>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

TEST(MusicXmlExport, OnePartScoreGivesTheWholeDocument) {
  std::vector<std::pair<int, std::string>> expected = {
      {0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"},
      {0, "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 0.9 Partwise//EN\" "
          "\"http://www.musicxml.org/dtds/partwise.dtd\">"},
      {0, "<score-partwise>"},
      {1, "<identification>"},
      {2, "<creator type=\"composer\">Ann &amp; Bob</creator>"},
      {2, "<rights>&lt;c&gt; 2026</rights>"},
      {2, "<encoding>"},
      {3, "<software>Notavistra</software>"},
      {2, "</encoding>"},
      {1, "</identification>"},
      {1, "<part-list>"},
      {2, "<score-part id=\"P1\">"},
      {3, "<part-name>Violin</part-name>"},
      {3, "<score-instrument id=\"P1-I1\">"},
      {4, "<instrument-name>Violin</instrument-name>"},
      {3, "</score-instrument>"},
      {3, "<midi-instrument id=\"P1-I1\">"},
      {4, "<midi-channel>3</midi-channel>"},
      // Program 40 of the model is 41 in MusicXML's count from 1.
      {4, "<midi-program>41</midi-program>"},
      {3, "</midi-instrument>"},
      {2, "</score-part>"},
      {1, "</part-list>"},
      {1, "<part id=\"P1\">"},
      {2, "<measure number=\"1\">"},
      {3, "<attributes>"},
      {4, "<divisions>32</divisions>"},
      {4, "<time>"},
      {5, "<beats>4</beats>"},
      {5, "<beat-type>4</beat-type>"},
      {4, "</time>"},
      {4, "<staves>1</staves>"},
      {4, "<clef number=\"1\">"},
      {5, "<sign>G</sign>"},
      {5, "<line>2</line>"},
      {4, "</clef>"},
      {3, "</attributes>"},
      // The score's own tempo (60 in a new score) is heard from the start.
      {3, "<sound tempo=\"60\"/>"},
  };
  // Middle C (octave 5 here) is octave 4; the dotted quarter lasts 48 ticks.
  Append(expected, Note("C", 0, 4, 32, "quarter"));
  Append(expected, Note("D", 0, 4, 48, "quarter", 1));
  Append(expected, {{3, "<note>"},
                    {4, "<rest/>"},
                    {4, "<duration>16</duration>"},
                    {4, "<voice>1</voice>"},
                    {4, "<type>eighth</type>"},
                    {4, "<staff>1</staff>"},
                    {3, "</note>"}});
  Append(expected, Note("B", 1, 3, 32, "quarter"));
  Append(expected, {{2, "</measure>"},
                    {2, "<measure number=\"2\">"},
                    {3, "<attributes>"},
                    {4, "<divisions>32</divisions>"},
                    {4, "<staves>1</staves>"},
                    {3, "</attributes>"},
                    // The "Repeat notes" sign is not written; its time passes.
                    {3, "<forward>"},
                    {4, "<duration>64</duration>"},
                    {4, "<voice>1</voice>"},
                    {4, "<staff>1</staff>"},
                    {3, "</forward>"}});
  Append(expected, Note("G", 0, 4, 64, "half"));
  Append(expected, {{2, "</measure>"}, {1, "</part>"}, {0, "</score-partwise>"}});
  EXPECT_EQ(Export(*MakeOnePartScore()), Lines(expected));
}

TEST(MusicXmlExport, SharpWritesItsAlterBetweenStepAndOctave) {
  const std::string text = Export(*MakeOnePartScore());
  EXPECT_NE(text.find(Lines({{5, "<step>B</step>"}, {5, "<alter>1</alter>"}, {5, "<octave>3</octave>"}})),
            std::string::npos)
      << text;
}

TEST(MusicXmlExport, TwoInstrumentsOnOneProgramAndChannelGiveOnePartWithTwoStaves) {
  const std::string text = Export(*MakeSharedChannelScore());
  // Flute and clarinet are P1, the cello P2.
  const std::size_t second = text.find("<part id=\"P2\">");
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_EQ(text.find("<score-part id=\"P3\">"), std::string::npos) << text;
  EXPECT_NE(text.find(Lines({{2, "<score-part id=\"P1\">"}, {3, "<part-name>Flute &amp; &lt;Oboe&gt;</part-name>"}})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(Lines({{4, "<midi-channel>2</midi-channel>"}, {4, "<midi-program>74</midi-program>"}})),
            std::string::npos);
  const std::string first = text.substr(0, second);
  EXPECT_NE(first.find("<staves>2</staves>"), std::string::npos);
  EXPECT_EQ(first.find("<staves>1</staves>"), std::string::npos);
  // The clarinet's whole note stands on staff 2 after the flute's measure,
  // in a voice of its own; the flute's triplet makes three divisions a tick.
  EXPECT_NE(first.find(Lines({{4, "<duration>384</duration>"},
                              {4, "<voice>5</voice>"},
                              {4, "<type>whole</type>"},
                              {4, "<staff>2</staff>"}})),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("<staves>2</staves>", second), std::string::npos);
}

TEST(MusicXmlExport, RowWithItsOwnProgramIsAPartOfItsOwn) {
  auto score = MakeTwoStaffScore();
  TECRow& lower = *score->GetInstrumentAt(0)->GetRow(1);
  lower.SetMidiInstrument(32);
  lower.SetChannel(4);
  const std::string text = Export(*score);
  EXPECT_NE(text.find(Lines({{2, "<score-part id=\"P2\">"}, {3, "<part-name>Piano</part-name>"}})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(Lines({{4, "<midi-channel>4</midi-channel>"}, {4, "<midi-program>33</midi-program>"}})),
            std::string::npos);
  EXPECT_EQ(text.find("<staves>2</staves>"), std::string::npos);
  EXPECT_EQ(text.find("<staff>2</staff>"), std::string::npos);
}

TEST(MusicXmlExport, RowOnItsOwnProgramIsNamedAfterTheRowAndAnUnnamedPartAfterItsProgram) {
  auto score = MakeTwoStaffScore();
  TECRow& lower = *score->GetInstrumentAt(0)->GetRow(1);
  lower.SetMidiInstrument(32);
  lower.SetName("Left hand");
  score->GetInstrumentAt(0)->SetName("");
  const std::string text = Export(*score);
  // Program 0 is the acoustic grand piano, 32 the acoustic bass.
  EXPECT_NE(text.find(Lines({{2, "<score-part id=\"P1\">"}, {3, "<part-name>Acoustic Grand Piano</part-name>"}})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(Lines({{2, "<score-part id=\"P2\">"}, {3, "<part-name>Left hand</part-name>"}})),
            std::string::npos)
      << text;
  lower.SetName("");
  EXPECT_NE(Export(*score).find(Lines({{2, "<score-part id=\"P2\">"}, {3, "<part-name>Acoustic Bass</part-name>"}})),
            std::string::npos);
}

// Every text between <tag> and </tag> in the document, in order.
std::vector<std::string> Texts(const std::string& text, const std::string& tag) {
  std::vector<std::string> found;
  const std::string open = "<" + tag + ">";
  const std::string close = "</" + tag + ">";
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const std::size_t start = at + open.size();
    found.push_back(text.substr(start, text.find(close, start) - start));
  }
  return found;
}

// The page shows a row's name beside its staff and joins an instrument's
// rows with its brace or straight bracket. A reader shows one name a part
// and draws a multi-staff part's brace unless the part says otherwise: a
// named row is a part of its own, a bracket over several parts is a part
// group, and a straight bracket over one part's staves is said both ways.
TEST(MusicXmlExport, RowNamesAndTheInstrumentsBracketReachTheReader) {
  struct Case {
    const char* What;
    int Accolade;
    std::array<const char*, 2> Names;
    bool Hidden;  // the bracket deleted from the page
    std::vector<std::string> PartNames;
    std::vector<std::string> PartSymbols;
    std::vector<std::string> GroupSymbols;
  };
  const Case cases[] = {
      {"unnamed rows under a brace", 0, {"", ""}, false, {"Strings"}, {}, {}},
      {"unnamed rows under a bracket", 1, {"", ""}, false, {"Strings"}, {"bracket"}, {"bracket"}},
      {"unnamed rows whose bracket is deleted", 1, {"", ""}, true, {"Strings"}, {"none"}, {}},
      {"named rows under a bracket", 1, {"Violin I", "Violin II"}, false, {"Violin I", "Violin II"}, {}, {"bracket"}},
      {"named rows under a brace", 0, {"Violin I", "Violin II"}, false, {"Violin I", "Violin II"}, {}, {"brace"}},
      {"named rows whose bracket is deleted", 1, {"Violin I", "Violin II"}, true, {"Violin I", "Violin II"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    auto score = MakeTwoRowScore(c.Accolade, c.Names);
    if (c.Hidden) score->GetInstrumentAt(0)->Pairs = {{2, 1}};
    const std::string text = Export(*score);
    EXPECT_EQ(Texts(text, "part-name"), c.PartNames) << text;
    EXPECT_EQ(Texts(text, "part-symbol"), c.PartSymbols) << text;
    EXPECT_EQ(Texts(text, "group-symbol"), c.GroupSymbols) << text;
    // A group holds every part: it opens before the first and closes after the last.
    if (!c.GroupSymbols.empty()) {
      const std::size_t start = text.find("<part-group type=\"start\" number=\"1\">");
      const std::size_t stop = text.find("<part-group type=\"stop\" number=\"1\"/>");
      ASSERT_NE(stop, std::string::npos) << text;
      EXPECT_LT(start, text.find("<score-part id=\"P1\">"));
      EXPECT_GT(stop, text.rfind("<score-part id="));
      EXPECT_LT(stop, text.find("</part-list>"));
    }
  }
}

// What each note or rest of the document holds of `tag`: "C5 <line>" for
// a note (step and MusicXML octave), "rest <line>" for a rest, with the
// line that holds the tag.
std::vector<std::string> NotesWith(const std::string& text, const std::string& tag) {
  std::vector<std::string> found;
  for (std::size_t at = text.find("<note>"); at != std::string::npos; at = text.find("<note>", at + 1)) {
    const std::string note = text.substr(at, text.find("</note>", at) - at);
    const std::size_t mark = note.find("<" + tag);
    if (mark == std::string::npos) continue;
    const std::string line = note.substr(mark, note.find('\r', mark) - mark);
    const auto step = Texts(note, "step");
    const auto octave = Texts(note, "octave");
    found.push_back((step.empty() ? "rest" : step[0] + octave[0]) + " " + line);
  }
  return found;
}

// A fermata stands over a tick of a row's measure; MusicXML puts it in the
// notations of the note or rest there, or of the one that sounds there.
TEST(MusicXmlExport, EachFermataGoesToTheNoteOrRestItStandsOver) {
  auto score = MakeOnePartScore();  // C at 0, dotted D at 32, eighth rest at 80, B sharp at 96
  TECMeasure& first = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
  struct Mark {
    std::uint8_t Kind;
    int Tick;
    std::uint8_t Variant;
  };
  for (const Mark mark : {Mark{ek::FermataAboveItem, 0, 0}, Mark{ek::FermataBelowItem, 80, 24},
                          Mark{ek::FermataAboveItem, 112, 26}}) {
    std::unique_ptr<TECMeasureItem> item = MakeMeasureItem(mark.Kind, &first);
    item->Position = static_cast<std::uint16_t>(mark.Tick);
    item->Params[1] = mark.Variant;
    first.Items.push_back(std::move(item));
  }
  const std::string text = Export(*score);
  const std::vector<std::string> expected = {"C4 <fermata type=\"upright\"/>",
                                             "rest <fermata type=\"inverted\">angled</fermata>",
                                             "B3 <fermata type=\"upright\">square</fermata>"};
  EXPECT_EQ(NotesWith(text, "fermata"), expected) << text;
}

// A text the user put on a page is a credit on that page, at its place:
// MusicXML measures from the page's lower left corner in tenths, 40 to the
// 6 mm staff, so a millimetre is 20/3 tenths. The title stays the title.
TEST(MusicXmlExport, PageTextsAreCreditsInTheirPlaces) {
  auto score = MakeOnePartScore();
  score->Page().SetPaperSize(TECPaperSize::A4);
  ASSERT_EQ(score->Page().StoredValue(TECScorePage::viHeight), 2970) << "an A4 page";
  TECInstrument& violin = *score->GetInstrumentAt(0);
  violin.AddPageText(300, 60, {"Sonata"}, "Arial", 24, 0, 0);
  // 96 pixels at the screen's 96 DPI: an inch, 25.4 mm, 169 tenths.
  violin.AddPageText(96, 96, {"dolce", "e espressivo"}, "Arial", 12, 0, 0)->Page = 1;
  const std::string text = Export(*score);
  EXPECT_EQ(Texts(text, "work-title"), std::vector<std::string>{"Sonata"});
  EXPECT_NE(text.find(Lines({{1, "<defaults>"},
                             {2, "<scaling>"},
                             {3, "<millimeters>6</millimeters>"},
                             {3, "<tenths>40</tenths>"},
                             {2, "</scaling>"},
                             {2, "<page-layout>"},
                             {3, "<page-height>1980</page-height>"},
                             {3, "<page-width>1400</page-width>"},
                             {2, "</page-layout>"},
                             {1, "</defaults>"},
                             {1, "<credit page=\"1\">"},
                             {2, "<credit-type>title</credit-type>"}})),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(Lines({{1, "<credit page=\"2\">"},
                             {2, "<credit-words default-x=\"169\" default-y=\"1811\" font-size=\"12\" "
                                 "justify=\"left\" valign=\"top\">dolce\ne espressivo</credit-words>"},
                             {1, "</credit>"}})),
            std::string::npos)
      << text;
}

TEST(MusicXmlExport, DrumStaffHasThePercussionClef) {
  auto score = MakeOnePartScore();
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  row.SetClef(0, 14);
  row.SetClef(1, 2);
  const std::string text = Export(*score);
  EXPECT_NE(text.find(Lines({{4, "<clef number=\"1\">"}, {5, "<sign>percussion</sign>"}, {4, "</clef>"}})),
            std::string::npos)
      << text;
  // The bass clef of measure 2 is a change the reader is told of there.
  const std::size_t second = text.find("<measure number=\"2\">");
  EXPECT_NE(text.find(Lines({{4, "<clef number=\"1\">"}, {5, "<sign>F</sign>"}, {5, "<line>4</line>"}}), second),
            std::string::npos)
      << text;
}

TEST(MusicXmlExport, PartWithoutMeasuresStillHoldsOneFilledMeasure) {
  auto score = std::make_unique<TECMusicScore>();
  score->SetTimeSignature(2, 4, 0, true);
  score->AppendInstrument()->AppendRow();
  const std::string text = Export(*score);
  EXPECT_NE(text.find(Lines({{3, "</attributes>"},
                             {3, "<forward>"},
                             {4, "<duration>64</duration>"},
                             {4, "<voice>1</voice>"},
                             {4, "<staff>1</staff>"},
                             {3, "</forward>"},
                             {2, "</measure>"}})),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("<measure number=\"2\">"), std::string::npos);
}

TEST(MusicXmlExport, ScoreWithoutRowsRaisesAndWritesNothing) {
  TECMusicScore score;
  score.AppendInstrument();
  MemoryStream stream;
  EXPECT_THROW(ExportMusicXml(score, stream), EWriteError);
  EXPECT_TRUE(stream.Data().empty());
}

TEST(MusicXmlExport, KeyRecordGivesFifths) {
  struct Case {
    std::uint8_t code;
    const char* fifths;  // none: no <key> at all
  };
  for (const Case& c : {Case{30, "0"}, Case{31, "1"}, Case{37, "7"}, Case{40, "0"}, Case{43, "-3"},
                        Case{47, "-7"}, Case{38, nullptr}, Case{48, nullptr}}) {
    SCOPED_TRACE(int(c.code));
    auto score = MakeOnePartScore();
    TECMeasure& first = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
    first.KeySignature = std::make_unique<TECKeySignature>(c.code, &first);
    const std::string text = Export(*score);
    if (c.fifths)
      EXPECT_NE(text.find(Lines({{4, "<key>"}, {5, std::string("<fifths>") + c.fifths + "</fifths>"}, {4, "</key>"}})),
                std::string::npos)
          << text;
    else
      EXPECT_EQ(text.find("<key>"), std::string::npos);
  }
}

TEST(MusicXmlExport, TextThatIsNoXmlCharacterIsLeftOut) {
  auto score = MakeOnePartScore();
  score->Composer = std::string("a\x01" "b\tc\xEF\xBF\xBF" "d\"'", 11);
  // Not UTF-8: read as the stored text of older files (code page 1252).
  score->Rights = "\xA9 Caf\xE9";
  const std::string text = Export(*score);
  EXPECT_NE(text.find("<creator type=\"composer\">ab\tcd&quot;&apos;</creator>"), std::string::npos) << text;
  EXPECT_NE(text.find("<rights>\xC2\xA9 Caf\xC3\xA9</rights>"), std::string::npos) << text;
}

// A grace step is a stored byte; one outside C..B (a damaged file) counts on
// from the octave's C instead of reading outside the step names.
TEST(MusicXmlExport, GraceStepOutsideTheOctaveCountsOnFromItsC) {
  struct Case {
    int step;
    const char* pitch;
  };
  const Case cases[] = {{0, "B</step>\r\n\t\t\t\t\t<octave>3"},
                        {9, "D</step>\r\n\t\t\t\t\t<octave>5"},
                        {255, "E</step>\r\n\t\t\t\t\t<octave>9"}};
  for (const Case& c : cases) {
    auto score = MakeOnePartScore();
    TECMeasure& first = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
    auto* group = static_cast<TECGraceGroup*>(AddAttribute(*first.Notes[0], ek::GraceNotes));
    group->Data[0] = 16;
    group->Notes.push_back(std::make_unique<TECGraceNote>(group));
    group->Notes.back()->Step = static_cast<std::uint8_t>(c.step);
    group->Notes.back()->Octave = 5;
    const std::string text = Export(*score);
    EXPECT_NE(text.find(std::string("<grace/>\r\n\t\t\t\t<pitch>\r\n\t\t\t\t\t<step>") + c.pitch),
              std::string::npos)
        << c.step << "\n" << text;
  }
}

}  // namespace

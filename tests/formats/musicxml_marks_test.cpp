// What a MusicXML reader plays and shows beside the notes: the pickup,
// tempo, dynamics, texts, slurs, title, repeats and endings, tuplet
// brackets and the drums of a percussion part.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "musicxml_fixtures.h"

namespace {

using namespace musicxml_fixtures;

// The document's lines without their indentation.
std::vector<std::string> Trimmed(const std::string& document) {
  std::vector<std::string> lines;
  std::istringstream in(document);
  for (std::string line; std::getline(in, line);) {
    // Only leading tabs are stripped, not spaces, and only trailing carriage returns, so a line
    // from a CRLF document still compares equal. An expected line must match the exported line
    // exactly apart from tab indentation.
    const std::size_t begin = line.find_first_not_of('\t');
    const std::size_t end = line.find_last_not_of('\r');
    // Lines that are empty or hold only tabs and carriage returns are dropped. Either begin or end
    // is npos, or, for a tab followed by a carriage return, end (0) falls before begin (1).
    if (begin != std::string::npos && end != std::string::npos && end >= begin) lines.push_back(line.substr(begin, end - begin + 1));
  }
  return lines;
}

// Every expected line appears, in this order, each after the one before;
// names the first one missing.
std::string MissingInOrder(const std::string& document, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = Trimmed(document);
  // `at` only moves forward, so each expected line must be found after the previous match. A
  // repeated expected line, such as the two <step>E</step> entries in the first test, needs its
  // own occurrence each time.
  std::size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    // Returning the missing line lets EXPECT_EQ print it when the check fails; the empty result at
    // the end means every line was found.
    if (at == lines.size()) return want;
    // Step past the match so the next expected line cannot reuse it.
    ++at;
  }
  return "";
}

int Count(const std::string& document, const std::string& line) {
  int n = 0;
  // Counts whole-line matches after trimming; the comparison adds 0 or 1 per line.
  for (const std::string& l : Trimmed(document)) n += l == line;
  return n;
}

TEST(MusicXmlMarks, PickupTitleTempoDynamicsTextAndSlurs) {
  // The export is checked as text: only the order of the listed lines matters, and any lines may
  // lie between them.
  const std::string doc = Export(*MakePickupMelodyScore());
  // Work, identification and credit must come in this order, and all before the part list.
  EXPECT_EQ(MissingInOrder(doc, {"<work>", "<work-title>Evening Song</work-title>", "</work>",
                                 "<identification>", "<creator type=\"composer\">Ann</creator>", "</identification>",
                                 "<credit page=\"1\">", "<credit-type>title</credit-type>",
                                 "<credit-words justify=\"center\" valign=\"top\">Evening Song</credit-words>",
                                 "</credit>", "<part-list>"}),
            "");
  EXPECT_EQ(MissingInOrder(doc, {// The pickup is measure 0, a short one by intent; the score's tempo
                                 // sounds from its start.
                                 "<measure number=\"0\" implicit=\"yes\">", "</attributes>",
                                 "<sound tempo=\"80\"/>", "<step>G</step>", "</measure>",
                                 "<measure number=\"1\">",
                                 // The tempo mark, shown and heard.
                                 "<direction placement=\"above\">", "<metronome>", "<beat-unit>quarter</beat-unit>",
                                 "<per-minute>96</per-minute>", "</metronome>", "<sound tempo=\"96\"/>",
                                 "</direction>",
                                 // mf under the first note, which opens the slur above.
                                 "<direction placement=\"below\">", "<dynamics>", "<mf/>", "</dynamics>",
                                 "<step>C</step>", "<slur type=\"start\" number=\"1\" placement=\"above\"/>",
                                 // The text at beat 2, before the note there.
                                 "<words>dolce</words>", "<step>D</step>",
                                 "<step>E</step>", "<slur type=\"stop\" number=\"1\"/>", "</measure>",
                                 "<measure number=\"2\">", "<step>F</step>",
                                 "<slur type=\"start\" number=\"1\" placement=\"below\"/>", "<step>E</step>",
                                 "<slur type=\"stop\" number=\"1\"/>"}),
            "");
  // Together with the metronome found in measure 1, a count of one leaves measure 0's tempo of 80
  // present only as a sound element.
  EXPECT_EQ(Count(doc, "<metronome>"), 1) << "the score's own tempo is heard, not shown";
}

TEST(MusicXmlMarks, OverlappingSlursTakeDifferentNumbers) {
  auto score = MakePickupMelodyScore();
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  // A second slur from the pickup's G to the D of measure 1, open while the
  // slur from C is.
  TECMeasure& first = *row.GetMeasure(1);
  LinkNotes(row.GetMeasure(0)->Notes[0].get(), first.Notes[1].get(), ek::LinkBelow);
  const std::string doc = Export(*score);
  // Numbers follow which slurs are open, not the slur itself. The G slur opens first and takes 1,
  // so the C slur, numbered 1 in the first test, now takes 2. Each stop repeats the number of its
  // start.
  EXPECT_EQ(MissingInOrder(doc, {"<step>G</step>", "<slur type=\"start\" number=\"1\" placement=\"below\"/>",
                                 "<step>C</step>", "<slur type=\"start\" number=\"2\" placement=\"above\"/>",
                                 "<step>D</step>", "<slur type=\"stop\" number=\"1\"/>", "<step>E</step>",
                                 "<slur type=\"stop\" number=\"2\"/>"}),
            "");
}

TEST(MusicXmlMarks, RepeatsEndingsAndTheFinalBarLine) {
  // Measures are checked in order 1 to 4. The forward repeat sits at the left of measure 2. Ending
  // 1 opens at the left of measure 3 and closes at its right, together with the backward repeat.
  const std::string doc = Export(*MakeRepeatScore());
  EXPECT_EQ(MissingInOrder(doc, {"<measure number=\"1\">", "</measure>", "<measure number=\"2\">",
                                 "<barline location=\"left\">", "<bar-style>heavy-light</bar-style>",
                                 "<repeat direction=\"forward\"/>", "</barline>", "</measure>",
                                 "<measure number=\"3\">", "<barline location=\"left\">",
                                 "<ending number=\"1\" type=\"start\"/>", "</barline>", "<step>E</step>",
                                 "<barline location=\"right\">", "<bar-style>light-heavy</bar-style>",
                                 "<ending number=\"1\" type=\"stop\"/>", "<repeat direction=\"backward\"/>",
                                 "</barline>", "</measure>", "<measure number=\"4\">", "<barline location=\"left\">",
                                 "<ending number=\"2\" type=\"start\"/>", "</barline>", "<step>F</step>",
                                 "<barline location=\"right\">", "<bar-style>light-heavy</bar-style>",
                                 "<ending number=\"2\" type=\"stop\"/>", "</barline>", "</measure>"}),
            "");
  // Only the first ending closes with a backward repeat. The second ends with the light-heavy bar
  // line alone, so exactly one backward repeat appears.
  EXPECT_EQ(Count(doc, "<repeat direction=\"backward\"/>"), 1);
}

TEST(MusicXmlMarks, TupletBracketsOpenAndCloseOnTheirMembers) {
  const std::string doc = Export(*MakeTupletGraceScore());
  // Exactly two starts and two stops, so no note other than the listed members opens or closes a
  // bracket.
  EXPECT_EQ(Count(doc, "<tuplet type=\"start\" bracket=\"yes\"/>"), 2);
  EXPECT_EQ(Count(doc, "<tuplet type=\"stop\"/>"), 2);
  // Each bracket starts on its first member and stops on its third. F lies outside both, and the
  // second C must come after the first.
  EXPECT_EQ(MissingInOrder(doc, {"<step>C</step>", "<tuplet type=\"start\" bracket=\"yes\"/>", "<step>D</step>",
                                 "<step>E</step>", "<tuplet type=\"stop\"/>", "<step>F</step>", "<step>A</step>",
                                 "<tuplet type=\"start\" bracket=\"yes\"/>", "<step>B</step>", "<step>C</step>",
                                 "<tuplet type=\"stop\"/>"}),
            "");
}

TEST(MusicXmlMarks, DrumNotesAreUnpitchedAndNameTheDrumTheyPlay) {
  const std::string doc = Export(*MakeDrumScore());
  // One score instrument per drum, then each on channel 10 with the key
  // the program plays, counted from 1.
  EXPECT_EQ(MissingInOrder(doc, {"<score-part id=\"P1\">", "<part-name>Drums</part-name>",
                                 "<score-instrument id=\"P1-I37\">", "<instrument-name>Bass Drum</instrument-name>",
                                 "<score-instrument id=\"P1-I39\">", "<instrument-name>Snare</instrument-name>",
                                 "<score-instrument id=\"P1-I43\">", "<instrument-name>Closed Hi-Hat</instrument-name>",
                                 "<midi-instrument id=\"P1-I37\">", "<midi-channel>10</midi-channel>",
                                 "<midi-unpitched>37</midi-unpitched>", "<midi-instrument id=\"P1-I39\">",
                                 "<midi-channel>10</midi-channel>", "<midi-unpitched>39</midi-unpitched>",
                                 "<midi-instrument id=\"P1-I43\">", "<midi-channel>10</midi-channel>",
                                 "<midi-unpitched>43</midi-unpitched>", "</score-part>"}),
            "");
  // Each drum note gives its staff position through unpitched, then names its score instrument.
  // The second note of the first chord carries <chord/> before its own unpitched element.
  EXPECT_EQ(MissingInOrder(doc, {"<clef number=\"1\">", "<sign>percussion</sign>", "<unpitched>",
                                 "<display-step>C</display-step>", "<display-octave>5</display-octave>",
                                 "</unpitched>", "<instrument id=\"P1-I43\"/>", "<chord/>", "<unpitched>",
                                 "<display-step>A</display-step>", "<display-octave>3</display-octave>",
                                 "<instrument id=\"P1-I37\"/>", "<instrument id=\"P1-I43\"/>",
                                 "<display-step>E</display-step>", "<display-octave>4</display-octave>",
                                 "<instrument id=\"P1-I39\"/>"}),
            "");
  // No line is a pitch element, so every drum note is written unpitched.
  EXPECT_EQ(Count(doc, "<pitch>"), 0);
}

}  // namespace

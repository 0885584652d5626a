/*
 * Round-trips scores and single blocks through in-memory streams, using the fixtures' Save, Load
 * and FullDump helpers to compare models. Most tests save MakeFullScore, load the bytes into a
 * fresh TECMusicScore, then check that fields come back or that a second save repeats the bytes.
 * Others call the instrument and measure stream functions directly on a MemoryStream, rewound with
 * SetPosition before reading, to check writing errors, undo payloads and the reading of an older
 * version.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "model/instrument_stream.h"
#include "model/measure_stream.h"
#include "model/stream_strings.h"
#include "score_fixtures.h"

namespace {

using namespace score_fixtures;

TEST(ScoreRoundTrip, EveryRecordSavesLoadsAndSavesToTheSameBytes) {
  auto original = MakeFullScore();
  const Bytes first = Save(*original);
  TECMusicScore loaded;
  Load(loaded, first);
  EXPECT_EQ(FullDump(loaded), FullDump(*original));
  EXPECT_EQ(Save(loaded), first);
}

TEST(ScoreRoundTrip, HeaderIsThePresentVersionWithAllFields) {
  auto score = MakeFullScore();
  const Bytes bytes = Save(*score);
  MemoryStream stream(bytes);
  EXPECT_EQ(stream.ReadU8(), 245);
  EXPECT_EQ(ReadStreamString(stream), "Notavistra data file");
  EXPECT_EQ(stream.ReadU16(), 880);
  EXPECT_EQ(stream.ReadU16(), 33);
}

// Style is not taken from the file: the loading score keeps the style it had before Load.
TEST(ScoreRoundTrip, StyleStaysTheLoadingScoresOwn) {
  auto score = MakeFullScore();
  score->SetStyle(TScoreStyle::ssAllInstruments);
  TECMusicScore loaded;
  loaded.SetStyle(TScoreStyle::ssPreviewPages);
  Load(loaded, Save(*score));
  EXPECT_EQ(loaded.GetStyle(), TScoreStyle::ssPreviewPages);
}

// The document that owns a score holds its listeners' notices back while
// it loads (tests/document); the score itself keeps its handlers.
TEST(ScoreRoundTrip, LoadingReportsEachStaveAndUnlocksUndoAgain) {
  const Bytes bytes = Save(*MakeFullScore());
  TECMusicScore score;
  // Undo starts unlocked, so reading false after Load shows that loading leaves it unlocked.
  score.SetLockUndo(false);
  int staves = 0;
  // A no-op handler is set only so the last check can show that loading keeps it.
  score.OnChanged = [](TECModelObject*) {};
  score.OnStaveChanged = [&](TECModelObject*, TECStaveOperation op, TECModelObject*) {
    if (op == TECStaveOperation::soChanged) ++staves;
  };
  Load(score, bytes);
  // Every row and every instrument reports itself read.
  EXPECT_GE(staves, 6);
  EXPECT_FALSE(score.GetLockUndo());
  EXPECT_FALSE(score.LayoutSuspended);
  EXPECT_FALSE(score.SuppressChanged);
  ASSERT_TRUE(score.OnChanged);
}

TEST(ScoreRoundTrip, LinksComeBackBetweenTheSameNotes) {
  auto score = MakeFullScore();
  TECMusicScore loaded;
  Load(loaded, Save(*score));
  const TECInstrument& instrument = *loaded.GetInstrumentAt(0);
  TECNote* later = instrument.GetRow(1)->GetMeasure(1)->Notes[0].get();
  TECNote* fromMeasureBefore = instrument.GetRow(1)->GetMeasure(0)->Notes.back().get();
  TECNote* fromRowAbove = instrument.GetRow(0)->GetMeasure(1)->Notes[1].get();
  // LinkFrom gives non-null only when the link exists: the first note of row 1's second measure is
  // linked both from the last note of the measure before and from a note in the row above.
  ASSERT_NE(later->LinkFrom(fromMeasureBefore), nullptr);
  ASSERT_NE(later->LinkFrom(fromRowAbove), nullptr);
  EXPECT_EQ(fromRowAbove->LinkedNotes(), std::vector<TECNote*>{later});
}

TEST(ScoreRoundTrip, OverlongTextIsRefusedOnWriting) {
  auto score = MakeFullScore();
  score->GetInstrumentAt(0)->SetName(std::string(70000, 'x'));
  // A 70000-byte instrument name throws; the score is rebuilt so that the second case, 10001
  // description lines, fails on its own account.
  EXPECT_THROW(Save(*score), EWriteError);
  score = MakeFullScore();
  score->SetDescription(std::vector<std::string>(10001, "line"));
  EXPECT_THROW(Save(*score), EWriteError);
}

TEST(ScoreRoundTrip, BlockLengthIsPatchedWhenWritingRaises) {
  auto score = MakeFullScore();
  TECInstrument& instrument = *score->GetInstrumentAt(0);
  instrument.GetRow(1)->SetName(std::string(70000, 'x'));
  MemoryStream stream;
  // The row's overlong name throws partway through the instrument block, after part of it has been
  // written.
  EXPECT_THROW(SaveInstrumentToStream(stream, instrument, false), EWriteError);
  // The instrument block gives the length of what was written.
  stream.SetPosition(1);
  // The length word follows one leading byte and counts every byte in the stream, that byte
  // included.
  EXPECT_EQ(stream.ReadU32(), stream.Data().size());
}

TEST(ScoreRoundTrip, SystemTableKeepsEveryEntryWithASetting) {
  auto score = MakeFullScore();
  auto& systems = score->GetInstrumentAt(0)->Systems;
  TECRowInfo offsetsOnly;
  offsetsOnly.RowOffsets = {0, 40};
  TECRowInfo ownOnly;
  ownOnly.OwnSettings = 1;
  ownOnly.MeasureCount = 2;
  TECRowInfo pageOnly;
  pageOnly.Page = 4;
  // The read table keeps the default first entry at index 0, so offsetsOnly and ownOnly keep their
  // indexes 1 and 2.
  systems = {TECRowInfo{}, offsetsOnly, ownOnly, pageOnly};
  TECMusicScore loaded;
  Load(loaded, Save(*score));
  const auto& read = loaded.GetInstrumentAt(0)->Systems;
  // The last entry holds only what the layout pass computes.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].RowOffsets, offsetsOnly.RowOffsets);
  EXPECT_EQ(read[2].OwnSettings, 1);
  EXPECT_EQ(read[2].MeasureCount, 2);
}

TEST(ScoreRoundTrip, UndoModeCarriesLinksFromLaterMeasures) {
  // A measure saved for undo restores the links that later measures hold on
  // its notes after it has been emptied.
  auto score = MakeFullScore();
  TECRow& row = *score->GetInstrumentAt(0)->GetRow(0);
  MemoryStream stream;
  // Saved in undo mode, the payload also carries the links that later measures hold on this
  // measure's notes.
  SaveMeasure(stream, *row.GetMeasure(0), true);
  TECNote* later = row.GetMeasure(1)->Notes[0].get();
  ASSERT_EQ(later->Attributes.size(), 1u);
  stream.SetPosition(0);
  // Measure 0 is read back in place from the payload.
  LoadMeasure(stream, row, 0, ScoreStreamContext{.UndoMode = true});
  // Still one attribute: the restored link is not added beside the old one.
  ASSERT_EQ(later->Attributes.size(), 1u);
  const auto* link = static_cast<const TECLinkAttribute*>(later->Attributes[0].get());
  // The partner is the newly loaded last note of measure 0.
  EXPECT_EQ(link->Partner, row.GetMeasure(0)->Notes.back().get());
  EXPECT_EQ(link->Kind, ek::LinkAbove);
}

// A velocity is the user's, 0 (a silent note) included: a chord of every
// edge value comes back as saved, from a file and from an undo payload.
// Files of older versions held 0 for a velocity never set: it reads as 64.
TEST(ScoreRoundTrip, ChordNotesKeepTheirVelocities) {
  const std::vector<int> velocities = {0, 1, 63, 64, 126, 127};
  auto score = score_builder::MakeScore(1, 1);
  TECMeasure& measure = *score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(0);
  for (std::size_t i = 0; i < velocities.size(); ++i) {
    TECNote* note = score_builder::AddNote(measure, 1 + static_cast<int>(i), 5, 32, 0);
    // ChordMark 1 on every note but the last joins the six notes into one chord.
    note->ChordMark = i + 1 < velocities.size() ? 1 : 0;
    note->Velocity = static_cast<std::uint8_t>(velocities[i]);
  }
  const auto velocitiesOf = [](const TECMeasure& m) {
    std::vector<int> read;
    for (const auto& note : m.Notes) read.push_back(note->Velocity);
    return read;
  };

  const Bytes saved = Save(*score);
  TECMusicScore loaded;
  Load(loaded, saved);
  EXPECT_EQ(velocitiesOf(*loaded.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)), velocities);
  EXPECT_EQ(Save(loaded), saved);

  MemoryStream payload;
  SaveMeasure(payload, measure, true);
  payload.SetPosition(0);
  TECRow& row = *loaded.GetInstrumentAt(0)->GetRow(0);
  // The original measure's payload replaces measure 0 of the loaded score.
  LoadMeasure(payload, row, 0, ScoreStreamContext{.UndoMode = true});
  EXPECT_EQ(velocitiesOf(*row.GetMeasure(0)), velocities);

  Bytes older = saved;
  // The version word follows the lead byte and the title, whose offset counts a two-byte length
  // and its characters; it is stored low byte first, so 879 is one below the 880 read in the
  // header test.
  const std::size_t version = 1 + 2 + std::string_view(kScoreStreamTitle).size();
  older[version] = 879 & 0xFF;
  older[version + 1] = 879 >> 8;
  TECMusicScore old;
  Load(old, older);
  // Only the first note, saved with velocity 0, reads as 64; the other five keep their values.
  EXPECT_EQ(velocitiesOf(*old.GetInstrumentAt(0)->GetRow(0)->GetMeasure(0)),
            (std::vector<int>{64, 1, 63, 64, 126, 127}));
}

}  // namespace

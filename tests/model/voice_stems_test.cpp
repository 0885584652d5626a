// Two voices that sound together in a measure read apart: the lowest voice
// stems up, the other down, however the second voice came in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/voice_stems.h"
#include "note_entry_fixture.h"

namespace {

struct Entered {
  int Step;
  int Octave;
  int Duration;
};

// A bar of a piano piece and a bar of a chorale, upper voice and lower
// voice (octaves as the model counts them: middle C is C5).
struct Bar {
  const char* Name;
  std::vector<Entered> Upper;
  std::vector<Entered> Lower;
};

const Bar kBars[] = {
    {"piano", {{4, 6, 16}, {5, 6, 16}, {6, 6, 16}, {7, 6, 16}, {1, 7, 48}, {7, 6, 16}}, {{1, 6, 64}, {2, 6, 64}}},
    {"chorale", {{6, 5, 64}, {5, 5, 32}, {4, 5, 32}}, {{5, 5, 32}, {4, 5, 32}, {3, 5, 64}}},
};

enum class Way { VoicesFirst, CountRaisedAfter, AutomaticVoice };

class VoiceStems : public NoteEntry, public ::testing::WithParamInterface<Way> {
 protected:
  void Enter(const std::vector<Entered>& notes) {
    At(0, 0);
    for (const Entered& n : notes) ASSERT_NE(Insert(n.Step, n.Octave, n.Duration), nullptr);
  }

  void EnterBar(const Bar& bar) {
    row->ClearMeasures();
    row->SetVoiceMode(GetParam() == Way::VoicesFirst ? 1 : 0);
    score->SetCursorVoice(0);
    Enter(bar.Upper);
    if (GetParam() == Way::CountRaisedAfter) row->SetVoiceMode(1);
    if (GetParam() != Way::AutomaticVoice) score->SetCursorVoice(1);
    Enter(bar.Lower);
  }

  // "voice:pitch:up|down" per note, in list order.
  std::vector<std::string> Stems() const {
    std::vector<std::string> out;
    for (const auto& n : row->GetMeasure(0)->Notes)
      out.push_back(std::to_string(n->Voice) + ":" + std::to_string(n->Kind) + "." + std::to_string(n->Octave) +
                    ((n->Flags & TECNote::StemDown) ? ":down" : ":up"));
    return out;
  }
};

TEST_P(VoiceStems, UpperVoiceStemsUpAndLowerVoiceDown) {
  for (const Bar& bar : kBars) {
    SCOPED_TRACE(bar.Name);
    EnterBar(bar);
    const TECMeasure& measure = *row->GetMeasure(0);
    ASSERT_EQ(measure.Notes.size(), bar.Upper.size() + bar.Lower.size());
    EXPECT_EQ(UpperVoiceOf(measure), 0);
    int upper = 0;
    for (const auto& n : measure.Notes) {
      SCOPED_TRACE(::testing::PrintToString(Stems()));
      ASSERT_LE(n->Voice, 1) << "two voices, whichever way they came in";
      EXPECT_EQ((n->Flags & TECNote::StemDown) == 0, n->Voice == 0);
      upper += n->Voice == 0;
    }
    EXPECT_EQ(upper, static_cast<int>(bar.Upper.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, VoiceStems,
                         ::testing::Values(Way::VoicesFirst, Way::CountRaisedAfter, Way::AutomaticVoice),
                         [](const auto& info) {
                           switch (info.param) {
                             case Way::VoicesFirst: return std::string("VoicesFirst");
                             case Way::CountRaisedAfter: return std::string("CountRaisedAfter");
                             default: return std::string("AutomaticVoice");
                           }
                         });

TEST_F(NoteEntry, OneVoiceAtATimeKeepsThePitchRule) {
  // A high half note in voice 0, then a low half in voice 1 after it: they
  // never sound together, so each keeps the stem its pitch gives.
  row->SetVoiceMode(1);
  At(0, 0);
  row->InsertPitchedNote(1, 7, 0, 0, 0, 0, 64);
  score->SetCursorVoice(1);
  At(0, 64);
  row->InsertPitchedNote(1, 4, 0, 0, 0, 0, 64);
  const TECMeasure& measure = *row->GetMeasure(0);
  ASSERT_EQ(measure.Notes.size(), 2u);
  EXPECT_EQ(UpperVoiceOf(measure), -1);
  EXPECT_TRUE(measure.Notes[0]->Flags & TECNote::StemDown);
  EXPECT_FALSE(measure.Notes[1]->Flags & TECNote::StemDown);
}

TEST_F(NoteEntry, RaisingTheVoiceCountStemsStoredVoicesApart) {
  // Two voices that sound together with the stems a file stored: they load
  // as stored and turn apart when the row is given two voices.
  At(0, 0);
  Insert(1, 6, 64);
  Insert(2, 6, 64);
  At(0, 0);
  Insert(5, 5, 128);
  TECMeasure& measure = *row->GetMeasure(0);
  for (const auto& n : measure.Notes) n->Flags |= TECNote::StemDown;
  row->SetVoiceMode(1);
  for (const auto& n : measure.Notes) EXPECT_EQ((n->Flags & TECNote::StemDown) == 0, n->Voice == 0);
}

TEST_F(NoteEntry, ATieOfTheLowerVoiceBowsBelow) {
  // A half note tied over the bar line in voice 1 under quarters of voice 0.
  row->SetVoiceMode(1);
  for (int m = 0; m < 2; ++m) {
    At(m, 0);
    for (int q = 0; q < 4; ++q) Insert(5, 6, 32);
  }
  score->SetCursorVoice(1);
  At(0, 64);
  Insert(1, 5, 128);
  const TECNote* tail = nullptr;
  for (const auto& n : row->GetMeasure(1)->Notes)
    if (n->Voice == 1) tail = n.get();
  ASSERT_NE(tail, nullptr);
  EXPECT_TRUE(tail->Flags & TECNote::StemDown);
  ASSERT_EQ(tail->Attributes.size(), 1u);
  EXPECT_EQ(tail->Attributes[0]->Kind, ek::LinkBelow);
}

TEST_F(NoteEntry, ANoteAndItsTiedPiecesKeepOneVoice) {
  // Bar 1: C half, then A held from beat 3 into bar 2, where two eighths
  // stand over its tail; the eighths came first.
  At(0, 0);
  Insert(1, 6, 64);
  At(1, 0);
  Insert(3, 6, 16);
  Insert(2, 6, 16);
  At(0, 64);
  const TECNote* head = Insert(6, 5, 96);
  ASSERT_NE(head, nullptr);
  std::vector<int> voices;
  for (int m = 0; m < 2; ++m)
    for (const auto& n : row->GetMeasure(m)->Notes)
      if (n->Kind == ek::NoteC + 5) voices.push_back(n->Voice);
  EXPECT_EQ(voices, (std::vector<int>{1, 1}));
}

}  // namespace

namespace {

struct Sounding {
  int Start;
  int Length;
  int Voice;
};

struct Overlap {
  const char* Name;
  std::vector<Sounding> Notes;  // in the measure's order
  int Upper;
};

class UpperVoice : public ::testing::TestWithParam<Overlap> {};

TEST_P(UpperVoice, IsTheLowestVoiceOnceNotesOfTwoVoicesOverlap) {
  TECMeasure measure;
  for (const Sounding& s : GetParam().Notes) {
    auto note = std::make_unique<TECNote>(ek::NoteC, &measure);
    note->Start = note->Position = static_cast<std::uint16_t>(s.Start);
    note->Length = static_cast<std::uint16_t>(s.Length);
    note->Voice = static_cast<std::uint8_t>(s.Voice);
    measure.Notes.push_back(std::move(note));
  }
  EXPECT_EQ(UpperVoiceOf(measure), GetParam().Upper);
}

INSTANTIATE_TEST_SUITE_P(
    Measures, UpperVoice,
    ::testing::Values(Overlap{"OneVoice", {{0, 64, 1}, {64, 64, 1}}, -1},
                      Overlap{"VoicesTakingTurns", {{0, 64, 0}, {64, 32, 1}, {96, 32, 0}}, -1},
                      Overlap{"StartingTogether", {{0, 32, 2}, {0, 32, 1}}, 1},
                      // A second voice's notes end before a third voice comes in.
                      Overlap{"HandedOn", {{0, 50, 3}, {50, 50, 2}, {100, 28, 5}}, -1},
                      Overlap{"HeldUnderOthers", {{0, 128, 3}, {16, 16, 2}, {64, 32, 5}}, 2},
                      Overlap{"EndingTogetherThenOneGoesOn", {{0, 100, 1}, {20, 80, 2}, {100, 20, 1}}, 1},
                      Overlap{"OnlyTheUpperVoicesOverlap", {{0, 32, 4}, {32, 64, 6}, {64, 32, 7}}, 4},
                      Overlap{"LaterVoiceOutlastsTheFirst", {{0, 16, 1}, {8, 120, 0}, {100, 8, 1}}, 0},
                      // Out of order in the list: the starts decide.
                      Overlap{"ListedOutOfOrder", {{64, 32, 1}, {0, 80, 0}}, 0},
                      Overlap{"OutOfOrderApart", {{64, 32, 1}, {0, 64, 0}}, -1}),
    [](const ::testing::TestParamInfo<Overlap>& info) { return std::string(info.param.Name); });

}  // namespace

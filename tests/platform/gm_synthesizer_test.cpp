// The built-in synthesizer's level, read from the samples it renders.
#include "platform/sound/gm_synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "platform/sound/midi_ports.h"

namespace {

namespace np = nv::platform;

struct Level {
  double peak = 0;  // of full scale
  int atFullScale = 0;
};

// Two seconds of sound after `keys` were struck at full velocity with
// General MIDI program `program`.
Level ChordLevel(int program, std::initializer_list<int> keys) {
  np::GmSynthesizer synth;
  EXPECT_EQ(synth.Load(), np::midi_error::kNone);
  const std::uint8_t change[] = {0xC0, static_cast<std::uint8_t>(program)};
  synth.Play(change, 2);
  for (int key : keys) {
    const std::uint8_t on[] = {0x90, static_cast<std::uint8_t>(key), 127};
    synth.Play(on, 3);
  }
  std::vector<std::int16_t> samples(2 * 2 * np::GmSynthesizer::kSampleRate);
  synth.Render(samples.data(), samples.size() / 2);
  Level level;
  for (const std::int16_t sample : samples) {
    const int magnitude = std::abs(int{sample});
    level.peak = std::max(level.peak, magnitude / 32768.0);
    level.atFullScale += magnitude >= 32767;
  }
  return level;
}

constexpr std::initializer_list<int> kChord = {48, 60, 64, 67, 72};

TEST(GmSynthesizer, AFullVelocityPianoChordPeaksNearMinusThreeDbfs) {
  if (np::GmSynthesizer::FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  const Level level = ChordLevel(0, kChord);
  const double dbfs = 20 * std::log10(level.peak);
  EXPECT_GT(dbfs, -4.5);
  EXPECT_LT(dbfs, -1.5);
  EXPECT_EQ(level.atFullScale, 0);
}

// Organ, strings and brass sound louder than the piano: their peaks are
// bent below full scale, never cut off at it.
TEST(GmSynthesizer, LouderChordsStayOffFullScale) {
  if (np::GmSynthesizer::FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  for (const int program : {19, 48, 56}) {
    const Level level = ChordLevel(program, kChord);
    EXPECT_GT(level.peak, 0.7) << program;
    EXPECT_EQ(level.atFullScale, 0) << program;
  }
}

}  // namespace

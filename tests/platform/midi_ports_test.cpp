/*
 * Tests the MIDI port layer. Short-message lengths follow from the status byte alone, and
 * malformed messages are refused before the recording test device sees them. Sends from several
 * threads arrive whole, and error codes map to text. The system ports list the synthesizer at
 * output 0 and the mapper at -1, fail with a specific code and text when no sound can be made, and
 * build the synthesizer only at the first open while keeping a volume set before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/midi_ports.h"
#include "platform/sound/system_midi_ports.h"
#include "platform/sound/test_audio_sink.h"
#include "platform/sound/test_midi_ports.h"

namespace {

namespace np = nv::platform;

TEST(MidiPorts, ShortMessageLengthsComeFromTheStatus) {
  struct Case {
    std::uint8_t Status;
    int Length;
  };
  const Case cases[] = {
      {0x00, 0}, {0x7F, 0}, {0x80, 3}, {0x9F, 3}, {0xA0, 3}, {0xB5, 3}, {0xC0, 2}, {0xDF, 2}, {0xE0, 3},
      {0xF0, 0}, {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF4, 0}, {0xF5, 0}, {0xF6, 1}, {0xF7, 0}, {0xF8, 1},
      {0xFA, 1}, {0xFC, 1}, {0xFD, 0}, {0xFE, 1}, {0xFF, 0},
  };
  // The status is streamed as int{} so that a failure prints it as a number, not a character.
  for (const Case& c : cases) EXPECT_EQ(np::ShortMessageLength(c.Status), c.Length) << int{c.Status};
}

TEST(MidiPorts, RefusedMessagesNeverReachTheDevice) {
  np::TestMidiPorts ports(np::TestMidiPorts::Mode::Null, {"Out"}, {});
  std::unique_ptr<np::MidiOutPort> port;
  ASSERT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
  // A packed message holds the status in the low byte, data1 in bits 8–15 and data2 in bits 16–23.
  // Some of these are refused for their status (length 0, or below 0x80 like 0x3C). Others are
  // refused for a data byte above 0x7F: 0x3C8090 is a note-on whose data1 is 0x80.
  for (std::uint32_t packed : {0xFFu, 0x2FFFu, 0xF4u, 0xF5u, 0xF7u, 0xF0u, 0x3Cu, 0x3C8090u,
                               0x803C90u, 0x00F190u})
    EXPECT_EQ(port->SendShort(packed), np::midi_error::kInvalidMessage) << std::hex << packed;
  const std::uint8_t unterminated[] = {0xF0, 0x01, 0x02};
  EXPECT_EQ(port->SendLong(unterminated, sizeof unterminated), np::midi_error::kInvalidMessage);
  // Calls() records what reached the device, so an empty list shows that no refused send got
  // through.
  EXPECT_TRUE(ports.Calls().empty());
  // 0xFE has length 1 in the table above, so exactly one byte is recorded.
  EXPECT_EQ(port->SendShort(0xFE), np::midi_error::kNone);
  ASSERT_EQ(ports.Calls().size(), 1u);
  EXPECT_EQ(ports.Calls()[0].Bytes, std::vector<std::uint8_t>{0xFE});
}

TEST(MidiPorts, SendsFromManyThreadsArriveWhole) {
  np::TestMidiPorts ports(np::TestMidiPorts::Mode::Null, {"Out"}, {});
  std::unique_ptr<np::MidiOutPort> port;
  ASSERT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([&, t] {
      // For t = 1 and i = 5 this packs 0x91 | 0x05 << 8 | 0x40 << 16 = 0x400591. A torn send would
      // show a wrong status nibble or a wrong velocity.
      for (int i = 0; i < 500; ++i) port->SendShort((0x90u + t) | (i % 128) << 8 | 64u << 16);
    });
  for (auto& sender : senders) sender.join();
  const auto calls = ports.Calls();
  // 4 threads × 500 sends.
  ASSERT_EQ(calls.size(), 2000u);
  for (const auto& call : calls) {
    ASSERT_EQ(call.Bytes.size(), 3u);
    EXPECT_EQ(call.Bytes[0] & 0xF0, 0x90);
    EXPECT_EQ(call.Bytes[2], 64);
  }
}

TEST(MidiPorts, AnUnknownCodeHasNoText) {
  std::string text;
  EXPECT_TRUE(np::MidiErrorText(np::midi_error::kBadDeviceId, text));
  // A code with no text returns false.
  EXPECT_FALSE(np::MidiErrorText(12345, text));
}

TEST(SystemMidiPorts, TheSynthesizerIsOutputZeroAndTheMappersTarget) {
  np::SystemMidiPorts ports;
  np::MidiDeviceCaps caps;
  ASSERT_EQ(ports.OutputCaps(0, caps), np::midi_error::kNone);
  EXPECT_EQ(caps.Name, np::SystemMidiPorts::kSynthesizerName);
  // Device id -1 names the mapper, and -2 and OutputCount() lie outside the valid range.
  ASSERT_EQ(ports.OutputCaps(-1, caps), np::midi_error::kNone);
  EXPECT_EQ(caps.Name, np::kMidiMapperName);
  EXPECT_EQ(ports.OutputCaps(-2, caps), np::midi_error::kBadDeviceId);
  EXPECT_EQ(ports.OutputCaps(ports.OutputCount(), caps), np::midi_error::kBadDeviceId);
  // With no ALSA sequencer device present, the synthesizer is the only port.
  if (!std::filesystem::exists("/dev/snd/seq")) {
    EXPECT_EQ(ports.OutputCount(), 1);
    EXPECT_EQ(ports.InputCount(), 0);
  }
}

TEST(SystemMidiPorts, OpeningTheSynthesizerWithoutSoundFailsWithAClearText) {
  np::SystemMidiPorts ports;
  std::unique_ptr<np::MidiOutPort> port;
  const int result = ports.OpenOutput(-1, port);
  // The failure path can only be checked where no audio output opens.
  if (result == np::midi_error::kNone) GTEST_SKIP() << "this machine has an audio output";
  std::string text;
  ASSERT_TRUE(np::MidiErrorText(result, text));
  // A missing sound font is reported ahead of a missing audio device.
  if (np::GmSynthesizer::FindSoundfont().empty()) {
    EXPECT_EQ(result, np::midi_error::kNoSoundfont);
  } else {
    EXPECT_EQ(result, np::midi_error::kNoAudioDevice);
    EXPECT_EQ(text,
              "No audio output could be opened: no PulseAudio sound server answered (PipeWire serves as one too), "
              "and ALSA's default device did not open.");
  }
  EXPECT_FALSE(port);
  // A second try fails the same way; the sound font is not loaded again.
  EXPECT_EQ(ports.OpenOutput(0, port), result);
}

// A window that never plays makes no synthesizer and no sound stream; a
// volume set before the first Open is the one heard.
TEST(SystemMidiPorts, TheSynthesizerIsMadeAtTheFirstOpenWithTheVolumeSetBefore) {
  if (np::GmSynthesizer::FindSoundfont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
  // The peak of a live note's first 200 ms.
  const auto peak = [](bool volumeFirst, std::uint32_t volume) {
    np::TestAudioSinks sinks;
    // The clock always reads 0 and the test sinks replace real audio, so nothing is heard.
    np::SystemMidiPorts ports(sinks.Maker(), [] { return std::int64_t{0}; });
    if (volumeFirst) {
      EXPECT_EQ(ports.SetOutputVolume(0, volume), np::midi_error::kNone);
    }
    // Setting the volume alone must not create a stream.
    EXPECT_TRUE(sinks.Streams().empty());
    std::unique_ptr<np::MidiOutPort> port;
    EXPECT_EQ(ports.OpenOutput(0, port), np::midi_error::kNone);
    if (!volumeFirst) {
      EXPECT_EQ(ports.SetOutputVolume(0, volume), np::midi_error::kNone);
    }
    port->SendShort(0x90 | 60 << 8 | 100 << 16);
    float loudest = 0;
    std::vector<float> left, right;
    for (int window = 0; window < 20; ++window) {
      // The live notes' stream is the second made.
      sinks.Pull(1, np::GmSynthesizer::kSampleRate / 100, left, right);
      for (std::size_t i = 0; i < left.size(); ++i)
        loudest = std::max({loudest, std::fabs(left[i]), std::fabs(right[i])});
    }
    return loudest;
  };
  // Both 16-bit halves are 0x8000, half of full scale. The peak must match whether the volume is
  // set before or after the open, and must stay below 0.75 of the peak at 0xFFFFFFFF.
  const float half = peak(true, 0x80008000);
  EXPECT_EQ(half, peak(false, 0x80008000));
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 0.75f * peak(true, 0xFFFFFFFF));
}

}  // namespace

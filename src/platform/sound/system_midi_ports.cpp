/*
 * Serves the MIDI output ports: id 0 is the built-in synthesizer, -1 the mapper, and ids from 1 up
 * go to ALSA's ports shifted down by one. The synthesizer is two streams, each with its own
 * GmSynthesizer: a timed one that plays notes a fixed delay after sending, and a live one with no
 * delay. Note messages go only to the stream they were sent for. Every other message reaches both
 * streams at once, so both keep the same channel setup. The streams are made on the first
 * synthesizer open and kept after that.
 */
#include "platform/sound/system_midi_ports.h"

#include <chrono>

#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/synth_stream.h"

namespace nv::platform {

namespace {

std::int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Timed messages are due this long after their send: the buffer, plus the
// chunk being rendered and the one being written.
constexpr std::int64_t kTimedDelayNs =
    std::int64_t{SystemMidiPorts::kTimedBuffering.BufferFrames + 2 * SystemMidiPorts::kTimedBuffering.ChunkFrames} *
    1'000'000'000 / GmSynthesizer::kSampleRate;

// Note on, note off and key pressure belong to the stream that plays the
// note; everything else sets up a channel.
bool IsNoteMessage(std::uint8_t status) {
  // Masking off the channel nibble lets a note on for any channel, such as 0x93, match 0x90.
  const int kind = status & 0xF0;
  return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

}  // namespace

struct SystemMidiPorts::Synthesizers {
  // The live stream has a delay of 0, so its timed messages would sound at once.
  Synthesizers(const AudioSinkMaker& makeSink, const std::function<std::int64_t()>& clock)
      : timed(timedSynth, makeSink, kTimedBuffering, kTimedDelayNs, clock),
        live(liveSynth, makeSink, kLiveBuffering, 0, clock) {}
  GmSynthesizer timedSynth;
  GmSynthesizer liveSynth;
  SynthStream timed;
  SynthStream live;
};

class SystemMidiPorts::SynthOutput final : public MidiOutPort {
 public:
  explicit SynthOutput(SystemMidiPorts& ports) : ports_(ports) {}
  ~SynthOutput() override { Close(); }
  int Close() override {
    // The streams are closed only if this port opened them; a destructor call after an explicit
    // Close does nothing more.
    if (ports_.synthOpen_) {
      ports_.synths_->timed.Close();
      ports_.synths_->live.Close();
    }
    ports_.synthOpen_ = false;
    return midi_error::kNone;
  }
  std::int64_t TimedDelayNs() const override { return ports_.synths_->timed.TimedDelayNs(); }

 protected:
  int Send(const std::uint8_t* bytes, std::size_t length) override {
    ports_.synths_->live.PlayNow(bytes, length);
    // Channel setup also reaches the timed stream now, not a delay later.
    if (!IsNoteMessage(bytes[0])) ports_.synths_->timed.PlayNow(bytes, length);
    return midi_error::kNone;
  }
  int SendTimed(const std::uint8_t* bytes, std::size_t length) override {
    ports_.synths_->timed.PlayTimed(bytes, length);
    // The live stream gets the setup at once, so later live notes use it.
    if (!IsNoteMessage(bytes[0])) ports_.synths_->live.PlayNow(bytes, length);
    return midi_error::kNone;
  }

 private:
  SystemMidiPorts& ports_;
};

SystemMidiPorts::SystemMidiPorts() : SystemMidiPorts(MakeSystemAudioSink, SteadyNow) {}

SystemMidiPorts::SystemMidiPorts(const AudioSinkMaker& makeSink, std::function<std::int64_t()> clock)
    : makeSink_(makeSink), clock_(std::move(clock)) {}

SystemMidiPorts::~SystemMidiPorts() = default;

SystemMidiPorts::Synthesizers& SystemMidiPorts::Synths() {
  if (!synths_) {
    // The stored volume is applied at creation, so a volume set before the first open still takes
    // effect.
    synths_ = std::make_unique<Synthesizers>(makeSink_, clock_);
    ApplyVolume();
  }
  return *synths_;
}

int SystemMidiPorts::OutputCaps(int id, MidiDeviceCaps& caps) {
  if (id >= 1) return alsa_.OutputCaps(id - 1, caps);
  // Only -1 and 0 are left at this point, and both are the synthesizer.
  if (id < -1) return midi_error::kBadDeviceId;
  caps = MidiDeviceCaps{};
  caps.Name = id < 0 ? kMidiMapperName : kSynthesizerName;
  caps.Technology = 7;
  caps.Voices = 256;
  caps.Notes = 256;
  caps.Support = 1;
  return midi_error::kNone;
}

int SystemMidiPorts::OpenOutput(int id, std::unique_ptr<MidiOutPort>& port) {
  if (id >= 1) return alsa_.OpenOutput(id - 1, port);
  if (id < -1) return midi_error::kBadDeviceId;
  // Only one synthesizer port can be open at a time.
  if (synthOpen_) return midi_error::kAllocated;
  if (GmSynthesizer::FindSoundfont().empty()) return midi_error::kNoSoundfont;
  Synthesizers& synths = Synths();
  // The streams open before the sound font loads, so that a machine with
  // no sound refuses at once; until the load ends they play silence.
  int error = synths.timed.Open();
  // When the timed stream refuses, the live stream has not been opened, so there is nothing to
  // close.
  if (error != midi_error::kNone) return error;
  error = synths.live.Open();
  if (error == midi_error::kNone) error = synths.timedSynth.Load();
  // The second load shares the first one's samples.
  if (error == midi_error::kNone) error = synths.liveSynth.Load();
  if (error != midi_error::kNone) {
    // Close returns early on a stream that is not open, so closing both is harmless if the live
    // open failed.
    synths.timed.Close();
    synths.live.Close();
    return error;
  }
  synthOpen_ = true;
  port = std::make_unique<SynthOutput>(*this);
  return midi_error::kNone;
}

int SystemMidiPorts::SetOutputVolume(int id, std::uint32_t volume) {
  if (id >= 1) return alsa_.SetOutputVolume(id - 1, volume);
  if (id < -1) return midi_error::kBadDeviceId;
  volume_ = volume;
  if (synths_) ApplyVolume();
  return midi_error::kNone;
}

void SystemMidiPorts::ApplyVolume() {
  for (GmSynthesizer* synth : {&synths_->timedSynth, &synths_->liveSynth})
    synth->SetVolume((volume_ >> 16) / 65535.0, (volume_ & 0xFFFF) / 65535.0);
}

}  // namespace nv::platform

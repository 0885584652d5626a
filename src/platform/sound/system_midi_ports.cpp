#include "platform/sound/system_midi_ports.h"

#include <chrono>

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
  const int kind = status & 0xF0;
  return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

}  // namespace

class SystemMidiPorts::SynthOutput final : public MidiOutPort {
 public:
  explicit SynthOutput(SystemMidiPorts& ports) : ports_(ports) {}
  ~SynthOutput() override { Close(); }
  int Close() override {
    if (ports_.synthOpen_) {
      ports_.timed_.Close();
      ports_.live_.Close();
    }
    ports_.synthOpen_ = false;
    return midi_error::kNone;
  }
  std::int64_t TimedDelayNs() const override { return ports_.timed_.TimedDelayNs(); }

 protected:
  int Send(const std::uint8_t* bytes, std::size_t length) override {
    ports_.live_.PlayNow(bytes, length);
    if (!IsNoteMessage(bytes[0])) ports_.timed_.PlayNow(bytes, length);
    return midi_error::kNone;
  }
  int SendTimed(const std::uint8_t* bytes, std::size_t length) override {
    ports_.timed_.PlayTimed(bytes, length);
    if (!IsNoteMessage(bytes[0])) ports_.live_.PlayNow(bytes, length);
    return midi_error::kNone;
  }

 private:
  SystemMidiPorts& ports_;
};

SystemMidiPorts::SystemMidiPorts() : SystemMidiPorts(MakeSystemAudioSink, SteadyNow) {}

SystemMidiPorts::SystemMidiPorts(const AudioSinkMaker& makeSink, std::function<std::int64_t()> clock)
    : timed_(timedSynth_, makeSink, kTimedBuffering, kTimedDelayNs, clock),
      live_(liveSynth_, makeSink, kLiveBuffering, 0, clock) {}

SystemMidiPorts::~SystemMidiPorts() = default;

int SystemMidiPorts::OutputCaps(int id, MidiDeviceCaps& caps) {
  if (id >= 1) return alsa_.OutputCaps(id - 1, caps);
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
  if (synthOpen_) return midi_error::kAllocated;
  if (GmSynthesizer::FindSoundfont().empty()) return midi_error::kNoSoundfont;
  // The streams open before the sound font loads, so that a machine with
  // no sound refuses at once; until the load ends they play silence.
  int error = timed_.Open();
  if (error != midi_error::kNone) return error;
  error = live_.Open();
  if (error == midi_error::kNone) error = timedSynth_.Load();
  // The second load shares the first one's samples.
  if (error == midi_error::kNone) error = liveSynth_.Load();
  if (error != midi_error::kNone) {
    timed_.Close();
    live_.Close();
    return error;
  }
  synthOpen_ = true;
  port = std::make_unique<SynthOutput>(*this);
  return midi_error::kNone;
}

int SystemMidiPorts::SetOutputVolume(int id, std::uint32_t volume) {
  if (id >= 1) return alsa_.SetOutputVolume(id - 1, volume);
  if (id < -1) return midi_error::kBadDeviceId;
  for (GmSynthesizer* synth : {&timedSynth_, &liveSynth_})
    synth->SetVolume((volume >> 16) / 65535.0, (volume & 0xFFFF) / 65535.0);
  return midi_error::kNone;
}

}  // namespace nv::platform

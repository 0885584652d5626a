#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <array>

#include "platform/sound/audio_sink.h"
#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/midi_ports.h"
#include "platform/sound/pulse_audio_sink.h"

namespace nv::platform {

namespace {

// FluidSynth's ALSA driver, for a machine without a sound server; it asks
// for its real-time slot itself.
class AlsaAudioSink final : public AudioSink {
 public:
  explicit AlsaAudioSink(const AudioBuffering& buffering)
      : settings_(new_fluid_settings()),
        bufferNs_(std::int64_t{buffering.BufferFrames} * 1'000'000'000 / GmSynthesizer::kSampleRate) {
    fluid_settings_setstr(settings_, "audio.driver", "alsa");
    fluid_settings_setnum(settings_, "synth.sample-rate", GmSynthesizer::kSampleRate);
    fluid_settings_setint(settings_, "audio.period-size", buffering.ChunkFrames);
    fluid_settings_setint(settings_, "audio.periods", std::max(2, buffering.BufferFrames / buffering.ChunkFrames));
  }
  ~AlsaAudioSink() override {
    Stop();
    delete_fluid_settings(settings_);
  }

  // FluidSynth's driver tells nobody when its device goes away, so `ended`
  // is never told.
  int Start(Render render, Ended) override {
    render_ = std::move(render);
    // A machine without sound makes ALSA print its search; the result code
    // tells the caller.
    snd_lib_error_set_handler(IgnoreAlsaError);
    driver_ = new_fluid_audio_driver2(settings_, Pull, this);
    snd_lib_error_set_handler(nullptr);
    return driver_ ? midi_error::kNone : midi_error::kNoAudioDevice;
  }

  void Stop() override {
    if (driver_) delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
  }

 private:
  static void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
  // The driver's buffers come zeroed. It asks for the next period once the
  // last one is written, when the device's buffer is full.
  static int Pull(void* sink, int frames, int, float*[], int outputs, float* out[]) {
    if (outputs < 2) return FLUID_FAILED;
    auto& self = *static_cast<AlsaAudioSink*>(sink);
    self.render_(out[0], out[1], frames, self.bufferNs_);
    return FLUID_OK;
  }

  fluid_settings_t* settings_;
  std::int64_t bufferNs_;
  fluid_audio_driver_t* driver_ = nullptr;
  Render render_;
};

// Tries each output in turn at Start. The outputs are made at their first
// try and kept: FluidSynth's settings list the machine's sound cards when
// made, which would cost a refused Play more than the tries themselves.
// A sound server that took the connection and did not answer ends the
// tries with kNoAudioDevice: ALSA's default device is then most likely that same server, whose
// ALSA plugin would wait for it with no time limit.
class SystemAudioSink final : public AudioSink {
 public:
  explicit SystemAudioSink(const AudioBuffering& buffering) : buffering_(buffering) {}
  ~SystemAudioSink() override { Stop(); }

  int Start(Render render, Ended ended) override {
    Stop();
    for (std::size_t kind = 0; kind < outputs_.size() && !open_; ++kind) {
      if (!outputs_[kind]) {
        if (kind == 0)
          outputs_[kind] = MakePulseAudioSink(buffering_);
        else
          outputs_[kind] = std::make_unique<AlsaAudioSink>(buffering_);
      }
      const int error = outputs_[kind]->Start(render, ended);
      if (error == midi_error::kNone) open_ = outputs_[kind].get();
      if (error == midi_error::kNotReady) break;
    }
    return open_ ? midi_error::kNone : midi_error::kNoAudioDevice;
  }

  void Stop() override {
    if (open_) open_->Stop();
    open_ = nullptr;
  }

 private:
  AudioBuffering buffering_;
  // PulseAudio (which PipeWire serves too), then ALSA.
  std::array<std::unique_ptr<AudioSink>, 2> outputs_;
  AudioSink* open_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioSink> MakeSystemAudioSink(const AudioBuffering& buffering) {
  return std::make_unique<SystemAudioSink>(buffering);
}

}  // namespace nv::platform

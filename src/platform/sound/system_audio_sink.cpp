#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <pthread.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/sound/audio_sink.h"
#include "platform/sound/gm_synthesizer.h"
#include "platform/sound/midi_ports.h"

namespace nv::platform {

namespace {

// The sound thread asks for a real-time slot where the system grants one;
// the buffer is sized to get by without it.
void AskRealTimePriority() {
  sched_param param{};
  param.sched_priority = sched_get_priority_min(SCHED_FIFO) + 20;
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
}

// Writes in chunks to a PulseAudio stream whose target fill is the whole
// buffer, so the server holds that much sound through any stall of ours.
class PulseAudioSink final : public AudioSink {
 public:
  explicit PulseAudioSink(const AudioBuffering& buffering) : buffering_(buffering) {}
  ~PulseAudioSink() override { Stop(); }

  int Start(Render render) override {
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, GmSynthesizer::kSampleRate, 2};
    constexpr std::uint32_t kFrameBytes = 2 * sizeof(float);
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(buffering_.BufferFrames) * kFrameBytes;
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(buffering_.ChunkFrames) * kFrameBytes;
    attributes.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    stream_ = pa_simple_new(nullptr, "Notavistra", PA_STREAM_PLAYBACK, nullptr, "Music", &spec, nullptr,
                            &attributes, &error);
    if (!stream_) return midi_error::kNoAudioDevice;
    running_ = true;
    thread_ = std::thread([this, render = std::move(render)] { Run(render); });
    return midi_error::kNone;
  }

  void Stop() override {
    running_ = false;
    if (thread_.joinable()) thread_.join();
    if (stream_) pa_simple_free(stream_);
    stream_ = nullptr;
  }

 private:
  void Run(const Render& render) {
    AskRealTimePriority();
    const int frames = buffering_.ChunkFrames;
    std::vector<float> left(static_cast<std::size_t>(frames));
    std::vector<float> right(left.size());
    std::vector<float> interleaved(2 * left.size());
    while (running_) {
      std::fill(left.begin(), left.end(), 0.0f);
      std::fill(right.begin(), right.end(), 0.0f);
      // What the server still holds, and how long its own output takes; a
      // server that cannot tell counts as holding nothing.
      int error = 0;
      pa_usec_t latency = pa_simple_get_latency(stream_, &error);
      if (latency == static_cast<pa_usec_t>(-1)) latency = 0;
      render(left.data(), right.data(), frames, static_cast<std::int64_t>(latency) * 1000);
      for (std::size_t i = 0; i < left.size(); ++i) {
        interleaved[2 * i] = left[i];
        interleaved[2 * i + 1] = right[i];
      }
      if (pa_simple_write(stream_, interleaved.data(), interleaved.size() * sizeof(float), &error) < 0) break;
    }
  }

  AudioBuffering buffering_;
  pa_simple* stream_ = nullptr;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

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

  int Start(Render render) override {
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
class SystemAudioSink final : public AudioSink {
 public:
  explicit SystemAudioSink(const AudioBuffering& buffering) : buffering_(buffering) {}
  ~SystemAudioSink() override { Stop(); }

  int Start(Render render) override {
    Stop();
    for (std::size_t kind = 0; kind < outputs_.size() && !open_; ++kind) {
      if (!outputs_[kind]) {
        if (kind == 0)
          outputs_[kind] = std::make_unique<PulseAudioSink>(buffering_);
        else
          outputs_[kind] = std::make_unique<AlsaAudioSink>(buffering_);
      }
      if (outputs_[kind]->Start(render) == midi_error::kNone) open_ = outputs_[kind].get();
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

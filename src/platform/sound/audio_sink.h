#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace nv::platform {

// How much sound a stream keeps queued ahead of the speaker, and in what
// steps it asks for more, in frames.
struct AudioBuffering {
  int BufferFrames = 0;
  int ChunkFrames = 0;
};

// A stereo output stream that asks `Render` for sound on a thread of its
// own from Start until Stop, or until the stream ends by itself.
class AudioSink {
 public:
  // Adds `frames` frames to the two zeroed channel buffers; the first of
  // them is heard `heardInNs` after the call.
  using Render = std::function<void(float* left, float* right, int frames, std::int64_t heardInNs)>;
  // Told once, on the stream's thread, when the stream ends with no Stop
  // (its sound server went away, a write failed): Render is asked no more,
  // and only a Start after Stop sounds again.
  using Ended = std::function<void()>;

  virtual ~AudioSink() = default;
  // kNone; kNoAudioDevice when no output opens; kNotReady when a sound
  // server took the connection but did not answer within a few seconds,
  // where an output behind the same server would wait for ever.
  virtual int Start(Render render, Ended ended) = 0;
  // Waits for the stream's thread and drops what is still queued; never
  // called from inside Render.
  virtual void Stop() = 0;
};

using AudioSinkMaker = std::function<std::unique_ptr<AudioSink>(const AudioBuffering&)>;

// The machine's sound: PulseAudio (which PipeWire serves too), then ALSA.
std::unique_ptr<AudioSink> MakeSystemAudioSink(const AudioBuffering& buffering);

}  // namespace nv::platform

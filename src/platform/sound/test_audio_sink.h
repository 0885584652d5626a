#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/audio_sink.h"

namespace nv::platform {

// Audio outputs for machines without sound: each stream made through
// `Maker` renders only when a test pulls from it, on the test's thread.
class TestAudioSinks {
 public:
  // What one made stream did.
  struct Stream {
    AudioBuffering Buffering;
    int Starts = 0;
    int Stops = 0;
    bool Running = false;
  };

  // A stream that fails to start, as with no sound server, when `failStart`.
  explicit TestAudioSinks(bool failStart = false);
  // From now on every Start fails (the sound server is gone) or succeeds.
  void FailStarts(bool fail);

  AudioSinkMaker Maker();
  std::vector<Stream> Streams() const;
  // Renders `frames` frames from stream `index` into the two channels, or
  // silence while it is stopped; they are heard `heardInNs` later, at once
  // unless given.
  void Pull(int index, int frames, std::vector<float>& left, std::vector<float>& right, std::int64_t heardInNs = 0);
  // Waits until stream `index` has been stopped `stops` times in all;
  // false when that takes longer than a few seconds.
  bool WaitForStops(int index, int stops);
  // Stream `index` ends by itself, as when its sound server goes away: it
  // renders no more and tells its owner.
  void End(int index);

 private:
  class Sink;
  struct Shared {
    bool FailStart = false;
    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<Stream> Streams;
    std::vector<AudioSink::Render> Renders;
    std::vector<AudioSink::Ended> Ends;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace nv::platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace nv::platform {

// The General MIDI synthesizer (FluidSynth with Debian's GM sound font):
// loads the sound font once, plays MIDI bytes and renders samples on
// request. Safe to play from one thread while another renders.
class GmSynthesizer {
 public:
  static constexpr int kSampleRate = 44100;

  GmSynthesizer();
  ~GmSynthesizer();
  GmSynthesizer(const GmSynthesizer&) = delete;
  GmSynthesizer& operator=(const GmSynthesizer&) = delete;

  // The sound font to load: fluid-soundfont-gm's when installed, else
  // timgm6mb-soundfont's, else whatever default-GM.sf2 points at; empty
  // when there is none.
  static std::filesystem::path FindSoundfont();

  // Loads the sound font the first time; later calls return at once.
  int Load();
  // One complete short message or system-exclusive block.
  void Play(const std::uint8_t* bytes, std::size_t length);
  // Writes `frames` interleaved stereo frames.
  void Render(std::int16_t* samples, std::size_t frames);
  // Adds `frames` frames to the two channel buffers.
  void Mix(float* left, float* right, int frames);
  // Lifts the pedals and releases every sounding note, which then dies
  // away through its release.
  void ReleaseAll();
  // Silences every voice and puts programs and controllers back to their
  // defaults.
  void Reset();
  int ActiveVoices() const;
  // Voices whose key or pedal is still down, not yet in their release.
  int HeldVoices() const;
  // 0.0 .. 1.0 of the full gain.
  void SetVolume(double left, double right);

 private:
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  bool loaded_ = false;
};

}  // namespace nv::platform

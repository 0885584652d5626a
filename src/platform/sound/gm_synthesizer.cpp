/*
 * Wraps one FluidSynth synth for General MIDI. The constructor makes settings at kSampleRate and
 * kGain. Load adds the first sound font found in the system folder, and Play turns raw MIDI bytes
 * into synth calls. Mix and Render pull samples, with their peaks bent below full scale. Library
 * logging is silenced once per process, before the first synth is made.
 */
#include "platform/sound/gm_synthesizer.h"

#include <fluidsynth.h>

#include <cmath>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/sound/midi_ports.h"

namespace nv::platform {

namespace {

// A full-velocity piano chord of several notes peaks near -3 dBFS; louder
// sounds are bent below full scale by the knee.
constexpr double kGain = 1.6;
// Above the knee samples are compressed smoothly towards the ceiling,
// which keeps them off full scale.
constexpr float kKnee = 0.7f;
constexpr float kCeiling = 0.99f;

// The curve meets the knee with slope 1, so it has no kink. Tracing a sample of 1.0: 0.3 above the
// knee over a span of 0.29 gives tanh(1.034) ≈ 0.776, and 0.7 + 0.29 × 0.776 ≈ 0.925. Since tanh
// stays below 1, the result stays below 0.99.
float BelowFullScale(float sample) {
  const float magnitude = std::fabs(sample);
  if (magnitude <= kKnee) return sample;
  const float bent = kKnee + (kCeiling - kKnee) * std::tanh((magnitude - kKnee) / (kCeiling - kKnee));
  return std::copysign(bent, sample);
}

// The library would print its complaints (a missing audio server, for
// one); failures reach the caller as result codes instead.
void SilenceLibraryLogs() {
  static std::once_flag once;
  // call_once means synthesizers made on several threads install the handlers only once.
  std::call_once(once, [] {
    // A null function for a level drops that level's messages.
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
  });
}

}  // namespace

GmSynthesizer::GmSynthesizer() {
  SilenceLibraryLogs();
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings_, "synth.gain", kGain);
  // synth_ stays null if creation fails, and Load then answers kNotEnabled.
  synth_ = new_fluid_synth(settings_);
}

GmSynthesizer::~GmSynthesizer() {
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

std::filesystem::path GmSynthesizer::FindSoundfont() {
  const std::filesystem::path folder = "/usr/share/sounds/sf2";
  for (const char* name : {"FluidR3_GM.sf2", "TimGM6mb.sf2", "default-GM.sf2"}) {
    std::error_code error;
    // The error_code overload makes an unreadable folder count as not found instead of throwing.
    if (std::filesystem::is_regular_file(folder / name, error)) return folder / name;
  }
  return {};
}

int GmSynthesizer::Load() {
  // A failed load is not remembered, so the next call searches again.
  if (loaded_) return midi_error::kNone;
  if (!synth_) return midi_error::kNotEnabled;
  const std::filesystem::path soundfont = FindSoundfont();
  // The final 1 asks FluidSynth to reset presets to the new font's.
  if (soundfont.empty() || fluid_synth_sfload(synth_, soundfont.c_str(), 1) == FLUID_FAILED)
    return midi_error::kNoSoundfont;
  loaded_ = true;
  return midi_error::kNone;
}

void GmSynthesizer::Play(const std::uint8_t* bytes, std::size_t length) {
  // The low nibble is the channel and the high nibble the message kind. Data bytes missing from a
  // short message read as 0.
  const int channel = bytes[0] & 15;
  const int data1 = length > 1 ? bytes[1] : 0;
  const int data2 = length > 2 ? bytes[2] : 0;
  switch (bytes[0] & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, data1); break;
    case 0x90:
      // A note-on with velocity 0 is a note-off, as MIDI defines.
      if (data2 == 0)
        fluid_synth_noteoff(synth_, channel, data1);
      else
        fluid_synth_noteon(synth_, channel, data1, data2);
      break;
    case 0xA0: fluid_synth_key_pressure(synth_, channel, data1, data2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, data1, data2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, data1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, data1); break;
    // Pitch bend is 14 bits, low part first: data1 0 and data2 64 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, data1 | data2 << 7); break;
    default:
      // The block goes to the library without its F0 and F7, hence bytes + 1 and length - 2. F0 7E
      // 7F 09 01 F7 passes four bytes.
      if (bytes[0] == 0xF0 && length >= 2)
        fluid_synth_sysex(synth_, reinterpret_cast<const char*>(bytes + 1), static_cast<int>(length - 2), nullptr,
                          nullptr, nullptr, 0);
      break;
  }
}

void GmSynthesizer::Render(std::int16_t* samples, std::size_t frames) {
  std::vector<float> left(frames);
  std::vector<float> right(frames);
  Mix(left.data(), right.data(), static_cast<int>(frames));
  for (std::size_t i = 0; i < frames; ++i) {
    // Mix keeps samples within ±0.99, so scaling by 32767 gives at most 32439 and cannot overflow
    // int16.
    samples[2 * i] = static_cast<std::int16_t>(std::lrint(left[i] * 32767));
    samples[2 * i + 1] = static_cast<std::int16_t>(std::lrint(right[i] * 32767));
  }
}

// The reverb and chorus are mixed in, then the peaks bent.
void GmSynthesizer::Mix(float* left, float* right, int frames) {
  float* dry[2] = {left, right};
  // Both effect pairs point at the same left and right buffers, so reverb and chorus are summed
  // into the dry output.
  float* effects[4] = {left, right, left, right};
  fluid_synth_process(synth_, frames, 4, effects, 2, dry);
  for (float* channel : dry)
    for (int i = 0; i < frames; ++i) channel[i] = BelowFullScale(channel[i]);
}

void GmSynthesizer::ReleaseAll() {
  // The pedals are lifted first, so sustain or sostenuto cannot hold notes on after the note-offs.
  constexpr int kSustain = 64;
  constexpr int kSostenuto = 66;
  for (int channel = 0; channel < 16; ++channel) {
    fluid_synth_cc(synth_, channel, kSustain, 0);
    fluid_synth_cc(synth_, channel, kSostenuto, 0);
  }
  // -1 addresses every channel.
  fluid_synth_all_notes_off(synth_, -1);
}

void GmSynthesizer::Reset() { fluid_synth_system_reset(synth_); }

int GmSynthesizer::ActiveVoices() const { return fluid_synth_get_active_voice_count(synth_); }

int GmSynthesizer::HeldVoices() const {
  // One slot more than the polyphony leaves a null after the last voice, and that null ends the
  // loop below.
  std::vector<fluid_voice_t*> voices(static_cast<std::size_t>(fluid_synth_get_polyphony(synth_)) + 1);
  fluid_synth_get_voicelist(synth_, voices.data(), static_cast<int>(voices.size()), -1);
  int held = 0;
  for (std::size_t i = 0; i < voices.size() && voices[i]; ++i)
    if (fluid_voice_is_on(voices[i]) || fluid_voice_is_sustained(voices[i])) ++held;
  return held;
}

void GmSynthesizer::SetVolume(double left, double right) {
  // A single gain serves both sides, scaled by their average: left 1.0 and right 0.5 give 1.6 ×
  // 0.75 = 1.2.
  fluid_synth_set_gain(synth_, static_cast<float>(kGain * (left + right) / 2));
}

}  // namespace nv::platform

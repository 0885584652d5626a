#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/sound/alsa_midi_ports.h"
#include "platform/sound/audio_sink.h"
#include "platform/sound/midi_ports.h"

namespace nv::platform {

// The machine's ports: output 0 (and the mapper) is the built-in
// synthesizer, so a score sounds without MIDI hardware; the ALSA ports
// follow it. The inputs are the ALSA ones.
//
// The synthesizer is two, each with a stream of its own: timed messages
// (a score's) sound through a buffer of several hundred milliseconds, which
// rides out a loaded machine; the others (notes played live) through a
// short one. Every message other than a note reaches both, so both follow
// the same programs and controllers.
class SystemMidiPorts final : public MidiPortSystem {
 public:
  static constexpr const char* kSynthesizerName = "Notavistra GM Synthesizer";
  static constexpr AudioBuffering kTimedBuffering{15'360, 1'024};
  static constexpr AudioBuffering kLiveBuffering{768, 256};

  SystemMidiPorts();
  // Sounds through `makeSink`'s streams instead of the machine's, timed by
  // `clock` (nanoseconds) instead of the steady clock.
  SystemMidiPorts(const AudioSinkMaker& makeSink, std::function<std::int64_t()> clock);
  ~SystemMidiPorts() override;

  int OutputCount() override { return 1 + alsa_.OutputCount(); }
  int OutputCaps(int id, MidiDeviceCaps& caps) override;
  // The synthesizers are made at the first Open that finds a sound font, so
  // that a window that never plays does not pay for them, and load the
  // sound font at the first Open that finds an audio output; Close lets the
  // notes ring out before its streams stop (see SynthStream).
  int OpenOutput(int id, std::unique_ptr<MidiOutPort>& port) override;
  int SetOutputVolume(int id, std::uint32_t volume) override;
  int InputCount() override { return alsa_.InputCount(); }
  int InputCaps(int id, MidiDeviceCaps& caps) override { return alsa_.InputCaps(id, caps); }
  int OpenInput(int id, MidiInputCallback callback, std::unique_ptr<MidiInPort>& port) override {
    return alsa_.OpenInput(id, std::move(callback), port);
  }

 private:
  class SynthOutput;
  struct Synthesizers;
  Synthesizers& Synths();
  void ApplyVolume();

  AudioSinkMaker makeSink_;
  std::function<std::int64_t()> clock_;
  std::unique_ptr<Synthesizers> synths_;
  // Full volume on both sides until the program sets one.
  std::uint32_t volume_ = 0xFFFFFFFF;
  bool synthOpen_ = false;
  AlsaMidiPorts alsa_;
};

}  // namespace nv::platform

#pragma once

#include <memory>

#include "platform/sound/audio_sink.h"

namespace nv::platform {

// A PulseAudio stream (which PipeWire serves too) holding the whole buffer
// in the server, fed by one thread that also runs the connection.
std::unique_ptr<AudioSink> MakePulseAudioSink(const AudioBuffering& buffering);

}  // namespace nv::platform

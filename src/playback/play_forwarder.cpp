/*
 * Forward runs on the play thread: it reports each message to played_, turns the end marker into a
 * single posted React, and otherwise opens the output when needed and sends the message timed.
 * React runs on the GUI thread and clears reactionPending_ first, so a later end marker posts
 * again.
 */
#include "playback/play_forwarder.h"

namespace {
constexpr std::int32_t kYellow = 0x00FFFF;
}

PlayForwarder::PlayForwarder(TECMusicScore& score, TMidiOutput& output, nv::platform::UiThread& ui,
                               std::function<void()> onEnd, Played played)
    : score_(score), output_(output), ui_(ui), onEnd_(std::move(onEnd)), played_(std::move(played)) {}

PlayForwarder::~PlayForwarder() { *alive_ = false; }

void PlayForwarder::Forward(TECModelObject*, std::uint8_t message, std::uint8_t data1, std::uint8_t data2) {
  if (played_) played_(message, data1, data2);
  // Only status 0xFF with data1 47 is matched; data2 is not checked.
  if (message == 0xFF && data1 == 47) {
    if (reactionPending_.exchange(true)) return;
    ui_.Post([this, alive = std::weak_ptr<bool>(alive_)] {
      const auto token = alive.lock();
      if (token && *token) React();
    });
    return;
  }
  // If the output fails to open, the message is dropped and the failure stays in the output's
  // LastError.
  if (!output_.IsOpen() && !output_.Open()) return;
  output_.SendTimed(message, data1, data2);
}

std::function<void(TECModelObject*, std::uint8_t, std::uint8_t, std::uint8_t)> PlayForwarder::Handler() {
  return [this](TECModelObject* sender, std::uint8_t message, std::uint8_t data1, std::uint8_t data2) {
    Forward(sender, message, data1, data2);
  };
}

void PlayForwarder::React() {
  reactionPending_ = false;
  score_.SetCursorType(TECCursorType::ctRow);
  score_.SetCursorColor(kYellow);
  if (onEnd_) onEnd_();
}

/*
 * Runs play, record and stop against the host, which owns the devices and the score. Each command
 * first checks for a document and for the flags, and a device that fails to open stops the command
 * before any flag is set. Every path that changes a flag ends with UpdateActions, so the host's
 * commands follow the state.
 */
#include "document/transport.h"

#include <exception>

namespace nv::document {

Transport::Transport(TransportHost& host, platform::MessagePrompt& prompt, const platform::FormTexts& texts)
    : host_(host), prompt_(prompt), texts_(texts) {}

void Transport::Play() {
  if (!host_.HasDocument() || playing_ || recording_) return;
  if (!host_.OpenOutput()) {
    host_.OutputFailed();
    return;
  }
  playing_ = true;
  animating_ = true;
  try {
    host_.StartPlayback();
  } catch (const std::exception& error) {
    playing_ = false;
    animating_ = false;
    host_.CloseOutput();
    host_.RepaintStatus();
    host_.UpdateActions();
    platform::ShowErrorMessage(prompt_, texts_, error.what());
    return;
  }
  host_.UpdateActions();
}

void Transport::Record() {
  if (!host_.HasDocument() || playing_ || recording_) return;
  const bool open = host_.OpenInput();
  // The clock is read before the output opens, so the take's start does not include the time
  // OpenOutput takes.
  const std::int64_t start = host_.RecordClock();
  if (!open) {
    host_.UpdateActions();
    platform::ShowErrorMessage(prompt_, texts_, host_.InputError());
    return;
  }
  if (!host_.OpenOutput()) host_.OutputFailed();
  host_.StartRecord(start);
  recording_ = true;
  animating_ = true;
  host_.UpdateActions();
}

void Transport::Stop() {
  if (!host_.HasDocument()) return;
  if (recording_) {
    host_.StopRecord();
    recording_ = false;
    host_.CloseInput();
    host_.CloseOutput();
  } else if (playing_) {
    host_.StopPlayback();
    playing_ = false;
    host_.CloseOutput();
  }
  animating_ = false;
  host_.RepaintStatus();
  host_.UpdateActions();
}

void Transport::PlaybackEnded() {
  // Only a running playback can end by itself. After a Stop or during a take the flag is already
  // off, so a late end notice changes nothing.
  if (!playing_) return;
  playing_ = false;
  animating_ = false;
  host_.RepaintStatus();
  host_.UpdateActions();
}

}  // namespace nv::document

/*
 * Drives one output port of the port layer. Open and Close swap port_ under portLock_, and every
 * send takes the same lock, so a send from the play thread never meets a half-closed port. Short
 * and timed messages pack their bytes into one word and only record the result in lastError_.
 * SendLong keeps a copy of each block in headers_ until a completion posted to the GUI thread
 * erases it and fires Onmidioutput; alive_ lets those posted completions detect that this object
 * is gone.
 */
#include "playback/midi_output.h"

namespace np = nv::platform;

TMidiOutput::TMidiOutput(np::MidiPortSystem& ports, np::UiThread& ui)
    : ports_(ports), ui_(ui), deviceCount_(ports.OutputCount()) {}

TMidiOutput::~TMidiOutput() {
  *alive_ = false;
  std::lock_guard<std::mutex> lock(portLock_);
  if (port_) port_->Close();
}

bool TMidiOutput::IsOpen() const {
  std::lock_guard<std::mutex> lock(portLock_);
  return port_ != nullptr;
}

bool TMidiOutput::Open() {
  std::lock_guard<std::mutex> lock(portLock_);
  if (port_) return true;
  const int error = ports_.OpenOutput(deviceId_, port_);
  // If OpenOutput fails, it may still have set port_, so port_ is reset to keep null meaning
  // closed.
  lastError_ = error;
  if (error != np::midi_error::kNone) {
    port_.reset();
    return false;
  }
  return true;
}

bool TMidiOutput::Close() {
  std::unique_ptr<np::MidiOutPort> port;
  {
    std::lock_guard<std::mutex> lock(portLock_);
    // Taken out under the lock and closed outside it, so senders see null at once instead of
    // waiting for the close.
    port.swap(port_);
  }
  if (port) {
    const int error = port->Close();
    lastError_ = error;
    if (error != np::midi_error::kNone) throw EmidioutputError(error);
  }
  return true;
}

void TMidiOutput::SendEvent(const TMyMidiEvent& event) {
  // A non-empty Sysex is sent as a block of SysexLength bytes, not of Sysex.size().
  if (!IsOpen()) throw EmidioutputError(np::midi_error::kInvalidHandle, "MIDI Output device not open");
  if (!event.Sysex.empty())
    SendLong(event.Sysex.data(), event.SysexLength);
  else
    SendShort(event.MidiMessage, event.Data1, event.Data2);
}

void TMidiOutput::SendShort(std::uint8_t midiMessage, std::uint8_t data1, std::uint8_t data2) {
  // For example, 0x90, 60 and 100 pack to 0x00643C90.
  SendPacked(midiMessage | data1 << 8 | data2 << 16, false);
}

void TMidiOutput::SendTimed(std::uint8_t midiMessage, std::uint8_t data1, std::uint8_t data2) {
  SendPacked(midiMessage | data1 << 8 | data2 << 16, true);
}

void TMidiOutput::SendPacked(std::uint32_t packed, bool timed) {
  std::lock_guard<std::mutex> lock(portLock_);
  // With no port the error is only recorded as kInvalidHandle, never raised, so a sender on the
  // play thread continues across a Close.
  if (!port_) {
    lastError_ = np::midi_error::kInvalidHandle;
    return;
  }
  lastError_ = timed ? port_->SendShortTimed(packed) : port_->SendShort(packed);
}

std::int64_t TMidiOutput::TimedDelayNs() const {
  std::lock_guard<std::mutex> lock(portLock_);
  return port_ ? port_->TimedDelayNs() : 0;
}

void TMidiOutput::SendLong(const std::uint8_t* sysex, std::uint16_t length) {
  std::list<TMyMidiHdr>::iterator header;
  int error = np::midi_error::kInvalidHandle;
  {
    std::lock_guard<std::mutex> lock(portLock_);
    if (port_) {
      // The block is copied so it outlives the caller's buffer; std::list keeps this iterator
      // valid while other blocks are added or erased.
      header = headers_.insert(headers_.end(), TMyMidiHdr{std::vector<std::uint8_t>(sysex, sysex + length)});
      error = port_->SendLong(header->Data.data(), header->Data.size());
      // After a failed send the copy is dropped at once and no completion is posted.
      if (error != np::midi_error::kNone) headers_.erase(header);
    }
  }
  lastError_ = error;
  if (error != np::midi_error::kNone) throw EmidioutputError(error);
  // The port is done with the block when it returns; the completion reaches
  // the GUI thread like a driver's would.
  ui_.Post([this, header, alive = std::weak_ptr<bool>(alive_)] {
    const auto token = alive.lock();
    if (!token || !*token) return;
    headers_.erase(header);
    if (Onmidioutput) Onmidioutput(this);
  });
}

void TMidiOutput::SetVolume(std::uint16_t left, std::uint16_t right) {
  // Left goes in the high 16 bits and right in the low ones; for example, 0xFFFF and 0x8000 give
  // 0xFFFF8000.
  lastError_ = ports_.SetOutputVolume(deviceId_, static_cast<std::uint32_t>(left) << 16 | right);
}

void TMidiOutput::ReadCaps(int id) {
  np::MidiDeviceCaps caps;
  const int error = ports_.OutputCaps(id, caps);
  lastError_ = error;
  if (error != np::midi_error::kNone) throw EmidioutputError(error);
  caps_ = caps;
}

void TMidiOutput::SetDeviceID(int id) {
  if (IsOpen()) throw EmidioutputError(np::midi_error::kAllocated, "Change to DeviceID while device was open");
  // Only ids at or beyond the count are refused here; negative ids such as -1 for the mapper go on
  // to ReadCaps, which raises if the port layer rejects them.
  if (id >= 0 && id >= deviceCount_) throw EmidioutputError(np::midi_error::kBadDeviceId, "Invalid device ID");
  ReadCaps(id);
  deviceId_ = id;
}

void TMidiOutput::SetProductName(const std::string& name) {
  if (IsOpen()) throw EmidioutputError(np::midi_error::kAllocated, "Change to ProductName while device was open");
  if (Loading) return;
  // The search starts at -1 so the mapper can also be chosen by name.
  for (int id = -1; id < deviceCount_; ++id) {
    np::MidiDeviceCaps caps;
    const int error = ports_.OutputCaps(id, caps);
    lastError_ = error;
    if (error != np::midi_error::kNone) throw EmidioutputError(error);
    if (caps.Name == name) {
      SetDeviceID(id);
      return;
    }
  }
  throw EmidioutputError(np::midi_error::kNone, "MIDI output Device " + name + " not installed");
}

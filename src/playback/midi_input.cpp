/*
 * Wraps one input port of the port layer. Open makes a ring and a wake signal, opens the port with
 * Receive as its callback, and hands the port sysex buffers. Receive, called by the port, queues
 * each message in the ring and fires the wake signal, whose callback Deliver runs OnMidiInput and
 * one OnOverflow per lost message. The handler drains the ring with TakeEvent, which gives each
 * sysex buffer back to the port. Choosing a device and setting buffer sizes are refused while the
 * port is open.
 */
#include "playback/midi_input.h"

namespace np = nv::platform;

namespace {

// Sent many times a second by some devices and never stored.
constexpr std::uint8_t kActiveSensing = 0xFE;
constexpr std::uint8_t kTimingClock = 0xF8;

// Turns any result other than kNone into EMidiInputError carrying the port layer's words.
void Raise(int error) {
  if (error != np::midi_error::kNone) throw EMidiInputError(error);
}

}  // namespace

TMidiInput::TMidiInput(np::MidiPortSystem& ports, np::UiThread& ui)
    : ports_(ports), ui_(ui), deviceCount_(ports.InputCount()) {
  // Device 0's caps are read at once, so ProductName has a value before any SetDeviceID; if
  // reading them fails, the caps stay empty.
  if (deviceCount_ > 0 && ports_.InputCaps(0, caps_) != np::midi_error::kNone) caps_ = {};
}

TMidiInput::~TMidiInput() {
  if (!port_) return;
  // Unlike Close, the results here are ignored and nothing is raised.
  port_->Reset();
  port_->Close();
}

bool TMidiInput::Open() {
  if (port_) return true;
  // A fresh ring on each Open, so nothing queued in an earlier session survives.
  ring_ = std::make_unique<MidiEventRing>(Capacity);
  overflows_ = 0;
  // The wake signal is made once and kept across Close and later Opens.
  if (!wake_) wake_ = ui_.MakeWakeSignal([this] { Deliver(); });
  int error = ports_.OpenInput(deviceId_, [this](const np::MidiInputEvent& event) { Receive(event); }, port_);
  if (error == np::midi_error::kNone && sysexBufferSize_ > 0) {
    // One buffer of sysexBufferSize_ bytes for each count, stopping at the first AddBuffer
    // failure; with size 0 no buffers are added.
    for (int i = 0; i < sysexBufferCount_ && error == np::midi_error::kNone; ++i) {
      auto& header = headers_.emplace_back(std::make_unique<TMyMidiHdr>());
      header->Data.resize(static_cast<std::size_t>(sysexBufferSize_));
      error = port_->AddBuffer(header->Data.data(), header->Data.size());
    }
  }
  error_ = error;
  if (error == np::midi_error::kNone) return true;
  // Any failure undoes everything Open made, so a null port_ always means closed, while error_
  // keeps the code.
  if (port_) port_->Close();
  port_.reset();
  headers_.clear();
  ring_.reset();
  return false;
}

void TMidiInput::Start() {
  if (!port_) return;
  error_ = port_->Start();
  Raise(error_);
}

void TMidiInput::Close() {
  if (!port_) return;
  int first = np::midi_error::kNone;
  // Every result goes to error_, but the first failure is the one raised, after the port is
  // already gone.
  const auto track = [&](int result) {
    error_ = result;
    if (first == np::midi_error::kNone) first = result;
  };
  track(port_->Reset());
  track(port_->Close());
  port_.reset();
  // The port holds no buffer once closed.
  headers_.clear();
  ring_.reset();
  overflows_ = 0;
  Raise(first);
}

void TMidiInput::Receive(const np::MidiInputEvent& event) {
  MidiEventRing::Slot slot;
  slot.Time = event.TimeMs;
  if (event.Type == np::MidiInputEvent::Kind::Short) {
    const auto status = static_cast<std::uint8_t>(event.Packed);
    // In sysexOnly_ mode every short message is dropped and only buffers are queued.
    if (status == kActiveSensing || status == kTimingClock || sysexOnly_) return;
    slot.Packed = event.Packed;
  } else {
    // The slot keeps the port's buffer pointer, not a copy; TakeEvent copies the bytes out before
    // giving the buffer back.
    slot.Buffer = static_cast<std::uint8_t*>(event.Buffer);
    slot.Bytes = event.BytesRecorded;
  }
  // A full ring drops the message and counts it; the counter is atomic because Deliver exchanges
  // it from the wake callback.
  if (!ring_->Push(slot)) overflows_.fetch_add(1, std::memory_order_relaxed);
  wake_->Wake();
}

void TMidiInput::Deliver() {
  // Fires once per wake while anything is pending, not once per message.
  if (port_ && OnMidiInput && PendingCount() > 0) OnMidiInput(this);
  // port_ is checked on each pass, so the loop stops if a handler closes the input.
  for (std::uint32_t n = overflows_.exchange(0); n > 0 && port_ && OnOverflow; --n) OnOverflow(this);
}

std::unique_ptr<TMyMidiEvent> TMidiInput::TakeEvent() {
  MidiEventRing::Slot slot;
  if (!port_ || !ring_->Peek(slot)) return nullptr;
  auto event = std::make_unique<TMyMidiEvent>();
  event->Time = slot.Time;
  // The slot goes first, so a failing re-add cannot hand it out twice.
  ring_->Drop();
  if (slot.Buffer) {
    // A sysex event is marked by MidiMessage 0xF0 and carries its own copy of the bytes, because
    // the buffer goes straight back to the port.
    event->MidiMessage = 0xF0;
    event->SysexLength = static_cast<std::uint16_t>(slot.Bytes);
    event->Sysex.assign(slot.Buffer, slot.Buffer + slot.Bytes);
    // The whole buffer, not just the recorded bytes, is handed back for the port's next message.
    error_ = port_->AddBuffer(slot.Buffer, static_cast<std::size_t>(sysexBufferSize_));
    Raise(error_);
  } else {
    // Status is in the low byte, then data1, then data2; for example, 0x00403C90 gives 0x90, 0x3C
    // and 0x40.
    event->MidiMessage = static_cast<std::uint8_t>(slot.Packed);
    event->Data1 = static_cast<std::uint8_t>(slot.Packed >> 8);
    event->Data2 = static_cast<std::uint8_t>(slot.Packed >> 16);
  }
  return event;
}

int TMidiInput::PendingCount() const { return port_ ? static_cast<int>(ring_->Count()) : 0; }

void TMidiInput::ReadCaps(int id) {
  np::MidiDeviceCaps caps;
  error_ = ports_.InputCaps(id, caps);
  Raise(error_);
  caps_ = caps;
}

void TMidiInput::SetDeviceID(int id) {
  if (IsOpen()) throw EMidiInputError(np::midi_error::kAllocated, "Change to DeviceID while device was open");
  // The unsigned comparison rejects negative ids too, since -1 becomes a huge value.
  if (static_cast<unsigned>(id) >= static_cast<unsigned>(deviceCount_))
    throw EMidiInputError(np::midi_error::kBadDeviceId, "Invalid device ID");
  ReadCaps(id);
  deviceId_ = id;
}

void TMidiInput::SetProductName(const std::string& name) {
  if (IsOpen()) throw EMidiInputError(np::midi_error::kAllocated, "Change to ProductName while device was open");
  // Skipped while Loading, so restoring the name of an absent device raises nothing.
  if (Loading) return;
  for (int id = 0; id < deviceCount_; ++id) {
    np::MidiDeviceCaps caps;
    error_ = ports_.InputCaps(id, caps);
    Raise(error_);
    if (caps.Name == name) {
      SetDeviceID(id);
      return;
    }
  }
  // The code is kNone because no port result explains a device that is simply not listed.
  throw EMidiInputError(np::midi_error::kNone, "MIDI Input Device " + name + " not installed ");
}

void TMidiInput::SetSysexBufferSize(int size) {
  if (IsOpen()) throw EMidiInputError(np::midi_error::kAllocated, "Change to SysexBufferSize while device was open");
  // This bound keeps buffer sizes within the 16-bit SysexLength that TakeEvent fills.
  if (size < 0 || size > 65535) throw EMidiInputError(np::midi_error::kNone, "Invalid SysexBufferSize");
  sysexBufferSize_ = size;
}

void TMidiInput::SetSysexBufferCount(int count) {
  if (IsOpen()) throw EMidiInputError(np::midi_error::kAllocated, "Change to SysexBuffercount while device was open");
  if (count < 0) throw EMidiInputError(np::midi_error::kNone, "Invalid SysexBufferCount");
  sysexBufferCount_ = count;
}

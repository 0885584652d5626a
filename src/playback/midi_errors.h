#pragma once

#include <stdexcept>
#include <string>

// The port layer's text for a result code, or "Specified error number is out
// of range" for a code it does not know.
std::string MidiErrorMessage(int code);

// A MIDI device component's failure: what() is its English words, Code() the
// port layer's result code that says why (nv::platform::midi_error), so that
// a window can say it in its own language; kNone when the component refused
// for no reason the port layer names.
class EMidiDeviceError : public std::runtime_error {
 public:
  EMidiDeviceError(int code, const std::string& words) : std::runtime_error(words), code_(code) {}
  // The port layer's own words for the code.
  explicit EMidiDeviceError(int code) : EMidiDeviceError(code, MidiErrorMessage(code)) {}
  int Code() const { return code_; }

 private:
  int code_;
};

class EmidioutputError : public EMidiDeviceError {
 public:
  using EMidiDeviceError::EMidiDeviceError;
};

class EMidiInputError : public EMidiDeviceError {
 public:
  using EMidiDeviceError::EMidiDeviceError;
};

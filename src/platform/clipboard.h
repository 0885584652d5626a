#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nv::platform {

// The system clipboard as the program uses it: one block of bytes held
// under a format name (a MIME type). Backends: MemoryClipboard for tests and
// the Qt backend, which the program installs at start-up.
class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // True when the clipboard holds data of `format` that can be read.
  virtual bool HasFormat(const std::string& format) const = 0;
  // The bytes held under `format`; none when the clipboard holds none.
  virtual std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const = 0;
  // Replaces the clipboard's contents with `data` under `format`; false
  // when the system refused them (the clipboard then keeps what it held).
  virtual bool SetData(const std::string& format, const std::vector<std::uint8_t>& data) = 0;
  // Asks whether the clipboard holds data of `format` without waiting for
  // the program that owns it: `answer` runs once that is known, during this
  // call or later from the event loop, or never for an owner that never
  // answers. An ask replaces an earlier one that still waits. By default it
  // asks at once.
  virtual void AskHasFormat(const std::string& format, std::function<void(bool)> answer) {
    answer(HasFormat(format));
  }
};

// The process-wide clipboard; null when none is installed.
Clipboard* installedClipboard();
// Installs `clipboard` (not owned; it must outlive its use), or none, and
// reports a change by others: what it holds is not known yet.
void installClipboard(Clipboard* clipboard);

// A change of the installed clipboard's contents: by this program's own
// SetData, which put data under `Format`, or by anything else (another
// program, another copy of this one, another clipboard installed), after
// which only asking tells what it holds.
struct ClipboardChange {
  bool Own = false;
  std::string Format;
};
using ClipboardListener = std::function<void(const ClipboardChange&)>;

// Adds a listener to the installed clipboard's changes; the number removes it.
int addClipboardListener(ClipboardListener listener);
void removeClipboardListener(int id);
// What a backend calls when its contents changed; heard only from the
// installed clipboard.
void reportClipboardChange(const Clipboard& from, const ClipboardChange& change);

// A clipboard in memory, shared by nobody else.
class MemoryClipboard final : public Clipboard {
 public:
  bool HasFormat(const std::string& format) const override;
  std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const override;
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& data) override;

  // Empties it, as another program taking the clipboard would.
  void Clear();
  // Holds `data` under `format`, as another program putting it there would.
  void TakeFromElsewhere(const std::string& format, const std::vector<std::uint8_t>& data);
  // Makes the next SetData fail, as a system that refuses the data.
  bool RefuseNextSet = false;

 private:
  std::string format_;
  std::optional<std::vector<std::uint8_t>> data_;
};

}  // namespace nv::platform

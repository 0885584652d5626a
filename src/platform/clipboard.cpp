/*
 * Holds the process-wide installed clipboard and a list of listeners keyed by increasing ids.
 * Backends report changes through reportClipboardChange, which forwards only those of the
 * installed clipboard, and installing one tells listeners of a change by others. MemoryClipboard
 * keeps a single format with its bytes.
 */
#include "platform/clipboard.h"

#include <utility>

namespace nv::platform {
namespace {
Clipboard* installed = nullptr;
int lastListener = 0;
std::vector<std::pair<int, ClipboardListener>>& Listeners() {
  static std::vector<std::pair<int, ClipboardListener>> listeners;
  return listeners;
}
void Tell(const ClipboardChange& change) {
  // From a copy, so that a listener may add or remove listeners.
  for (const auto& [id, listener] : std::vector(Listeners())) listener(change);
}
}  // namespace

Clipboard* installedClipboard() { return installed; }

void installClipboard(Clipboard* clipboard) {
  installed = clipboard;
  // An empty change (Own false) tells listeners that the new clipboard's contents are unknown.
  Tell({});
}

int addClipboardListener(ClipboardListener listener) {
  Listeners().emplace_back(++lastListener, std::move(listener));
  // Ids start at 1 and only increase, so removing an id twice erases nothing the second time.
  return lastListener;
}

void removeClipboardListener(int id) {
  std::erase_if(Listeners(), [id](const auto& entry) { return entry.first == id; });
}

void reportClipboardChange(const Clipboard& from, const ClipboardChange& change) {
  if (&from == installed) Tell(change);
}

bool MemoryClipboard::HasFormat(const std::string& format) const { return data_ && format_ == format; }

std::optional<std::vector<std::uint8_t>> MemoryClipboard::Data(const std::string& format) const {
  if (!HasFormat(format)) return std::nullopt;
  return data_;
}

bool MemoryClipboard::SetData(const std::string& format, const std::vector<std::uint8_t>& data) {
  // A refused set keeps format_ and data_, reports nothing, and refuses only once.
  if (RefuseNextSet) {
    RefuseNextSet = false;
    return false;
  }
  format_ = format;
  data_ = data;
  reportClipboardChange(*this, {.Own = true, .Format = format});
  return true;
}

void MemoryClipboard::Clear() {
  format_.clear();
  data_.reset();
  reportClipboardChange(*this, {});
}

void MemoryClipboard::TakeFromElsewhere(const std::string& format, const std::vector<std::uint8_t>& data) {
  format_ = format;
  data_ = data;
  reportClipboardChange(*this, {});
}

}  // namespace nv::platform

#include "document/clipboard_notes.h"

#include "editing/note_clipboard.h"

namespace nv::document {

ClipboardNotes::ClipboardNotes()
    : listener_(platform::addClipboardListener([this](const platform::ClipboardChange& change) { Heard(change); })) {
  Ask();
}

ClipboardNotes::~ClipboardNotes() { platform::removeClipboardListener(listener_); }

bool ClipboardNotes::CanPasteInto(const TECMusicScore& score) const {
  return holdsNotes_ && nv::editing::HasPasteTarget(score);
}

void ClipboardNotes::Heard(const platform::ClipboardChange& change) {
  if (!change.Own) {
    Ask();
    return;
  }
  ++*asks_;  // an answer still on its way tells of what the copy replaced
  holdsNotes_ = change.Format == TVORadizClipboard::kFormat;
  Changed();
}

void ClipboardNotes::Ask() {
  const int ask = ++*asks_;
  holdsNotes_ = false;
  platform::Clipboard* system = platform::installedClipboard();
  if (system != nullptr) {
    // Changed once for an answer given during the ask, below; a later one raises its own.
    const auto asking = std::make_shared<bool>(true);
    system->AskHasFormat(TVORadizClipboard::kFormat,
                         [this, asks = std::weak_ptr<int>(asks_), ask, asking](bool holds) {
                           const auto latest = asks.lock();
                           if (!latest || *latest != ask) return;
                           holdsNotes_ = holds;
                           if (!*asking) Changed();
                         });
    *asking = false;
  }
  Changed();
}

}  // namespace nv::document

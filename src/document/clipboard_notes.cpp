#include "document/clipboard_notes.h"

#include "editing/note_clipboard.h"

namespace nv::document {

ClipboardNotes::ClipboardNotes()
    : holdsNotes_(VORadizClipboard().HasNotes()),
      listener_(platform::addClipboardListener([this](const platform::ClipboardChange& change) { Heard(change); })) {}

ClipboardNotes::~ClipboardNotes() { platform::removeClipboardListener(listener_); }

bool ClipboardNotes::CanPasteInto(const TECMusicScore& score) const {
  return holdsNotes_ && nv::editing::HasPasteTarget(score);
}

void ClipboardNotes::Heard(const platform::ClipboardChange& change) {
  holdsNotes_ = change.Own ? change.Format == TVORadizClipboard::kFormat : VORadizClipboard().HasNotes();
  Changed();
}

}  // namespace nv::document

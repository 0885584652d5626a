#pragma once

#include "document/notice.h"
#include "platform/clipboard.h"

class TECMusicScore;

namespace nv::document {

// Whether the system clipboard holds notes, known without asking the system
// each time the commands' states are refreshed (under X11 every question is
// a round trip to the server, which a busy or hung clipboard owner holds
// up). It asks once when a change by others is reported; the program's own
// copy answers without asking.
class ClipboardNotes {
 public:
  ClipboardNotes();
  ~ClipboardNotes();
  ClipboardNotes(const ClipboardNotes&) = delete;
  ClipboardNotes& operator=(const ClipboardNotes&) = delete;

  bool HoldsNotes() const { return holdsNotes_; }
  // What TECMusicScore::CanPaste answers, from the kept flag.
  bool CanPasteInto(const TECMusicScore& score) const;

  // Raised after every reported change, once the flag follows it.
  Notice<> Changed;

 private:
  void Heard(const platform::ClipboardChange& change);

  bool holdsNotes_ = false;
  int listener_ = 0;
};

}  // namespace nv::document

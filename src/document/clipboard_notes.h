#pragma once

#include <memory>

#include "document/notice.h"
#include "platform/clipboard.h"

class TECMusicScore;

namespace nv::document {

// Whether the system clipboard holds notes, known without asking the system
// each time the commands' states are refreshed (under X11 every question is
// a round trip to the server, which a busy or hung clipboard owner holds
// up). A change by others is asked about once, without waiting for the
// clipboard's owner: until its answer comes the clipboard counts as holding
// no notes, and an owner that never answers holds up nothing. The program's
// own copy answers without asking.
class ClipboardNotes {
 public:
  ClipboardNotes();
  ~ClipboardNotes();
  ClipboardNotes(const ClipboardNotes&) = delete;
  ClipboardNotes& operator=(const ClipboardNotes&) = delete;

  bool HoldsNotes() const { return holdsNotes_; }
  // What TECMusicScore::CanPaste answers, from the kept flag.
  bool CanPasteInto(const TECMusicScore& score) const;

  // Raised after every reported change, once the flag follows it, and again
  // when an answer that came later changed it.
  Notice<> Changed;

 private:
  void Heard(const platform::ClipboardChange& change);
  void Ask();

  bool holdsNotes_ = false;
  // The number of the latest ask; an answer to an older one, or one that
  // comes after this object is gone, is dropped.
  std::shared_ptr<int> asks_ = std::make_shared<int>(0);
  int listener_ = 0;
};

}  // namespace nv::document

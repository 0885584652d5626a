/*
 * Opens score files into new document windows through OpenHost. OpenDocument first looks for the
 * path among the open tabs, ignoring case; a match is either left alone or reloaded after a Yes/No
 * question. Otherwise special files are refused, MIDI files pass through the import dialog, and a
 * new window is created and loaded under a wait cursor. A failed load frees the window and shows
 * the reason; a successful one docks the window and drops the path from the recent list. OpenFiles
 * stops playback, opens each path with the reload question, and calls AfterOpen once at the end.
 */
#include "document/open_files.h"

#include <exception>

#include "document/file_kind.h"
#include "platform/failure.h"
#include "platform/format_text.h"
#include "platform/regular_file.h"
#include "platform/text_case.h"

namespace nv::document {

namespace {

// Main-window text: a path that names no regular file.
constexpr int kSpecialFileText = 27;

// The hourglass for as long as the new window loads, whatever happens.
class WaitCursor {
 public:
  // Both constructor and destructor call the host, so the cursor is restored on any return or
  // exception out of the load block.
  explicit WaitCursor(OpenHost& host) : host_(host) { host_.SetWaitCursor(true); }
  ~WaitCursor() { host_.SetWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  OpenHost& host_;
};

// Returns the first tab whose name matches the path ignoring case. Untitled tabs ("") never match,
// and -1 means none.
int IndexOfOpen(const OpenHost& host, const std::string& path) {
  const std::vector<std::string> names = host.OpenFileNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && platform::SameTextIgnoringCase(names[i], path)) return static_cast<int>(i);
  return -1;
}

}  // namespace

OpenResult OpenDocument(const std::string& path, bool askReload, OpenHost& host, platform::MessagePrompt& prompt,
                        const platform::FormTexts& texts) {
  namespace key = platform::form_key;
  if (const int open = IndexOfOpen(host, path); open >= 0) {
    if (!askReload) return OpenResult::Unchanged;
    // The title is form text 3 and the message is form text 2 formatted with the path; only a Yes
    // answer leads to Reload.
    const int answer = prompt.ShowMessageBlock(
        texts.GetString(key::kMainWindow, 3), platform::FormatText(texts.GetString(key::kMainWindow, 2), path),
        platform::message_kind::kQuestion, platform::message_button::kYes | platform::message_button::kNo);
    if (answer != platform::message_result::kYes) return OpenResult::Unchanged;
    host.Reload(open);
    return OpenResult::Reloaded;
  }
  // A FIFO would keep the reader waiting for good, a device reading without
  // end: refused before anything is asked or read.
  if (platform::IsSpecialFile(path)) {
    platform::ShowErrorMessage(prompt, texts,
                               platform::FormatText(texts.GetString(key::kMainWindow, kSpecialFileText), path));
    return OpenResult::Failed;
  }
  const bool midi = KindOfFileName(path) == FileKind::Midi;
  // Declining the import returns before any window exists, so there is nothing to free.
  if (midi && !host.ChooseMidiImport(path)) return OpenResult::Unchanged;
  host.CreateWindow(midi);
  {
    const WaitCursor wait(host);
    std::string failure;
    // A failure reported as a returned message and one thrown as an exception both end in the same
    // cleanup path.
    try {
      failure = host.Load(path);
    } catch (const std::exception& error) {
      failure = platform::FailureMessage(error, path, texts);
    }
    if (!failure.empty()) {
      // The window is freed before the error shows, and Dock and RemoveFromRecent are skipped.
      host.FreeWindow();
      platform::ShowErrorMessage(prompt, texts, failure);
      return OpenResult::Failed;
    }
    host.Dock();
    host.RemoveFromRecent(path);
  }
  return OpenResult::Opened;
}

void OpenFiles(const std::vector<std::string>& paths, OpenHost& host, platform::MessagePrompt& prompt,
               const platform::FormTexts& texts) {
  host.StopPlayback();
  // The result of each call is ignored, so a file that fails or is declined does not stop the ones
  // after it.
  for (const std::string& path : paths) OpenDocument(path, true, host, prompt, texts);
  host.AfterOpen();
}

}  // namespace nv::document

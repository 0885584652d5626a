#pragma once

#include <QPointer>

#include "platform/clipboard.h"
#include "platform/qt/x11_clipboard_targets.h"

namespace nv::platform {

// The application's QClipboard: data goes out as QMimeData under the format
// as its MIME type, so that other programs (and other copies of this one)
// see it in the clipboard's target list. It reports QClipboard's changes of
// the clipboard (under X11, another program taking it) as changes by others,
// and its own SetData as its own.
// On X11 it asks another program's clipboard for its formats over a
// connection of its own without waiting (X11ClipboardTargets); QClipboard
// itself would wait seconds for an owner that never answers.
class QtClipboard final : public Clipboard {
 public:
  QtClipboard();
  ~QtClipboard() override;

  bool HasFormat(const std::string& format) const override;
  std::optional<std::vector<std::uint8_t>> Data(const std::string& format) const override;
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& data) override;
  void AskHasFormat(const std::string& format, std::function<void(bool)> answer) override;

  // Called on QClipboard's change of its clipboard mode.
  void SystemChanged() const;

 private:
  bool writing_ = false;
  // Opened at the first ask, and gone with the application.
  bool targetsOpened_ = false;
  QPointer<X11ClipboardTargets> targets_;
};

// Installs one QtClipboard as the process-wide clipboard, listening to the
// application's QClipboard; needs a QGuiApplication for as long as it is used.
void installQtClipboard();

}  // namespace nv::platform

#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

struct xcb_connection_t;
class QSocketNotifier;

namespace nv::platform {

// Asks the owner of the X11 clipboard which formats it holds over a
// connection of its own, without waiting for the answer. Qt's clipboard
// waits for the owner (seconds for one that never answers) before it tells
// even whether a format is there; this asks and hears the answer from the
// event loop, so an owner that never answers holds up nothing.
class X11ClipboardTargets : public QObject {
 public:
  // None when the program does not run on X11 or its display cannot be
  // reached. The parent (the application) takes it.
  static X11ClipboardTargets* Open(QObject* parent);
  ~X11ClipboardTargets() override;

  // `answer` runs from the event loop with whether `format` is among the
  // owner's targets (false for no owner or a refusal), or never when the
  // owner never answers. A later ask replaces one that still waits.
  void Ask(const std::string& format, std::function<void(bool)> answer);

 private:
  X11ClipboardTargets(xcb_connection_t* connection, std::uint32_t root, QObject* parent);
  std::uint32_t Atom(const std::string& name);
  void DropRequestor();
  void Read();

  xcb_connection_t* connection_;
  std::uint32_t root_;
  std::uint32_t clipboard_, targets_, property_;
  std::map<std::string, std::uint32_t> atoms_;
  std::uint32_t requestor_ = 0;  // the window of the ask that waits; 0 for none
  std::uint32_t wanted_ = 0;
  std::function<void(bool)> answer_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace nv::platform

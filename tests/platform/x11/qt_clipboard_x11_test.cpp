// The Qt clipboard on a real X display asks the owner of the clipboard
// which formats it holds without waiting for it: an owner that answers is
// heard from the event loop, one that never answers holds up nothing.
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "platform/qt/qt_clipboard.h"
#include "support/window_waits.h"

namespace {

constexpr const char* kNotes = "application/x-voradiz";

// Another program on the display that takes the clipboard, and answers a
// question for its targets with `targets`, or never when it has none.
class OtherProgram {
 public:
  explicit OtherProgram(std::optional<std::vector<std::string>> targets) : targets_(std::move(targets)) {
    connection_ = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = Atom("CLIPBOARD");
    xcb_set_selection_owner(connection_, window_, clipboard, XCB_CURRENT_TIME);
    // A round trip: the server owns the change before anyone asks, as
    // requests of two connections may otherwise pass each other.
    std::free(xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard), nullptr));
  }
  ~OtherProgram() { xcb_disconnect(connection_); }

  // Answers (or not) the questions that came; true when one came.
  bool Serve() {
    bool asked = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      if ((event->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
        asked = true;
        if (targets_) Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
      }
      std::free(event);
    }
    return asked;
  }

 private:
  xcb_atom_t Atom(const std::string& name) {
    const auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }
  void Answer(const xcb_selection_request_event_t& request) {
    std::vector<xcb_atom_t> atoms{Atom("TARGETS")};
    for (const std::string& target : *targets_) atoms.push_back(Atom(target));
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = request.property;
    char bytes[32] = {};
    std::memcpy(bytes, &notify, sizeof notify);
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, bytes);
    xcb_flush(connection_);
  }

  std::optional<std::vector<std::string>> targets_;
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
};

class QtClipboardX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X display";
    nv::platform::installQtClipboard();
    clipboard_ = nv::platform::installedClipboard();
  }
  void TearDown() override { nv::platform::installClipboard(nullptr); }

  nv::platform::Clipboard* clipboard_ = nullptr;
};

TEST_F(QtClipboardX11Test, AnOwnerThatAnswersIsHeardFromTheEventLoop) {
  const struct {
    const char* what;
    std::vector<std::string> targets;
    bool notes;
  } owners[] = {{"notes from another copy", {kNotes, "text/plain"}, true},
                {"text from another program", {"UTF8_STRING", "text/plain"}, false}};
  for (const auto& owner : owners) {
    OtherProgram other(owner.targets);
    std::optional<bool> heard;
    clipboard_->AskHasFormat(kNotes, [&heard](bool holds) { heard = holds; });
    EXPECT_FALSE(heard.has_value()) << owner.what << ": the ask waited for the owner";
    ASSERT_TRUE(WaitForWindowSystem([&] { return (other.Serve(), heard.has_value()); })) << owner.what;
    EXPECT_EQ(*heard, owner.notes) << owner.what;
  }
}

TEST_F(QtClipboardX11Test, AnOwnerThatNeverAnswersHoldsUpNothing) {
  OtherProgram silent(std::nullopt);
  std::optional<bool> heard;
  clipboard_->AskHasFormat(kNotes, [&heard](bool holds) { heard = holds; });
  // The question reached the owner, and the ask had returned before it did.
  ASSERT_TRUE(WaitForWindowSystem([&] { return silent.Serve(); }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(heard.has_value());
  // An owner that comes later and answers replaces the question that waits.
  OtherProgram answering(std::vector<std::string>{kNotes});
  clipboard_->AskHasFormat(kNotes, [&heard](bool holds) { heard = holds; });
  ASSERT_TRUE(WaitForWindowSystem([&] { return (answering.Serve(), heard.has_value()); }));
  EXPECT_TRUE(*heard);
}

}  // namespace

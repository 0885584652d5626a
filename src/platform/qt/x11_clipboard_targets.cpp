/*
 * Answers whether the CLIPBOARD owner offers a format, over a private xcb connection that Qt's
 * event loop reads. Open connects to the default display and finds the root window of its screen.
 * Ask makes a throwaway input-only window and asks the owner to convert to TARGETS into a property
 * on that window. Read drains the connection when its socket is readable, takes the notify meant
 * for that window, reads the atom list and calls the stored answer once. Atoms are interned on
 * first use and cached by name.
 */
#include "platform/qt/x11_clipboard_targets.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>

#include <xcb/xcb.h>

namespace nv::platform {

X11ClipboardTargets* X11ClipboardTargets::Open(QObject* parent) {
  // Only the xcb platform plugin means an X display is present; under any other platform there is
  // nothing to ask.
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  int screen = 0;
  // A null display name uses DISPLAY, and `screen` receives that display's default screen number.
  xcb_connection_t* connection = xcb_connect(nullptr, &screen);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Steps the root iterator forward to the default screen: screen 1 takes one step.
  for (; screen > 0 && roots.rem > 0; --screen) xcb_screen_next(&roots);
  // rem reaching 0 means the numbered screen is not among the roots.
  if (roots.rem == 0) {
    xcb_disconnect(connection);
    return nullptr;
  }
  return new X11ClipboardTargets(connection, roots.data->root, parent);
}

X11ClipboardTargets::X11ClipboardTargets(xcb_connection_t* connection, std::uint32_t root, QObject* parent)
    : QObject(parent), connection_(connection), root_(root) {
  clipboard_ = Atom("CLIPBOARD");
  targets_ = Atom("TARGETS");
  property_ = Atom("NOTAVISTRA_TARGETS");
  // The notifier calls Read whenever the server's socket has data, so replies arrive without
  // anyone blocking.
  notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
}

X11ClipboardTargets::~X11ClipboardTargets() { xcb_disconnect(connection_); }

std::uint32_t X11ClipboardTargets::Atom(const std::string& name) {
  if (const auto known = atoms_.find(name); known != atoms_.end()) return known->second;
  // A question to the X server, which always answers, not to the owner.
  const auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()), name.data());
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
  // A failed reply caches NONE, so the same name is not asked of the server again.
  const std::uint32_t atom = reply != nullptr ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
  std::free(reply);
  atoms_.emplace(name, atom);
  return atom;
}

void X11ClipboardTargets::Ask(const std::string& format, std::function<void(bool)> answer) {
  wanted_ = Atom(format);
  // A fresh window for each ask: a late answer to an older one names its
  // own window and is not taken for this one's.
  DropRequestor();
  requestor_ = xcb_generate_id(connection_);
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, requestor_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(connection_, requestor_, clipboard_, targets_, property_, XCB_CURRENT_TIME);
  // The flush sends the request now, since nothing else on this connection would send it.
  xcb_flush(connection_);
  answer_ = std::move(answer);
}

void X11ClipboardTargets::DropRequestor() {
  // 0 means no ask is waiting.
  if (requestor_ == 0) return;
  xcb_destroy_window(connection_, requestor_);
  xcb_flush(connection_);
  requestor_ = 0;
}

void X11ClipboardTargets::Read() {
  // A lost display would keep the socket readable for ever.
  if (xcb_connection_has_error(connection_) != 0) {
    notifier_->setEnabled(false);
    return;
  }
  // poll never blocks, so an owner that has not answered simply leaves nothing to read.
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
    // The top bit of response_type marks events sent by another client, and the owner's
    // SelectionNotify is one of these; masking that bit lets it match.
    const bool ours = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY && requestor_ != 0 &&
                      notify->requestor == requestor_;
    // A NONE property is the owner's refusal, which is answered as false.
    const bool refused = ours && notify->property == XCB_NONE;
    std::free(event);
    if (!ours) continue;
    bool holds = false;
    if (!refused) {
      // delete=1 removes the property once it is read. At most 4096 32-bit units are fetched.
      const auto cookie = xcb_get_property(connection_, 1, requestor_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096);
      if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
        if (reply->format == 32) {
          const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
          // The value length is in bytes and each format-32 item takes 4, so 32 bytes hold 8
          // atoms.
          const int count = xcb_get_property_value_length(reply) / 4;
          holds = std::find(atoms, atoms + count, wanted_) != atoms + count;
        }
        std::free(reply);
      }
    }
    DropRequestor();
    // The answer is moved out and cleared before it runs, so an Ask made from inside it keeps its
    // own new answer.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    if (answer) answer(holds);
  }
}

}  // namespace nv::platform

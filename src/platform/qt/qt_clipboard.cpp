/*
 * Connects the program's clipboard to Qt's application clipboard, using each format string as a
 * MIME type and copying bytes between QByteArray and byte vectors. SetData marks its own write, so
 * the change signal Qt raises during it is not reported again as a system change; it reports its
 * own change once the format reads back. AskHasFormat asks the X11 targets query when one opened
 * and another program owns the clipboard, and answers at once otherwise. installQtClipboard
 * registers one shared instance and a start-up listener.
 */
#include "platform/qt/qt_clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include "platform/qt/qt_application_start.h"

namespace nv::platform {
namespace {

QString MimeType(const std::string& format) { return QString::fromStdString(format); }

}  // namespace

QtClipboard::QtClipboard() = default;
QtClipboard::~QtClipboard() = default;

bool QtClipboard::HasFormat(const std::string& format) const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasFormat(MimeType(format));
}

std::optional<std::vector<std::uint8_t>> QtClipboard::Data(const std::string& format) const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr || !data->hasFormat(MimeType(format))) return std::nullopt;
  const QByteArray bytes = data->data(MimeType(format));
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool QtClipboard::SetData(const std::string& format, const std::vector<std::uint8_t>& data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  auto mime = new QMimeData;
  mime->setData(MimeType(format),
                QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
  // The clipboard takes the data over; its change notice is this write's.
  writing_ = true;
  clipboard->setMimeData(mime);
  writing_ = false;
  // A write the system did not keep counts as failure and sends no change notice.
  if (!HasFormat(format)) return false;
  reportClipboardChange(*this, {.Own = true, .Format = format});
  return true;
}

void QtClipboard::AskHasFormat(const std::string& format, std::function<void(bool)> answer) {
  // The targets query is opened only on the first ask, and is not retried if that fails.
  if (!targetsOpened_) {
    targetsOpened_ = true;
    targets_ = X11ClipboardTargets::Open(QCoreApplication::instance());
  }
  // Off X11, and for the program's own data, Qt knows the formats itself.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!targets_ || clipboard == nullptr || clipboard->ownsClipboard()) {
    answer(HasFormat(format));
    return;
  }
  targets_->Ask(format, std::move(answer));
}

void QtClipboard::SystemChanged() const {
  if (!writing_) reportClipboardChange(*this, {});
}

namespace {

QtClipboard& TheClipboard() {
  static QtClipboard clipboard;
  return clipboard;
}

void ListenToTheApplication() {
  static QMetaObject::Connection changes;
  // Dropping the earlier connection leaves a single listener however often this runs.
  QObject::disconnect(changes);
  changes = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, [](QClipboard::Mode mode) {
    // Changes to the selection or find buffer are ignored.
    if (mode == QClipboard::Clipboard) TheClipboard().SystemChanged();
  });
}

}  // namespace

void installQtClipboard() {
  atApplicationStart(ListenToTheApplication);
  installClipboard(&TheClipboard());
}

}  // namespace nv::platform

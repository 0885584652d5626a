/*
 * Two frameless picture windows. The About window draws its picture under translated credit lines
 * and contact labels, holds the mouse while shown, and closes on any key or click. A click on a
 * shown contact first hands a mailto address to the opener. The splash window is shown at start;
 * once CloseSplash marks it done, the next key, click, focus loss or deactivation closes it. Any
 * modal window that shows closes it at once. A file-level pointer reaches the current splash, and
 * that splash's destructor clears it.
 */
#include "dialogs/about_windows.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "widgets/language.h"

namespace nv::dialogs {

namespace {

QImage LoadPicture(const std::filesystem::path& picture) {
  // A file that is missing, cut short or no picture leaves it empty.
  return QImage(QString::fromStdString(picture.string()));
}

void Centre(QWidget& window) {
  // With no primary screen the window stays where it was placed.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area = window.geometry();
    area.moveCenter(screen->availableGeometry().center());
    window.move(area.topLeft());
  }
}

// Each splash's constructor sets this, and only that same splash's destructor clears it, so
// deleting an older splash leaves a newer one reachable.
TFLogoModule* theSplash = nullptr;

}  // namespace

TFormAbout::TFormAbout(const std::filesystem::path& picture, AboutContacts contacts, nv::widgets::UrlOpener opener,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      picture_(LoadPicture(picture)),
      opener_(std::move(opener)) {
  setObjectName(QStringLiteral("FormAbout"));
  // Closing the window also deletes it, so a closed About window is gone.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::StrongFocus);
  language_ = new nv::widgets::TECFormLanguage(this);
  language_->SetFormName(QStringLiteral("FormAbout"));
  language_->Translate();

  // The credits below the picture's staff.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(30, 206, 30, 12);
  layout->setSpacing(4);
  auto text = [&](const QString& line, const char* name, bool small = false) {
    auto* label = new QLabel(line, this);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    if (small) label->setStyleSheet(QStringLiteral("color: #606880; font-size: 11px;"));
    layout->addWidget(label);
    return label;
  };
  // The picture names the program and its version.
  text(language_->GetString(0), "LCopyright");
  text(language_->GetString(1), "LFont", true);
  text(language_->GetString(2), "LLibraries", true);
  auto contact = [&](const QString& address, const char* name) {
    QLabel* label = text(address, name);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: #1a3fa0; text-decoration: underline;"));
    // An empty address hides its label, and mousePressEvent skips hidden labels, so it cannot be
    // clicked.
    label->setVisible(!address.isEmpty());
    return label;
  };
  mail_ = contact(contacts.mail, "LMail");
  web_ = contact(contacts.web, "LWeb");
  // The stretch pushes the hint line to the bottom of the window.
  layout->addStretch(1);
  text(language_->GetString(3), "LHint", true)->setAlignment(Qt::AlignRight);
  Centre(*this);
}

void TFormAbout::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  activateWindow();
  setFocus();
  // The mouse grab sends every click here, even one outside the window, so any click closes it;
  // hideEvent releases the grab.
  grabMouse();
}

void TFormAbout::hideEvent(QHideEvent* event) {
  releaseMouse();
  QWidget::hideEvent(event);
}

void TFormAbout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A picture that did not load leaves the window filled with the palette's window colour.
  if (picture_.isNull())
    painter.fillRect(rect(), palette().window());
  else
    painter.drawImage(0, 0, picture_);
}

void TFormAbout::mousePressEvent(QMouseEvent* event) {
  // The window holds the mouse, so a press on a label arrives here.
  const QPoint at = event->position().toPoint();
  for (const QLabel* label : {mail_, web_}) {
    // A label's geometry is in this window's coordinates, the same as the press position, so the
    // two compare directly.
    if (label->isVisible() && label->geometry().contains(at)) {
      Contact(*label);
      return;
    }
  }
  close();
}

void TFormAbout::keyPressEvent(QKeyEvent*) { close(); }

void TFormAbout::Contact(const QLabel& label) {
  const QString address = label.text();
  // The opener is copied to a local first, so the call below uses that copy after close.
  auto opener = opener_;
  close();
  // The label's own text is the address; nothing is opened when no opener was given.
  if (opener) opener(QUrl(QStringLiteral("mailto:") + address));
}

TFLogoModule::TFLogoModule(const std::filesystem::path& picture, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(LoadPicture(picture)) {
  setObjectName(QStringLiteral("FLogoModule"));
  (new nv::widgets::TECFormLanguage(this))->Translate();
  setAttribute(Qt::WA_DeleteOnClose);
  // The picture covers the whole window: nothing is erased beneath it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Without a picture the window keeps its default size, and ShowSplash deletes it.
  if (HasPicture()) setFixedSize(picture_.size());
  Centre(*this);
  theSplash = this;
  qApp->installEventFilter(this);
}

TFLogoModule::~TFLogoModule() {
  qApp->removeEventFilter(this);
  if (theSplash == this) theSplash = nullptr;
}

bool TFLogoModule::eventFilter(QObject* watched, QEvent* event) {
  // A modal window that shows closes the splash at once, whether or not it is done.
  if (event->type() == QEvent::Show && watched != this) {
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget != nullptr && widget->isWindow() && widget->isModal()) close();
  }
  // The filter only watches: no event is ever consumed.
  return false;
}

TFLogoModule* TFLogoModule::Current() { return theSplash; }

void TFLogoModule::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TFLogoModule::CloseWhenDone() {
  // Before SetDone, keys, clicks and focus changes leave the splash open.
  if (done_) close();
}

void TFLogoModule::keyPressEvent(QKeyEvent*) { CloseWhenDone(); }

void TFLogoModule::mousePressEvent(QMouseEvent*) { CloseWhenDone(); }

void TFLogoModule::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  CloseWhenDone();
}

void TFLogoModule::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) CloseWhenDone();
}

TFLogoModule* ShowSplash(const std::filesystem::path& picture) {
  auto* splash = new TFLogoModule(picture);
  if (!splash->HasPicture()) {
    delete splash;
    return nullptr;
  }
  splash->show();
  // Handles pending events so the splash can appear before start-up work goes on.
  QApplication::processEvents();
  return splash;
}

void CloseSplash() {
  if (TFLogoModule* splash = TFLogoModule::Current()) {
    // Marks the splash done and raises and shows it again, so the next key, click, focus loss or
    // deactivation closes it.
    splash->SetDone();
    splash->raise();
    splash->show();
  }
}

}  // namespace nv::dialogs

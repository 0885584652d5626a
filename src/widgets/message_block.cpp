/*
 * Builds and runs the program's modal message box, and sends every message request through a
 * prompt that can be replaced. MessageBlockPrompt::ShowMessageBlock creates a TFMessageBlock on
 * the active window. It then calls SetMessage, SetKind and AddButtons in that order, centres the
 * box and runs exec. AddButtons reads the client size that SetMessage fixed, so the text must be
 * set before the buttons. The free ShowMessageBlock and ShowErrorMessage both go through
 * CurrentMessagePrompt, which returns the prompt given to InstallMessagePrompt or else a static
 * MessageBlockPrompt. Each way out of the box (a button, Escape or reject) ends it through done
 * with a result code.
 */
#include "widgets/message_block.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "widgets/form_design.h"
#include "widgets/language.h"
#include "widgets/message_icon.h"
#include "widgets/message_layout.h"

namespace nv::widgets {

namespace {

namespace mb = platform::message_button;
namespace mr = platform::message_result;

// The prompt set by InstallMessagePrompt. While it is null, CurrentMessagePrompt falls back to its
// own static box. It is not owned or deleted here.
platform::MessagePrompt* g_installed = nullptr;

const QColor kCream(255, 251, 240);
constexpr int kIconLeft = 5, kIconWidth = 36;
constexpr int kButtonHeight = 25;

// Ties one button bit to the button's object name, its caption source and the result that done()
// receives when it is clicked.
struct ButtonKind {
  int bit;
  const char* name;
  int text;  // the box's numbered text, -1 for the fixed "Ok"
  int result;
};
// AddButtons dereferences the lookup in this table without a check, so every bit that
// PlaceMessageButtons can return needs an entry here. Close and Cancel both answer kCancel. The
// order of the entries does not decide where the buttons go.
constexpr ButtonKind kButtonKinds[] = {
    {mb::kClose, "BBClose", 0, mr::kCancel}, {mb::kCancel, "BBCancel", 1, mr::kCancel},
    {mb::kOk, "BBOk", -1, mr::kOk},          {mb::kNo, "BBNo", 3, mr::kNo},
    {mb::kYes, "BBYes", 2, mr::kYes},
};

}  // namespace

TFMessageBlock::TFMessageBlock(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FMessageBlock"));
  // The skin's caption and borders are the window's contents margins; the
  // box's controls keep their places on the client.
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Client"));
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, kCream);
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);
  // A starting client size only: SetMessage replaces it with the size the layout computes.
  client_->setFixedSize(392, 118);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  // The fixed-size constraint makes the dialog follow the client's fixed size, so adjustSize picks
  // up each later change to the client.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(client_);
  question_ = new MessageIcon(MessageIcon::Picture::Question, client_);
  question_->setObjectName(QStringLiteral("IQuestion"));
  warning_ = new MessageIcon(MessageIcon::Picture::Warning, client_);
  warning_->setObjectName(QStringLiteral("IWarning"));
  // Both icons share one spot; SetKind shows at most one of them.
  for (MessageIcon* icon : {question_, warning_}) icon->setGeometry(kIconLeft, 0, kIconWidth, 48);
  message_ = new QLabel(client_);
  message_->setObjectName(QStringLiteral("MMessageBlock"));
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Wrapping is off because LayoutMessage breaks the lines itself and the label only shows them.
  message_->setWordWrap(false);
  message_->setFocusPolicy(Qt::NoFocus);
  message_->move(50, 10);
  // language_ later supplies the translated button captions by number in AddButtons.
  language_ = new TECFormLanguage(this);
  language_->Translate();
  ApplyFormDesign(this, kToolDesign);
}

void TFMessageBlock::SetMessage(const QString& text) {
  // Measures with the label's own font. The text goes to LayoutMessage as UTF-8, and the width
  // callback turns each piece back into a QString to measure it. LayoutMessage returns the broken
  // lines plus the text, icon and form geometry.
  const QFontMetrics metrics = message_->fontMetrics();
  const auto width = [&metrics](std::string_view piece) {
    return metrics.horizontalAdvance(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
  };
  const MessageLayout layout = LayoutMessage(text.toStdString(), width, metrics.height());
  QStringList lines;
  for (const auto& line : layout.lines) lines << QString::fromStdString(line);
  message_->setText(lines.join('\n'));
  message_->setGeometry(layout.textLeft, layout.textTop, layout.textWidth, layout.textHeight);
  for (MessageIcon* icon : {question_, warning_}) icon->setGeometry(kIconLeft, 0, kIconWidth, layout.iconHeight);
  // The client takes the layout's form size, then adjustSize fits the dialog around the client.
  client_->setFixedSize(layout.formWidth, layout.formHeight);
  adjustSize();
}

void TFMessageBlock::SetKind(int kind) {
  // Kinds kQuestion and kQuestion2 show the question icon, and kWarning shows the warning icon;
  // any other kind hides both.
  question_->setVisible(kind == platform::message_kind::kQuestion || kind == platform::message_kind::kQuestion2);
  warning_->setVisible(kind == platform::message_kind::kWarning);
}

void TFMessageBlock::AddButtons(int buttons) {
  // Buttons are placed against the current client size. The form may come back wider, but the
  // client keeps its height.
  const MessageButtons placed = PlaceMessageButtons(buttons, client_->width(), client_->height());
  client_->setFixedSize(placed.formWidth, client_->height());
  adjustSize();
  QWidget* previous = nullptr;
  for (const MessageButton& place : placed.buttons) {
    const ButtonKind& kind = *std::ranges::find(kButtonKinds, place.bit, &ButtonKind::bit);
    auto* button = new QPushButton(kind.text < 0 ? QStringLiteral("Ok") : language_->GetString(kind.text), client_);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setGeometry(place.left, place.top, place.width, kButtonHeight);
    // The result is captured by value, so each button ends the dialog with its own code.
    connect(button, &QPushButton::clicked, this, [this, result = kind.result] { done(result); });
    if (previous) {
      setTabOrder(previous, button);
    } else {
      // The first placed button becomes the default and takes the focus; the buttons after it
      // follow in the tab order as placed.
      button->setDefault(true);
      button->setFocus();
    }
    previous = button;
  }
}

// QDialog's own reject would end the dialog with Rejected (0). Routing it to kCancel makes the
// close box and other rejections give the same code as Cancel.
void TFMessageBlock::reject() { done(mr::kCancel); }

void TFMessageBlock::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    done(mr::kCancel);
    return;
  }
  QDialog::keyPressEvent(event);
}

int MessageBlockPrompt::ShowMessageBlock(std::string_view caption, std::string_view text, int kind, int buttons) {
  // The QPointer becomes null if the box is destroyed during exec, for example with its parent, so
  // the delete after exec then deletes nothing.
  QPointer<TFMessageBlock> box = new TFMessageBlock(QApplication::activeWindow());
  box->setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  box->SetMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  box->SetKind(kind);
  box->AddButtons(buttons);
  // The box is centred only after AddButtons, because its final size is known only then.
  if (const QScreen* screen = box->screen()) box->move(screen->availableGeometry().center() - box->rect().center());
  const int result = box->exec();
  delete box.data();
  return result;
}

platform::MessagePrompt& CurrentMessagePrompt() {
  // Created on the first call and kept for the program's lifetime; it is used whenever no prompt
  // is installed.
  static MessageBlockPrompt box;
  return g_installed ? *g_installed : box;
}

void InstallMessagePrompt(platform::MessagePrompt* prompt) { g_installed = prompt; }

int ShowMessageBlock(const QString& caption, const QString& text, int kind, int buttons) {
  // Both strings go to the prompt as UTF-8.
  return CurrentMessagePrompt().ShowMessageBlock(caption.toStdString(), text.toStdString(), kind, buttons);
}

void ShowErrorMessage(std::string_view reason) {
  // The texts come from LanguageTexts, and the prompt in force shows them.
  platform::ShowErrorMessage(CurrentMessagePrompt(), LanguageTexts(), reason);
}

}  // namespace nv::widgets

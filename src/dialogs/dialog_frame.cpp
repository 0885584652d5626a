/*
 * Provides the base for modal dialogs. The constructor names the dialog, attaches its language
 * record and skin, applies the designed size and then the stored bounds. SetSettingsKeys, called
 * once the controls exist, reads each extra key and keeps the list, and the destructor writes the
 * bounds and those keys back. OK goes through validate before QDialog::accept, so a refused check
 * leaves the dialog open. A dialog calls Translate after creating its children so the language
 * record reaches them.
 */
#include "dialogs/dialog_frame.h"

#include <QKeyEvent>
#include <QPushButton>

#include <utility>

#include "dialogs/dialog_buttons.h"
#include "dialogs/help_topic.h"
#include "dialogs/window_bounds.h"
#include "platform/format_text.h"
#include "platform/ini_file.h"
#include "platform/message_prompt.h"
#include "widgets/form_design.h"
#include "widgets/language.h"
#include "widgets/message_block.h"

namespace nv::dialogs {

DialogFrame::DialogFrame(DialogSpec spec, nv::platform::IniFile* settings, QWidget* parent)
    : QDialog(parent), spec_(std::move(spec)), settings_(settings) {
  setObjectName(spec_.formName);
  language_ = new nv::widgets::TECFormLanguage(this);
  language_->SetFormName(spec_.formName);
  nv::widgets::ApplyFormDesign(this, spec_.skinKind);
  // The designed size comes before RestoreBounds, so any stored bounds win over it.
  if (spec_.size.isValid()) resize(spec_.size);
  RestoreBounds();
}

DialogFrame::~DialogFrame() { StoreSettings(); }

void DialogFrame::RestoreBounds() { RestoreWindowBounds(*this, settings_, spec_.section, spec_.bounds); }

void DialogFrame::SetSettingsKeys(std::vector<SettingsKey> keys) {
  keys_ = std::move(keys);
  for (const SettingsKey& key : keys_) {
    // With no settings object each key still gets its default, so load always runs and the
    // controls start with a value.
    const std::string value =
        settings_ ? settings_->ReadString(spec_.section, key.key, key.defaultValue) : key.defaultValue;
    // A key without a load function is only written, never read.
    if (key.load) key.load(value);
  }
}

void DialogFrame::StoreSettings() {
  // Without a settings object or a section name, nothing is written, including the bounds.
  if (!settings_ || spec_.section.empty()) return;
  StoreWindowBounds(*this, settings_, spec_.section);
  for (const SettingsKey& key : keys_)
    if (key.store) settings_->WriteString(spec_.section, key.key, key.store());
}

void DialogFrame::rejectInput(const QString& label) {
  // Only a text that names its field takes the label; any other is shown as
  // it stands, so that the message stays in one language.
  const std::string text = language_->GetString(1).toStdString();
  // For example, "%s is empty" with the label "Name" becomes "Name is empty", while a text without
  // "%s" is shown unchanged and ignores the label.
  const std::string message =
      text.find("%s") == std::string::npos ? text : nv::platform::FormatText(text, label.toStdString());
  nv::widgets::CurrentMessagePrompt().ShowMessageBlock(language_->GetString(0).toStdString(), message,
                                                       nv::platform::message_kind::kWarning,
                                                       nv::platform::message_button::kOk);
}

void DialogFrame::accept() {
  // When validate returns false, QDialog::accept is never reached, so the dialog stays open and no
  // result is set.
  if (validate()) QDialog::accept();
}

QPushButton* DialogFrame::MakeOkButton(QWidget* parent) {
  QPushButton* button = NewOkButton(parent);
  connect(button, &QPushButton::clicked, this, &DialogFrame::accept);
  return button;
}

QPushButton* DialogFrame::MakeCancelButton(QWidget* parent) {
  QPushButton* button = NewCancelButton(parent);
  connect(button, &QPushButton::clicked, this, &DialogFrame::reject);
  return button;
}

QPushButton* DialogFrame::MakeHelpButton(QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("&Help"), parent);
  button->setObjectName(QStringLiteral("BHelp"));
  // Without auto-default, focusing Help would not take Enter away from the default OK button.
  button->setAutoDefault(false);
  // The connection has this as its context, so it is dropped when the dialog is destroyed and the
  // captured this is never used afterwards.
  connect(button, &QPushButton::clicked, this, [this] { ShowHelpTopic(spec_.helpTopic); });
  return button;
}

void DialogFrame::Translate() { language_->Translate(); }

void DialogFrame::keyPressEvent(QKeyEvent* event) {
  // Only a bare F1 opens help. F1 with a modifier, or any key when there is no topic, goes on to
  // QDialog.
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && !spec_.helpTopic.isEmpty()) {
    ShowHelpTopic(spec_.helpTopic);
    return;
  }
  // Escape rejects through QDialog.
  QDialog::keyPressEvent(event);
}

}  // namespace nv::dialogs

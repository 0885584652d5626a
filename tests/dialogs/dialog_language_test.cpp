// The dialogs speak the interface language.
#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "dialogs/file_option_dialogs.h"
#include "support/recorded_messages.h"
#include "widgets/language.h"

namespace nv::dialogs {
namespace {

using nv::widgets::TECLanguage;

class DialogLanguage : public ::testing::Test {
 protected:
  DialogLanguage() : language_(new TECLanguage(&owner_)) {
    language_->SetFileLocation(NOTAVISTRA_ASSETS_DIR, "notavistra");
  }

  QObject owner_;
  TECLanguage* language_;
};

// A refusal speaks one language: the tempo dialog's text names no field, so
// it is shown as it stands, whatever the field's label.
TEST_F(DialogLanguage, TheTempoDialogsRefusalIsItsTextAsItStands) {
  struct Case {
    const char* code;
    const char* message;
  };
  for (const Case& c : {Case{"ENU", "The tempo must be a number from 1 to 512."},
                        Case{"RUS", "Темп должен быть числом от 1 до 512."},
                        Case{"DEU", "Das Tempo muss eine Zahl von 1 bis 512 sein."}}) {
    language_->ApplyLanguage(QString::fromLatin1(c.code));
    for (const char* typed : {"1x2", "0", "513"}) {
      RecordedMessages messages;
      TFDCTempoInput dialog(nullptr);
      dialog.findChild<QLineEdit*>(QStringLiteral("ETempo"))->setText(QString::fromLatin1(typed));
      dialog.accept();
      EXPECT_EQ(messages.shown, 1) << c.code << " " << typed;
      EXPECT_EQ(messages.lastText, c.message) << c.code << " " << typed;
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
  }
}

}  // namespace
}  // namespace nv::dialogs

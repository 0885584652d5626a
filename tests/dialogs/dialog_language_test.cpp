// The dialogs and the small windows speak the interface language: each has a
// record in all three language files, every entry of the record reaches a
// control of its window, and every text a window shows, on each of its
// pages, is the language file's.
#include <QApplication>
#include <QFontDatabase>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dialogs/about_windows.h"
#include "dialogs/chord_choosers.h"
#include "dialogs/composition_dialog.h"
#include "dialogs/drum_dialogs.h"
#include "dialogs/file_option_dialogs.h"
#include "dialogs/grace_notes_dialog.h"
#include "dialogs/image_input_dialog.h"
#include "dialogs/new_staff_dialog.h"
#include "dialogs/preview_dialog.h"
#include "dialogs/property_dialogs.h"
#include "dialogs/score_object_dialogs.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/term_dialogs.h"
#include "dialogs/text_input_dialog.h"
#include "dialogs/timbre_chooser.h"
#include "dialogs/volume_balance.h"
#include "document/program_settings.h"
#include "document/score_document.h"
#include "formats/general_midi_names.h"
#include "support/recorded_messages.h"
#include "support/shown_texts.h"
#include "widgets/language.h"
#include "widgets/language_property.h"
#include "widgets/page_control.h"

namespace nv::dialogs {
namespace {

using nv::widgets::TECLanguage;

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// A palette as its opener shows it: translated, and kept open while the
// test holds it.
template <typename Palette>
std::unique_ptr<QWidget> Opened(std::unique_ptr<Palette> palette) {
  palette->SetKeepOpen(true);
  palette->Language()->Translate();
  return palette;
}

// The chord builder's alteration captions of the fifth, one pair per style.
const ChordAddChooser::StyleCaptions kFifths = {
    {{"5+", "5-"}, {"+5", "-5"}, {"#5", "b5"}, {"aug5", "dim5"}}};

class DialogLanguage : public ::testing::Test {
 protected:
  DialogLanguage() : language_(new TECLanguage(&owner_)) {
    language_->SetFileLocation(NOTAVISTRA_ASSETS_DIR, "notavistra");
  }

  // The texts of every page of the dialog's notebooks, each page opened once.
  static std::vector<shown_texts::Shown> AllPages(QWidget& dialog) {
    dialog.show();
    std::vector<shown_texts::Shown> shown = shown_texts::ShownTexts(dialog);
    for (auto* pages : dialog.findChildren<nv::widgets::TECPageControl*>())
      for (int i = 0; i < pages->PageCount(); ++i) {
        pages->SetActivePage(pages->Pages(i));
        for (auto& text : shown_texts::ShownTexts(dialog)) shown.push_back(text);
      }
    return shown;
  }

  // Names a dialog may show in any language: the General MIDI programs (also
  // numbered), the fonts, the keys, the paper formats, the barre signs, the
  // program and the chord symbols.
  static QSet<QString> Names() {
    QSet<QString> names = {"Letter", "Tabloid", "Ledger", "Legal", "Statement", "Executive", "Folio", "Quarto",
                           "1/2 II", "1/2 BII", "1/2 CII", "Notavistra", "aug", "aug5", "dim5"};
    for (int program = 0; program < 128; ++program) {
      const QString name = QString::fromUtf8(GeneralMidiName(program).data(), int(GeneralMidiName(program).size()));
      names << name << QStringLiteral("%1. %2").arg(program).arg(name);
    }
    for (const QString& family : QFontDatabase::families()) names.insert(family);
    return names + shown_texts::KeyNames();
  }

  std::vector<DialogCase> Dialogs() {
    const auto services = [] { return PropertyDialogServices{}; };
    return {
        {"FDCNewInstrument", [=] { return std::make_unique<TFDCNewInstrument>(services()); }},
        {"FDCInstrumentProperties", [=] { return std::make_unique<TFDCInstrumentProperties>(services()); }},
        {"FDCRowProperties", [=] { return std::make_unique<TFDCRowProperties>(services()); }},
        {"FDCMeasuresCount", [=] { return std::make_unique<TFDCMeasuresCount>(services()); }},
        {"FNoteProperties", [=] { return std::make_unique<TFNoteProperties>(services()); }},
        {"FSettingsModule",
         [] {
           return std::make_unique<TFSettingsModule>(
               nv::document::OptionsFromSettings(nv::document::ProgramSettings{}), nullptr);
         }},
        {"FDrumMap", [] { return std::make_unique<TFDrumMap>(DrumMapServices{}); }},
        {"FDCChooseTimbre", [] { return std::make_unique<TFDCChooseTimbre>(TimbreChoice{0, false}, nullptr, nullptr); }},
        {"FDCPreview",
         [this] { return std::make_unique<TFDCPreview>(document_, nullptr, true, nullptr); }},
        {"FDCCompositionProperties", [] { return std::make_unique<TFDCCompositionProperties>(DrumMapServices{}); }},
        {"FDCTempoInput", [] { return std::make_unique<TFDCTempoInput>(nullptr); }},
        {"FImportMIDI", [] { return std::make_unique<TFImportMIDI>(nullptr); }},
        {"FExportSetting", [] { return std::make_unique<TFExportSetting>(nullptr); }},
        {"FDCTextInput", [] { return std::make_unique<TFDCTextInput>(nullptr); }},
        {"FDCImageInput", [] { return std::make_unique<TFDCImageInput>(nullptr); }},
        {"FDCVorschlagInput", [] { return std::make_unique<TFDCVorschlagInput>(nullptr); }},
        {"FDCPauseCount", [] { return std::make_unique<TFDCPauseCount>(nullptr); }},
        {"FDCPartNumber", [] { return std::make_unique<TFDCPartNumber>(nullptr); }},
        {"FBarNumber", [] { return std::make_unique<TFBarNumber>(nullptr); }},
        {"FRehearsalMarkCount",
         [] { return std::make_unique<TFRehearsalMarkCount>(RehearsalMarkKind::Letters, nullptr); }},
        {"FBarreProperties", [] { return std::make_unique<TFBarreProperties>(nullptr); }},
        {"FTermList", [] { return std::make_unique<TFTermList>(Terms(), nullptr); }},
        {"FChooseDrum",
         [] {
           return Opened(std::make_unique<TFChooseDrum>(std::vector<DrumStyleFace>{}, true,
                                                        [](QPainter&, const QRect&, int) {}));
         }},
        {"FChooseChordAdd", [] { return Opened(std::make_unique<ChordAddChooser>(QStringLiteral("5"), kFifths)); }},
        {"FDuration", [] { return Opened(std::make_unique<DurationPalette>()); }},
        {"FVolumeBalance", [] { return Opened(std::make_unique<TFVolumeBalance>()); }},
        {"FLogoModule", [] { return std::make_unique<TFLogoModule>("no-splash-picture.bmp"); }},
    };
  }

  static std::vector<nv::library::TECTermDescription> Terms() { return {{"dolce", 0, 0, 0}, {"Allegro", 2, 0, 32}}; }

  QObject owner_;
  TECLanguage* language_;
  nv::document::ScoreDocument document_;
};

TEST_F(DialogLanguage, EveryDialogHasARecordWhoseEntriesAllReachItsControls) {
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    ASSERT_EQ(language_->LastLoad(), TECLanguage::LoadResult::Loaded) << code;
    for (const DialogCase& dialogCase : Dialogs()) {
      const std::unique_ptr<QWidget> dialog = dialogCase.make();
      const std::string form = dialog->objectName().toStdString();
      EXPECT_EQ(form, dialogCase.name);
      const auto record = language_->FindForm(form);
      ASSERT_TRUE(record) << code << " has no record " << form;
      for (const auto& entry : language_->Image().Entries(*record).entries)
        EXPECT_TRUE(nv::widgets::ApplyLanguageEntry(dialog.get(), entry)) << code << " " << form << "." << entry.path;
    }
  }
}

TEST_F(DialogLanguage, EveryTextADialogShowsIsTheLanguages) {
  language_->ApplyLanguage(QStringLiteral("ENU"));
  const QSet<QString> english = shown_texts::FileTexts(language_->Image());
  const QSet<QString> names = Names();
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    const QSet<QString> texts = shown_texts::FileTexts(language_->Image());
    for (const DialogCase& dialogCase : Dialogs()) {
      const std::unique_ptr<QWidget> dialog = dialogCase.make();
      const auto foreign = shown_texts::Foreign(AllPages(*dialog), QString::fromLatin1(code), texts, english, names);
      EXPECT_TRUE(foreign.empty()) << code << " " << dialogCase.name << shown_texts::Describe(foreign);
    }
  }
}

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

// Every refusal of a value a dialog does not take speaks the language in
// force: each line edit of each dialog, in turn, given a value no field
// takes, and OK pressed. A refusal has a caption and a text, a Russian one
// no Latin word and a German one no Cyrillic letter (the labels they name
// are the dialog's own, translated).
TEST_F(DialogLanguage, EveryRefusalOfAWrongValueSpeaksTheLanguage) {
  int refusals = 0;
  for (const char* code : {"RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    const QRegularExpression foreign(std::string(code) == "RUS" ? QStringLiteral("[A-Za-z]{2}")
                                                                : QStringLiteral("\\p{Cyrillic}"));
    for (const DialogCase& dialogCase : Dialogs()) {
      const qsizetype edits = dialogCase.make()->findChildren<QLineEdit*>().size();
      for (qsizetype i = 0; i < edits; ++i) {
        const std::unique_ptr<QWidget> made = dialogCase.make();
        auto* dialog = qobject_cast<QDialog*>(made.get());
        if (dialog == nullptr) continue;
        dialog->show();
        QLineEdit* edit = dialog->findChildren<QLineEdit*>()[i];
        if (!edit->isVisible() || !edit->isEnabled() || edit->isReadOnly()) continue;
        edit->setText(QStringLiteral("1x2"));
        Q_EMIT edit->editingFinished();
        RecordedMessages messages;
        dialog->accept();
        if (messages.shown == 0) continue;
        ++refusals;
        const std::string where = std::string(code) + " " + dialogCase.name + " " + edit->objectName().toStdString();
        EXPECT_FALSE(messages.lastCaption.empty()) << where;
        EXPECT_FALSE(messages.lastText.empty()) << where;
        const QString said = QString::fromStdString(messages.lastCaption + " " + messages.lastText);
        EXPECT_FALSE(foreign.match(said).hasMatch()) << where << ": " << said.toStdString();
      }
    }
  }
  EXPECT_GT(refusals, 0);
}

// The text dialog refuses an empty text under its caption, both in the
// language of its record.
TEST_F(DialogLanguage, TheTextDialogsRefusalSpeaksTheLanguage) {
  struct Case {
    const char* code;
    const char* caption;
    const char* message;
  };
  for (const Case& c : {Case{"ENU", "Error", "Input text, Please!"}, Case{"RUS", "Ошибка", "Введите текст!"},
                        Case{"DEU", "Fehler", "Bitte geben Sie einen Text ein!"}}) {
    language_->ApplyLanguage(QString::fromLatin1(c.code));
    RecordedMessages messages;
    TFDCTextInput dialog(nullptr);
    dialog.show();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.code;
    EXPECT_EQ(messages.shown, 1) << c.code;
    EXPECT_EQ(messages.lastCaption, c.caption) << c.code;
    EXPECT_EQ(messages.lastText, c.message) << c.code;
  }
}

// The composition dialog's refusal names the margins by the labels the user
// reads, in the language of its text.
TEST_F(DialogLanguage, ThePageRefusalNamesTheMarginsInTheLanguage) {
  struct Case {
    const char* code;
    const char* message;
  };
  for (const Case& c : {Case{"ENU", "The page leaves no room to print on: check Left, Right."},
                        Case{"RUS", "На странице не остаётся места для печати: проверьте Слева, Справа."},
                        Case{"DEU", "Die Seite lässt keinen Platz zum Drucken: prüfen Sie Links, Rechts."}}) {
    language_->ApplyLanguage(QString::fromLatin1(c.code));
    RecordedMessages messages;
    TFDCCompositionProperties dialog(DrumMapServices{});
    dialog.findChild<QComboBox*>(QStringLiteral("CBPaperSize"))->setCurrentIndex(27);  // Custom
    dialog.show();
    for (const auto& [which, typed] : {std::pair{"Width", "100"}, std::pair{"Left", "60"}, std::pair{"Right", "40"}}) {
      dialog.LengthEdit(QString::fromLatin1(which))->setText(QString::fromLatin1(typed));
      Q_EMIT dialog.LengthEdit(QString::fromLatin1(which))->editingFinished();
    }
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.code;
    EXPECT_EQ(messages.shown, 1) << c.code;
    EXPECT_EQ(messages.lastText, c.message) << c.code;
  }
}

// The term list shows the kinds in the interface language and reads them
// back as the same kinds.
TEST_F(DialogLanguage, TheTermListsKindsAreTheLanguagesAndKeepTheirMeaning) {
  for (const auto& [code, tempo] : {std::pair{"ENU", "Tempo"}, std::pair{"RUS", "Темп"}, std::pair{"DEU", "Tempo"}}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    TFTermList dialog(Terms(), nullptr);
    EXPECT_EQ(dialog.Grid().Cell(1, 2), QString::fromUtf8(tempo)) << code;
    dialog.accept();
    ASSERT_EQ(dialog.Terms().size(), 2u) << code;
    EXPECT_EQ(dialog.Terms()[0].Kind, 0) << code;
    EXPECT_EQ(dialog.Terms()[1].Kind, 2) << code;
  }
}

}  // namespace
}  // namespace nv::dialogs

// The program's messages in Russian and German (the page overflow in
// English too), each reached as a user reaches it through the main window:
// the language file's text of the window that reports it, naming the
// field, file or device, and no word of another language.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/music_editor_page.h"
#include "dialogs/composition_dialog.h"
#include "dialogs/main_stand_ins.h"
#include "editor/music_editor.h"
#include "formats/midi_export.h"
#include "platform/asset_paths.h"
#include "platform/sound/midi_ports.h"
#include "program_module_fixture.h"
#include "widgets/char_button.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"

namespace {

// Runs `answer` on the first modal dialog that shows while it lives, in
// whichever event loop runs then (the dialog's own, mostly).
class ModalAnswer {
 public:
  explicit ModalAnswer(std::function<void(QDialog&)> answer) : answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      timer_.stop();
      answered_ = true;
      answer_(*dialog);
    });
    timer_.start();
  }
  bool Answered() const { return answered_; }

 private:
  std::function<void(QDialog&)> answer_;
  QTimer timer_;
  bool answered_ = false;
};

void Click(QDialog& dialog, const char* button) {
  auto* found = dialog.findChild<QPushButton*>(QString::fromLatin1(button));
  ASSERT_NE(found, nullptr) << button;
  found->click();
}

// The message holds no word of another language than `code`'s: the names
// it is about (files, devices) and the names every language writes alike
// taken out, a Russian message has no Latin word and a German one no
// Cyrillic letter.
void ExpectOneLanguage(std::string message, const char* code, const std::vector<std::string>& names) {
  for (const std::string& name : names)
    for (std::size_t at; (at = message.find(name)) != std::string::npos;) message.erase(at, name.size());
  QString text = QString::fromStdString(message);
  text.remove(QRegularExpression(QStringLiteral("\\b(MIDI|PipeWire|PulseAudio|ALSA)\\b")));
  const QRegularExpression foreign(QString::fromLatin1(code) == QStringLiteral("RUS") ? QStringLiteral("[A-Za-z]{2}")
                                                                                        : QStringLiteral("\\p{Cyrillic}"));
  EXPECT_FALSE(foreign.match(text).hasMatch()) << code << ": " << message;
}

class MessagesInLanguage : public ProgramModuleTest {
 protected:
  void UseLanguage(nv::app::TFProgramModule& window, const char* code) {
    nv::widgets::TECLanguage::Current()->SetFileLocation(nv::platform::assetsDir(), "notavistra");
    window.SetInterfaceLanguage(code);
    prompt_.shown.clear();
  }
  fs::path Canonical(const fs::path& path) const { return fs::canonical(path); }

  nv::dialogs::MainStandIns standIns_{nullptr, nullptr};
};

struct LanguageCase {
  const char* code;
  std::vector<std::string> expected;
};

TEST_F(MessagesInLanguage, TheTempoDialogRefusesATempoOutsideOneTo512) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS", {"Ошибка: Темп должен быть числом от 1 до 512."}},
        LanguageCase{"DEU", {"Fehler: Das Tempo muss eine Zahl von 1 bis 512 sein."}}}) {
    const fs::path file = root_ / "tempo.sfd";
    WriteScore(file);
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, c.code);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    window.resize(1000, 700);
    window.show();
    auto* tempo = window.findChild<nv::widgets::TECCharButton*>(QStringLiteral("CBTempo"));
    ASSERT_NE(tempo, nullptr);
    QTest::mouseClick(tempo, Qt::LeftButton);
    ModalAnswer answer([&](QDialog& dialog) {
      for (const char* typed : {"1x2", "0", "513"}) {
        dialog.findChild<QLineEdit*>(QStringLiteral("ETempo"))->setText(QString::fromLatin1(typed));
        Click(dialog, "BOk");
        EXPECT_TRUE(dialog.isVisible()) << typed;
      }
      Click(dialog, "BCancel");
    });
    // Down the first system until a click lands on its staff and asks.
    nv::widgets::ScoreControl& view =
        dynamic_cast<nv::app::MusicEditorPage&>(*window.ActiveEditor()).Editor().ScoreView();
    for (int y = 20; y < 400 && !answer.Answered(); y += 4) {
      QTest::mouseMove(&view, QPoint(300, y));
      QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, y));
    }
    ASSERT_TRUE(answer.Answered()) << "no click opened the tempo dialog";
    ASSERT_EQ(prompt_.shown.size(), 3u) << c.code;
    for (const std::string& shown : prompt_.shown) {
      EXPECT_EQ(shown, c.expected[0]);
      ExpectOneLanguage(shown, c.code, {});
    }
  }
}

TEST_F(MessagesInLanguage, TheCompositionDialogNamesTheMarginsThatLeaveNoRoom) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS", {"Свойства композиции: На странице не остаётся места для печати: проверьте Слева, Справа."}},
        LanguageCase{"DEU",
                     {"Eigenschaften der Komposition: Die Seite lässt keinen Platz zum Drucken: prüfen Sie Links, "
                      "Rechts."}}}) {
    const fs::path file = root_ / "page.sfd";
    WriteScore(file);
    nv::app::ProgramServices services = Services();
    services.dialogs = &standIns_;
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    ModalAnswer answer([](QDialog& shown) {
      auto* dialog = qobject_cast<nv::dialogs::TFDCCompositionProperties*>(&shown);
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QComboBox*>(QStringLiteral("CBPaperSize"))->setCurrentIndex(27);  // Custom
      // A page 100 mm wide with margins of 60 and 40 mm.
      for (const auto& [which, typed] :
           {std::pair{"Width", "100"}, std::pair{"Left", "60"}, std::pair{"Right", "40"}}) {
        dialog->LengthEdit(QString::fromLatin1(which))->setText(QString::fromLatin1(typed));
        Q_EMIT dialog->LengthEdit(QString::fromLatin1(which))->editingFinished();
      }
      Click(*dialog, "BOk");
      EXPECT_TRUE(dialog->isVisible());
      Click(*dialog, "BCancel");
    });
    window.Actions().Action("score.properties").trigger();
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {});
  }
}

TEST_F(MessagesInLanguage, RowsPastThePageAreToldOnceInTheLanguage) {
  for (const LanguageCase& c :
       {LanguageCase{"ENU",
                     {"Page layout: The system on page 1 does not fit on the page: its rows below the bottom edge are "
                      "neither shown nor printed. Make room with a smaller staff size, smaller margins or larger "
                      "paper, or with fewer rows."}},
        LanguageCase{"RUS",
                     {"Разметка страниц: Система на странице 1 не помещается на странице: её строки ниже нижнего "
                      "края не показываются и не печатаются. Освободите место: уменьшите размер нотоносцев или "
                      "поля, выберите бумагу большего формата или уберите строки."}}}) {
    SCOPED_TRACE(c.code);
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, c.code);
    dialogs_.newComposition = nv::document::NewStaffSetup{};
    ASSERT_TRUE(window.Commands().Run("file.new"));
    // Score > Add row: four rows fit the new score's A4 page, thirty do
    // not, and each row past the first that overflows adds no second
    // message.
    auto addRows = [&window](int count) {
      for (int i = 0; i < count; ++i) window.Actions().Action("row.add").trigger();
      QApplication::processEvents();
    };
    addRows(3);
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{});
    addRows(26);
    EXPECT_EQ(prompt_.shown, c.expected);
  }
}

TEST_F(MessagesInLanguage, RecordWithoutAnInputSaysThereIsNone) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS", {"Ошибка: Не удалось выполнить операцию.\nНет MIDI-входа, с которого можно записывать."}},
        LanguageCase{"DEU",
                     {"Fehler: Der Vorgang konnte nicht ausgeführt werden.\nEs gibt keinen MIDI-Eingang, von dem "
                      "aufgenommen werden kann."}}}) {
    nv::app::ProgramServices services = Services();
    services.ports = std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null,
                                                         std::vector<std::string>{"Synth"}, std::vector<std::string>{});
    nv::app::TFProgramModule window(std::move(services));
    window.NewDocument();
    UseLanguage(window, c.code);
    ASSERT_TRUE(window.Commands().Run("score.record"));
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {});
  }
}

TEST_F(MessagesInLanguage, PlayWithoutAnAudioOutputNamesTheDeviceAndWhy) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS",
                     {"Ошибка: Не удалось выполнить операцию.\nMIDI-выход «Synth» не открывается.\nНе удалось открыть "
                      "ни один звуковой выход (испробованы PipeWire, PulseAudio и ALSA)."}},
        LanguageCase{"DEU",
                     {"Fehler: Der Vorgang konnte nicht ausgeführt werden.\nDer MIDI-Ausgang „Synth“ lässt sich nicht "
                      "öffnen.\nEs ließ sich keine Audioausgabe öffnen (versucht wurden PipeWire, PulseAudio und "
                      "ALSA)."}}}) {
    nv::app::ProgramServices services = Services();
    static_cast<np::TestMidiPorts&>(*services.ports).Fail.Open = np::midi_error::kNoAudioDevice;
    nv::app::TFProgramModule window(std::move(services));
    window.NewDocument();
    UseLanguage(window, c.code);
    ASSERT_TRUE(window.Commands().Run("score.play"));
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {"Synth"});
  }
}

TEST_F(MessagesInLanguage, PrintWithoutAPrinterSaysSo) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
  for (const LanguageCase& c :
       {LanguageCase{"RUS", {"Ошибка: Не удалось выполнить операцию.\nНет доступного принтера."}},
        LanguageCase{"DEU", {"Fehler: Der Vorgang konnte nicht ausgeführt werden.\nEs ist kein Drucker verfügbar."}}}) {
    const fs::path file = root_ / "print.sfd";
    WriteScore(file);
    nv::app::ProgramServices services = Services();
    // None: the printer of the printer set-up, the system's default.
    services.printTarget = nullptr;
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    ASSERT_TRUE(window.Commands().Run("file.print"));
    for (int i = 0; i < 10 && window.Printing(); ++i) QApplication::processEvents();
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {});
  }
}

// A score file that is no score, one cut short, MIDI files cut in their
// header and in a track, and a whole MIDI file without a note: each
// message names the file.
TEST_F(MessagesInLanguage, ADamagedOrCutFileIsNamedWithWhatIsWrong) {
  auto score = score_builder::MakeScore(4, 4);
  for (int staff = 0; staff < 4; ++staff)
    for (int m = 0; m < 4; ++m)
      score_builder::AddNote(*score->GetInstrumentAt(staff)->GetRow(0)->GetMeasure(m), 1 + staff, 5, 128, 0);
  score->SaveToFile((root_ / "whole.sfd").string());
  ExportMidiFile(*score, (root_ / "whole.mid").string(), false);
  const std::string sfd = ReadText(root_ / "whole.sfd");
  const std::string midi = ReadText(root_ / "whole.mid");
  WriteText(root_ / "damaged.sfd", "not a score");
  // Cut inside its header.
  WriteText(root_ / "cut.sfd", sfd.substr(0, 100));
  WriteText(root_ / "header.mid", midi.substr(0, 6));
  WriteText(root_ / "track.mid", midi.substr(0, midi.size() * 3 / 4));
  // Its tracks hold the tempo and the program, and no note.
  ExportMidiFile(*score_builder::MakeScore(2, 2), (root_ / "silent.mid").string(), false);
  const auto path = [this](const char* name) { return Canonical(root_ / name).string(); };

  struct Case {
    const char* file;
    const char* code;
    std::string expected;
  };
  const std::string ru = "Ошибка: Не удалось выполнить операцию.\n";
  const std::string de = "Fehler: Der Vorgang konnte nicht ausgeführt werden.\n";
  const Case cases[] = {
      {"damaged.sfd", "RUS", ru + path("damaged.sfd") + ": файл повреждён."},
      {"cut.sfd", "RUS", ru + path("cut.sfd") + ": файл обрезан."},
      {"header.mid", "RUS", ru + path("header.mid") + ": файл повреждён."},
      {"track.mid", "RUS", "track: " + path("track.mid") + ": файл повреждён; показано то, что удалось прочитать."},
      {"damaged.sfd", "DEU", de + path("damaged.sfd") + ": Die Datei ist beschädigt."},
      {"cut.sfd", "DEU", de + path("cut.sfd") + ": Die Datei ist unvollständig."},
      {"header.mid", "DEU", de + path("header.mid") + ": Die Datei ist beschädigt."},
      {"track.mid", "DEU",
       "track: " + path("track.mid") + ": Die Datei ist beschädigt; angezeigt wird, was gelesen werden konnte."},
      {"silent.mid", "ENU", "silent: " + path("silent.mid") + ": the file holds no notes; the score is empty."},
      {"silent.mid", "RUS", "silent: " + path("silent.mid") + ": в файле нет ни одной ноты; партитура пуста."},
      {"silent.mid", "DEU",
       "silent: " + path("silent.mid") + ": Die Datei enthält keine Noten; die Partitur ist leer."},
  };
  for (const Case& c : cases) {
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, c.code);
    window.OpenDocument((root_ / c.file).string(), false);
    ASSERT_EQ(prompt_.shown.size(), 1u) << c.file << " " << c.code;
    EXPECT_EQ(prompt_.shown[0], c.expected) << c.file << " " << c.code;
    ExpectOneLanguage(prompt_.shown[0], c.code, {path(c.file), fs::path(c.file).stem().string()});
  }
}

}  // namespace

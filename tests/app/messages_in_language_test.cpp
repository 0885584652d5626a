// The program's messages in Russian and German (the page overflow in
// English too), each reached as a user reaches it through the main window:
// the language file's text of the window that reports it, naming the
// field, file or device, and no word of another language.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/music_editor_page.h"
#include "dialogs/composition_dialog.h"
#include "dialogs/main_stand_ins.h"
#include "dialogs/start_dialog.h"
#include "editor/music_editor.h"
#include "formats/midi_export.h"
#include "platform/asset_paths.h"
#include "platform/failure.h"
#include "platform/format_text.h"
#include "platform/sound/midi_ports.h"
#include "modal_answer.h"
#include "model/model_dump.h"
#include "playback/fake_play_clock.h"
#include "program_module_fixture.h"
#include "support/scoped_env.h"
#include "widgets/char_button.h"
#include "widgets/command_actions.h"
#include "widgets/score_control.h"
#include "widgets/string_grid.h"

namespace {

// Finds the push button with object name `button` inside `dialog` and clicks it. A missing button
// fails the test through ASSERT_NE, which in this void helper only returns from the helper, so the
// caller goes on.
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
  // Each name is erased wherever it occurs, so a path or device name in Latin letters inside a
  // Russian message is not taken as a foreign word. For example, with names {"Keys"}, "MIDI-вход
  // «Keys»" becomes "MIDI-вход «»".
  for (const std::string& name : names)
    for (std::size_t at; (at = message.find(name)) != std::string::npos;) message.erase(at, name.size());
  // From here on the check works on a QString, so the regexes see letters and not UTF-8 bytes;
  // fromStdString reads the bytes as UTF-8.
  QString text = QString::fromStdString(message);
  // These words go only as whole words. "MIDI" in "MIDI-вход" is removed because the hyphen ends
  // the word.
  text.remove(QRegularExpression(QStringLiteral("\\b(MIDI|MusicXML|PipeWire|PulseAudio|ALSA)\\b")));
  // Russian text counts as foreign only when two Latin letters stand together, so a single Latin
  // letter passes. Every other code, English included, is checked only for a Cyrillic letter.
  const QRegularExpression foreign(QString::fromLatin1(code) == QStringLiteral("RUS") ? QStringLiteral("[A-Za-z]{2}")
                                                                                        : QStringLiteral("\\p{Cyrillic}"));
  // The failure output prints the code and the message as it came in, before any names were
  // removed.
  EXPECT_FALSE(foreign.match(text).hasMatch()) << code << ": " << message;
}

class MessagesInLanguage : public ProgramModuleTest {
 protected:
  // Points the language texts at the assets folder under the name "notavistra", then switches the
  // window. Clearing prompt_.shown last drops whatever was shown before the switch, so each test
  // sees only the messages of its own steps in the chosen language.
  void UseLanguage(nv::app::TFProgramModule& window, const char* code) {
    nv::widgets::TECLanguage::Current()->SetFileLocation(nv::platform::assetsDir(), "notavistra");
    window.SetInterfaceLanguage(code);
    prompt_.shown.clear();
  }
  // fs::canonical resolves links and relative parts and throws when the path does not exist. It is
  // only called on files already written; the expected messages hold paths in this resolved form.
  fs::path Canonical(const fs::path& path) const { return fs::canonical(path); }

  // Built with both constructor arguments null. The composition test hands these to the window as
  // its dialogs.
  nv::dialogs::MainStandIns standIns_{nullptr, nullptr};
};

// The system's words of an errno, which stay as the system gives them.
std::string SystemWords(int error) { return std::system_category().message(error); }

// The program finds its language files under its own name at start; this
// test program finds them under its name the same way while it lives, from
// a copy of the assets folder made of links.
class LanguageFilesAtStart {
 public:
  // Links every entry of the assets folder into `folder`, then links the three language files
  // again under this program's own name, so a start that looks for "<program>.<code>.lrf" finds
  // them. All of it must exist before a window is built.
  explicit LanguageFilesAtStart(const fs::path& folder) {
    const fs::path assets = nv::platform::assetsDir();
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(assets))
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    std::error_code error;
    // The running binary's name comes from the Linux link /proc/self/exe; `error` receives a
    // failure instead of an exception being thrown.
    const std::string self = fs::read_symlink("/proc/self/exe", error).filename().string();
    for (const char* code : {"ENU", "RUS", "DEU"})
      fs::create_symlink(assets / (std::string("notavistra.") + code + ".lrf"),
                         folder / (self + "." + code + ".lrf"));
    // Points the program at the linked copy; env_ keeps this variable set while the object lives.
    env_.set("NOTAVISTRA_ASSETS", folder.c_str());
  }

 private:
  ScopedEnv env_;
};

// The export dialog answering with the options set here.
class ChosenExportOptions : public nv::editor::ExportOptionsDialog {
 public:
  // Ignores the request and returns a filled optional holding `options`, so the export proceeds
  // with whatever the test set.
  std::optional<nv::editor::ExportOptions> Ask(const nv::editor::ExportOptionsRequest&) override { return options; }
  nv::editor::ExportOptions options;
};

// One language's run of a test: the interface language code and the messages it must show, in
// order.
struct LanguageCase {
  const char* code;
  std::vector<std::string> expected;
};

// Each language gets its own score file and window; the loop body repeats the whole path from
// opening the score to reading the prompts.
TEST_F(MessagesInLanguage, TheTempoDialogRefusesATempoOutsideOneTo512) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS", {"Ошибка: Темп должен быть числом от 1 до 512."}},
        LanguageCase{"DEU", {"Fehler: Das Tempo muss eine Zahl von 1 bis 512 sein."}}}) {
    const fs::path file = root_ / "tempo.sfd";
    WriteScore(file);
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, c.code);
    // The second argument is false for every open in this file; a null result would leave no
    // editor to click in.
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    window.resize(1000, 700);
    window.show();
    // The tempo button is clicked before the staff, so that a later click on the staff asks for a
    // tempo.
    auto* tempo = window.findChild<nv::widgets::TECCharButton*>(QStringLiteral("CBTempo"));
    ASSERT_NE(tempo, nullptr);
    QTest::mouseClick(tempo, Qt::LeftButton);
    // This answers the dialog that the staff click opens. Three refused entries each leave it
    // open, then Cancel closes it, so no tempo is set and exactly three refusals reach prompt_.
    ModalAnswer answer([&](QDialog& dialog) {
      // "1x2" is no number, 0 lies below the range and 513 one past it.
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
    // Steps 4 pixels down at x = 300, from y = 20 to at most y = 396 (about 95 clicks). It stops
    // at the first click that opened the dialog, and each click is preceded by a move to the same
    // point.
    for (int y = 20; y < 400 && !answer.Answered(); y += 4) {
      QTest::mouseMove(&view, QPoint(300, y));
      QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, y));
    }
    ASSERT_TRUE(answer.Answered()) << "no click opened the tempo dialog";
    // Three shown messages match the three typed entries, and each must be the same refusal text.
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
    // The services are copied out so the dialogs can be replaced before they move into the window.
    nv::app::ProgramServices services = Services();
    services.dialogs = &standIns_;
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    // The dialog is checked to be the composition properties dialog before any field is touched.
    ModalAnswer answer([](QDialog& shown) {
      auto* dialog = qobject_cast<nv::dialogs::TFDCCompositionProperties*>(&shown);
      ASSERT_NE(dialog, nullptr);
      dialog->findChild<QComboBox*>(QStringLiteral("CBPaperSize"))->setCurrentIndex(27);  // Custom
      // A page 100 mm wide with margins of 60 and 40 mm.
      for (const auto& [which, typed] :
           {std::pair{"Width", "100"}, std::pair{"Left", "60"}, std::pair{"Right", "40"}}) {
        dialog->LengthEdit(QString::fromLatin1(which))->setText(QString::fromLatin1(typed));
        // setText alone does not emit editingFinished, so it is emitted here as a user leaving the
        // field would cause.
        Q_EMIT dialog->LengthEdit(QString::fromLatin1(which))->editingFinished();
      }
      // OK is refused and the dialog stays open; Cancel then closes it without applying the page.
      Click(*dialog, "BOk");
      EXPECT_TRUE(dialog->isVisible());
      Click(*dialog, "BCancel");
    });
    window.Actions().Action("score.properties").trigger();
    ASSERT_TRUE(answer.Answered());
    // The whole list must equal the one expected message, so Cancel adds nothing.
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
    // Every failure in this iteration is marked with the language code.
    SCOPED_TRACE(c.code);
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, c.code);
    // The new-composition answer is an empty staff setup, and file.new builds the score whose A4
    // page the rows fill.
    dialogs_.newComposition = nv::document::NewStaffSetup{};
    ASSERT_TRUE(window.Commands().Run("file.new"));
    // Score > Add row: four rows fit the new score's A4 page, thirty do
    // not, and each row past the first that overflows adds no second
    // message.
    auto addRows = [&window](int count) {
      // Events are processed once after the batch, so queued work and any message it shows run
      // before prompt_ is read.
      for (int i = 0; i < count; ++i) window.Actions().Action("row.add").trigger();
      QApplication::processEvents();
    };
    // With the new score's own row, three added rows make four, which fit.
    addRows(3);
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{});
    // Twenty-six more make thirty. Several of them overflow, yet the expected list holds a single
    // message.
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
    // The test ports get one name, "Synth", and an empty second list; with these, record finds no
    // input to take from.
    services.ports = std::make_unique<np::TestMidiPorts>(np::TestMidiPorts::Mode::Null,
                                                         std::vector<std::string>{"Synth"}, std::vector<std::string>{});
    nv::app::TFProgramModule window(std::move(services));
    // The document is made before the language switch, whose clearing drops any message from the
    // start.
    window.NewDocument();
    UseLanguage(window, c.code);
    // Run returns true even though recording fails: the command ran, and its failure is told
    // through prompt_.
    ASSERT_TRUE(window.Commands().Run("score.record"));
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {});
  }
}

TEST_F(MessagesInLanguage, PlayWithoutAnAudioOutputNamesTheDeviceAndWhy) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS",
                     {"Ошибка: Не удалось выполнить операцию.\nMIDI-выход «Synth» не открывается.\nНе удалось открыть "
                      "звуковой выход: не ответил звуковой сервер PulseAudio (им служит и PipeWire), и устройство "
                      "ALSA по умолчанию не открылось."}},
        LanguageCase{"DEU",
                     {"Fehler: Der Vorgang konnte nicht ausgeführt werden.\nDer MIDI-Ausgang „Synth“ lässt sich nicht "
                      "öffnen.\nEs ließ sich keine Audioausgabe öffnen: Kein PulseAudio-Soundserver hat geantwortet "
                      "(auch PipeWire dient als einer), und das Standardgerät von ALSA ließ sich nicht öffnen."}}}) {
    nv::app::ProgramServices services = Services();
    // Services() already holds test ports. They are cast back to their test type so that opening
    // fails with the no-audio code.
    static_cast<np::TestMidiPorts&>(*services.ports).Fail.Open = np::midi_error::kNoAudioDevice;
    nv::app::TFProgramModule window(std::move(services));
    window.NewDocument();
    UseLanguage(window, c.code);
    ASSERT_TRUE(window.Commands().Run("score.play"));
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    // Only "Synth" is removed here; PulseAudio, PipeWire and ALSA are taken out inside the helper.
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {"Synth"});
  }
}

// A device that the settings or the first start cannot select and a record
// whose input and output do not close: the port layer gives its reason by a
// code, and the main window says it with the device's name.
TEST_F(MessagesInLanguage, ADeviceThatFailsIsNamedWithWhy) {
  // Per language: the settings dialog's message, the two messages of closing a record, and the
  // start dialog's label. The label uses plain double quotes where the prompts use the language's
  // quotation marks.
  struct DeviceCase {
    const char* code;
    std::string notSelected;
    std::vector<std::string> notClosed;
    std::string firstStart;
  };
  for (const DeviceCase& c :
       {DeviceCase{"RUS",
                   "Ошибка: Не удалось выполнить операцию.\nMIDI-устройство «Second» недоступно.\nMIDI-устройство "
                   "занято. Повторите попытку позже.",
                   {"Ошибка: Не удалось выполнить операцию.\nMIDI-вход «Keys» закрылся с ошибкой.\nMIDI-устройство "
                    "этого не умеет.",
                    "Ошибка: Не удалось выполнить операцию.\nMIDI-выход «Synth» закрылся с ошибкой.\nMIDI-устройство "
                    "этого не умеет."},
                   "MIDI-устройство \"Second\" недоступно. MIDI-устройство занято. Повторите попытку позже."},
        DeviceCase{"DEU",
                   "Fehler: Der Vorgang konnte nicht ausgeführt werden.\nDas MIDI-Gerät „Second“ kann nicht verwendet "
                   "werden.\nDas MIDI-Gerät ist beschäftigt. Versuchen Sie es später noch einmal.",
                   {"Fehler: Der Vorgang konnte nicht ausgeführt werden.\nDer MIDI-Eingang „Keys“ wurde nicht sauber "
                    "geschlossen.\nDas MIDI-Gerät kann das nicht.",
                    "Fehler: Der Vorgang konnte nicht ausgeführt werden.\nDer MIDI-Ausgang „Synth“ wurde nicht sauber "
                    "geschlossen.\nDas MIDI-Gerät kann das nicht."},
                   "Das MIDI-Gerät \"Second\" kann nicht verwendet werden. Das MIDI-Gerät ist beschäftigt. Versuchen "
                   "Sie es später noch einmal."}}) {
    nv::app::ProgramServices services = Services();
    // A reference kept before the services move, so the port failures can be switched while the
    // window owns the ports.
    auto& ports = static_cast<np::TestMidiPorts&>(*services.ports);
    nv::app::TFProgramModule window(std::move(services));
    window.NewDocument();
    UseLanguage(window, c.code);

    // Capability queries fail as not ready, so choosing output 1, "Second", in the settings fails.
    // The command returns false and shows one message naming Second.
    ports.Fail.Caps = np::midi_error::kNotReady;
    nv::document::ProgramOptions chosen = nv::document::OptionsFromSettings(window.Settings());
    chosen.OutputNames = {"Synth", "Second"};
    chosen.Output = 1;
    dialogs_.settingsAnswer = chosen;
    EXPECT_FALSE(window.Commands().Run("tools.settings"));
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{c.notSelected}) << c.code;

    // The start dialog is built while queries succeed, so its output list fills; the failure is
    // switched on only for the key press.
    ports.Fail.Caps = 0;
    const std::unique_ptr<nv::dialogs::TFStartModule> start = window.MakeStartDialog();
    auto* outputs = start->findChild<QComboBox*>(QStringLiteral("CBOutput"));
    ASSERT_NE(outputs, nullptr);
    ports.Fail.Caps = np::midi_error::kNotReady;
    // Down moves toward the next output, whose query fails, so the choice returns to index 0 and
    // the label says why.
    QTest::keyClick(outputs, Qt::Key_Down);
    EXPECT_EQ(outputs->currentIndex(), 0) << "the device in force stays chosen";
    EXPECT_EQ(start->findChild<QLabel*>(QStringLiteral("LDeviceError"))->text().toStdString(), c.firstStart);
    ports.Fail.Caps = 0;

    // The start dialog writes to its label, not to prompt_, but prompt_ still holds the settings
    // message, hence the clear.
    prompt_.shown.clear();
    ASSERT_TRUE(window.Commands().Run("score.record"));
    ASSERT_TRUE(window.Playback().Recording());
    // Closing fails with not-supported from here on, so on Stop both ports fail to close. The
    // record still ends and both ports end up closed.
    ports.Fail.Close = np::midi_error::kNotSupported;
    ASSERT_TRUE(window.Commands().Run("score.stop"));
    EXPECT_FALSE(window.Playback().Recording());
    EXPECT_FALSE(ports.InputOpen(0));
    EXPECT_FALSE(window.MidiOutput().IsOpen()) << "closed even when the input did not close cleanly";
    // The input's message comes before the output's.
    EXPECT_EQ(prompt_.shown, c.notClosed) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {"Synth", "Second", "Keys"});
    // The label text is checked for language too, with only "Second" removed.
    ExpectOneLanguage(c.firstStart, c.code, {"Second"});
    // Cleared so the next language starts with ports that close.
    ports.Fail.Close = 0;
  }
}

// Closing the window while it records stops the record; an input that does
// not close then is said, and the window still closes.
TEST_F(MessagesInLanguage, AnInputThatDoesNotCloseAsTheWindowClosesIsSaid) {
  nv::app::ProgramServices services = Services();
  auto& ports = static_cast<np::TestMidiPorts&>(*services.ports);
  // Held in a unique_ptr so that reset() can destroy the window mid-record and the messages can be
  // read afterwards.
  auto window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
  window->NewDocument();
  UseLanguage(*window, "RUS");
  ASSERT_TRUE(window->Commands().Run("score.record"));
  // The failure is set on Reset, not Close; its not-ready code gives the "busy" reason the
  // expected text holds.
  ports.Fail.Reset = np::midi_error::kNotReady;
  // Destroying the window while it records stops the record; the input's failure is shown and the
  // destruction still completes.
  window.reset();
  EXPECT_EQ(prompt_.shown, std::vector<std::string>{"Ошибка: Не удалось выполнить операцию.\nMIDI-вход «Keys» "
                                                    "закрылся с ошибкой.\nMIDI-устройство занято. Повторите попытку "
                                                    "позже."});
}

TEST_F(MessagesInLanguage, PrintWithoutAPrinterSaysSo) {
  // With a printer present the print would go ahead, so this test runs only on a machine without
  // one.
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
    // Printing may end later. Up to ten rounds of events let it finish before prompt_ is read, and
    // the loop stops as soon as Printing() is false.
    for (int i = 0; i < 10 && window.Printing(); ++i) QApplication::processEvents();
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, c.code, {});
  }
}

// Save As MIDI or karaoke while the score plays writes nothing and says so
// once in the interface language; after Stop the same Save As writes.
TEST_F(MessagesInLanguage, AMidiFileAskedForWhileTheScorePlaysIsNotWrittenAndSaysSo) {
  const fs::path file = root_ / "played.sfd";
  {
    // A saved score with a note in measures 0 and 1, so playing has notes to sound and the later
    // export has notes to write.
    auto score = score_builder::MakeScore(1, 2);
    for (int m = 0; m < 2; ++m)
      score_builder::AddNote(*score->GetInstrumentAt(0)->GetRow(0)->GetMeasure(m), 1, 5, 128, 0);
    score->SaveToFile(file.string());
  }
  const std::string ru = "Ошибка: Не удалось выполнить операцию.\n";
  const std::string de = "Fehler: Der Vorgang konnte nicht ausgeführt werden.\n";
  const std::string en = "Error: The operation could not be completed.\n";
  struct Case {
    const char* code;
    const char* name;
    int kind;
    std::string expected;  // after the file's name
  };
  namespace sk = nv::document::save_kind;
  // Each text holds %s for the target path, filled in by FormatText below.
  const Case cases[] = {
      {"ENU", "x.mid", sk::kMidi, en + "%s is not written while the score plays: stop it and save again."},
      {"RUS", "x.kar", sk::kKaraoke, ru + "%s не записан, пока партитура звучит: остановите её и сохраните снова."},
      {"DEU", "x.mid", sk::kMidi,
       de + "%s wird nicht geschrieben, solange die Partitur spielt: Halten Sie sie an und speichern Sie erneut."},
  };
  for (const Case& c : cases) {
    const fs::path target = root_ / c.name;
    // Removed first so that a file left by an earlier case cannot pass the not-exists check.
    fs::remove(target);
    auto clock = std::make_unique<FakePlayClock>();
    clock->HoldFrom(1'000'000'000);
    // `time` keeps a reference to the clock after ownership moves into the window.
    FakePlayClock& time = *clock;
    // A lambda that captures a unique_ptr cannot be copied, so the pointer sits in a shared_ptr
    // the lambda copies. The first call moves the clock out; any later call yields an empty
    // pointer.
    auto held = std::make_shared<std::unique_ptr<IPlayClock>>(std::move(clock));
    nv::app::ProgramServices services = Services();
    services.playClock = [held] { return std::move(*held); };
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    window.Actions().Action("score.play").trigger();
    // Waiting for the hold makes sure playing has started before Save As is tried.
    time.WaitUntilHeld();
    ASSERT_TRUE(window.ActiveEditor()->Document().Playing());
    saveDialog_.path = target.string();
    saveDialog_.filterIndex = c.kind;
    // The first Save As finds no file and must write nothing.
    window.Actions().Action("file.save_as").trigger();
    EXPECT_FALSE(fs::exists(target)) << c.code;
    // A file already there keeps its bytes, once its replacing is agreed to.
    WriteText(target, "kept");
    prompt_.answers = {nr::kYes};
    window.Actions().Action("file.save_as").trigger();
    EXPECT_EQ(ReadText(target), "kept") << c.code;
    const std::string message = nv::platform::FormatText(c.expected, target.string());
    // Three prompts: the first refusal, the replace question, and the second refusal.
    ASSERT_EQ(prompt_.shown.size(), 3u) << c.code;
    EXPECT_EQ(prompt_.shown[0], message);
    EXPECT_EQ(prompt_.shown[2], message);
    // The path is removed as a name and the rest is checked for language.
    ExpectOneLanguage(message, c.code, {target.string()});

    window.Actions().Action("score.stop").trigger();
    prompt_.shown.clear();
    // The file is still there after Stop, so the replace question comes again and is agreed to.
    prompt_.answers = {nr::kYes};
    window.Actions().Action("file.save_as").trigger();
    // "MThd" opens every standard MIDI file, karaoke ones too, so the export has written over
    // "kept".
    EXPECT_EQ(ReadText(target).substr(0, 4), "MThd") << c.code;
    EXPECT_EQ(prompt_.shown.size(), 1u) << "only the question to replace";
    // Exporting does not rename the open score to the MIDI target.
    EXPECT_EQ(window.ActiveEditor()->Document().Path(), file.string()) << "an export keeps the score's name";
  }
}

// File > Open offers the files the program reads, in every language, and no
// MusicXML, which it only writes; an ".xml" chosen through "All files" is
// refused as it always was.
TEST_F(MessagesInLanguage, TheOpenDialogOffersScoresMidiAndKaraokeButNoMusicXml) {
  struct Case {
    const char* code;
    QStringList filters;
  };
  const Case cases[] = {
      {"ENU",
       {"Scores (*.sfd)", "MIDI files (*.mid *.midi)", "Karaoke files (*.kar)", "All files (*.*)"}},
      {"RUS",
       {"Партитуры (*.sfd)", "Файлы MIDI (*.mid *.midi)", "Файлы караоке (*.kar)", "Все файлы (*.*)"}},
      {"DEU",
       {"Partituren (*.sfd)", "MIDI-Dateien (*.mid *.midi)", "Karaoke-Dateien (*.kar)", "Alle Dateien (*.*)"}},
  };
  for (const Case& c : cases) {
    nv::app::ProgramServices services = Services();
    // The program's own file dialog.
    services.openDialog = nullptr;
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    QStringList offered;
    ModalAnswer answer([&](QDialog& dialog) {
      auto* files = qobject_cast<QFileDialog*>(&dialog);
      ASSERT_NE(files, nullptr);
      // The filters are read and the dialog is rejected, so nothing opens.
      offered = files->nameFilters();
      files->reject();
    });
    window.Actions().Action("file.open").trigger();
    ASSERT_TRUE(answer.Answered()) << c.code;
    EXPECT_EQ(offered, c.filters) << c.code;
  }
  // A ".xml" chosen through "All files" is refused in the interface language.
  const fs::path xml = root_ / "score.xml";
  // The file must exist before Canonical is called in the table below, since fs::canonical throws
  // on a missing path.
  WriteText(xml, "<?xml version=\"1.0\"?><score-partwise/>");
  const std::pair<const char*, std::string> refusals[] = {
      {"ENU", "Error: The operation could not be completed.\n" + Canonical(xml).string() +
                  ": MusicXML files are written, not read: open a score, MIDI or karaoke file."},
      {"RUS", "Ошибка: Не удалось выполнить операцию.\n" + Canonical(xml).string() +
                  ": файлы MusicXML только записываются, но не читаются: откройте файл партитуры, MIDI или караоке."},
  };
  // Each language gets a fresh window. The stub open dialog returns the .xml path, as if it had
  // been chosen under "All files".
  for (const auto& [code, expected] : refusals) {
    prompt_.shown.clear();
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, code);
    openDialog_.paths = {xml.string()};
    window.Actions().Action("file.open").trigger();
    // Nothing opens, and the single message names the resolved path.
    EXPECT_EQ(window.ActiveEditor(), nullptr) << code;
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{expected}) << code;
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
  // The whole score and MIDI file are the sources the cut files are taken from.
  score->SaveToFile((root_ / "whole.sfd").string());
  ExportMidiFile(*score, (root_ / "whole.mid").string(), false);
  const std::string sfd = ReadText(root_ / "whole.sfd");
  const std::string midi = ReadText(root_ / "whole.mid");
  WriteText(root_ / "damaged.sfd", "not a score");
  // Cut inside its header.
  WriteText(root_ / "cut.sfd", sfd.substr(0, 100));
  // Six bytes keep the four-byte "MThd" tag and half of the length field after it.
  WriteText(root_ / "header.mid", midi.substr(0, 6));
  // Three quarters of the file, e.g. 750 of 1000 bytes. The expected text names a block longer
  // than what is left.
  WriteText(root_ / "track.mid", midi.substr(0, midi.size() * 3 / 4));
  // Its tracks hold the tempo and the program, and no note.
  ExportMidiFile(*score_builder::MakeScore(2, 2), (root_ / "silent.mid").string(), false);
  // Messages name the resolved path, so expected texts use fs::canonical of each file, which
  // exists by the time the table is built.
  const auto path = [this](const char* name) { return Canonical(root_ / name).string(); };

  struct Case {
    const char* file;
    const char* code;
    std::string expected;
  };
  const std::string ru = "Ошибка: Не удалось выполнить операцию.\n";
  const std::string de = "Fehler: Der Vorgang konnte nicht ausgeführt werden.\n";
  // Files that open anyway ("track", "silent") begin with the file's stem instead of the error
  // line and say what was shown.
  const Case cases[] = {
      {"damaged.sfd", "RUS", ru + path("damaged.sfd") + ": файл повреждён."},
      {"cut.sfd", "RUS", ru + path("cut.sfd") + ": файл обрезан."},
      {"header.mid", "RUS", ru + path("header.mid") + ": заголовок MIDI короче, чем должен быть."},
      {"track.mid", "RUS",
       "track: " + path("track.mid") +
           ": файл повреждён; показано то, что удалось прочитать.\nБлок длиннее, чем осталось в файле: файл обрезан."},
      {"damaged.sfd", "DEU", de + path("damaged.sfd") + ": Die Datei ist beschädigt."},
      {"cut.sfd", "DEU", de + path("cut.sfd") + ": Die Datei ist unvollständig."},
      {"header.mid", "DEU", de + path("header.mid") + ": Der MIDI-Kopf ist kürzer, als ein MIDI-Kopf sein muss."},
      {"track.mid", "DEU",
       "track: " + path("track.mid") +
           ": Die Datei ist beschädigt; angezeigt wird, was gelesen werden konnte.\nEin Block ist länger als der Rest "
           "der Datei: Die Datei ist unvollständig."},
      {"silent.mid", "ENU", "silent: " + path("silent.mid") + ": the file holds no notes; the score is empty."},
      {"silent.mid", "RUS", "silent: " + path("silent.mid") + ": в файле нет ни одной ноты; партитура пуста."},
      {"silent.mid", "DEU",
       "silent: " + path("silent.mid") + ": Die Datei enthält keine Noten; die Partitur ist leer."},
  };
  for (const Case& c : cases) {
    nv::app::TFProgramModule window(Services());
    UseLanguage(window, c.code);
    // The result is not checked: some of these files open and some do not, and only the message is
    // tested.
    window.OpenDocument((root_ / c.file).string(), false);
    ASSERT_EQ(prompt_.shown.size(), 1u) << c.file << " " << c.code;
    EXPECT_EQ(prompt_.shown[0], c.expected) << c.file << " " << c.code;
    // Both the path and the stem are removed, since the stem leads the message of files that open.
    ExpectOneLanguage(prompt_.shown[0], c.code, {path(c.file), fs::path(c.file).stem().string()});
  }
}

// A MIDI file damaged in its header, in a chunk or in a track, opened with
// File > Open and the import dialog next to an open score: the message
// says what is wrong with the file, and the open score stays as it was.
TEST_F(MessagesInLanguage, ADamagedMidiFileSaysWhatIsWrongWithIt) {
  // Writes `value` in `bytes` bytes, most significant first, as MIDI chunks store numbers. For
  // example, big(480, 2) gives 0x01 0xE0, since 480 = 1 × 256 + 224.
  const auto big = [](std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
  };
  // A 14-byte header: the tag, length 6, format 0, the track count and the division 480.
  const auto header = [&](int tracks) { return "MThd" + big(6, 4) + big(0, 2) + big(tracks, 2) + big(480, 2); };
  // `length` is written as given, so a case can state a length that differs from the body's size.
  const auto track = [&](const std::string& body, std::uint32_t length) { return "MTrk" + big(length, 4) + body; };
  // A quarter note of middle C at division 480.
  const std::string note("\x00\x90\x3C\x64\x83\x60\x80\x3C\x00", 9);
  const std::string end("\x00\xFF\x2F\x00", 4);
  struct Case {
    const char* file;
    std::string bytes;
    bool opens;
    std::string english;
    std::string russian;
  };
  // Lengths: note plus end is 9 + 4 = 13 bytes, status.mid 3 + 9 + 4 = 16, cut.mid 9 + 3 = 12,
  // meta.mid 9 + 6 = 15. Each stated length matches its body and the fault lies inside it;
  // past.mid states 1000 for 9 bytes.
  const Case cases[] = {
      {"text.mid", "Notes for the choir, not a MIDI file", false,
       " does not begin with a MIDI header: it is no MIDI file, or its start is damaged.",
       " не начинается с заголовка MIDI: это не MIDI-файл, или его начало повреждено."},
      {"header.mid", "MThd" + big(6, 4) + big(1, 2), false, ": the MIDI header is shorter than a MIDI header must be.",
       ": заголовок MIDI короче, чем должен быть."},
      {"smpte.mid", "MThd" + big(6, 4) + big(0, 2) + big(1, 2) + big(0xE728, 2) + track(note + end, 13), false,
       ": the MIDI file is timed in a way the program cannot import (SMPTE frames, or 0 ticks a beat).",
       ": время в MIDI-файле задано так, что программа не может его импортировать (кадры SMPTE или 0 тиков на долю)."},
      {"past.mid", header(1) + track(note, 1000), true,
       "A chunk is longer than what is left of the file: the file is cut short.",
       "Блок длиннее, чем осталось в файле: файл обрезан."},
      {"cut.mid", header(1) + track(note + std::string("\x00\x90\x3E", 3), 12), true, "A track ends in the middle of an event.",
       "Дорожка обрывается посреди события."},
      {"status.mid", header(1) + track(std::string("\x00\x3C\x64", 3) + note + end, 16), true,
       "A track has data bytes with no status byte before them.",
       "В дорожке есть байты данных без байта статуса перед ними."},
      {"meta.mid", header(1) + track(note + std::string("\x00\xFF\x01\x20" "ab", 6), 15), true,
       "A meta or system-exclusive event runs past the end of its track.",
       "Метасобытие или системное сообщение выходит за конец своей дорожки."},
      {"tracks.mid", header(3) + track(note + end, 13), true, "The file holds fewer tracks than its header counts.",
       "В файле меньше дорожек, чем указано в его заголовке."},
      {"none.mid", header(0), true, "The file holds no track.", "В файле нет ни одной дорожки."},
  };
  const fs::path score = root_ / "open.sfd";
  WriteScore(score);
  // Each language runs every case with a fresh window, and each case rewrites its file first.
  for (const char* code : {"ENU", "RUS"}) {
    const bool english = std::string(code) == "ENU";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(code) + " " + c.file);
      const fs::path file = root_ / c.file;
      WriteText(file, c.bytes);
      nv::app::TFProgramModule window(Services());
      UseLanguage(window, code);
      // Opening the score first gives one document, whose dump is kept to show the import left it
      // alone.
      openDialog_.paths = {score.string()};
      window.Actions().Action("file.open").trigger();
      ASSERT_EQ(window.Documents().size(), 1u);
      const std::string before = DumpScore(window.Documents()[0]->Document().Score());
      // The import dialog's count before the open; the check below wants it asked exactly once
      // more per file.
      const int asked = dialogs_.asked.midiImport;
      prompt_.shown.clear();
      openDialog_.paths = {file.string()};
      window.Actions().Action("file.open").trigger();
      EXPECT_EQ(dialogs_.asked.midiImport, asked + 1);
      const std::string path = Canonical(file).string();
      const std::string why = english ? c.english : c.russian;
      std::string expected;
      // A file that does not open gets the error line and its path, then `why`, which brings its
      // own separator (" does not begin" or ": "). One that opens gets its stem, path, the damaged
      // notice and `why` on a new line.
      if (!c.opens)
        expected = (english ? "Error: The operation could not be completed.\n"
                            : "Ошибка: Не удалось выполнить операцию.\n") + path + why;
      else
        expected = fs::path(c.file).stem().string() + ": " + path +
                   (english ? ": the file is damaged; what could be read is shown.\n"
                            : ": файл повреждён; показано то, что удалось прочитать.\n") + why;
      EXPECT_EQ(prompt_.shown, std::vector<std::string>{expected});
      // SMPTE is the name of a timing in every language.
      for (const std::string& shown : prompt_.shown)
        ExpectOneLanguage(shown, code, {path, fs::path(c.file).stem().string(), "SMPTE"});
      // A file that opens adds a second document; in both cases the first document's dump stays as
      // it was.
      ASSERT_EQ(window.Documents().size(), c.opens ? 2u : 1u);
      EXPECT_EQ(DumpScore(window.Documents()[0]->Document().Score()), before);
    }
  }
}

// Save As onto a file of a read-only folder, onto a folder, and under a name
// that is no score file's: each names the file, and the system's reason
// stays in its own words.
TEST_F(MessagesInLanguage, AFailedSaveNamesTheFileAndWhy) {
  fs::create_directories(root_ / "locked");
  // A folder named like a score, so Save As onto it fails with EISDIR once replacing it is agreed
  // to.
  fs::create_directories(root_ / "folder.sfd");
  const fs::path locked = root_ / "locked" / "a.sfd";
  const fs::path folder = root_ / "folder.sfd";
  const fs::path text = root_ / "a.txt";
  struct Case {
    fs::path target;
    const char* code;
    std::string expected;
  };
  const std::string ru = "Ошибка: Не удалось выполнить операцию.\n";
  const std::string de = "Fehler: Der Vorgang konnte nicht ausgeführt werden.\n";
  const Case cases[] = {
      {locked, "RUS", ru + "Файл " + locked.string() + " не удаётся сохранить: " + SystemWords(EACCES)},
      {folder, "RUS", ru + "Файл " + folder.string() + " не удаётся сохранить: " + SystemWords(EISDIR)},
      {text, "RUS",
       ru + text.string() + " — не имя файла партитуры: партитура сохраняется под именем, оканчивающимся на «.sfd»."},
      {locked, "DEU", de + "Die Datei " + locked.string() + " lässt sich nicht speichern: " + SystemWords(EACCES)},
      {folder, "DEU", de + "Die Datei " + folder.string() + " lässt sich nicht speichern: " + SystemWords(EISDIR)},
      {text, "DEU",
       de + text.string() +
           " ist kein Name einer Partiturdatei: Eine Partitur wird unter einem Namen gespeichert, der auf „.sfd“ "
           "endet."},
  };
  // The locked folder can be read and searched but not written, so creating a.sfd in it fails with
  // EACCES.
  fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  for (const Case& c : cases) {
    nv::app::TFProgramModule window(Services());
    window.NewDocument();
    UseLanguage(window, c.code);
    // The save dialog stub returns this path and Save As writes there.
    saveDialog_.path = c.target.string();
    // The folder is there already: replace it, says the user.
    prompt_.answers = {nr::kYes};
    ASSERT_TRUE(window.Commands().Run("file.save_as"));
    // back() is the failure; in the folder case the replace question comes before it.
    ASSERT_FALSE(prompt_.shown.empty()) << c.target << " " << c.code;
    EXPECT_EQ(prompt_.shown.back(), c.expected) << c.code;
    ExpectOneLanguage(prompt_.shown.back(), c.code,
                      {c.target.string(), SystemWords(EACCES), SystemWords(EISDIR), ".sfd"});
    // No regular file is left at the target, and the folder stays a folder.
    EXPECT_FALSE(fs::is_regular_file(c.target)) << c.target;
  }
  // Write access comes back after the cases so the folder can be written and removed again.
  fs::permissions(root_ / "locked", fs::perms::owner_all);
}

// The settings file of a folder that turned read-only is not saved at the
// exit, and the message says so in the language of the session.
TEST_F(MessagesInLanguage, TheSettingsFileNotSavedAtTheExitIsNamedWithWhy) {
  for (const LanguageCase& c :
       {LanguageCase{"RUS",
                     {"Ошибка: Не удалось выполнить операцию.\nФайл " + SettingsPath().string() +
                      " не удаётся сохранить: " + SystemWords(EACCES) + "\nНастройки этого сеанса не сохранены."}},
        LanguageCase{"DEU", {"Fehler: Der Vorgang konnte nicht ausgeführt werden.\nDie Datei " +
                             SettingsPath().string() + " lässt sich nicht speichern: " + SystemWords(EACCES) +
                             "\nDie Einstellungen dieser Sitzung werden nicht gespeichert."}}}) {
    {
      nv::app::TFProgramModule window(Services());
      UseLanguage(window, c.code);
      // The folder turns read-only while the window lives, so when the window is destroyed at the
      // end of the block the settings file cannot be written.
      fs::permissions(root_, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // Write access returns as soon as the window is gone, before the expectations.
    fs::permissions(root_, fs::perms::owner_all);
    EXPECT_EQ(prompt_.shown, c.expected) << c.code;
    for (const std::string& shown : prompt_.shown)
      ExpectOneLanguage(shown, c.code, {SettingsPath().string(), SystemWords(EACCES)});
  }
}

// A settings file that is none, and a chord template that is damaged, are
// said at start in the language chosen then: with no language stored, the
// Russian keyboard layout's.
TEST_F(MessagesInLanguage, ADamagedSettingsFileAndTemplateAreSaidAtStartInTheLanguageChosen) {
  // The links must exist before the window is built, since the language is chosen during its
  // construction.
  const LanguageFilesAtStart languageFiles(root_ / "assets");
  // Two keyboard layouts; with no language stored, the Russian layout's language is taken.
  layouts_ = FixedLayouts("us,ru");
  // 22 bytes: the 21 of the two lines and a NUL. This makes the file no settings file, so its
  // Language=ENU is not taken.
  WriteText(SettingsPath(), std::string("[Tools]\nLanguage=ENU\n\0", 22));
  const fs::path library = root_ / "library";
  fs::create_directories(library / "Templates");
  // The user's own "m.acc" is damaged; the seeding leaves it alone.
  WriteText(library / "Templates" / "m.acc", "not a chord");
  nv::app::ProgramServices services = Services();
  // The library with the damaged template is handed to the window before it is built.
  services.libraryFolder = library.string();
  nv::app::TFProgramModule window(std::move(services));
  // RUS, not the ENU written in the refused file.
  EXPECT_EQ(window.InterfaceLanguage(), QStringLiteral("RUS"));
  const std::vector<std::string> expected = {
      "Ошибка: Не удалось выполнить операцию.\n" + SettingsPath().string() +
          " — не файл настроек.\nПрограмма запускается с настройками по умолчанию и оставляет файл как есть.",
      "Ошибка: Эти шаблоны аккордов не удалось прочитать, и они пропущены:\nm: файл повреждён.",
  };
  // Both start messages, in order: the settings file, then the template, named "m" from m.acc.
  EXPECT_EQ(prompt_.shown, expected);
  for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, "RUS", {SettingsPath().string()});
}

// The hidden command that writes the default drum styles again, into a
// library whose templates folder is read-only.
// A music font that does not load is said once the language is chosen, in
// that language, naming the font's file.
TEST_F(MessagesInLanguage, AMusicFontThatDoesNotLoadIsSaidAtStartInTheLanguageChosen) {
  const LanguageFilesAtStart languageFiles(root_ / "assets");
  // A plain settings file that stores RUS, which this start reads.
  WriteText(SettingsPath(), "[Tools]\nLanguage=RUS\n");
  nv::app::ProgramServices services = Services();
  // Font loading reports failure; the message names the font file under the assets.
  services.loadMusicFont = [] { return false; };
  nv::app::TFProgramModule window(std::move(services));
  EXPECT_EQ(window.InterfaceLanguage(), QStringLiteral("RUS"));
  // The expected path comes from the same asset lookup, so it matches whatever folder the assets
  // resolve to.
  const std::string font = np::assetPath("fonts/MusicSymbols.ttf").string();
  EXPECT_EQ(prompt_.shown, std::vector<std::string>{"Ошибка: Не удалось выполнить операцию.\nНотный шрифт «" + font +
                                                    "» отсутствует или непригоден: ноты и музыкальные символы не "
                                                    "отображаются."});
  for (const std::string& shown : prompt_.shown) ExpectOneLanguage(shown, "RUS", {font});
}

TEST_F(MessagesInLanguage, ATemplateNotWrittenIsNamedWithWhy) {
  const fs::path library = root_ / "library";
  const fs::path templates = library / "Templates";
  for (const char* code : {"RUS", "DEU"}) {
    nv::app::ProgramServices services = Services();
    services.libraryFolder = library.string();
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, code);
    // Takes a .drm file from the templates folder. Directory order is unspecified, so whichever
    // comes last is removed.
    fs::path removed;
    for (const auto& entry : fs::directory_iterator(templates))
      if (entry.path().extension() == ".drm") removed = entry.path();
    ASSERT_FALSE(removed.empty());
    fs::remove(removed);
    // A read-only templates folder makes writing the removed style again fail with EACCES.
    fs::permissions(templates, fs::perms::owner_read | fs::perms::owner_exec);
    ASSERT_TRUE(window.Commands().Run("drums.default_styles"));
    // Write access returns before the checks, so a failed ASSERT below leaves the folder writable.
    fs::permissions(templates, fs::perms::owner_all);
    ASSERT_EQ(prompt_.shown.size(), 1u) << code;
    const std::string& shown = prompt_.shown[0];
    // Any .drm name in the templates folder matches, since which one was removed is not fixed. The
    // folder path and the system text are escaped so their characters match literally.
    const QRegularExpression expected(
        QString::fromLatin1(code) == QStringLiteral("RUS")
            ? QStringLiteral("^Ошибка: Файл (%1/[^/]+\\.drm) не удаётся сохранить: %2$")
                  .arg(QRegularExpression::escape(QString::fromStdString(templates.string())),
                       QRegularExpression::escape(QString::fromStdString(SystemWords(EACCES))))
            : QStringLiteral("^Fehler: Die Datei (%1/[^/]+\\.drm) lässt sich nicht speichern: %2$")
                  .arg(QRegularExpression::escape(QString::fromStdString(templates.string())),
                       QRegularExpression::escape(QString::fromStdString(SystemWords(EACCES)))));
    const QRegularExpressionMatch match = expected.match(QString::fromStdString(shown));
    EXPECT_TRUE(match.hasMatch()) << shown;
    // The captured path is removed as a name before the language check.
    ExpectOneLanguage(shown, code, {match.captured(1).toStdString(), SystemWords(EACCES)});
  }
}

// Export of pictures past what is drawn at once, and of a PDF with no
// scratch folder to print into (the system's temporary folder is a file).
TEST_F(MessagesInLanguage, AnExportThatCannotBeMadeSaysWhatToChange) {
  // A page seventy times as wide and high as A4, which the page takes as its
  // largest, some 26,000 by 21,000 pixels: past the 2^27 drawn at once.
  const fs::path file = root_ / "pages.sfd";
  {
    auto score = score_builder::MakeScore(1, 2);
    TECScorePage& page = score->Page();
    // Width and height are each multiplied by 70.
    page.SetWidth(page.GetValue(TECScorePage::viWidth) * 70);
    page.SetHeight(page.GetValue(TECScorePage::viHeight) * 70);
    score->SaveToFile(file.string());
  }
  const fs::path picture = root_ / "pages";
  // An empty regular file; TMPDIR set to it leaves no folder for the PDF's scratch files.
  const fs::path notAFolder = root_ / "file";
  WriteText(notAFolder, "");
  struct Case {
    int filter;
    nv::editor::ExportOptions options;
    const char* code;
    const char* pattern;  // %1 is the file
  };
  const nv::editor::ExportOptions tall;
  const Case cases[] = {
      {nv::editor::export_filter::kBitmap, tall, "RUS",
       "^Ошибка: Не удалось выполнить операцию.\n%1: рисунок получился бы размером \\d+ × \\d+ пикселей — слишком "
       "большим, чтобы его нарисовать. Экспортируйте меньше страниц.$"},
      {nv::editor::export_filter::kGif, tall, "DEU",
       "^Fehler: Der Vorgang konnte nicht ausgeführt werden.\n%1: Das Bild wäre \\d+ × \\d+ Pixel groß, zu groß "
       "zum Zeichnen. Exportieren Sie weniger Seiten.$"},
      {nv::editor::export_filter::kPdf, {}, "RUS",
       "^Ошибка: Не удалось выполнить операцию.\nНе удалось создать временную папку для печати %1.$"},
      {nv::editor::export_filter::kPdf, {}, "DEU",
       "^Fehler: Der Vorgang konnte nicht ausgeführt werden.\nFür den Druck von %1 ließ sich kein temporärer Ordner "
       "anlegen.$"},
  };

  for (const Case& c : cases) {
    ChosenExportOptions exportDialog;
    exportDialog.options = c.options;
    nv::app::ProgramServices services = Services();
    services.exportDialog = &exportDialog;
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    // The file the export writes: the chosen path given the filter's name. The messages name this
    // file.
    const std::string name = nv::editor::NameForExportFilter(picture.string(), c.filter);
    saveDialog_.path = picture.string();
    saveDialog_.filterIndex = c.filter;
    {
      ScopedEnv noScratch;
      // TMPDIR is set only for the PDF cases and only inside this block.
      if (c.filter == nv::editor::export_filter::kPdf) noScratch.set("TMPDIR", notAFolder.c_str());
      ASSERT_TRUE(window.Commands().Run("file.export"));
    }
    ASSERT_EQ(prompt_.shown.size(), 1u) << name << " " << c.code;
    // %1 becomes the escaped name, and \d+ accepts whatever pixel sizes the page gives.
    const QRegularExpression expected(
        QString::fromUtf8(c.pattern).arg(QRegularExpression::escape(QString::fromStdString(name))));
    const QRegularExpressionMatch match = expected.match(QString::fromStdString(prompt_.shown[0]));
    EXPECT_TRUE(match.hasMatch()) << prompt_.shown[0];
    ExpectOneLanguage(prompt_.shown[0], c.code, {name});
    // No partial picture or PDF is left behind.
    EXPECT_FALSE(fs::exists(name)) << name;
  }
}

// The expression list refuses a name with a comma, and a dynamic or tempo
// expression named twice, naming it in the language of the window.
TEST_F(MessagesInLanguage, TheExpressionListNamesTheExpressionItRefuses) {
  struct Case {
    const char* code;
    bool twice;
    std::string expected;  // %1 is the name refused
  };
  const Case cases[] = {
      {"RUS", false, "Список выражений: Выражение «%1» не может содержать «,» или перевод строки."},
      {"RUS", true, "Список выражений: Выражение «%1» встречается в списке дважды."},
      {"DEU", false, "Ausdrucksliste: Der Ausdruck „%1“ darf kein „,“ und keinen Zeilenumbruch enthalten."},
      {"DEU", true, "Ausdrucksliste: Der Ausdruck „%1“ steht zweimal in der Liste."},
  };
  for (const Case& c : cases) {
    nv::app::ProgramServices services = Services();
    // The expression list reads its terms from this library.
    services.libraryFolder = (root_ / "library").string();
    nv::app::TFProgramModule window(std::move(services));
    UseLanguage(window, c.code);
    QString refused;
    ModalAnswer answer([&](QDialog& dialog) {
      auto* grid = dialog.findChild<nv::widgets::TECStringGrid*>(QStringLiteral("SGTerms"));
      ASSERT_NE(grid, nullptr);
      if (c.twice) {
        // The second expression that is no inscription takes the name of the first.
        const QString inscription = QString::fromStdString(grid->Columns()[1].dropDownList.at(0));
        std::vector<int> looked;
        // Rows are scanned from 1, and the first two that are not inscriptions are taken.
        for (int row = 1; row < grid->RowCount() && looked.size() < 2; ++row)
          if (grid->Cell(1, row) != inscription) looked.push_back(row);
        ASSERT_EQ(looked.size(), 2u);
        refused = grid->Cell(0, looked[0]);
        // The second row is given the first row's name, so the list holds it twice.
        grid->SetCell(0, looked[1], refused);
      } else {
        // A comma in the name is refused; the name goes in row 1.
        refused = QStringLiteral("piu,mosso");
        grid->SetCell(0, 1, refused);
      }
      Click(dialog, "BOk");
      // The refusal keeps the dialog open, and Cancel then closes it.
      EXPECT_TRUE(dialog.isVisible());
      Click(dialog, "BCancel");
    });
    window.Actions().Action("terms.list").trigger();
    ASSERT_TRUE(answer.Answered()) << c.code;
    ASSERT_EQ(prompt_.shown.size(), 1u) << c.code;
    // The refused name is put into the expected text with arg, as the window's message holds it.
    EXPECT_EQ(QString::fromStdString(prompt_.shown[0]), QString::fromStdString(c.expected).arg(refused));
    ExpectOneLanguage(prompt_.shown[0], c.code, {refused.toStdString()});
  }
}

// Every reason the layers below the windows give has its text in each
// language: none falls back to the English words. An empty page range,
// which the export dialog never lets through, is among them.
TEST_F(MessagesInLanguage, EveryReasonIsSaidInEachLanguage) {
  // One window is shared across the languages; UseLanguage switches it and clears the prompts.
  nv::app::TFProgramModule window(Services());
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    UseLanguage(window, code);
    // Every integer from kFileCut to kDrumNameComma inclusive is tried as a reason.
    for (int reason = static_cast<int>(np::FailureReason::kFileCut);
         reason <= static_cast<int>(np::FailureReason::kDrumNameComma); ++reason) {
      const np::Failure failure{
          static_cast<np::FailureReason>(reason), "ENGLISH WORDS", "/x/f.sfd", {}, {"1", "2", "GIF", "3"}};
      const std::string message = np::FailureMessage(failure, {}, nv::widgets::LanguageTexts());
      // The failure's own text must never show, whatever the language; a leftover "%s" would be a
      // placeholder with no argument.
      EXPECT_EQ(message.find("ENGLISH WORDS"), std::string::npos) << code << " reason " << reason;
      EXPECT_EQ(message.find("%s"), std::string::npos) << code << " reason " << reason << ": " << message;
      // Only the languages other than English are checked for foreign words. Names every language
      // writes alike are removed first.
      if (std::string(code) != "ENU") ExpectOneLanguage(message, code, {"/x/f.sfd", "GIF", "PDF", "SMPTE", ".sfd"});
    }
  }
}

}  // namespace

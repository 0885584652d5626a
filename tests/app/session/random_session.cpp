#include "random_session.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/music_editor_page.h"
#include "app/open_file_dialog.h"
#include "app/program_module.h"
#include "dialogs/main_stand_ins.h"
#include "document/document_file.h"
#include "document/help_pages.h"
#include "document/interface_language.h"
#include "document/main_dialogs.h"
#include "document/score_document.h"
#include "document/settings_file.h"
#include "editor/editor_commands.h"
#include "editor/music_editor.h"
#include "editor/music_sequence.h"
#include "editor/music_velocity.h"
#include "editor/score_popup_menu.h"
#include "editor/tracks_grid.h"
#include "formats/score_stream.h"
#include "model/file_stream.h"
#include "model/music_score.h"
#include "platform/message_prompt.h"
#include "platform/qt/qt_paged_target.h"
#include "platform/sound/test_midi_ports.h"
#include "playback/fake_play_clock.h"
#include "support/saved_score.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/command_actions.h"
#include "widgets/language.h"
#include "widgets/message_block.h"
#include "widgets/page_control.h"
#include "widgets/popup_menu.h"
#include "widgets/score_control.h"

namespace {

namespace fs = std::filesystem;
namespace nb = nv::platform::message_button;
namespace nr = nv::platform::message_result;

// What lies at `path`: a link's target, a file's bytes, or that nothing is.
std::string HeldAt(const fs::path& path) {
  // The error_code overloads keep a missing or unreadable path from throwing: it reports as
  // "nothing", or as a link with an empty target.
  std::error_code error;
  // symlink_status looks at the link itself, so a link reports its target path rather than the
  // bytes it leads to; retargeting a link changes this string even when both targets hold equal
  // bytes.
  if (fs::is_symlink(fs::symlink_status(path, error))) return "a link to " + fs::read_symlink(path, error).string();
  if (!fs::is_regular_file(path, error)) return "nothing";
  std::ifstream in(path, std::ios::binary);
  // The "bytes " prefix keeps a file whose content is the word "nothing" from comparing equal to a
  // missing file.
  return "bytes " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Commands a session leaves alone: those that end the program, lock its
// input or change the language the session runs in.
bool Avoided(const std::string& id) {
  // Matched against QAction object names in ScoreMenu, ToolBarButton and Command; the "language."
  // prefix covers every language command at once.
  return id == "program.exit" || id == "file.exit" || id == "tools.lock" || id.starts_with("language.");
}

// The session's log: each line flushed before the step it names runs.
class StepLog {
 public:
  explicit StepLog(std::ostream& out) : out_(out) {}
  // std::endl flushes each line, so if the watchdog ends the process or a step crashes, the log's
  // last line names the step that was running.
  void Line(const std::string& line) { out_ << line << std::endl; }

 private:
  std::ostream& out_;
};

// Ends the process when a step does not come back: a frozen window is a
// finding, named by its step.
class Watchdog {
 public:
  // thread_ is declared last, so the thread starts only after the mutex, condition, flags and
  // clock it reads have been initialised.
  explicit Watchdog(std::ostream& out) : out_(out), thread_([this] { Watch(); }) {}
  // done_ is set under the lock and then notified, so Watch's predicate sees it at once and join
  // returns without waiting out the one-second poll.
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  // Restarts the two-minute clock. Before the first call, step_ is -1 and the clock runs from
  // construction, so a stall while the window is built or the first score is made is reported as
  // step -1.
  void Step(int step) {
    std::lock_guard lock(mutex_);
    step_ = step;
    since_ = std::chrono::steady_clock::now();
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    // wait_for wakes once a second and returns true only when done_ is set; each wake compares the
    // time since the last Step with two minutes.
    while (!changed_.wait_for(lock, std::chrono::seconds(1), [this] { return done_; }))
      if (std::chrono::steady_clock::now() - since_ > std::chrono::minutes(2)) {
        out_ << "step " << step_ << " did not come back within two minutes: the window froze" << std::endl;
        // The main thread is stuck inside the step, so _Exit ends the process at once, with exit
        // code 3 and without destructors; the line above has already been flushed.
        std::_Exit(3);
      }
  }

  std::ostream& out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  int step_ = -1;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  std::thread thread_;
};

// Message boxes answered with one of the buttons they offer, at random.
class RandomPrompt : public nv::platform::MessagePrompt {
 public:
  RandomPrompt(std::mt19937& rng, StepLog& log) : rng_(rng), log_(log) {}
  // Maps the offered button flags to results. Both Cancel and Close give kCancel, and a mask with
  // no known flag gives kOk. For example, Yes|No|Cancel gives three answers, and rng_() % 3 picks
  // one of them.
  int ShowMessageBlock(std::string_view caption, std::string_view text, int, int buttons) override {
    std::vector<int> answers;
    if (buttons & nb::kYes) answers.push_back(nr::kYes);
    if (buttons & nb::kNo) answers.push_back(nr::kNo);
    if (buttons & nb::kOk) answers.push_back(nr::kOk);
    if (buttons & (nb::kCancel | nb::kClose)) answers.push_back(nr::kCancel);
    if (answers.empty()) answers.push_back(nr::kOk);
    // When only is set, rng_ is not drawn at all, so the shared answer sequence does not advance.
    const int answer = only ? *only : answers[rng_() % answers.size()];
    // The text is cut to 80 characters and its newlines become spaces, so each message stays on
    // one log line.
    std::string line(text.substr(0, 80));
    for (char& c : line)
      if (c == '\n') c = ' ';
    log_.Line("    message \"" + std::string(caption) + ": " + line + "\" answered " + std::to_string(answer));
    return answer;
  }
  // Set: every question gets this answer (the session's end says No to saving).
  std::optional<int> only;

 private:
  std::mt19937& rng_;
  StepLog& log_;
};

// The save dialog: one of the session's names with the filter of its kind,
// or Cancel.
class RandomSaveDialog : public nv::document::SaveDialog {
 public:
  RandomSaveDialog(std::mt19937& rng, fs::path folder) : rng_(rng), folder_(std::move(folder)) {}
  std::optional<nv::document::SaveChoice> Ask(std::string_view, std::string_view) override {
    static constexpr std::pair<const char*, int> kNames[] = {
        {"first.sfd", nv::document::save_kind::kScore},      {"second.sfd", nv::document::save_kind::kScore},
        {"played.mid", nv::document::save_kind::kMidi},      {"sung.kar", nv::document::save_kind::kKaraoke},
        {"shared.xml", nv::document::save_kind::kMusicXml},
    };
    // Six outcomes: indexes 0 to 4 pick a name and its save kind, and index 5 cancels.
    const std::size_t pick = rng_() % (std::size(kNames) + 1);
    if (pick == std::size(kNames)) return std::nullopt;
    // The name goes into the session folder, paired with the kind that matches its extension.
    return nv::document::SaveChoice{(folder_ / kNames[pick].first).string(), kNames[pick].second};
  }

 private:
  std::mt19937& rng_;
  fs::path folder_;
};

// The open dialog: a file the session saved, one that is not there, or Cancel.
class RandomOpenDialog : public nv::app::OpenFileDialog {
 public:
  RandomOpenDialog(std::mt19937& rng, fs::path folder) : rng_(rng), folder_(std::move(folder)) {}
  std::vector<std::string> Ask() override {
    // missing.sfd is never among the save names, so picking it asks the program to open a file
    // that is not there; the other names exist only once a save has chosen them.
    static constexpr const char* kNames[] = {"first.sfd", "second.sfd", "played.mid", "missing.sfd"};
    // Five outcomes; index 4 returns an empty list, which stands for Cancel.
    const std::size_t pick = rng_() % (std::size(kNames) + 1);
    if (pick == std::size(kNames)) return {};
    return {(folder_ / kNames[pick]).string()};
  }

 private:
  std::mt19937& rng_;
  fs::path folder_;
};

// The main window's dialogs: the program's own, which the modal answerer
// fills, except the printer's, which print to a PDF file of the session or
// cancel.
class SessionDialogs : public nv::document::MainDialogs {
 public:
  SessionDialogs(std::mt19937& rng, fs::path pdf) : rng_(rng), pdf_(std::move(pdf)) {}
  std::optional<nv::document::NewStaffSetup> NewComposition() override { return own_.NewComposition(); }
  std::optional<int> BarCount() override { return own_.BarCount(); }
  std::optional<nv::document::MidiImportChoices> MidiImport(const std::string& path) override {
    return own_.MidiImport(path);
  }
  // Cancels half the time; otherwise it keeps every offered choice but sends the output to the PDF
  // file in the session folder, which the destructor removes.
  std::optional<nv::document::PrintChoices> Print(const nv::document::PrintChoices& offer) override {
    if (rng_() % 2 == 0) return std::nullopt;
    nv::document::PrintChoices chosen = offer;
    chosen.OutputFile = pdf_.string();
    return chosen;
  }
  bool CompositionProperties(nv::document::ScoreDocument& document) override {
    return own_.CompositionProperties(document);
  }
  std::optional<nv::document::ProgramOptions> Settings(const nv::document::ProgramOptions& offer) override {
    return own_.Settings(offer);
  }
  std::optional<nv::document::PrinterChoice> PrinterSetup(const nv::document::PrinterChoice& offer) override {
    // Cancels half the time; otherwise it accepts the offered printer unchanged.
    if (rng_() % 2 == 0) return std::nullopt;
    return offer;
  }
  void DrumMap(std::function<void(int pitch)> testSound) override { own_.DrumMap(std::move(testSound)); }
  bool TermFont(nv::document::TextInputValues& values) override { return own_.TermFont(values); }

 private:
  std::mt19937& rng_;
  fs::path pdf_;
  nv::dialogs::MainStandIns own_{nullptr, nullptr};
};

// Reports every help page as opened without opening anything.
class NoBrowser : public nv::document::HelpPageOpener {
 public:
  bool OpenPage(const fs::path&) override { return true; }
};

// A fixed pair of layout names and the "C" locale, so the session does not depend on the machine's
// keyboard settings.
class UsLayout : public nv::document::KeyboardLayoutSource {
 public:
  std::string LayoutNames() const override { return "us,ru"; }
  std::string Locale() const override { return "C"; }
};

// Answers whatever modal dialog or pop-up menu shows: a dialog gets random
// values in some of its fields, then OK or Cancel; a message box one of its
// buttons; a file dialog Cancel; a pop-up menu closes. It looks again a few
// milliseconds after each look, also from inside a dialog it closed.
class ModalAnswerer : public QObject {
 public:
  // Starts the polling chain. Because the timer's context object is this, Qt drops any pending
  // call once the answerer is destroyed, which ends the chain.
  ModalAnswerer(unsigned seed, StepLog& log) : rng_(seed), log_(log) { Look(); }

  // Whether a dialog or a pop-up is open now.
  static bool SomethingOpen() {
    // Check uses this to wait until the answerer has dealt with everything before it saves scores.
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
  }

 private:
  void Look() {
    // The next look is scheduled before anything else, so every early return below still keeps the
    // chain going.
    QTimer::singleShot(5, this, [this] { Look(); });
    if (QWidget* popup = QApplication::activePopupWidget()) {
      log_.Line("    pop-up " + popup->objectName().toStdString() + " closed");
      // A pop-up is closed on first sight, with no entry chosen.
      popup->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    // A dialog that stays after its answer is told again, then hidden.
    if (modal == last_) {
      // looks_ counts polls of the same dialog. It is answered at look 0 and again at looks 5, 10,
      // 15 and 20. At look 21 it is hidden, and since 21 % 5 is not 0, it is not answered again.
      if (++looks_ > 20) {
        log_.Line("    " + Name(*modal) + " stayed open: hidden");
        modal->hide();
      }
      if (looks_ % 5 != 0) return;
    } else {
      // last_ is a QPointer, so a deleted dialog reads as null instead of matching a new dialog
      // that reuses its address.
      last_ = modal;
      looks_ = 0;
    }
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      const QList<QAbstractButton*> buttons = box->buttons();
      if (buttons.isEmpty()) {
        box->reject();
      } else {
        // Any of the box's buttons may be clicked, Cancel included; a box with no buttons is
        // rejected.
        QAbstractButton* button = buttons[static_cast<qsizetype>(rng_() % static_cast<unsigned>(buttons.size()))];
        log_.Line("    message box " + Name(*modal) + ": " + button->text().toStdString());
        button->click();
      }
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    // A modal window that is not a QDialog has no accept or reject, so it is closed.
    if (dialog == nullptr) {
      log_.Line("    modal window " + Name(*modal) + " closed");
      modal->close();
      return;
    }
    // File dialogs are always cancelled. Any other dialog is cancelled about one time in three,
    // and otherwise filled and accepted.
    if (qobject_cast<QFileDialog*>(dialog) != nullptr || rng_() % 3 == 0) {
      log_.Line("    dialog " + Name(*dialog) + ": Cancel");
      dialog->reject();
      return;
    }
    Fill(*dialog);
    log_.Line("    dialog " + Name(*dialog) + ": OK");
    // The button named BOk is preferred; if there is none, the last default button found is used.
    auto* ok = dialog->findChild<QPushButton*>("BOk");
    if (ok == nullptr)
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isDefault()) ok = button;
    // Clicking the button runs whatever is connected to it; accept() is the fallback when no
    // visible, enabled OK button exists.
    if (ok != nullptr && ok->isVisible() && ok->isEnabled())
      ok->click();
    else
      dialog->accept();
  }

  static std::string Name(const QWidget& widget) {
    const std::string name = widget.objectName().toStdString();
    // The class name stands in when the object name is empty; the window title follows in quotes.
    return (name.empty() ? widget.metaObject()->className() : name) + " \"" + widget.windowTitle().toStdString() + "\"";
  }

  // Some of the shown fields get a value within their range, small numbers
  // mostly, so that a session keeps to scores a user makes.
  void Fill(QDialog& dialog) {
    // isVisibleTo checks visibility within the dialog's own window, so hidden pages and collapsed
    // groups are skipped.
    const auto shown = [](const QWidget* w) { return w->isVisibleTo(w->window()) && w->isEnabled(); };
    for (QSpinBox* spin : dialog.findChildren<QSpinBox*>())
      if (shown(spin) && rng_() % 3 == 0) {
        // The span is capped at 40. For example, a spin box from 1 to 1000 gets a value from 1 to
        // 41 (rng_() % 41 added to 1).
        const int span = std::min(spin->maximum() - spin->minimum(), 40);
        spin->setValue(spin->minimum() + static_cast<int>(rng_() % static_cast<unsigned>(span + 1)));
      }
    for (QDoubleSpinBox* spin : dialog.findChildren<QDoubleSpinBox*>())
      if (shown(spin) && rng_() % 3 == 0)
        spin->setValue(spin->minimum() + std::min(spin->maximum() - spin->minimum(), 40.0) * (rng_() % 101) / 100.0);
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
      if (shown(box) && rng_() % 4 == 0) box->click();
    for (QComboBox* box : dialog.findChildren<QComboBox*>())
      if (shown(box) && box->count() > 0 && rng_() % 3 == 0)
        box->setCurrentIndex(static_cast<int>(rng_() % static_cast<unsigned>(box->count())));
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
      if (shown(radio) && rng_() % 6 == 0) radio->click();
    // Line edits that belong to a spin box or a combo box are skipped, since those were set
    // through their own widgets; the others get a number below 1000.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
      if (shown(edit) && !edit->isReadOnly() && qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) == nullptr &&
          qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr && rng_() % 5 == 0)
        edit->setText(QString::number(rng_() % 1000));
  }

  std::mt19937 rng_;
  StepLog& log_;
  QPointer<QWidget> last_;
  int looks_ = 0;
};

class Session {
 public:
  // Members are built in declaration order, which the list follows. answers_ is seeded from the
  // seed by a different formula than rng_, and the folder name joins the process id and the seed,
  // so runs and seeds do not share files.
  Session(const RandomSessionOptions& options, std::ostream& out)
      : options_(options),
        log_(out),
        watchdog_(out),
        rng_(options.seed),
        answers_(options.seed * 7919u + 1u),
        folder_(fs::temp_directory_path() /
                ("random-session-" + std::to_string(::getpid()) + "-" + std::to_string(options.seed))),
        prompt_(answers_, log_),
        save_(answers_, folder_),
        open_(answers_, folder_),
        dialogs_(answers_, folder_ / "printed.pdf") {
    // Clears what a previous run with the same process id and seed left behind before the user's
    // files are planted.
    fs::remove_all(folder_);
    fs::remove_all(Outside());
    // Creates the help root that Services hands to the program, so it exists even though it holds
    // no pages.
    fs::create_directories(folder_ / "Help" / "English");
    KeepUsersFiles();
  }
  // Every save question raised while the window is destroyed gets No. The window is reset while
  // the prompt is still installed, and only then is the prompt removed and the folders deleted.
  ~Session() {
    prompt_.only = nr::kNo;
    window_.reset();
    nv::widgets::InstallMessagePrompt(nullptr);
    fs::remove_all(folder_);
    fs::remove_all(Outside());
  }

  std::string Run() {
    log_.Line("random session: seed " + std::to_string(options_.seed) + ", " + std::to_string(options_.actions) +
              " actions, language " + options_.language);
    // Installed before the window exists, so any message from its construction onward reaches the
    // random prompt.
    nv::widgets::InstallMessagePrompt(&prompt_);
    // What an earlier seed of the same run copied would be pasted here: a
    // seed runs alone as it runs in a range.
    QApplication::clipboard()->clear();
    // The settings file lives in the session folder and is removed with it.
    settings_ = std::make_unique<nv::document::SettingsFile>((folder_ / "ProgramSetting.ini").string());
    window_ = std::make_unique<nv::app::TFProgramModule>(Services());
    window_->SetInterfaceLanguage(QString::fromStdString(options_.language));
    window_->resize(1200, 900);
    window_->show();
    if (!WaitForWindowExposed(window_.get())) return "the main window did not show";
    // The answerer is made once the window is shown and stays alive until Run returns, so it also
    // answers dialogs that End raises.
    ModalAnswerer answerer(options_.seed * 31u + 7u, log_);
    window_->NewDocument();
    QApplication::processEvents();
    // Example: with 500 actions and until 120 the last step is 120; with until 900 it is 499; with
    // until -1 it is 499.
    const int last = options_.until >= 0 ? std::min(options_.until, options_.actions - 1) : options_.actions - 1;
    for (step_ = 0; step_ <= last; ++step_) {
      watchdog_.Step(step_);
      Act();
      QApplication::processEvents();
      // Checks count from one: with checkEvery 25, a check follows steps 24, 49, 74 and so on.
      if ((step_ + 1) % options_.checkEvery == 0)
        if (std::string failure = Check(); !failure.empty()) return failure;
    }
    // The loop leaves step_ one past the last step. Stepping back makes findings name the last
    // step run, and the final check runs only when that step did not just have one; for example,
    // last step 120 with checkEvery 25 gives 121 % 25 = 21, so it checks.
    --step_;
    if ((step_ + 1) % options_.checkEvery != 0)
      if (std::string failure = Check(); !failure.empty()) return failure;
    return End();
  }

 private:
  // Builds the services the window runs on: test MIDI ports with one named port each way, held
  // clocks, a PDF print target, and the session's dialogs and folders in place of the user's.
  nv::app::ProgramServices Services() {
    nv::app::ProgramServices services;
    services.settings = settings_.get();
    services.ports = std::make_unique<nv::platform::TestMidiPorts>(nv::platform::TestMidiPorts::Mode::Null,
                                                                   std::vector<std::string>{"Synth"},
                                                                   std::vector<std::string>{"Keys"});
    // Playback and takes run a second of music at once, then wait for Stop.
    services.playClock = [] {
      auto clock = std::make_unique<FakePlayClock>();
      clock->HoldFrom(1'000'000'000);
      return clock;
    };
    services.recordClock = [] {
      auto clock = std::make_unique<FakePlayClock>();
      clock->HoldFrom(1'000'000'000);
      return clock;
    };
    // Every print goes to the same PDF file at 72, whatever printer name is asked for.
    services.printTarget = [this](const QString&) -> std::unique_ptr<nv::platform::PagedTarget> {
      return nv::platform::QtPagedTarget::pdfFile(QString::fromStdString((folder_ / "printed.pdf").string()), 72);
    };
    services.dialogs = &dialogs_;
    services.helpOpener = &browser_;
    services.helpRoot = folder_ / "Help";
    services.keyboardLayouts = &layouts_;
    services.openDialog = &open_;
    services.saveDialog = &save_;
    // URLs the program asks to open are dropped.
    services.urlOpener = [](const QUrl&) {};
    services.libraryFolder = (folder_ / "library").string();
    return services;
  }

  // A folder beside the session's, which a link in it points into.
  fs::path Outside() const { return folder_.string() + "-outside"; }

  // Files a user keeps beside the scores the session saves: names that
  // begin like the saves' backup copies, a text file, and a link to a file
  // outside the folder. No save may change, rename or delete them.
  void KeepUsersFiles() {
    // Each file holds its own name, so any two files differ, and a write through the link changes
    // kept.sfd, which is recorded and compared under its own path.
    fs::create_directories(Outside());
    for (const fs::path& file : {folder_ / "first.vocals.sfd", folder_ / "first.v-draft.sfd",
                                 folder_ / "second.v-1.sfd", folder_ / "notes.txt", Outside() / "kept.sfd"})
      std::ofstream(file, std::ios::binary) << "the user's " << file.filename().string() << "\n";
    // linked.sfd is recorded as a link to kept.sfd, so a save that replaces the link with a plain
    // file is reported as a change.
    fs::create_symlink(Outside() / "kept.sfd", folder_ / "linked.sfd");
    for (const char* name : {"first.vocals.sfd", "first.v-draft.sfd", "second.v-1.sfd", "notes.txt", "linked.sfd"})
      usersFiles_[folder_ / name] = HeldAt(folder_ / name);
    usersFiles_[Outside() / "kept.sfd"] = HeldAt(Outside() / "kept.sfd");
  }

  // Returns a value from 0 to n-1, and 0 for n of zero or less; for example, Pick(6) gives 0 to 5.
  int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  template <typename T>
  T* PickOf(const std::vector<T*>& items) {
    // Returns null for an empty list, which each step reports as "none".
    return items.empty() ? nullptr : items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
  }

  void Say(const std::string& what) { log_.Line("step " + std::to_string(step_) + ": " + what); }

  nv::editor::TFMusicEditor* Editor() const {
    // Null when no page is active or the active page is not a music editor page; steps on the
    // score then only log.
    auto* page = dynamic_cast<nv::app::MusicEditorPage*>(window_->ActiveEditor());
    return page ? &page->Editor() : nullptr;
  }

  // A point of `widget`, within its rectangle.
  QPoint PointIn(const QWidget& widget) {
    // The point is from 0 to width-1 and 0 to height-1; a zero-sized widget gives (0,0).
    return {Pick(std::max(1, widget.width())), Pick(std::max(1, widget.height()))};
  }

  static std::vector<QWidget*> Shown(const std::vector<QWidget*>& widgets) {
    std::vector<QWidget*> shown;
    for (QWidget* w : widgets)
      if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0) shown.push_back(w);
    return shown;
  }

  void Act() {
    // Without a score most steps do nothing: a user makes one soon.
    if (window_->Documents().empty() && Pick(2) == 0) {
      Say("command file.new");
      return window_->Actions().Action("file.new").trigger();
    }
    // what runs from 0 to 99, so each range below is a percentage: 0 to 13 clicks the score (14%),
    // 14 to 17 drags (4%), and 97 to 99 saves or opens (3%).
    const int what = Pick(100);
    if (what < 14) return ClickScore();
    if (what < 18) return DragOnScore();
    if (what < 21) return ScoreMenu();
    if (what < 33) return Keys();
    if (what < 37) return TypeDigits();
    if (what < 42) return AltDigit();
    if (what < 50) return UndoOrRedoKey();
    if (what < 53) return HistoryList();
    if (what < 65) return ToolPageButton();
    if (what < 69) return ToolPageTab();
    if (what < 74) return ToolBarButton();
    if (what < 83) return Command();
    if (what < 85) return TracksGridMove();
    if (what < 88) return Pane();
    if (what < 94) return PianoOrGuitar();
    if (what < 97) return NewOrClose();
    return SaveAndOpen();
  }

  static Qt::KeyboardModifiers Modifiers(int pick) {
    // NoModifier appears twice, so plain keys and clicks come up in two of the six picks. The
    // logged numbers map as 0 and 1 none, 2 Shift, 3 Ctrl, 4 Alt and 5 Ctrl+Shift.
    static const Qt::KeyboardModifiers kModifiers[] = {Qt::NoModifier,      Qt::NoModifier,
                                                       Qt::ShiftModifier,   Qt::ControlModifier,
                                                       Qt::AltModifier,     Qt::ControlModifier | Qt::ShiftModifier};
    return kModifiers[pick % 6];
  }

  void ClickScore() {
    nv::editor::TFMusicEditor* editor = Editor();
    if (editor == nullptr) return Say("score click: no document");
    QWidget& view = editor->ScoreView();
    const QPoint at = PointIn(view);
    const int modifiers = Pick(6);
    // About one click in eight is a double click.
    const bool twice = Pick(8) == 0;
    Say(std::string("score ") + (twice ? "double " : "") + "click at " + std::to_string(at.x()) + "," +
        std::to_string(at.y()) + " modifiers " + std::to_string(modifiers));
    if (twice)
      QTest::mouseDClick(&view, Qt::LeftButton, Modifiers(modifiers), at);
    else
      QTest::mouseClick(&view, Qt::LeftButton, Modifiers(modifiers), at);
  }

  void DragOnScore() {
    nv::editor::TFMusicEditor* editor = Editor();
    if (editor == nullptr) return Say("score drag: no document");
    QWidget& view = editor->ScoreView();
    const QPoint from = PointIn(view);
    // The end point is shifted by -80 to 80 horizontally and -40 to 40 vertically, so it may lie
    // outside the view.
    const QPoint to = from + QPoint(Pick(161) - 80, Pick(81) - 40);
    Say("score drag from " + std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " +
        std::to_string(to.x()) + "," + std::to_string(to.y()));
    // Press, a move to the midpoint, a move to the end, then release, so the view sees motion
    // between press and release.
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, (from + to) / 2);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
  }

  // The right-click menu of the score, one of its entries chosen.
  void ScoreMenu() {
    nv::editor::TFMusicEditor* editor = Editor();
    if (editor == nullptr) return Say("score menu: no document");
    QWidget& view = editor->ScoreView();
    const QPoint at = PointIn(view);
    Say("score menu at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
    // The right click is followed by a context-menu event sent straight to the view; if the score
    // menu is not visible afterwards, the step ends here.
    QTest::mouseClick(&view, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
    QApplication::sendEvent(&view, &request);
    QMenu& menu = editor->ScoreMenu();
    if (!menu.isVisible()) return;
    std::vector<QAction*> entries;
    // Collects leaf entries through every submenu; submenu entries themselves are never chosen.
    // The std::function lets the lambda call itself.
    const std::function<void(const QMenu&)> collect = [&](const QMenu& m) {
      for (QAction* action : m.actions())
        if (action->menu() != nullptr)
          collect(*action->menu());
        else if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                 !Avoided(action->objectName().toStdString()))
          entries.push_back(action);
    };
    collect(menu);
    // One time in four the menu closes with nothing chosen, as it also does when no entry
    // qualifies.
    QAction* chosen = Pick(4) == 0 ? nullptr : PickOf(entries);
    // The menu is closed before the entry is triggered, so the command runs with no pop-up open.
    menu.close();
    if (chosen == nullptr) return;
    Say("  chose " + chosen->objectName().toStdString() + " \"" + chosen->text().toStdString() + "\"");
    chosen->trigger();
  }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    // Keys go to the focused widget, or to the main window when nothing has focus.
    QTest::keyClick(target != nullptr ? target : window_.get(), key, modifiers);
  }

  void FocusScore() {
    // Four steps in five give the score focus first; the fifth leaves focus wherever the last step
    // put it.
    if (nv::editor::TFMusicEditor* editor = Editor(); editor != nullptr && Pick(5) != 0)
      editor->ScoreView().setFocus();
  }

  void Keys() {
    // C appears twice, so it is twice as likely as the other keys; with the Ctrl modifier, C, V
    // and X copy, paste and cut.
    static constexpr Qt::Key kKeys[] = {
        Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Home,     Qt::Key_End,
        Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Return, Qt::Key_Space,   Qt::Key_Delete,   Qt::Key_Backspace,
        Qt::Key_Insert, Qt::Key_Tab,    Qt::Key_Escape, Qt::Key_Plus,      Qt::Key_Minus,    Qt::Key_A,
        Qt::Key_B,      Qt::Key_C,      Qt::Key_D,      Qt::Key_E,         Qt::Key_F,        Qt::Key_G,
        Qt::Key_Period, Qt::Key_Comma,  Qt::Key_F2,     Qt::Key_F5,        Qt::Key_C,        Qt::Key_V,
        Qt::Key_X};
    FocusScore();
    const Qt::Key key = kKeys[Pick(static_cast<int>(std::size(kKeys)))];
    const int modifiers = Pick(6);
    Say("key " + QKeySequence(key).toString().toStdString() + " modifiers " + std::to_string(modifiers));
    Key(key, Modifiers(modifiers));
  }

  void TypeDigits() {
    FocusScore();
    std::string digits;
    // One to four digits: for example, Pick(4) = 2 types three digits.
    for (int i = 1 + Pick(4); i > 0; --i) digits += static_cast<char>('0' + Pick(10));
    Say("typed " + digits);
    for (const char digit : digits) Key(static_cast<Qt::Key>(Qt::Key_0 + (digit - '0')), Qt::NoModifier);
  }

  void AltDigit() {
    FocusScore();
    const int digit = Pick(10);
    Say("Alt+" + std::to_string(digit));
    Key(static_cast<Qt::Key>(Qt::Key_0 + digit), Qt::AltModifier);
  }

  // Ctrl+Z, the redo key Ctrl+Shift+Z, or Ctrl+Y as many users try it.
  void UndoOrRedoKey() {
    FocusScore();
    // Picks 2 and 3 both fall to the default, so Ctrl+Z comes up half the time and each redo key a
    // quarter of the time.
    switch (Pick(4)) {
      case 0:
        Say("Ctrl+Shift+Z");
        return Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
      case 1:
        Say("Ctrl+Y");
        return Key(Qt::Key_Y, Qt::ControlModifier);
      default:
        Say("Ctrl+Z");
        return Key(Qt::Key_Z, Qt::ControlModifier);
    }
  }

  // The drop-down under Undo or Redo, a line of it clicked, or closed.
  void HistoryList() {
    const bool redo = Pick(2) == 0;
    auto* arrow = window_->findChild<QToolButton*>(redo ? "TBRedoList" : "TBUndoList");
    if (arrow == nullptr || !arrow->isEnabled()) return Say(std::string(redo ? "redo" : "undo") + " list: disabled");
    Say(std::string(redo ? "redo" : "undo") + " list");
    arrow->click();
    // Every visible popup list is handled, not only the one this click opened.
    for (nv::widgets::TECPopupMenu* list : window_->findChildren<nv::widgets::TECPopupMenu*>()) {
      if (!list->isVisible()) continue;
      const int lines = static_cast<int>(list->Model().Items().size());
      // There are lines + 1 choices, and the last one closes the list; with three lines, a pick of
      // 3 closes it. A list with no click handler is always closed.
      const int line = Pick(lines + 1);
      if (line == lines || !list->onClick) {
        Say("  closed");
        list->CloseUp();
      } else {
        Say("  line " + std::to_string(line) + " of " + std::to_string(lines));
        // The handler is copied before the list closes, so the chosen line runs with the list
        // already closed.
        const auto click = list->onClick;
        list->CloseUp();
        click(line);
      }
    }
  }

  void ToolPageTab() {
    nv::widgets::TECPageControl& pages = window_->Tools();
    std::vector<nv::widgets::TECTabSheet*> tabs;
    // Only tabs with a non-empty rectangle count, since a tab that is not drawn cannot be clicked.
    for (int i = 0; i < pages.PageCount(); ++i)
      if (!pages.TabRect(pages.Pages(i)).isEmpty()) tabs.push_back(pages.Pages(i));
    nv::widgets::TECTabSheet* tab = PickOf(tabs);
    if (tab == nullptr) return Say("tool tab: none shown");
    Say("tool tab " + tab->Caption().toStdString());
    QTest::mouseClick(&pages, Qt::LeftButton, {}, pages.TabRect(tab).center());
  }

  void ToolPageButton() {
    std::vector<QWidget*> buttons;
    for (nv::widgets::TECCharButton* button : window_->Tools().findChildren<nv::widgets::TECCharButton*>())
      buttons.push_back(button);
    QWidget* button = PickOf(Shown(buttons));
    if (button == nullptr) return Say("tool button: none shown");
    const QPoint at = PointIn(*button);
    Say("tool button " + button->objectName().toStdString());
    // One click in six is a right click.
    if (Pick(6) == 0)
      QTest::mouseClick(button, Qt::RightButton, {}, at);
    else
      QTest::mouseClick(button, Qt::LeftButton, {}, at);
  }

  void ToolBarButton() {
    std::vector<QWidget*> buttons;
    for (QToolBar* bar : window_->findChildren<QToolBar*>())
      for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        const QAction* action = button->defaultAction();
        // TBExit is skipped by name, and any button whose action is avoided is skipped by that
        // action's name.
        if (button->objectName() == "TBExit" || (action != nullptr && Avoided(action->objectName().toStdString())))
          continue;
        buttons.push_back(button);
      }
    QWidget* button = PickOf(Shown(buttons));
    if (button == nullptr) return Say("tool bar button: none shown");
    // The static_cast holds because every entry in buttons came from findChildren<QToolButton*>.
    const auto* tool = static_cast<QToolButton*>(button);
    Say("tool bar button " + button->objectName().toStdString() + " " +
        (tool->defaultAction() ? tool->defaultAction()->objectName().toStdString() : std::string()));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() / 2));
  }

  // A command of the menus and keys, run as its entry runs it.
  void Command() {
    std::vector<QAction*> actions;
    std::set<std::string> seen;
    for (QAction* action : window_->findChildren<QAction*>()) {
      const std::string id = action->objectName().toStdString();
      // Only actions whose name is a known command are kept. seen keeps the first action for each
      // name, so a command with several actions is no likelier than one with a single action.
      if (window_->Commands().Find(id) != nullptr && !Avoided(id) && seen.insert(id).second) actions.push_back(action);
    }
    QAction* action = PickOf(actions);
    if (action == nullptr) return Say("command: none");
    Say("command " + action->objectName().toStdString() + (action->isEnabled() ? "" : " (disabled)"));
    // Disabled actions are triggered too; the log marks them so.
    action->trigger();
  }

  // A line of the tracks grid chosen by a click, then Move up or Move down
  // from the grid's menu: a staff or a row moved.
  void TracksGridMove() {
    nv::editor::TFMusicEditor* editor = Editor();
    if (editor == nullptr) return Say("tracks grid move: no document");
    nv::editor::TECTracksGrid& grid = editor->TracksGrid();
    if (!grid.isVisible()) return Say("tracks grid move: the grid is hidden");
    const int line = 1 + Pick(std::max(1, grid.RowCount() - 1));
    const char* id = Pick(2) == 0 ? "tracks.move_up" : "tracks.move_down";
    Say("tracks grid line " + std::to_string(line) + ", " + id);
    // A click on the line's first cell selects it before the menu opens.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, line).center());
    // The menu is opened at a fixed point, then closed; the chosen entry is triggered directly,
    // and only if it is enabled.
    grid.OpenMenu(grid.mapToGlobal(QPoint(10, 10)));
    QMenu* menu = grid.Menu();
    if (menu == nullptr) return;
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
      if (action->objectName() == id) entry = action;
    menu->close();
    if (entry != nullptr && entry->isEnabled()) entry->trigger();
  }

  void Pane() {
    nv::editor::TFMusicEditor* editor = Editor();
    if (editor == nullptr) return Say("pane: no document");
    const bool velocity = Pick(2) == 0;
    Say(velocity ? "velocity view shown or hidden" : "piano roll shown or hidden");
    // The same command shows the pane or hides it, depending on its state.
    window_->Actions().Action(velocity ? nv::editor::kVelocityCommand : nv::editor::kPianoRollCommand).trigger();
    // A click into the pane shown, as the user places or picks a note there.
    QWidget* pane = velocity ? static_cast<QWidget*>(editor->VelocityPane()) : editor->SequencePane();
    if (pane != nullptr && pane->isVisible() && Pick(2) == 0) {
      const QPoint at = PointIn(*pane);
      Say("  click into the pane at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
      QTest::mouseClick(pane, Qt::LeftButton, {}, at);
    }
  }

  // The piano or guitar page, a click on its keys or its neck.
  void PianoOrGuitar() {
    // The guitar comes up one time in three and the piano otherwise; its page is opened only one
    // time in three, so most clicks land only when the board is already shown.
    const bool guitar = Pick(3) == 0;
    QAction& page = window_->Actions().Action(guitar ? "tools.guitar" : "tools.piano");
    if (Pick(3) == 0) {
      Say(guitar ? "guitar page" : "piano page");
      page.trigger();
    }
    QWidget* board = window_->Tools().findChild<QWidget*>(guitar ? "GGuitar" : "MKKeyboard");
    if (board == nullptr || !board->isVisible()) return Say(std::string(guitar ? "guitar" : "piano") + ": not shown");
    const QPoint at = PointIn(*board);
    Say(std::string(guitar ? "guitar" : "piano") + " click at " + std::to_string(at.x()) + "," +
        std::to_string(at.y()));
    QTest::mouseClick(board, Qt::LeftButton, {}, at);
  }

  void NewOrClose() {
    const int what = Pick(4);
    // file.new answers picks 0 and 3, so it runs half the time; close and close-all each run a
    // quarter of the time.
    const char* id = what == 0 ? "file.new" : what == 1 ? "file.close" : what == 2 ? "file.close_all" : "file.new";
    Say(std::string("command ") + id);
    window_->Actions().Action(id).trigger();
  }

  void SaveAndOpen() {
    static constexpr const char* kIds[] = {"file.save", "file.save_as", "file.open", "file.export"};
    const char* id = kIds[Pick(4)];
    Say(std::string("command ") + id);
    window_->Actions().Action(id).trigger();
  }

  // Every open score saves and reads back to the same bytes; no dialog and
  // no pop-up is left open.
  //
  // The file holds, beside the music and its settings, records that the
  // layout pass derives from them: each staff's page count and the page of
  // each system. The pass runs over the staff shown, so a staff changed
  // since its last pass keeps them as they were, and the pass that a load
  // runs after reading renews them. So the score is read back as stored,
  // without that pass: every byte, derived records included, must come
  // back, and what a user sees is what the pass makes of them.
  std::string Check() {
    // The answerer looks every few milliseconds: a second is plenty.
    for (int i = 0; i < 100 && ModalAnswerer::SomethingOpen(); ++i) QTest::qWait(10);
    // After up to 100 waits of 10 ms, anything still open is a finding.
    if (ModalAnswerer::SomethingOpen()) return At("a dialog or a pop-up stayed open");
    for (nv::app::DocumentPage* page : window_->Documents()) {
      TECMusicScore& score = page->Document().Score();
      // The same check file is overwritten for each open score.
      const fs::path file = folder_ / "check.sfd";
      // The snapshot is taken before the save, so the comparison also catches a save that changes
      // the score in memory.
      const SavedScore saved(score);
      score.SaveToFile(file.string());
      TECMusicScore loaded;
      {
        // The stream lives only in this block, so it is gone before the next score is saved over
        // the same file.
        FileStream stream(file.string(), FileMode::fmOpenRead);
        LoadScoreFromStream(loaded, stream);
      }
      const SavedScore back(loaded);
      // The finding carries both dumps, saved first and loaded second, so the differing records
      // can be compared in the log.
      if (!(back == saved))
        return At("a score did not read back to the bytes it saved\n--- saved\n" + saved.dump + "--- loaded\n" +
                  back.dump);
    }
    log_.Line("check after step " + std::to_string(step_) + ": every score reads back");
    return {};
  }

  // The window closes, saying No to every save question, no window stays,
  // and the user's own files are as they were.
  std::string End() {
    // Every save question from closing gets No, so closing neither writes to the session folder
    // nor waits for an answer.
    prompt_.only = nr::kNo;
    Say("close the main window");
    window_->close();
    QApplication::processEvents();
    if (window_->isVisible()) return At("the main window did not close");
    // The window is destroyed, and its pending events are processed, before the remaining
    // top-level widgets are counted.
    window_.reset();
    QApplication::processEvents();
    std::vector<std::string> left;
    // Any top-level widget still visible is listed by class and object name.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) left.push_back(widget->metaObject()->className() + (" " + widget->objectName().toStdString()));
    if (!left.empty()) {
      std::string names;
      for (const std::string& name : left) names += "\n  " + name;
      return At("windows stayed after the main window closed:" + names);
    }
    // Each planted file must still hold what HeldAt recorded at construction; "nothing" now means
    // the file is gone.
    for (const auto& [file, held] : usersFiles_)
      if (const std::string now = HeldAt(file); now != held)
        return At("the user's file " + file.string() + (now == "nothing" ? " is gone" : " was changed"));
    log_.Line("random session: seed " + std::to_string(options_.seed) + " ended clean");
    return {};
  }

  // Every finding starts with the seed and the last step, so the session can be replayed up to
  // that step.
  std::string At(const std::string& what) const {
    return "seed " + std::to_string(options_.seed) + ", after step " + std::to_string(step_) + ": " + what;
  }

  RandomSessionOptions options_;
  StepLog log_;
  Watchdog watchdog_;
  std::mt19937 rng_;
  // The stand-ins' answers come from their own sequence, so that how often
  // they are asked leaves the steps as they are.
  std::mt19937 answers_;
  fs::path folder_;
  RandomPrompt prompt_;
  RandomSaveDialog save_;
  RandomOpenDialog open_;
  SessionDialogs dialogs_;
  NoBrowser browser_;
  UsLayout layouts_;
  std::unique_ptr<nv::document::SettingsFile> settings_;
  std::unique_ptr<nv::app::TFProgramModule> window_;
  // Maps each planted path to what HeldAt read from it after planting.
  std::map<fs::path, std::string> usersFiles_;
  int step_ = 0;
};

}  // namespace

// The temporary Session lives until this statement ends, so its destructor closes the window and
// removes both folders after Run's result has been made.
std::string RunRandomSession(const RandomSessionOptions& options, std::ostream& log) {
  return Session(options, log).Run();
}

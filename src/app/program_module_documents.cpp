// The main window's documents: opening, closing, the recent files, the
// question before the program closes, playback and the print job.
#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include "dialogs/preview_dialog.h"
#include "app/music_editor_page.h"
#include "app/open_file_dialog.h"
#include "app/program_module.h"
#include "app/tool_wiring.h"
#include "app/library_wiring.h"
#include "app/wait_cursor.h"
#include "dialogs/preview_dialog.h"
#include "document/close_all.h"
#include "document/date_time_format.h"
#include "document/design_page.h"
#include "document/file_paths.h"
#include "document/layout_edits.h"
#include "document/main_commands.h"
#include "document/modify_page.h"
#include "document/main_dialogs.h"
#include "document/open_files.h"
#include "document/zoom_steps.h"
#include "document/score_commands.h"
#include "document/settings_file.h"
#include "document/tool_commands.h"
#include "editor/editor_commands.h"
#include "library/library_store.h"
#include "library/score_drums.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"
#include "platform/format_text.h"
#include "platform/message_prompt.h"
#include "widgets/command_actions.h"
#include "platform/paged_target.h"
#include "platform/qt/qt_paged_target.h"
#include "playback/play_clock.h"
#include "widgets/language.h"
#include "widgets/document_signals.h"
#include "widgets/language.h"
#include "widgets/message_block.h"
#include "widgets/page_control.h"
#include "widgets/popup_menu.h"

namespace nv::app {

namespace {

namespace nk = nv::platform::form_key;
namespace nb = nv::platform::message_button;
namespace nr = nv::platform::message_result;

// The main window's numbered texts used here.
constexpr int kReloadQuestionText = 2;
// Each number picks a string from the main window's language texts, which Text and TextWith look
// up in the language in force at the moment of the call.
constexpr int kOpenFileText = 3;
constexpr int kSaveQuestionText = 4;
constexpr int kCloseAllText = 5;
constexpr int kMissingFileText = 8;
constexpr int kUndoVerbText = 0;
constexpr int kHistoryNounText = 1;
constexpr int kRedoVerbText = 15;
constexpr int kAddBarText = 25;
constexpr int kNoBarAtCursorText = 26;

// Whether a staff of the active instrument has a bar where the cursor is:
// bars are added only there.
bool HasBarAtCursor(const TECMusicScore& score) {
  const TECInstrument* instrument = score.CurrentInstrument();
  if (instrument == nullptr) return false;
  // Any row of the active instrument is enough. For example, rows of 4 and 2 measures with the
  // cursor in measure 3 give 4 > 3, so true. Without a current instrument the answer is false.
  for (int r = 0; r < instrument->GetRowCount(); ++r)
    if (instrument->GetRow(r)->MeasureCount() > score.CursorMeasure()) return true;
  return false;
}

// A new document's tab takes one of these colours (blue in the high byte).
constexpr std::array<unsigned, 6> kTabColours = {11061209, 13552563, 11653043, 13220030, 12310747, 15125479};

// Looked up on each call, so a language switch shows in the next message without any cache to
// refresh.
QString Text(int n) { return QString::fromStdString(nv::widgets::LanguageTexts().GetString(nk::kMainWindow, n)); }

// The looked-up pattern is filled with `argument` through FormatText, for example a missing file's
// path.
QString TextWith(int n, const std::string& argument) {
  return QString::fromStdString(
      nv::platform::FormatText(nv::widgets::LanguageTexts().GetString(nk::kMainWindow, n), argument));
}

// The low byte gives red, the next byte green and the third byte blue; any bits above the 24th are
// dropped.
QColor TabColour(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

}  // namespace

// The pointers follow the order of pages_, which is the order in which pages were docked. They
// stay valid only until ForgetPage takes their page out.
std::vector<DocumentPage*> TFProgramModule::Documents() const {
  std::vector<DocumentPage*> documents;
  for (const OpenPage& open : pages_) documents.push_back(open.page.get());
  return documents;
}

// Matches the active tab sheet against each listed page's sheet. The result is null before PCFiles
// exists, with no active tab, or when the active sheet belongs to no page in pages_.
DocumentPage* TFProgramModule::ActiveEditor() const {
  const nv::widgets::TECTabSheet* active = PCFiles ? PCFiles->ActivePage() : nullptr;
  if (active == nullptr) return nullptr;
  for (const OpenPage& open : pages_)
    if (PCFiles->SheetOf(&open.page->Widget()) == active) return open.page.get();
  return nullptr;
}

// Opening a file through the document layer's route: the reload question
// for a file already open, the MIDI import dialog, the new page freed when
// its file does not load.
class TFProgramModule::OpenRoute : public nv::document::OpenHost {
 public:
  // The route lives for a single open call. A page it made but did not dock dies with it.
  explicit OpenRoute(TFProgramModule& window) : window_(window) {}

  // The page the last Open showed: the new one or the reloaded one.
  DocumentPage* Shown() const { return shown_; }

  // An untitled document adds "" as it is, so the list keeps one entry per page, in pages_ order.
  // Reload's index relies on that. Paths are made canonical to compare with the canonical file the
  // open was asked for.
  std::vector<std::string> OpenFileNames() const override {
    std::vector<std::string> names;
    for (const OpenPage& open : window_.pages_) {
      const std::string& path = open.page->Document().Path();
      names.push_back(path.empty() ? path : nv::document::CanonicalPath(path));
    }
    return names;
  }
  // `index` is a position in OpenFileNames, and so in pages_. shown_ is set before the reload, so
  // the page is returned even when its reload fails; the error is shown and the page stays open.
  void Reload(int index) override {
    DocumentPage& page = *window_.pages_[std::size_t(index)].page;
    shown_ = &page;
    WaitCursor wait;
    if (const std::string error = page.ReloadFile(); !error.empty()) nv::widgets::ShowErrorMessage(error);
  }
  // The choices are kept for CreateWindow. A cancelled dialog returns false and leaves import_
  // empty.
  bool ChooseMidiImport(const std::string& path) override {
    import_ = window_.services_.dialogs->MidiImport(path);
    return import_.has_value();
  }
  // The new page waits in page_ until Dock or FreeWindow. The import's sheet and grid options go
  // on the score before Load reads the file, and only when the import dialog returned choices.
  void CreateWindow(bool midiImport) override {
    page_ = window_.MakePage();
    if (!midiImport || !import_) return;
    TECMusicScore& score = page_->Document().Score();
    score.MidiSeparateSheets = import_->TracksOnSeparateSheets;
    score.MidiImportGrid = import_->QuantizeDuration;
    window_.AddDrums(score);
  }
  // Drums are added after loading only when the file brought no drum heads. On error the page
  // stays undocked in page_.
  std::string Load(const std::string& path) override {
    std::string error = page_->LoadFile(path);
    if (error.empty()) {
      TECMusicScore& score = page_->Document().Score();
      if (score.DrumHeads().empty()) window_.AddDrums(score);
    }
    return error;
  }
  // The page must be at the back of pages_ before AddPage runs, since AddPage works on
  // pages_.back(). Its signals stay null until AddPage makes them.
  void Dock() override {
    shown_ = page_.get();
    window_.pages_.push_back({std::move(page_), nullptr});
    window_.AddPage();
  }
  void FreeWindow() override { page_.reset(); }
  // Remove reports whether the list changed; the menus are rebuilt only then.
  void RemoveFromRecent(const std::string& path) override {
    if (window_.recent_.Remove(path)) window_.RebuildReopenMenus();
  }
  // The wait cursor shows as long as wait_ holds one.
  void SetWaitCursor(bool wait) override {
    if (wait)
      wait_.emplace();
    else
      wait_.reset();
  }
  // Opening stops every document's playback and takes, not only the transport's.
  void StopPlayback() override { window_.StopAll(); }
  void AfterOpen() override { window_.UpdateActions(); }

 private:
  TFProgramModule& window_;
  std::optional<nv::document::MidiImportChoices> import_;
  std::unique_ptr<MusicEditorPage> page_;
  DocumentPage* shown_ = nullptr;
  std::optional<WaitCursor> wait_;
};

// The path is made canonical once, so that it matches OpenFileNames and the search below. A new or
// reloaded page comes back through Shown(). On Unchanged the file was already open, and the page
// whose canonical path equals it is returned; the result is null when no page matches.
DocumentPage* TFProgramModule::OpenDocument(const std::string& path, bool askReload) {
  const std::string file = nv::document::CanonicalPath(path);
  OpenRoute route(*this);
  const nv::document::OpenResult result = nv::document::OpenDocument(
      file, askReload, route, nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts());
  UpdateActions();
  if (result != nv::document::OpenResult::Unchanged) return route.Shown();
  // A file already open stays where it is.
  for (DocumentPage* page : Documents())
    if (nv::document::CanonicalPath(page->Document().Path()) == file) return page;
  return nullptr;
}

// Unlike NewComposition, nothing is stopped and no dialog is asked. The page is untitled and gets
// no drums here.
DocumentPage& TFProgramModule::NewDocument() {
  pages_.push_back({MakePage(), nullptr});
  DocumentPage& added = *pages_.back().page;
  AddPage();
  UpdateActions();
  return added;
}

// The dialog comes first, so a cancel makes no page and stops nothing. Playback stops only once a
// new document is certain.
DocumentPage* TFProgramModule::NewComposition() {
  const std::optional<nv::document::NewStaffSetup> setup = services_.dialogs->NewComposition();
  if (!setup) return nullptr;
  StopAll();
  pages_.push_back({MakePage(), nullptr});
  MusicEditorPage& page = *pages_.back().page;
  SetUpComposition(page, *setup);
  AddPage();
  UpdateActions();
  return &page;
}

// The undo lock holds while the staff, drums and texts are built, so none of these steps reaches
// the undo history. The reference dynamic_cast throws std::bad_cast if the page is no
// MusicEditorPage.
void TFProgramModule::SetUpComposition(DocumentPage& page, const nv::document::NewStaffSetup& setup) {
  TECMusicScore& score = page.Document().Score();
  // The composition starts from here: nothing of its making is undone.
  const ScopedUndoLock unchanged(score);
  nv::document::BuildNewStaffScore(setup, score);
  AddDrums(score);
  dynamic_cast<MusicEditorPage&>(page).Editor().AddStaffTexts({setup.Name, setup.Timbre, setup.Title, setup.Author},
                                                              nv::editor::TFMusicEditor::TitleWidth::BetweenMargins);
}

// A given addDrums service replaces the library's drums entirely; the two are never both applied.
void TFProgramModule::AddDrums(TECMusicScore& score) const {
  if (services_.addDrums) return services_.addDrums(score);
  AddLibraryDrums(score);
}

// The window's own dialog is used when the services name none. Paths are made canonical before
// opening, and an empty answer opens nothing.
void TFProgramModule::OpenFiles() {
  OpenFileDialog& dialog = services_.openDialog ? *services_.openDialog : *ownOpenDialog_;
  std::vector<std::string> files;
  for (const std::string& path : dialog.Ask()) files.push_back(nv::document::CanonicalPath(path));
  if (files.empty()) return;
  OpenRoute route(*this);
  nv::document::OpenFiles(files, route, nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts());
}

// ZoomedIn and ZoomedOut return none at the end of their steps, and the zoom then stays as it is.
// UpdateActions runs either way.
void TFProgramModule::Zoom(bool in) {
  DocumentPage* page = ActiveEditor();
  if (page == nullptr) return;
  TECMusicScore& score = page->Document().Score();
  const int zoom = score.GetZoom();
  if (const std::optional<int> next = in ? nv::document::ZoomedIn(zoom) : nv::document::ZoomedOut(zoom))
    score.SetZoom(*next);
  UpdateActions();
}

void TFProgramModule::SetZoom(int percent) {
  DocumentPage* page = ActiveEditor();
  if (page == nullptr) return;
  page->Document().Score().SetZoom(percent);
  UpdateActions();
}

// Without an active document the box keeps whatever it showed last.
void TFProgramModule::ShowZoom() {
  if (DocumentPage* page = ActiveEditor()) EZoom->setText(QString::number(page->Document().Score().GetZoom()));
}

// The setting flips, and here only the active score receives the new value.
void TFProgramModule::ToggleRepeats() {
  settings_.Reverce = !settings_.Reverce;
  if (DocumentPage* page = ActiveEditor()) page->Document().Score().Reverce = settings_.Reverce;
  UpdateActions();
}

// Playback stops before the modal dialog. The dialog is offered the system's printer names with
// the current choice; a cancel keeps printer_.
void TFProgramModule::ChoosePrinter() {
  StopAll();
  nv::document::PrinterChoice offer;
  offer.Printers = nv::platform::QtPagedTarget::printerNames();
  offer.Printer = printer_;
  if (const std::optional<nv::document::PrinterChoice> chosen = services_.dialogs->PrinterSetup(offer))
    printer_ = chosen->Printer;
}

// The bar-at-cursor check applies only to adding, and it warns before any count is asked. The
// active page is looked up again after the modal count dialog, and a cancel or a vanished document
// changes nothing.
void TFProgramModule::ChangeBars(bool add) {
  if (ActiveEditor() == nullptr) return;
  StopAll();
  if (add && !HasBarAtCursor(ActiveScore())) {
    nv::widgets::ShowMessageBlock(Text(kAddBarText), Text(kNoBarAtCursorText), nv::platform::message_kind::kWarning,
                                  nb::kOk);
    return;
  }
  const std::optional<int> count = services_.dialogs->BarCount();
  DocumentPage* page = ActiveEditor();
  if (!count || page == nullptr) return;
  TECMusicScore& score = page->Document().Score();
  if (add)
    score.AddMeasures(*count);
  else
    score.DeleteMeasures(*count);
  UpdateActions();
}

// The dialog edits the active document directly; UpdateActions then picks up whatever it changed.
void TFProgramModule::EditCompositionProperties() {
  DocumentPage* page = ActiveEditor();
  if (page == nullptr) return;
  StopAll();
  services_.dialogs->CompositionProperties(page->Document());
  UpdateActions();
}

// Only indexes 0 to PageCount()-1 act. For example, with 3 tabs, window.5 does nothing.
void TFProgramModule::ActivateWindow(int index) {
  if (index < 0 || index >= PCFiles->PageCount()) return;
  PCFiles->SetActivePage(PCFiles->Pages(index));
  StopAll();
  UpdateActions();
}

// With no library the count is 0, so any style index lies past the end.
std::optional<int> TFProgramModule::ChosenDrumStyle() {
  return InsertionTools().CurrentDrumStyle(library_ ? static_cast<int>(library_->Drums().size()) : 0);
}

// One services bundle per page, built from this window's output, thread, commands, settings and
// dialogs. FormSettings is null when there is no settings file. Templates stay null until the
// library wiring exists.
std::unique_ptr<MusicEditorPage> TFProgramModule::MakePage() {
  nv::editor::MusicEditorServices services{
      .Output = MOScore,
      .Ui = ui_,
      .Commands = registry_,
      .Prompt = nv::widgets::CurrentMessagePrompt(),
      .Texts = nv::widgets::LanguageTexts(),
      .Settings = settings_,
      .FormSettings = services_.settings ? &services_.settings->Ini() : nullptr,
      .SaveDialog = services_.saveDialog,
      .ExportDialog = services_.exportDialog,
      .NewStaff = nullptr,
      .Tracks = nullptr,
      .MeasureText = {},
      .Preview = &notePreview_,
      .ApplyDrumStyles =
          [this](TECMusicScore& score) {
            // Without a library no styles apply and 0 is returned.
            return library_ ? nv::library::ApplyDrumStyles(score, *library_, ChosenDrumStyle()) : 0;
          },
      .DrumHead = [this](const TECMusicScore& score) -> std::optional<int> {
        return library_ ? nv::library::DrumHeadOfStyle(score, *library_, ChosenDrumStyle()) : std::nullopt;
      },
      .MakeClock = services_.playClock,
      .MakeRecordClock = services_.recordClock,
      // On the play thread: handed to the GUI thread in order.
      .Played = [this](std::uint8_t message, std::uint8_t data1, std::uint8_t data2) {
        // PlayedNote::Of filters the raw MIDI bytes. A message that yields no note pushes nothing.
        if (const std::optional<nv::document::PlayedNote> note = nv::document::PlayedNote::Of(message, data1, data2))
          playedNotes_.Push(*note);
      },
      .Tools = &InsertionTools(),
      .Templates = libraries_ ? &libraries_->Saving() : nullptr,
  };
  auto page = std::make_unique<MusicEditorPage>(services);
  nv::editor::TFMusicEditor& editor = page->Editor();
  // The page's tool buttons start matching the tool notebook: a height of 0 means the tool pages
  // are collapsed.
  editor.UpdateToolsButtons(PCTools->height() > 0);
  connect(&editor, &nv::editor::TFMusicEditor::ToolsRequested, this, [this](bool shown) { ShowTools(shown); });
  connect(&editor, &nv::editor::TFMusicEditor::StateChanged, this, [this] { UpdateActions(); });
  return page;
}

// This uses the same sheet lookup as ActiveEditor but returns the page's editor.
nv::editor::TFMusicEditor* TFProgramModule::ActiveWindow() const {
  const nv::widgets::TECTabSheet* active = PCFiles ? PCFiles->ActivePage() : nullptr;
  if (active == nullptr) return nullptr;
  for (const OpenPage& open : pages_)
    if (PCFiles->SheetOf(&open.page->Widget()) == active) return &open.page->Editor();
  return nullptr;
}

// A shown notebook is at least 1 pixel high, even with ToolsDefHeight 0. MakePage's height > 0
// test then reads it as shown.
void TFProgramModule::ShowTools(bool shown) {
  PCTools->setFixedHeight(shown ? std::max(settings_.ToolsDefHeight, 1) : 0);
  for (const OpenPage& open : pages_) open.page->Editor().UpdateToolsButtons(shown);
}

void TFProgramModule::AddDocumentCommands() {
  // The document windows save and play themselves: their file asks the
  // questions and keeps the backups, their playback opens the one output.
  nv::document::AddScoreKeyCommands(registry_, [this]() -> nv::document::ScoreDocument* {
    // Score key commands get null without an active document.
    DocumentPage* page = ActiveEditor();
    return page ? &page->Document() : nullptr;
  });
  nv::editor::AddEditorCommands(registry_, [this] { return ActiveWindow(); });
  // The modify page's edits, on the active document's score.
  nv::document::AddModifyCommands(
      registry_,
      [this, edits = std::make_shared<std::optional<nv::document::DocumentLayoutEdits>>()]()
          -> nv::document::LayoutEdits* {
        // Each call rebuilds the one shared edit object for the active document at that moment. A
        // pointer handed out earlier refers to the rebuilt object from then on, not to the old
        // document.
        DocumentPage* page = ActiveEditor();
        if (page == nullptr) return nullptr;
        return &edits->emplace(page->Document());
      },
      settings_);
  // The design page's looks, alignment, pages and order, on the active document's score.
  nv::document::AddDesignCommands(
      registry_,
      [this, edits = std::make_shared<std::optional<nv::document::DocumentPageObjectEdits>>()]()
          -> nv::document::PageObjectEdits* {
        // These are the same per-call edits as the modify page's, but over page objects.
        DocumentPage* page = ActiveEditor();
        if (page == nullptr) return nullptr;
        return &edits->emplace(page->Document());
      },
      settings_);
  // The tool page commands act on the tool state, which comes with the pages.
  nv::document::AddToolPageCommands(registry_, [this]() -> nv::document::ToolState* {
    // The state is null until the tool wiring exists.
    return toolWiring_ ? &toolWiring_->State() : nullptr;
  });
  // This wraps a plain action as a command handler that ignores its arguments.
  auto run = [](std::function<void()> action) {
    return [action = std::move(action)](const nv::document::CommandArgs&) { action(); };
  };
  // Every command's enabled state comes from the one table over State().
  nv::document::AddMainCommands(registry_,
                                {{"file.new", run([this] { NewComposition(); })},
                                 {"file.open", run([this] { OpenFiles(); })},
                                 {"file.close", run([this] { CloseDocument(*ActiveEditor()); })},
                                 {"file.close_all", run([this] { CloseAllDocuments(); })},
                                 {"file.save", run([this] { ActiveEditor()->Save(); })},
                                 {"file.save_as", run([this] { ActiveEditor()->SaveAs(); })},
                                 {"file.print", run([this] { PrintActiveDocument(); })},
                                 {"file.preview", run([this] { PreviewActiveDocument(); })},
                                 {"score.play", run([this] { transport_.Play(); })},
                                 {"score.record", run([this] { transport_.Record(); })},
                                 {"score.stop", run([this] { transport_.Stop(); })},
                                 {"view.zoom_in", run([this] { Zoom(true); })},
                                 {"view.zoom_out", run([this] { Zoom(false); })},
                                 {"view.actual_size", run([this] { SetZoom(nv::document::kActualSize); })},
                                 {"score.repeats", run([this] { ToggleRepeats(); })},
                                 {"file.print_settings", run([this] { ChoosePrinter(); })},
                                 {"help.news",
                                  run([this] {
                                    // The window says nothing when the news do not load.
                                    if (services_.news) services_.news(this);
                                  })},
                                 {"select.row_symbols", run([this] { ActiveScore().SelectActiveRow(); })},
                                 {"select.staff_symbols", run([this] { ActiveScore().SelectAllChords(); })},
                                 {"select.design_units", run([this] { ActiveScore().SelectAllTexts(); })},
                                 {"score.go_to_begin", run([this] { ActiveScore().GoToBegin(); })},
                                 {"score.go_to_end", run([this] { ActiveScore().GoToEnd(); })},
                                 {"bar.add", run([this] { ChangeBars(true); })},
                                 {"bar.delete", run([this] { ChangeBars(false); })},
                                 {"score.properties", run([this] { EditCompositionProperties(); })},
                                 {"tools.settings", run([this] { EditProgramSettings(); })},
                                 {"tools.lock", run([this] { SetLocked(!locked_); })},
                                 // The command has nothing to do.
                                 {"help.mail_to", run([] {})},
                                 {"window.0", run([this] { ActivateWindow(0); })},
                                 {"window.1", run([this] { ActivateWindow(1); })},
                                 {"window.2", run([this] { ActivateWindow(2); })},
                                 {"window.3", run([this] { ActivateWindow(3); })},
                                 {"window.4", run([this] { ActivateWindow(4); })},
                                 {"window.5", run([this] { ActivateWindow(5); })},
                                 {"window.6", run([this] { ActivateWindow(6); })},
                                 {"window.7", run([this] { ActivateWindow(7); })},
                                 {"window.8", run([this] { ActivateWindow(8); })},
                                 {"window.9", run([this] { ActivateWindow(9); })}},
                                [this] { return State(); });
  // Export is no main command of the table's own list, but its state is.
  nv::document::Command exportPicture;
  exportPicture.Id = "file.export";
  exportPicture.Caption = "Export";
  exportPicture.Run = run([this] { ActiveWindow()->ExportPicture(); });
  // This is added after the table, so the id exists when TakeStatesFromTable runs below.
  registry_.Add(std::move(exportPicture));
  // The edit commands of the key table and the document window's staff,
  // row and page commands follow the table too.
  nv::document::TakeStatesFromTable(registry_, [this] { return State(); });
}

// Precondition: there is an active document, because the result of ActiveEditor is dereferenced.
TECMusicScore& TFProgramModule::ActiveScore() const { return ActiveEditor()->Document().Score(); }

// Playing, recording, printing, lock and repeats hold without a document. Every document field
// keeps its default until a window is found.
nv::document::CommandState TFProgramModule::State() const {
  nv::document::CommandState state;
  const nv::editor::TFMusicEditor* window = ActiveWindow();
  state.Playing = transport_.Playing();
  state.Recording = transport_.Recording();
  state.Printing = printJob_.Printing();
  state.Locked = locked_;
  state.Repeats = settings_.Reverce;
  if (window == nullptr) return state;
  state.HasDocument = true;
  state.Modified = window->Modified();
  const TECMusicScore& score = ActiveScore();
  state.CanCopy = score.CanCopy();
  state.CanPaste = clipboardNotes_.CanPasteInto(score);
  state.CanUndo = score.CanUndo();
  state.CanRedo = score.CanRedo();
  state.CanArrange = score.CanArrange();
  state.SelectionIsChord = score.SelectionIsChord();
  state.SelectionHasPageObject = score.SelectionHasPageObject();
  const nv::editor::TrackActionStates tracks = window->TrackStates();
  state.CanAddInstrument = tracks.AddInstrument;
  state.CanDeleteInstrument = tracks.DeleteInstrument;
  state.CanAddRow = tracks.AddRow;
  state.CanDuplicateRow = tracks.DuplicateRow;
  state.CanDeleteRow = tracks.DeleteRow;
  // The window changes the page count either way; below one page there is
  // nothing to take away.
  state.CanIncPageCount = true;
  // For example, a score of 3 pages can lose one, and a score of 1 page cannot.
  state.CanDecPageCount = score.PageCount() > 1;
  return state;
}

// Precondition: the new page is at the back of pages_. Keys come from a counter that starts at 1,
// so a docked page never has key 0. The autosave interval starts at docking.
void TFProgramModule::AddPage() {
  OpenPage& open = pages_.back();
  open.key = nextPageKey_++;
  const nv::document::UptimeClock& clock = services_.uptime ? *services_.uptime : nv::document::UptimeClock::System();
  open.lastSavedMs = clock.NowMs();
  nv::document::ScoreDocument& document = open.page->Document();
  // The window connected its playback to MOScore when it was made; the
  // main window hands the MIDI input to the active one. The score asks the
  // term library for its terms' values.
  document.Score().OnGetTerms = [this](TECModelObject*, int kind, const std::string& text, int& first, int& second) {
    return GetTerms(kind, text, first, second);
  };
  open.signals = std::make_unique<nv::widgets::DocumentSignals>(document);
  // What the commands' predicates read changes with these.
  for (auto signal : {&nv::widgets::DocumentSignals::Changed, &nv::widgets::DocumentSignals::SelectedChanged,
                      &nv::widgets::DocumentSignals::UndoChanged, &nv::widgets::DocumentSignals::RedoChanged,
                      &nv::widgets::DocumentSignals::ModifiedChanged, &nv::widgets::DocumentSignals::FileChanged})
    connect(open.signals.get(), signal, this, [this] { UpdateActions(); });
  // The transport learns that the document's playback ended by itself.
  connect(open.signals.get(), &nv::widgets::DocumentSignals::PlayEnded, this, [this] { transport_.PlaybackEnded(); });
  const std::uint64_t key = open.key;
  // The page is found by key rather than by a captured reference, because pages_ moves its
  // elements as it grows and shrinks. Once the page is gone nothing matches and nothing happens.
  connect(open.signals.get(), &nv::widgets::DocumentSignals::Changed, this, [this, key] {
    for (OpenPage& page : pages_)
      if (page.key == key) ++page.revision;
  });
  // A load or a save, by hand or not, starts the autosave interval again.
  auto saved = [this, key, clock = &clock] {
    for (OpenPage& page : pages_)
      if (page.key == key && !page.page->Editor().Modified()) page.lastSavedMs = clock->NowMs();
  };
  connect(open.signals.get(), &nv::widgets::DocumentSignals::ModifiedChanged, this, saved);
  connect(open.signals.get(), &nv::widgets::DocumentSignals::FileChanged, this, saved);
  QWidget& widget = open.page->Widget();
  nv::widgets::TECTabSheet* sheet = PCFiles->DockForm(&widget);
  widget.show();
  // bounded(6) picks an index from 0 to 5, so each new tab gets one of the six colours at random.
  sheet->SetTabBrush(TabColour(kTabColours[QRandomGenerator::global()->bounded(int(kTabColours.size()))]));
  PCFiles->SetActivePage(sheet);
  widget.setFocus();
}

// There is one candidate per page, in pages_ order. The key lets autosave name the page back
// through Save.
std::vector<nv::document::AutosaveCandidate> TFProgramModule::Candidates() const {
  std::vector<nv::document::AutosaveCandidate> candidates;
  for (const OpenPage& open : pages_) {
    const nv::editor::TFMusicEditor& editor = open.page->Editor();
    candidates.push_back({.Key = open.key,
                          .Modified = editor.Modified(),
                          .HasFile = editor.HasFile(),
                          .AwaitsOverwriteAnswer = editor.File().SaveAsksToReplace(),
                          .LastSavedMs = open.lastSavedMs,
                          .Revision = open.revision});
  }
  return candidates;
}

// The answer is false when no page has the key, for example when the page closed after the
// candidates were taken.
bool TFProgramModule::Save(std::uint64_t key) {
  for (const OpenPage& open : pages_)
    if (open.key == key) return open.page->Save();
  return false;
}

void TFProgramModule::ForgetPage(DocumentPage& page) {
  const auto at = std::ranges::find_if(pages_, [&](const OpenPage& open) { return open.page.get() == &page; });
  // A page that is not in the list is left alone.
  if (at == pages_.end()) return;
  // The document window stopped its own playback on the way out; when it
  // was the one playing, the transport stops too and lets the output go.
  const bool othersPlay = std::ranges::any_of(
      pages_, [&](const OpenPage& open) { return open.page.get() != &page && open.page->Document().Playing(); });
  // For example, while another document still plays, the transport keeps running.
  if (transport_.Playing() && !othersPlay) transport_.Stop();
  // Out of the list before it goes, as its tab's going makes the window look
  // at the list.
  OpenPage closing = std::move(*at);
  // The entry is moved out first. The signals are dropped before the page is destroyed when
  // `closing` leaves scope at the end.
  pages_.erase(at);
  closing.page->Stop();
  closing.signals.reset();
}

// QuerySave false means the user cancelled or the save failed, and the page stays. Only a titled
// document's path goes to the recent files, dated today. The menus are rebuilt only when Add
// changed the list.
bool TFProgramModule::CloseDocument(DocumentPage& page) {
  if (!page.QuerySave()) {
    UpdateActions();
    return false;
  }
  const std::string path = page.Document().Path();
  if (!path.empty() && recent_.Add(path, nv::document::Today())) RebuildReopenMenus();
  ForgetPage(page);
  UpdateActions();
  return true;
}

// CloseAll sees the pages by index in pages_ order. Each Close removes one from pages_, so later
// indexes shift down by one.
void TFProgramModule::CloseAllDocuments() {
  // The tabs by index as the close-all walk sees them.
  class Host : public nv::document::CloseAllHost {
   public:
    explicit Host(TFProgramModule& window) : window_(window) {}
    int Count() const override { return int(window_.pages_.size()); }
    bool Modified(int index) const override { return Page(index).Editor().Modified(); }
    void Save(int index) override { Page(index).Save(); }
    void AddToRecent(int index) override {
      const std::string path = Page(index).Document().Path();
      if (!path.empty() && window_.recent_.Add(path, nv::document::Today())) window_.RebuildReopenMenus();
    }
    void Close(int index) override { window_.ForgetPage(Page(index)); }
    void Activate(int index) override {
      window_.PCFiles->SetActivePage(window_.PCFiles->SheetOf(&Page(index).Widget()));
    }
    void StopPlayback() override { window_.StopAll(); }
    // Nothing in this window needs to know that a close-all is running.
    void SetClosing(bool) override {}
    void UpdateActions() override { window_.UpdateActions(); }

   private:
    MusicEditorPage& Page(int index) const { return *window_.pages_[std::size_t(index)].page; }
    TFProgramModule& window_;
  };
  Host host(*this);
  nv::document::CloseAll(host, nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts());
}

// An index past the list does nothing. The path is copied before RemoveAt because the entry it
// came from is erased. The entry leaves the list whether the file opens or not, and OpenDocument
// may still add it back on close.
void TFProgramModule::ReopenItemClick(std::size_t index) {
  if (index >= recent_.Items().size()) return;
  StopAll();
  const std::string path = recent_.Items()[index].path;
  recent_.RemoveAt(index);
  RebuildReopenMenus();
  if (nv::document::FileExists(path)) {
    OpenDocument(path, true);
  } else {
    nv::widgets::ShowMessageBlock(Text(kOpenFileText), TextWith(kMissingFileText, path),
                                  nv::platform::message_kind::kWarning, nb::kOk);
  }
  UpdateActions();
}

// The popup is parented to this window. It lists the active editor's undo or redo captions at the
// moment the button is pressed.
void TFProgramModule::ShowHistory(bool redo, const QToolButton& button) {
  nv::editor::TFMusicEditor* editor = ActiveWindow();
  if (editor == nullptr) return;
  QStringList captions;
  for (const std::string& caption : redo ? editor->GetRedoList() : editor->GetUndoList())
    captions.push_back(QString::fromStdString(caption));
  auto* list = new nv::widgets::TECPopupMenu(this);
  list->SetItems(captions);
  // The footer is built from the verb, the number of steps and the noun, in the interface
  // language.
  list->onGetMessage = [this, redo](int steps) {
    const auto& texts = nv::widgets::LanguageTexts();
    return QString::fromStdString(nv::widgets::HistoryFooterText(
        texts.GetString(nk::kMainWindow, redo ? kRedoVerbText : kUndoVerbText), steps,
        texts.GetString(nk::kMainWindow, kHistoryNounText), InterfaceLanguage().toStdString()));
  };
  // Clicking index i undoes or redoes i + 1 steps; for example, the third item, index 2, takes 3
  // steps. The active document is looked up again at click time.
  list->onClick = [this, redo](int index) {
    DocumentPage* page = ActiveEditor();
    if (page == nullptr) return;
    // A take in progress ends first, so that it is undone as its one step.
    page->Document().StopRecording();
    if (redo)
      page->Document().Score().Redo(index + 1);
    else
      page->Document().Score().Undo(index + 1);
    UpdateActions();
  };
  list->PopupUnder(button);
}

// Each action captures its index, so both menus must be rebuilt whenever the recent list changes.
// Otherwise a click would reach the wrong entry.
void TFProgramModule::RebuildReopenMenus() {
  for (QMenu* menu : {MIReopen, PMReopen}) {
    menu->clear();
    for (std::size_t i = 0; i < recent_.Items().size(); ++i) {
      const nv::document::RecentFile& item = recent_.Items()[i];
      // An "&" in a path is no mnemonic: doubled, it shows as it is.
      QAction* action = menu->addAction(
          QString::fromStdString(nv::document::RecentFiles::Caption(item)).replace('&', QStringLiteral("&&")));
      action->setData(QString::fromStdString(item.path));
      connect(action, &QAction::triggered, this, [this, i] { ReopenItemClick(i); });
    }
    // An empty list leaves the menu disabled rather than empty but clickable.
    menu->setEnabled(!recent_.Items().empty());
  }
}

// One question covers all modified documents. No closes without saving and Cancel keeps the
// program. Yes saves every modified document, carrying on past a failure. The first one that did
// not save becomes the active tab and keeps the program open.
bool TFProgramModule::QueryClose() {
  std::vector<MusicEditorPage*> documents;
  for (const OpenPage& open : pages_) documents.push_back(open.page.get());
  // A new document counts as modified until it is first saved.
  const auto modified = [](const MusicEditorPage* page) { return page->Editor().Modified(); };
  if (std::ranges::none_of(documents, modified)) return true;
  const int answer =
      nv::widgets::ShowMessageBlock(Text(kCloseAllText), Text(kSaveQuestionText), nv::platform::message_kind::kQuestion,
                                    nb::kYes | nb::kNo | nb::kCancel);
  if (answer == nr::kCancel) return false;
  if (answer != nr::kYes) return true;
  MusicEditorPage* unsaved = nullptr;
  for (MusicEditorPage* page : documents) {
    if (modified(page) && !page->Save() && unsaved == nullptr) unsaved = page;
  }
  if (unsaved == nullptr) return true;
  // A save that was cancelled or failed keeps the program and shows the work.
  PCFiles->SetActivePage(PCFiles->SheetOf(&unsaved->Widget()));
  UpdateActions();
  return false;
}

// The transport stops first. Then every page stops, and any take still recording ends.
void TFProgramModule::StopAll() {
  transport_.Stop();
  for (DocumentPage* page : Documents()) {
    page->Stop();
    if (page->Document().Recording()) page->Document().StopRecording();
  }
}

// The preview's Print button follows the current enabled state of file.print.
void TFProgramModule::PreviewActiveDocument() {
  DocumentPage* page = ActiveEditor();
  if (page == nullptr) return;
  // A modal window stops what plays first.
  StopAll();
  // Print prints the read-only copy the preview shows, under the document's caption.
  nv::dialogs::TFDCPreview preview(page->Document(), services_.settings ? &services_.settings->Ini() : nullptr,
                                   Actions().Action("file.print").isEnabled(),
                                   [this](nv::document::ScoreDocument& copy) { PrintDocument(copy, &nv::document::TPrintThread::PrintActiveScore); }, this);
  preview.exec();
}

void TFProgramModule::PrintActiveDocument() {
  if (DocumentPage* page = ActiveEditor()) PrintDocument(page->Document(), &nv::document::TPrintThread::PrintActiveScore);
}

// Nothing is printed without an active document, even for the preview's copy. printSource_ serves
// PageCount and MakeCopy while the job starts. Forget clears it when the start returns or throws.
void TFProgramModule::PrintDocument(const nv::document::ScoreDocument& document,
                                    void (nv::document::TPrintThread::*start)()) {
  if (ActiveEditor() == nullptr) return;
  // The print dialog is modal: what plays stops first.
  StopAll();
  // The job asks for the pages and makes its copy before it returns, or raises.
  printSource_ = &document;
  const struct Forget {
    const nv::document::ScoreDocument*& source;
    ~Forget() { source = nullptr; }
  } forget{printSource_};
  (printJob_.*start)();
}

// Valid only while PrintDocument has printSource_ set.
int TFProgramModule::PageCount() const { return printSource_->Score().PageCount(); }

// The dialog is offered the last printer and PDF file. The caption and the proposed file name come
// from the active document, not from printSource_.
nv::document::PrintChoices TFProgramModule::DialogOffer(const nv::document::PrintChoices& pages) const {
  nv::document::PrintChoices offer = pages;
  offer.Printer = printer_;
  offer.OutputFile = printFile_;
  DocumentPage* page = ActiveEditor();
  offer.Title = page->Widget().windowTitle().toStdString();
  offer.ProposedFile = nv::document::ProposedPrintFile(page->Document().Path());
  return offer;
}

// The printer is kept only for a print to a printer. printFile_ always takes the answer, so it is
// "" after a print to a printer.
std::optional<nv::document::PrintChoices> TFProgramModule::Ask(const nv::document::PrintChoices& offer) {
  std::optional<nv::document::PrintChoices> chosen = services_.dialogs->Print(offer);
  if (chosen) {
    if (chosen->OutputFile.empty()) printer_ = chosen->Printer;
    printFile_ = chosen->OutputFile;
  }
  return chosen;
}

// The copy is of the source's score, but the caption is the active tab's, also when printing from
// the preview.
void TFProgramModule::MakeCopy() {
  printTitle_ = ActiveEditor()->Widget().windowTitle();
  printCopy_ = MakePrintCopy(printSource_->Score());
}

// A target factory from the services wins over both other choices. Otherwise a chosen output file
// goes to PDF, and with none the job goes to the named printer.
void TFProgramModule::PrintCopy(const nv::document::PrintChoices& choices) {
  WaitCursor wait;
  std::unique_ptr<nv::platform::PagedTarget> target;
  if (services_.printTarget)
    target = services_.printTarget(printTitle_);
  else if (!choices.OutputFile.empty())
    target = PdfPrintFile(QString::fromStdString(choices.OutputFile));
  else
    target = SystemPrinter(printTitle_, QString::fromStdString(choices.Printer));
  nv::app::PrintCopy(*printCopy_, *target, choices);
}

// The copy made by MakeCopy is released once the job is done with it.
void TFProgramModule::FreeCopy() { printCopy_.reset(); }

// The job runs on this thread once the pending events are handled. Qt drops it if this window is
// destroyed first.
void TFProgramModule::Queue(std::function<void()> job) { QTimer::singleShot(0, this, std::move(job)); }

void TFProgramModule::SetWaitCursor(bool wait) {
  if (wait)
    printWait_.emplace();
  else
    printWait_.reset();
}

// Print state changes show in the status panels.
void TFProgramModule::RepaintStatus() { ShowStates(); }

}  // namespace nv::app

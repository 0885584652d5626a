/*
 * Builds and runs the program's main window. The constructor registers the commands, makes one
 * action per command id, lays out the toolbars, menus, tool pages and score pages, and then takes
 * the startup steps in a fixed order: settings, chord library, recent files, tool wiring,
 * libraries, MIDI devices, language, command line and library pages. The command registry, the
 * settings record `settings_` and the action set `actions_` are shared by every step. Each step
 * that looks up an action, a page or the tool wiring relies on an earlier step having made it. The
 * destructor and `FormDestroy` stop playback, store the settings and save the settings file.
 */
#include "app/program_module.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>
#include <string_view>
#include <unordered_map>

#include "app/design_page.h"
#include "app/dialog_palette_opener.h"
#include "app/library_wiring.h"
#include "app/midi_device_messages.h"
#include "app/modify_page.h"
#include "app/music_editor_page.h"
#include "app/navigator_panel.h"
#include "app/notation_palette_page.h"
#include "app/open_file_dialog.h"
#include "app/program_library_ui.h"
#include "app/startup_services.h"
#include "app/tool_pages.h"
#include "app/tool_wiring.h"
#include "app/toolbar_arrangement.h"
#include "app/wait_cursor.h"
#include "dialogs/main_stand_ins.h"
#include "dialogs/term_dialogs.h"
#include "document/command_line.h"
#include "document/date_time_format.h"
#include "document/help_pages.h"
#include "document/interface_language.h"
#include "document/main_dialogs.h"
#include "document/score_commands.h"
#include "editor/editor_commands.h"
#include "editor/library_pages.h"
#include "editor/music_editor.h"
#include "document/settings_file.h"
#include "document/window_bounds.h"
#include "document/zoom_steps.h"
#include "library/library_store.h"
#include "model/music_score.h"
#include "platform/asset_paths.h"
#include "platform/failure.h"
#include "platform/format_text.h"
#include "platform/sound/system_midi_ports.h"
#include "playback/play_clock.h"
#include "widgets/command_actions.h"
#include "widgets/document_signals.h"
#include "widgets/form_design.h"
#include "widgets/help_opener.h"
#include "widgets/language.h"
#include "widgets/message_block.h"
#include "widgets/page_control.h"
#include "widgets/refresh_per_input.h"
#include "widgets/status_panels.h"

namespace nv::app {

namespace {

namespace nk = nv::platform::form_key;
namespace nb = nv::platform::message_button;

// The main window's numbered texts used here.
constexpr int kErrorCaptionText = 21;
constexpr int kLanguageFileText = 23;
constexpr int kHelpNotOpenedText = 24;
// Its text takes the music font's path as its one argument through FormatText.
constexpr int kNoMusicFontText = 81;

// The commands of the menus, menu by menu; "" stands for the Reopen menu.
// Each title's mnemonic (Alt with its underlined letter) is a key of its own:
// Alt with a tool page's letter activates that page, and a mnemonic on the
// same key would leave both unusable.
struct MenuLayout {
  // The object name given to the menu, as the window's language records address it.
  const char* name;
  // The shown title; the character after "&" is its mnemonic.
  const char* title;
  // Command ids in order, where "-" becomes a separator and "" the Reopen submenu.
  std::vector<std::string> commands;
};
// Every id listed here is gathered by ActionIds, so BuildMenus and kHidden find an action for each
// one.
const std::vector<MenuLayout> kMenus = {
    {"MIFile", "&File", {"file.new", "file.open", "file.save", "file.save_as", "file.export", "file.print", "file.print_settings", "file.preview", "file.close", "file.close_all", "", "program.exit"}},
    {"MIEdit", "Ed&it", {"edit.undo", "edit.redo", "edit.cut", "edit.copy", "edit.paste", "edit.delete", "-", "select.row_symbols", "select.staff_symbols", "select.design_units"}},
    {"MIView", "Vie&w", {"view.zoom_in", "view.zoom_out", "view.actual_size", "-", "view.piano_roll", "view.velocity"}},
    {"MIScore", "Sco&re", {"score.play", "score.record", "score.stop", "score.repeats", "-", "score.go_to_begin", "score.go_to_end", "-", "staff.add", "staff.delete", "staff.properties", "row.add", "row.duplicate", "row.delete", "row.properties", "bar.add", "bar.delete", "pages.increment", "pages.decrement", "-", "score.properties"}},
    {"MILibrary", "&Library", {"chord.save", "chord.save_as", "chords.list", "-", "symbol.save", "symbol.save_as", "symbols.list", "-", "terms.list", "terms.dynamics", "terms.tempo"}},
    {"MITools", "T&ools", {"tools.settings", "drums.map", "drums.default_styles", "tools.lock"}},
    {"MILanguage", "L&anguage", {"language.english", "language.russian", "language.deutsch"}},
    {"MIHelp", "&Help", {"help.contents", "help.references", "help.news", "help.tutorial", "help.mail_to", "-", "help.about"}},
};
// Commands that are in the window without a place in its menus or bars:
// they are run by their shortcuts.
const std::vector<std::string> kShortcutOnly = {
    "window.0",      "window.1",      "window.2",       "window.3",          "window.4",
    "window.5",      "window.6",      "window.7",       "window.8",          "window.9",
    "tools.notes",   "tools.symbols", "tools.expanded", "tools.expressions", "tools.chords",
    "tools.design",  "tools.piano",   "tools.guitar",   "tools.modify",      "tools.navigator"};
// Commands hidden in the standard layout.
const std::vector<std::string> kHidden = {"tools.lock",          "pages.increment", "pages.decrement",
                                          "file.print_settings", "row.duplicate",   "drums.default_styles",
                                          "help.tutorial"};
// In a bar, unlike a menu, "" is a separator. The Reopen button goes in before the fourth entry:
// after file.save and ahead of this separator.
const std::vector<std::string> kEditBar = {"file.new", "file.open", "file.save", "", "edit.undo", "edit.redo"};
// The zoom box, the zoom menu and the track bars are appended to this bar after these actions.
const std::vector<std::string> kToolsBar = {"edit.cut", "edit.copy", "edit.paste", "score.play", "score.record", "score.stop"};
// The exit button is appended after this bar's help action.
const std::vector<std::string> kProgramBar = {"help.contents"};

// The designed place of the window, which settings that cannot be used keep.
constexpr nv::document::WindowBounds kDesignedBounds{0, 0, 800, 600};
// Used both as the window's minimum size and as the least size FitWindowBounds keeps when it
// restores stored bounds.
constexpr int kMinimumWidth = 400;
constexpr int kMinimumHeight = 300;
// The exit button needs a screen wider than this.
constexpr int kExitButtonScreenWidth = 800;

// In pixels, fixed so that the toolbars' layout does not change with the text typed into the box.
constexpr int kZoomBoxWidth = 40;
// The period of the main tick, which is also the delay before a close refused by a running print
// job is tried again.
constexpr int kMainTimerMs = 220;

// Gathers the ids of the menus, the shortcut-only list and the three bars, in first-seen order.
// Separators ("-" and "") are skipped, and ids already taken are skipped too. For example,
// "file.new" is taken from the File menu, and its later entry in the edit bar adds nothing.
std::vector<std::string> ActionIds() {
  std::vector<std::string> ids;
  auto add = [&](const std::vector<std::string>& list) {
    for (const std::string& id : list)
      if (!id.empty() && id != "-" && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  for (const MenuLayout& menu : kMenus) add(menu.commands);
  add(kShortcutOnly);
  add(kEditBar);
  add(kToolsBar);
  add(kProgramBar);
  return ids;
}

// Fills in each service the caller left empty. The help opener and the keyboard layouts are
// function-level statics, so every window made without its own opener or layouts shares one
// instance that lasts until the program ends.
ProgramServices WithDefaults(ProgramServices services) {
  if (!services.ports) services.ports = std::make_unique<nv::platform::SystemMidiPorts>();
  if (services.helpOpener == nullptr) {
    static nv::widgets::DesktopHelpOpener desktop;
    services.helpOpener = &desktop;
  }
  if (services.keyboardLayouts == nullptr) {
    static const SystemKeyboardLayouts system;
    services.keyboardLayouts = &system;
  }
  if (services.helpRoot.empty()) services.helpRoot = HelpRoot();
  return services;
}

// The available area of each screen, as left, top, right and bottom, where right is left plus
// width. A screen at 0,0 that is 1920 wide gives a right edge of 1920. The primary screen is moved
// to the front; the other screens keep Qt's order.
std::vector<nv::platform::Rect> ScreenRects() {
  std::vector<nv::platform::Rect> rects;
  const QList<QScreen*> screens = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : screens) {
    const QRect g = screen->availableGeometry();
    const nv::platform::Rect rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    if (screen == primary)
      rects.insert(rects.begin(), rect);
    else
      rects.push_back(rect);
  }
  return rects;
}

}  // namespace

// The members are initialised in declaration order. `services_` gets its defaults first because
// both MIDI devices are built on `*services_.ports`, which WithDefaults has filled. The note
// preview asks whether any open page is playing or recording.
TFProgramModule::TFProgramModule(ProgramServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(WithDefaults(std::move(services))),
      MOScore(*services_.ports, ui_),
      MIScore(*services_.ports, ui_),
      notePreview_(MOScore, TKeyboard,
                   [this] {
                     return std::ranges::any_of(pages_, [](const OpenPage& open) {
                       return open.page->Document().Playing() || open.page->Document().Recording();
                     });
                   }),
      playedNotes_(ui_,
                   [this](const nv::document::PlayedNote& note) {
                     // `toolWiring_` is made late in the constructor, so a note played before then
                     // is not shown.
                     if (toolWiring_) toolWiring_->ShowPlayedNote(note);
                   }),
      autosave_(*this, services_.uptime ? *services_.uptime : nv::document::UptimeClock::System(),
                nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts()),
      printJob_(*this, nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts()),
      transport_(*this, nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts()) {
  // The components, as the form holds them before its creation handler runs.
  setObjectName(nk::kMainWindow);
  // The window's own file dialog is made only when the caller gave none, and the window keeps it
  // alive.
  if (services_.openDialog == nullptr) ownOpenDialog_ = std::make_unique<QtOpenFileDialog>(this);
  if (services_.dialogs == nullptr) {
    ownDialogs_ = std::make_unique<nv::dialogs::MainStandIns>(
        this, services_.settings ? &services_.settings->Ini() : nullptr, [this] { return library_.get(); });
    services_.dialogs = ownDialogs_.get();
  }
  LMain = new nv::widgets::TECLanguage(this);
  AddProgramCommands();
  AddDocumentCommands();
  AddLibraryCommands();
  // Makes this window the registry's reporter.
  registry_.SetReporter(this);
  // One refresh of the commands' states for all that one input changes,
  // done before the next input.
  refreshPerInput_ = std::make_unique<nv::widgets::RefreshPerInput>(registry_);
  // The subscription handle is held for the window's life, and a clipboard change only asks for a
  // refresh of the command states.
  clipboardChanged_ = clipboardNotes_.Changed.Subscribe([this] { UpdateActions(); });
  // Must come after the three Add calls and before the bars and menus, which take their actions
  // from this set by id.
  actions_ = new nv::widgets::CommandActions(registry_, ActionIds(), this);
  // BuildToolbars makes PTop, so it has to run before PTop is added to the column.
  BuildToolbars();
  BuildMenus();
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(PTop);
  // The tool pages and the documents, which the lock hides.
  PClient = new QWidget(client);
  PClient->setObjectName("PClient");
  auto* pages = new QVBoxLayout(PClient);
  pages->setContentsMargins(0, 0, 0, 0);
  pages->setSpacing(0);
  column->addWidget(PClient, 1);
  // One sheet at a time: the tool pages bound below with their tabs above,
  // the scores bound above with their tabs below.
  PCTools = new nv::widgets::TECPageControl(PClient);
  PCTools->setObjectName("PCTools");
  // Only the binding side changes; the page control's existing brush is kept.
  PCTools->SetPageSetting({.brush = PCTools->PageSetting().brush,
                           .doubleSheet = false,
                           .orientation = nv::widgets::PageOrientation::Bottom});
  // The tool pages' designed height holds two rows of palette buttons only
  // without a binding strip.
  PCTools->SetSpiralVisible(false);
  pages->addWidget(PCTools);
  // The score pages take the stretch, so the tool pages keep their fixed height when the window
  // grows.
  PCFiles = new nv::widgets::TECPageControl(PClient);
  PCFiles->setObjectName("PCFiles");
  PCFiles->SetPageSetting(
      {.brush = PCFiles->PageSetting().brush, .doubleSheet = false, .orientation = nv::widgets::PageOrientation::Top});
  pages->addWidget(PCFiles, 1);
  setCentralWidget(client);
  // The status bar holds the five panels, whose middle three animate.
  statusBar()->setSizeGripEnabled(false);
  SBMain = new nv::widgets::StatusPanels(statusBar());
  SBMain->setObjectName("SBMain");
  statusBar()->addWidget(SBMain, 1);
  // The timer is started only at the end of the constructor, once everything it ticks has been
  // made.
  TMain.setInterval(kMainTimerMs);
  // The state panels follow what the documents do.
  connect(&TMain, &QTimer::timeout, this, [this] {
    ShowStates();
    SBMain->Tick();
    autosave_.Tick(settings_.AutoSave, settings_.IntervalAutosave);
    CloseSplashWhenDue();
  });
  // A preview that finds no output sounds nothing; the user hears why once.
  notePreview_.SetOpenFailed([this] { OutputFailed(); });
  // Input from the MIDI device goes to TakeMidiInput; the input object itself is not used.
  MIScore.OnMidiInput = [this](TMidiInput*) { TakeMidiInput(); };
  // This handler is connected before the library and navigator handlers, so Qt runs it first on
  // each page change.
  connect(PCFiles, &nv::widgets::TECPageControl::PageChanged, this, [this] {
    // The score that becomes active plays by the program's effect settings.
    if (DocumentPage* page = ActiveEditor()) {
      TECMusicScore& score = page->Document().Score();
      score.AutoVelocity = settings_.AutoVelocity;
      score.AutoEffect = settings_.AutoEffect;
      score.Reverce = settings_.Reverce;
    }
    UpdateActions();
  });
  // After every command and every change the history arrows, the status
  // panels and the tempo bar follow too.
  statesChanged_ = registry_.StatesChanged.Subscribe([this] {
    TBUndoList->setEnabled(registry_.IsEnabled("edit.undo"));
    TBRedoList->setEnabled(registry_.IsEnabled("edit.redo"));
    ShowStates();
    UpdateTempoDisplay();
    FollowRecording();
    // The editor is told whether the tool pages are shown at all, that is, whether their height is
    // above zero.
    if (nv::editor::TFMusicEditor* editor = ActiveWindow()) editor->UpdateToolsButtons(PCTools->height() > 0);
    // Not while the user types a zoom.
    if (!EZoom->hasFocus()) ShowZoom();
  });
  FLProgramModule = new nv::widgets::TECFormLanguage(this);
  setMinimumSize(kMinimumWidth, kMinimumHeight);

  // FormCreate.
  std::optional<WaitCursor> wait(std::in_place);
  Step("RegisterFileType");
  if (services_.registerFileType) services_.registerFileType();
  Step("LoadMusicFont");
  // Counts as loaded when no loader was given; a failure is reported only after the language is
  // chosen.
  const bool musicFont = !services_.loadMusicFont || services_.loadMusicFont();
  Step("ToolPages");
  BuildToolPages();
  Step("Caption");
  setWindowTitle(kCaption);
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen the button is shown. Otherwise it is shown only when the screen is more
  // than 800 pixels wide.
  exitButton_->setVisible(screen == nullptr || screen->geometry().width() > kExitButtonScreenWidth);
  // The palettes fit their pages, and the libraries' lists are made, with
  // the palettes and libraries that fill the tool pages.
  Step("FitPalettes");
  Step("ToolDefaults");
  // Runs the events pending at this point once, before the form design is applied.
  QApplication::processEvents();
  // The date and time formats are the program's one format
  // (nv::document::ProgramDateTimeFormat), whatever the locale says.
  nv::widgets::ApplyFormDesign(this, nv::widgets::kMainWindowDesign);
  Step("RestoreSettings");
  // The settings are read before the steps that use them: the active tool page, the tool height,
  // the devices and the language.
  RestoreSettings();
  ShowNewsCommand();
  Step("ChordLibrary");
  LoadChordLibrary();
  Step("ReopenList");
  // Without a settings file the recent list stays empty, but the Reopen menus are still rebuilt.
  if (services_.settings) recent_.Load(services_.settings->Ini(), nv::document::Today());
  RebuildReopenMenus();
  Step("ToolsActive");
  // A stored page index outside the present pages is ignored, and the first page stays active.
  if (settings_.ToolsActive >= 0 && settings_.ToolsActive < PCTools->PageCount())
    PCTools->SetActivePage(PCTools->Pages(settings_.ToolsActive));
  // A stored height of zero is replaced with a default of 96.
  if (settings_.ToolsDefHeight == 0) settings_.ToolsDefHeight = 96;
  // The wiring finds the active editor's widget on each call, or null when no score is open; the
  // library may be null here.
  toolWiring_ = std::make_unique<ToolWiring>(settings_, registry_, *PCTools, *PCFiles, [this]() -> QWidget* {
    return ActiveEditor() ? &ActiveEditor()->Widget() : nullptr;
  }, library_.get());
  // The library pages and their handlers exist only when a library was loaded.
  if (library_) {
    nv::platform::IniFile* ini = services_.settings ? &services_.settings->Ini() : nullptr;
    libraries_ = std::make_unique<LibraryWiring>(LibraryWiring::Context{
        *library_, settings_, registry_, toolWiring_->State(), *PCTools, this, ini,
        [this]() -> nv::document::ScoreDocument* { return ActiveEditor() ? &ActiveEditor()->Document() : nullptr; },
        [this, ini] { return nv::dialogs::ExecuteTermList(*library_, ini, this); },
        [this](nv::document::TextInputValues& values) { return services_.dialogs->TermFont(values); }});
    libraryUi_->onPaletteChanged = [this](nv::library::LibraryKind kind) { libraries_->PaletteChanged(kind); };
    connect(PCFiles, &nv::widgets::TECPageControl::PageChanged, this, [this] { libraries_->DocumentChanged(); });
  }
  // The design page uses the tool wiring's state, so the three pages are built only after
  // toolWiring_ has been made.
  BuildModifyPage();
  BuildNavigatorPage();
  BuildDesignPage();
  Step("Devices");
  // A device that cannot be set is only written to standard error, and the defaults stay in use.
  try {
    if (settings_.OutputDevice >= 0 && settings_.OutputDevice < MOScore.DeviceCount())
      MOScore.SetDeviceID(settings_.OutputDevice);
    if (settings_.InputDevice >= 0 && settings_.InputDevice < MIScore.DeviceCount())
      MIScore.SetDeviceID(settings_.InputDevice);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "notavistra: the MIDI devices of the settings are not used: %s\n", error.what());
  }
  Step("Language");
  // The language is chosen before the settings' and the font's messages, so that those messages
  // use its texts.
  ChooseLanguage();
  if (services_.settings != nullptr)
    services_.settings->SayWhyUnusable(nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts());
  if (!musicFont)
    nv::widgets::ShowErrorMessage(
        nv::platform::FormatText(nv::widgets::LanguageTexts().GetString(nk::kMainWindow, kNoMusicFontText),
                                 nv::platform::assetPath("fonts/MusicSymbols.ttf").string()));
  // German is not offered yet.
  actions_->Action("language.deutsch").setVisible(false);
  Step("CommandLine");
  // Files named on the command line open only after the language is set and the devices are
  // chosen.
  ProcessCommandLine();
  Step("Libraries");
  LoadLibraries();
  if (libraries_) libraries_->Pages().RebuildAll();
  // The texts in force reach the library pages made after the language was
  // chosen, and every control at a start in English, where choosing the
  // language the texts already have translates nothing.
  FLProgramModule->Translate();
  TranslateCommands();
  // The captions are fitted after Translate, because their widths depend on the translated texts.
  if (libraries_) libraries_->Pages().FitCaptions();
  for (NotationPalettePage* page : findChildren<NotationPalettePage*>()) page->ShowValues();
  wait.reset();
  Step("Created");
  splashTiming_.MainWindowMade(
      (services_.uptime ? *services_.uptime : nv::document::UptimeClock::System()).NowMs());
  TMain.start();
  // Lays the bars out for the window's present width before the first refresh of the commands.
  FormResize();
  UpdateActions();
}

// FormDestroy stops playback and stores the settings; its flag keeps this from running twice.
TFProgramModule::~TFProgramModule() {
  FormDestroy();
  TMain.stop();
  // The reference window has no owner; it goes with the program.
  delete references_.data();
  // The pages and their listeners go before the devices they play through,
  // without a word to the commands, which are going too.
  disconnect(PCFiles, nullptr, this, nullptr);
  // Pages are removed from the back, one at a time. Each page's signal listeners are reset before
  // the page itself goes.
  while (!pages_.empty()) {
    OpenPage last = std::move(pages_.back());
    pages_.pop_back();
    last.signals.reset();
  }
  // The document windows wrote their [EditorForm] as they went.
  if (services_.settings != nullptr)
    services_.settings->Save(nv::widgets::CurrentMessagePrompt(), nv::widgets::LanguageTexts());
}

// Gives the caller's trace each startup step's name, or does nothing when no trace was given.
void TFProgramModule::Step(const char* name) {
  if (services_.startupTrace) services_.startupTrace(name);
}

// Registers the exit, help-contents and language commands. Each command ignores its arguments, and
// `checked` is left empty unless it is given.
void TFProgramModule::AddProgramCommands() {
  auto add = [this](const char* id, const char* caption, std::function<void()> run,
                    std::function<bool()> checked = {}) {
    nv::document::Command command;
    command.Id = id;
    command.Caption = caption;
    command.Run = [run = std::move(run)](const nv::document::CommandArgs&) { run(); };
    command.Checked = std::move(checked);
    registry_.Add(std::move(command));
  };
  // Playback and recording stop before close, which then goes through closeEvent's print and query
  // checks.
  add("program.exit", "E&xit", [this] {
    StopAll();
    close();
  });
  add("help.contents", "Contents", [this] { OpenHelpContents(); });
  struct Language {
    const char* id;
    const char* caption;
    const char* code;
  };
  // The code each language passes to SetInterfaceLanguage; its command shows as checked while that
  // code matches the present language, compared without case.
  for (const Language& language :
       {Language{"language.english", "English", "ENU"}, Language{"language.russian", "Русский", "RUS"},
        Language{"language.deutsch", "Deutsch", "DEU"}}) {
    const QString code = language.code;
    auto choose = [this, code] { SetInterfaceLanguage(code); };
    auto chosen = [this, code] { return InterfaceLanguage().compare(code, Qt::CaseInsensitive) == 0; };
    add(language.id, language.caption, choose, chosen);
  }
  AddInformationCommands();
}

// Builds the three bars inside PTop: edit, tools and program. Their places are set later by
// FormResize rather than by a layout.
void TFProgramModule::BuildToolbars() {
  PTop = new QWidget(this);
  PTop->setObjectName("PTop");
  auto bar = [this](const char* name, const std::vector<std::string>& ids) {
    auto* toolbar = new QToolBar(PTop);
    toolbar->setObjectName(name);
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const std::string& id : ids) {
      if (id.empty())
        toolbar->addSeparator();
      else
        toolbar->addAction(&actions_->Action(id));
    }
    return toolbar;
  };
  TBTEdit = bar("TBTEdit", kEditBar);
  // The recent files drop down from the edit bar.
  PMReopen = new QMenu(this);
  PMReopen->setObjectName("PMReopen");
  auto* reopen = new QToolButton(TBTEdit);
  reopen->setObjectName("TBReopen");
  reopen->setText("Reopen");
  reopen->setMenu(PMReopen);
  reopen->setPopupMode(QToolButton::InstantPopup);
  // In the edit bar's actions (new, open, save, separator, ...) entry 3 is the separator, so the
  // button lands after Save.
  TBTEdit->insertWidget(TBTEdit->actions().value(3), reopen);
  // The history lists drop down from the arrows beside Undo and Redo.
  auto history = [this](const char* name, const std::string& after, bool redo) {
    auto* arrow = new QToolButton(TBTEdit);
    arrow->setObjectName(name);
    arrow->setArrowType(Qt::DownArrow);
    arrow->setAutoRaise(true);
    const int at = int(TBTEdit->actions().indexOf(&actions_->Action(after)));
    TBTEdit->insertWidget(TBTEdit->actions().value(at + 1), arrow);
    connect(arrow, &QToolButton::clicked, this, [this, arrow, redo] { ShowHistory(redo, *arrow); });
    return arrow;
  };
  TBUndoList = history("TBUndoList", "edit.undo", false);
  TBRedoList = history("TBRedoList", "edit.redo", true);
  TBTTools = bar("TBTTools", kToolsBar);
  EZoom = new QLineEdit(TBTTools);
  EZoom->setObjectName("EZoom");
  EZoom->setFocusPolicy(Qt::ClickFocus);
  EZoom->setFixedWidth(kZoomBoxWidth);
  EZoom->setAlignment(Qt::AlignRight);
  // A typed zoom applies on Enter; a text that is no zoom gives way to the
  // present one (and so does any typing once the box is left, at the next
  // refresh).
  connect(EZoom, &QLineEdit::returnPressed, this, [this] {
    // A text that is not a valid zoom leaves the zoom unchanged, and ShowZoom rewrites the present
    // value either way.
    if (const std::optional<int> zoom = nv::document::TypedZoom(EZoom->text().toStdString())) SetZoom(*zoom);
    ShowZoom();
  });
  TBTTools->addWidget(EZoom);
  BuildZoomMenu();
  BuildTrackBars();
  TBTProgram = bar("TBTProgram", kProgramBar);
  TBExit = new QToolButton(TBTProgram);
  TBExit->setObjectName("TBExit");
  TBExit->setDefaultAction(&actions_->Action("program.exit"));
  // The action returned by addWidget is kept as exitButton_, so hiding it hides the button in the
  // bar.
  exitButton_ = TBTProgram->addWidget(TBExit);
  // Each bar takes its content size, which FormResize reads as its size hint.
  for (QToolBar* toolbar : {TBTEdit, TBTTools, TBTProgram}) toolbar->adjustSize();
}

// Adds a menu for each layout. Only the File menu has a "" entry, and that entry makes the Reopen
// submenu stored in MIReopen.
void TFProgramModule::BuildMenus() {
  for (const MenuLayout& layout : kMenus) {
    QMenu* menu = menuBar()->addMenu(layout.title);
    menu->setObjectName(layout.name);
    for (const std::string& id : layout.commands) {
      if (id == "-") {
        menu->addSeparator();
        continue;
      }
      if (!id.empty()) {
        menu->addAction(&actions_->Action(id));
        continue;
      }
      MIReopen = menu->addMenu("Reopen");
      MIReopen->setObjectName("MIReopen");
    }
  }
  // The window's own actions, so that their shortcuts work without a menu.
  for (const std::string& id : kShortcutOnly) addAction(&actions_->Action(id));
  // Hidden actions keep their commands and shortcuts; only their menu entries disappear.
  for (const std::string& id : kHidden) actions_->Action(id).setVisible(false);
}

// Docks an empty page for each entry of kToolPages under its name and caption. The later
// Build*Page calls find these pages by name.
void TFProgramModule::BuildToolPages() {
  // The pages stand in their final order at once; each is an empty page
  // until its palette fills it.
  for (const ToolPage& tool : kToolPages) {
    auto* page = new QWidget;
    page->setObjectName(tool.name);
    page->setWindowTitle(tool.caption);
    page->show();
    PCTools->DockForm(page);
  }
  PCTools->SetActivePage(PCTools->Pages(0));
  // At this point settings_ has not been restored yet, so the height is the default one;
  // RestoreSettings sets it again.
  PCTools->setFixedHeight(settings_.ToolsHeight);
}

// The modify page opens the effects and dynamics palettes through this opener, which takes the
// settings file when there is one. The page takes ownership of its one-shot timer.
void TFProgramModule::BuildModifyPage() {
  arrangementOpener_ = std::make_unique<ArrangementPaletteOpener>(
      services_.settings ? &services_.settings->Ini() : nullptr, [this](QWidget& b) { ShowEffectsPalette(b); },
      [this](QWidget& b) { ShowDynamicsPalette(b); });
  auto* page = PCTools->findChild<QWidget*>("TSModify");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new ModifyPage(registry_, settings_, *arrangementOpener_,
                                    std::make_unique<nv::widgets::QtOneShotTimer>(), page));
}

void TFProgramModule::BuildDesignPage() {
  lookOpener_ = std::make_unique<LookPaletteOpener>();
  auto* page = PCTools->findChild<QWidget*>("TSDesign");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new DesignPage(registry_, toolWiring_->State(), *lookOpener_, page));
}

// The navigator reads the active score on each call, gets null when no score is open, and repaints
// on each page change.
void TFProgramModule::BuildNavigatorPage() {
  auto* page = PCTools->findChild<QWidget*>("TSNavigator");
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* panel = new NavigatorPanel(
      [this]() -> TECMusicScore* { return ActiveEditor() ? &ActiveEditor()->Document().Score() : nullptr; }, page);
  layout->addWidget(panel);
  connect(PCFiles, &nv::widgets::TECPageControl::PageChanged, panel, [panel] { panel->update(); });
}

// ReadMainSettings takes the present values as its defaults. Stored bounds that cannot be parsed
// fall back to 0,0 800×600, and FitWindowBounds then fits them to the screens and the minimum
// size.
void TFProgramModule::RestoreSettings() {
  if (services_.settings == nullptr) return;
  settings_ = services_.settings->ReadMainSettings(settings_);
  const nv::document::WindowBounds bounds =
      nv::document::FitWindowBounds(nv::document::ParseWindowBounds(settings_.Bounds, kDesignedBounds), kDesignedBounds,
                                    kMinimumWidth, kMinimumHeight, ScreenRects());
  setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
  if (settings_.WindowState == "wsMaximized")
    setWindowState(Qt::WindowMaximized);
  else if (settings_.WindowState == "wsMinimized")
    setWindowState(Qt::WindowMinimized);
  // A negative stored height gives height zero, which hides the tool pages.
  PCTools->setFixedHeight(std::max(0, settings_.ToolsHeight));
  // The expanded palettes named by ExDinamics .. ExBends open with their
  // buttons.
  Step("ExpandedPalettes");
}

// The choice is made from the stored language and from whether a Russian keyboard layout is
// present. If it fails, the message goes to standard error and the current language stays.
void TFProgramModule::ChooseLanguage() {
  try {
    SetInterfaceLanguage(QString::fromStdString(nv::document::ChooseInterfaceLanguage(
        settings_.Language, nv::document::HasRussianKeyboardLayout(*services_.keyboardLayouts))));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "notavistra: the interface language is not set: %s\n", error.what());
  }
}

// Nothing is retranslated when the code matches the present language, compared without case. The
// refresh still runs, so the language commands' check marks follow.
void TFProgramModule::SetInterfaceLanguage(const QString& code) {
  if (code.compare(LMain->Language(), Qt::CaseInsensitive) != 0) {
    LMain->SetLanguage(code);
    qtTexts_.Follow(LMain->Language());
    TranslateCommands();
    for (OpenPage& open : pages_) open.page->ShowCaption();
    if (libraries_) libraries_->Pages().FitCaptions();
    // The bars' widths follow their captions.
    FormResize();
    // When the language file was refused, the user is told its path in a warning.
    if (LMain->LastLoad() == nv::widgets::TECLanguage::LoadResult::Refused) {
      const auto& texts = nv::widgets::LanguageTexts();
      nv::widgets::ShowMessageBlock(
          QString::fromStdString(texts.GetString(nk::kMainWindow, kErrorCaptionText)),
          QString::fromStdString(nv::platform::FormatText(texts.GetString(nk::kMainWindow, kLanguageFileText),
                                                          LMain->LanguageFilePath(code).string())),
          nv::platform::message_kind::kWarning, nb::kOk);
    }
  }
  UpdateActions();
}

// Gives each registered command the caption from the main window's language record, then gives
// those captions to the actions. Commands with no name, or with no translated entry, keep their
// captions.
void TFProgramModule::TranslateCommands() {
  const auto record = LMain->FindForm(nk::kMainWindow);
  if (!record) return;
  // The record's last entry of a path counts, as when a window applies them in order.
  std::unordered_map<std::string_view, const std::string*> captions;
  for (const nv::platform::LanguageEntry& entry : LMain->Image().Entries(*record).entries)
    captions.insert_or_assign(entry.path, &entry.text);
  // The registry keeps the captions, so that every menu built from it, the
  // document windows' right-click menus too, shows them in this language.
  for (const nv::document::CommandRow& row : nv::document::CommandTable()) {
    if (row.Name == nullptr) continue;
    // A row named N takes the text stored under "N.text".
    const auto caption = captions.find(std::string(row.Name) + ".text");
    nv::document::Command* command = registry_.Find(row.Id);
    if (caption != captions.end() && command != nullptr) command->Caption = *caption->second;
  }
  actions_->TakeCaptions();
  // The recent files' button is named as their menu.
  findChild<QToolButton*>("TBReopen")->setText(MIReopen->title());
}

QString TFProgramModule::InterfaceLanguage() const { return LMain->Language(); }

nv::document::ToolState& TFProgramModule::InsertionTools() { return toolWiring_->State(); }

// The help call returns the path of a page it could not open, or nothing when the page opened.
void TFProgramModule::ShowHelpTopic(const char* topic) {
  ReportHelpNotOpened(
      nv::document::ShowHelpTopic(services_.helpRoot, InterfaceLanguage().toStdString(), topic, *services_.helpOpener));
}

void TFProgramModule::OpenHelpContents() {
  ReportHelpNotOpened(
      nv::document::OpenHelpContents(services_.helpRoot, InterfaceLanguage().toStdString(), *services_.helpOpener));
}

// The warning is given only when a path came back.
void TFProgramModule::ReportHelpNotOpened(const std::optional<std::filesystem::path>& page) {
  if (!page) return;
  const auto& texts = nv::widgets::LanguageTexts();
  nv::widgets::ShowMessageBlock(
      QString::fromStdString(texts.GetString(nk::kMainWindow, kErrorCaptionText)),
      QString::fromStdString(nv::platform::FormatText(texts.GetString(nk::kMainWindow, kHelpNotOpenedText), page->string())),
      nv::platform::message_kind::kWarning, nb::kOk);
}

// Each named file is opened. Play or print then applies to whichever page is active after the
// opening, and nothing happens when none opened.
void TFProgramModule::ProcessCommandLine() {
  const nv::document::CommandLine line = nv::document::ParseCommandLine(services_.arguments);
  for (const std::string& file : line.files) OpenDocument(file, false);
  DocumentPage* active = ActiveEditor();
  if (active == nullptr) return;
  if (line.mode == nv::document::CommandLineMode::kPlay) {
    transport_.Play();
  } else if (line.mode == nv::document::CommandLineMode::kPrint) {
    PrintDocument(active->Document(), &nv::document::TPrintThread::PrintActiveScoreAsOffered);
  }
}

bool TFProgramModule::ExitButtonShown() const { return exitButton_->isVisible(); }

void TFProgramModule::UpdateActions() { registry_.RequestRefresh(); }

// Locking hides the tool and score pages and disables the edit bar. Setting the same state again
// does nothing.
void TFProgramModule::SetLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  // One repaint once everything has changed.
  setUpdatesEnabled(false);
  PClient->setVisible(!locked);
  TBTEdit->setEnabled(!locked);
  UpdateActions();
  setUpdatesEnabled(true);
}

void TFProgramModule::ShowStates() {
  SBMain->SetStates(printJob_.Printing(), transport_.Playing(), transport_.Recording());
}

// The open state is kept, so a later call does not open the device again. If the open fails or
// leaves an error code, the flag stays false and the next call tries again.
bool TFProgramModule::OpenMidiOutput() {
  if (!outputOpen_) outputOpen_ = MOScore.Open() && MOScore.LastError() == 0;
  return outputOpen_;
}

// The flag is cleared before closing, so a close that fails is reported once and not tried again.
void TFProgramModule::CloseMidiOutput() {
  if (!outputOpen_) return;
  outputOpen_ = false;
  try {
    MOScore.Close();
  } catch (const EMidiDeviceError& error) {
    nv::widgets::ShowErrorMessage(
        midi_message::DeviceMessage(midi_message::kOutputNotClosed, MOScore.GetProductName(), error.Code()));
  }
}

bool TFProgramModule::OpenMidiInput() {
  if (!inputOpen_) inputOpen_ = MIScore.Open() && MIScore.Error() == 0;
  return inputOpen_;
}

void TFProgramModule::CloseMidiInput() {
  if (!inputOpen_) return;
  inputOpen_ = false;
  // Said here, not raised: a stop goes on to close the output, and the
  // window may be on its way out.
  try {
    MIScore.Close();
  } catch (const EMidiDeviceError& error) {
    nv::widgets::ShowErrorMessage(
        midi_message::DeviceMessage(midi_message::kInputNotClosed, MIScore.GetProductName(), error.Code()));
  }
}

// PTop is null until BuildToolbars has run, and a resize can come before that. ArrangeToolbars
// places the three bars within the central widget's width, and the top panel takes the height it
// returns.
void TFProgramModule::FormResize() {
  if (PTop == nullptr) return;
  const QSize edit = TBTEdit->sizeHint();
  const QSize tools = TBTTools->sizeHint();
  const QSize program = TBTProgram->sizeHint();
  const ToolbarArrangement place = ArrangeToolbars({.panelWidth = centralWidget()->width(),
                                                    .editWidth = edit.width(),
                                                    .editHeight = edit.height(),
                                                    .toolsWidth = tools.width(),
                                                    .toolsHeight = tools.height(),
                                                    .programWidth = program.width(),
                                                    .programHeight = program.height()});
  PTop->setFixedHeight(place.panelHeight);
  TBTEdit->setGeometry(place.edit.left, place.edit.top, place.edit.width, place.edit.height);
  TBTTools->setGeometry(place.tools.left, place.tools.top, place.tools.width, place.tools.height);
  TBTProgram->setGeometry(place.program.left, place.program.top, place.program.width, place.program.height);
}

void TFProgramModule::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// Only F1 with no modifier opens the entrance topic; every other key goes to QMainWindow.
void TFProgramModule::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    ShowHelpTopic(nv::document::help_topic::kEntrance);
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// A close is refused while a job is still printing, and is tried again after one tick's period.
// The documents' QueryClose can also refuse it; only when both let it through does the reference
// window close.
void TFProgramModule::closeEvent(QCloseEvent* event) {
  // A job that is printing finishes first; the close comes again after it.
  if (!printJob_.FinishBeforeExit()) {
    event->ignore();
    QTimer::singleShot(kMainTimerMs, this, [this] { close(); });
    return;
  }
  if (!QueryClose()) {
    event->ignore();
    return;
  }
  if (references_) references_->close();
  event->accept();
}

// Runs once, whether it is reached first from the destructor or from elsewhere.
void TFProgramModule::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  StopAll();
  // The print job runs on this thread; one still waiting runs now.
  printJob_.FinishBeforeExit();
  // This runs in the window's destructor, which nothing may leave: a
  // failure is said, and what was written before it is saved.
  try {
    StoreSettings();
  } catch (const std::exception& error) {
    Report({}, error);
  }
}

// When the window is maximized or minimized, its normal geometry is stored, so a later restore
// gets the size it had before. The bounds are first pulled back onto a screen.
void TFProgramModule::StoreSettings() {
  if (services_.settings == nullptr) return;
  const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  const nv::document::WindowBounds bounds =
      nv::document::PullBackOnScreen({normal.left(), normal.top(), normal.width(), normal.height()});
  settings_.Bounds = nv::document::FormatWindowBounds(bounds);
  settings_.WindowState = isMaximized() ? "wsMaximized" : isMinimized() ? "wsMinimized" : "wsNormal";
  settings_.ToolsHeight = PCTools->height();
  settings_.ToolsActive = PCTools->IndexOf(PCTools->ActivePage());
  settings_.OutputDevice = MOScore.GetDeviceID();
  settings_.InputDevice = MIScore.GetDeviceID();
  if (toolWiring_) toolWiring_->StoreSettings();
  if (libraries_) libraries_->StoreSettings();
  settings_.Language = InterfaceLanguage().toStdString();
  services_.settings->WriteMainSettings(settings_);
  std::vector<std::string> open;
  // The paths of the open documents go into the recent list as it is saved.
  for (DocumentPage* page : Documents()) open.push_back(page->Document().Path());
  recent_.Save(services_.settings->Ini(), open, nv::document::Today());
}

// The first argument is not used; the failure's message is shown in the present language.
void TFProgramModule::Report(const std::string&, const std::exception& error) {
  nv::widgets::ShowErrorMessage(nv::platform::FailureMessage(error, {}, nv::widgets::LanguageTexts()));
}

}  // namespace nv::app

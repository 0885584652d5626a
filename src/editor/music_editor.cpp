/*
 * Hosts one score document in a window. It builds the split view of track grid, score control and
 * panel buttons, and routes file, playback, recording, note preview and staff or row commands to
 * the document and its helpers. The constructor replaces any service the caller left empty with an
 * editor-owned default, then subscribes to the document's notices so that score changes recompute
 * the track actions and the caption. Refresh tells the command system only when the caption or
 * modified flag really changed. Playback runs in the document while the TScore timer follows it on
 * the GUI thread until it stops or ends; staff and row actions check the flags in tracks_, which
 * UpdateTracks recomputes after each change.
 */
#include "editor/music_editor.h"

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <array>
#include <exception>
#include <filesystem>

#include "dialogs/property_dialogs.h"
#include "document/file_kind.h"
#include "document/play_error_text.h"
#include "document/recorder.h"
#include "document/tool_state.h"
#include "document/undo_captions.h"
#include "editor/dynamics_values.h"
#include "editor/editor_dialogs.h"
#include "editor/editor_commands.h"
#include "editor/element_cursors.h"
#include "editor/export_setting_opener.h"
#include "editor/music_sequence.h"
#include "editor/music_velocity.h"
#include "editor/page_export.h"
#include "editor/preview_route.h"
#include "editor/save_file_dialog.h"
#include "editor/score_popup_menu.h"
#include "editor/stand_in_forms.h"
#include "editor/template_saving.h"
#include "editor/tracks_grid.h"
#include "library/selection_templates.h"
#include "model/instrument.h"
#include "model/page_objects.h"
#include "model/paper_sizes.h"
#include "model/row.h"
#include "platform/edit_phases.h"
#include "platform/failure.h"
#include "platform/format_text.h"
#include "platform/ini_file.h"
#include "playback/midi_output.h"
#include "playback/play_clock.h"
#include "widgets/event_hook.h"
#include "widgets/language.h"
#include "widgets/logic/click_repeater.h"
#include "widgets/score_control.h"

namespace nv::editor {

namespace fs = std::filesystem;
namespace button = platform::message_button;
namespace result = platform::message_result;

namespace {

// The property dialogs over the window: their bounds in the form settings,
// Test in the timbre chooser through the note preview.
dialogs::PropertyDialogServices PropertyServices(QWidget* parent, platform::IniFile* settings,
                                                 document::NotePreview* preview) {
  // Settings and Parent place the dialogs. TestSound plays the chosen program and key on channel 0
  // and does nothing without a preview.
  dialogs::PropertyDialogServices services;
  services.Settings = settings;
  services.Parent = parent;
  services.TestSound = [preview](int program, int key) {
    if (preview != nullptr) preview->SoundNote(0, program, key, document::NotePreview::kSingle);
  };
  return services;
}

// Texts of the document window.
constexpr int kEmptyMeasureCaption = 15;
constexpr int kDeleteStaffQuestion = 19;
constexpr int kDeleteRowQuestion = 21;
constexpr int kSaveAsCaption = 27;
constexpr int kEmptyMeasureQuestion = 31;
constexpr int kReplaceQuestion = 33;
constexpr int kExportFilter = 34;
constexpr int kDeleteCaption = 35;
constexpr int kAddTextCaption = 5;
constexpr int kNoNoteToAlignTo = 44;
constexpr int kPageLayoutCaption = 47;
constexpr int kOverfullPage = 48;
constexpr int kDamagedMidi = 49;
constexpr int kMidiWithoutNotes = 50;
constexpr int kMidiTooMuch = 58;

// The sentence after kDamagedMidi that says what is wrong with the file.
int MidiDamageText(MidiDamage damage) {
  // Maps each damage to the sentence shown under kDamagedMidi. kNone and kTooMuch have no such
  // sentence and give -1; Loaded never asks for them, because it handles both before this branch.
  switch (damage) {
    case MidiDamage::kTrackCut: return 51;
    case MidiDamage::kChunkPastEnd: return 52;
    case MidiDamage::kMissingTracks: return 53;
    case MidiDamage::kNoTracks: return 54;
    case MidiDamage::kNoStatus: return 55;
    case MidiDamage::kEventPastTrack: return 56;
    case MidiDamage::kStrayBytes: return 57;
    case MidiDamage::kNone:
    case MidiDamage::kTooMuch: break;
  }
  return -1;
}

constexpr char kTextFont[] = "Arial";
constexpr int kTitleSize = 20;
constexpr int kSubtitleSize = 10;
// Pixels per inch of a score without a resolution of its own.
constexpr int kDefaultResolution = 96;
constexpr int kSplitterWidth = 4;

// The default MeasureText: the pixel width of the widest line in Arial at the given point size, or
// 0 when there are no lines.
int QtTextWidth(const std::vector<std::string>& lines, int size) {
  QFont font(kTextFont);
  font.setPointSize(size);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const std::string& line : lines)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
  return widest;
}

QToolButton* PanelButton(QWidget* parent, const char* name, Qt::ArrowType arrow, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(arrow);
  button->setAutoRaise(true);
  button->setToolTip(tip);
  return button;
}

// The value buttons whole .. 1/64 of the notes page.
constexpr std::array<std::string_view, 7> kNoteButtons = {"CBNote",   "CBNote2",  "CBNote4", "CBNote8",
                                                          "CBNote16", "CBNote32", "CBNote64"};
constexpr std::array<std::string_view, 7> kRestButtons = {"CBPause",   "CBPause2",  "CBPause4", "CBPause8",
                                                          "CBPause16", "CBPause32", "CBPause64"};

// Gives the index of the first pressed button in the list, 0 for whole up to 6 for 1/64, or -1
// when none is down.
int DownValue(const document::ToolState& tools, const std::array<std::string_view, 7>& buttons) {
  const auto down = std::ranges::find_if(buttons, [&](std::string_view name) { return tools.IsDown(name); });
  return down == buttons.end() ? -1 : static_cast<int>(down - buttons.begin());
}

// Without a tool state the default state is returned. Only the notes and symbols pages are told
// apart; any other page keeps the default page value.
ToolPagesState PagesStateOf(const document::ToolState* tools) {
  ToolPagesState state;
  if (tools == nullptr) return state;
  if (tools->ActivePage() == document::ToolPage::Notes) state.page = ToolPagesState::Page::Notes;
  if (tools->ActivePage() == document::ToolPage::Symbols) state.page = ToolPagesState::Page::Symbols;
  state.pointNotesDown = tools->IsDown("CBPointNotes");
  state.pointSymbolsDown = tools->IsDown("CBPointSymbols");
  state.noteValue = DownValue(*tools, kNoteButtons);
  state.restValue = DownValue(*tools, kRestButtons);
  return state;
}

// Scans every row of every staff and returns at the first measure that holds a note.
bool HoldsAnyNote(const TECMusicScore& score) {
  for (int i = 0; i < score.InstrumentCount(); ++i) {
    const TECInstrument& instrument = *score.GetInstrumentAt(i);
    for (int r = 0; r < instrument.GetRowCount(); ++r)
      for (const auto& measure : instrument.GetRow(r)->Measures())
        if (!measure->Notes.empty()) return true;
  }
  return false;
}

}  // namespace

// A selected row is identified by its index within its staff, a staff alone by its index in the
// score, and no selection by the default row.
TrackGridRow TFMusicEditor::GridTracks::SelectedRow() const {
  const SelectedTrack selected = editor_.PVTracks->Selection().Selected();
  if (selected.Row != nullptr && selected.Staff != nullptr)
    return {TrackGridRow::kRow, selected.Staff->IndexOfRow(selected.Row)};
  if (selected.Staff != nullptr)
    return {TrackGridRow::kStaff, editor_.document_->Score().IndexOfInstrument(selected.Staff)};
  return {};
}

// Without the callback no drum style is applied and 0 is returned.
int TFMusicEditor::ToolClickHost::ApplyDrumStyles() {
  const auto& apply = editor_.services_.ApplyDrumStyles;
  return apply ? apply(editor_.document_->Score()) : 0;
}

void TFMusicEditor::ToolClickHost::FocusScore() { editor_.MSScore->setFocus(); }

void TFMusicEditor::ToolClickHost::ShowErrorMessage() {
  platform::ShowErrorMessage(editor_.services_.Prompt, editor_.services_.Texts);
}

void TFMusicEditor::ToolClickHost::ShowNoNoteToAlignTo() {
  editor_.services_.Prompt.ShowMessageBlock(editor_.Text(kAddTextCaption), editor_.Text(kNoNoteToAlignTo),
                                            platform::message_kind::kWarning, platform::message_button::kOk);
}

TFMusicEditor::TFMusicEditor(const MusicEditorServices& services, QWidget* parent)
    : QWidget(parent),
      services_(services),
      document_(std::make_unique<document::ScoreDocument>()),
      backups_(services.Settings) {
  setObjectName("FMusicEditor");
  // Each service the caller left out is replaced by one the editor owns, and the service pointer
  // then refers to that owned object.
  if (services_.SaveDialog == nullptr) {
    ownDialog_ = std::make_unique<FileSaveDialog>(this);
    services_.SaveDialog = ownDialog_.get();
  }
  if (services_.ExportDialog == nullptr) {
    ownExport_ = std::make_unique<ExportSettingOpener>(this, services_.FormSettings);
    services_.ExportDialog = ownExport_.get();
  }
  if (services_.NewStaff == nullptr) {
    ownNewStaff_ = std::make_unique<NewStaffFormDialog>(this, services_.FormSettings);
    services_.NewStaff = ownNewStaff_.get();
  }
  if (services_.Tracks == nullptr) services_.Tracks = &gridTracks_;
  if (!services_.MeasureText) services_.MeasureText = QtTextWidth;
  // The file handler takes the save dialog by reference, so it is made only after SaveDialog is
  // sure to be set.
  file_ =
      std::make_unique<document::DocumentFile>(*document_, services_.Prompt, services_.Texts, *services_.SaveDialog);
  document_->SetBackupKeeper(&backups_);
  document_->ConnectPlayback(services_.Output, services_.Ui, services_.MakeClock ? services_.MakeClock() : nullptr,
                             services_.Played);
  std::unique_ptr<IPlayClock> recordClock = services_.MakeRecordClock ? services_.MakeRecordClock() : nullptr;
  // Recording always gets a clock: the steady one when the services make none.
  if (recordClock == nullptr) recordClock = std::make_unique<SteadyPlayClock>();
  // The clicks go out only while the output is open: the GUI thread opened it before the take began.
  document_->ConnectRecording(
      std::move(recordClock),
      [&output = services_.Output](std::uint8_t status, std::uint8_t key, std::uint8_t velocity) {
        if (output.IsOpen()) output.SendShort(status, key, velocity);
      },
      services_.Ui);

  EditorFormSettings form;
  if (services_.FormSettings != nullptr) form = ReadEditorFormSettings(*services_.FormSettings);
  // A saved grid width of 0 means the tracks were hidden; the width to restore then comes from
  // LeftWidth instead.
  tracksShown_ = form.LeftPanel != 0;
  leftWidth_ = tracksShown_ ? form.LeftPanel : form.LeftWidth;
  sequenceHeight_ = form.SequenceHeight;
  velocityHeight_ = form.VelocityHeight;

  TECMusicScore& score = document_->Score();
  NewPage();
  {
    // A document window's score keeps twenty steps, groups its beams by the
    // time signature's denominator and shows the rulers; a loaded file
    // brings its own grouping.
    score.SetMaxUndo(kUndoSteps);
    score.SetUnionStyle(TECUnionStyle::usDenominator);
    score.SetUnionCount(-1);
    score.SetRules(true);
    // A new score starts in the meter of new compositions; no step to undo.
    const ScopedUndoLock quiet(score);
    // ScoreSize packs the two numbers of the meter as high bits and low byte: 0x0304 gives 3 and
    // 4.
    score.SetTimeSignature(services_.Settings.ScoreSize >> 8, services_.Settings.ScoreSize & 0xFF,
                           static_cast<std::uint8_t>(services_.Settings.ScoreSizeStyle), true);
  }
  EnsureStaff();
  SetCursorLook(false);
  // Only OK lets the score go on past the empty measure; Cancel or closing the box sets aContinue
  // to false.
  score.OnTestEmptyMeasure = [this](TECModelObject*, bool& aContinue) {
    aContinue = services_.Prompt.ShowMessageBlock(Text(kEmptyMeasureCaption), Text(kEmptyMeasureQuestion),
                                                  platform::message_kind::kQuestion,
                                                  button::kOk | button::kCancel) == result::kOk;
  };

  // The velocities the marks give come from the settings.
  score.OnGetDinamics = [this](TECModelObject*, int kind) { return DynamicsValue(kind, services_.Settings); };

  // Panels are built before the notices are connected and before UpdateTracks below, since those
  // handlers reach MSScore and, through the default track source, PVTracks.
  BuildPanels();
  TScore.setObjectName("TScore");
  TScore.setInterval(kScoreTimerMs);
  TRecord.setObjectName("TRecord");
  TRecord.setInterval(kRecordTimerMs);
  // TScore runs only while playback is followed; each tick either advances the display or ends
  // following.
  connect(&TScore, &QTimer::timeout, this, [this] { FollowPlayback(); });

  document::DocumentNotices& notices = document_->Notices();
  // All subscriptions are kept in subscriptions_, which the destructor clears before the views are
  // deleted.
  subscriptions_.push_back(notices.Changed.Subscribe([this] { ScoreChanged(); }));
  subscriptions_.push_back(notices.ModifiedChanged.Subscribe([this] { Refresh(); }));
  subscriptions_.push_back(notices.FileChanged.Subscribe([this] { Refresh(); }));
  subscriptions_.push_back(notices.UndoChanged.Subscribe([this] { services_.Commands.RequestRefresh(); }));
  subscriptions_.push_back(notices.RedoChanged.Subscribe([this] { services_.Commands.RequestRefresh(); }));
  subscriptions_.push_back(notices.SelectedChanged.Subscribe([this] { services_.Commands.RequestRefresh(); }));
  subscriptions_.push_back(notices.PlayError.Subscribe([this](const std::vector<const TECMeasure*>& measures) {
    services_.Prompt.ShowMessageBlock(Text(document::kPlayErrorCaption),
                                      document::PlayErrorText(measures, services_.Texts),
                                      platform::message_kind::kWarning, button::kOk);
  }));
  subscriptions_.push_back(notices.OverfullPages.Subscribe([this](const std::vector<std::int32_t>& pages) {
    ToldOverfull(pages);
  }));
  // The end of playback comes to the GUI thread in the order it was raised.
  subscriptions_.push_back(notices.PlayEnded.Subscribe([this] { PlayEnded(); }));
  if (services_.Dialogs == nullptr) {
    // The dialogs must exist before elementActions_ and toolInput_ are made, since both take them
    // by reference.
    ownDialogs_ = std::make_unique<EditorDialogs>(PropertyServices(this, services_.FormSettings, services_.Preview));
    services_.Dialogs = ownDialogs_.get();
  }
  elementActions_ = std::make_unique<document::ElementActions>(score, *services_.Dialogs, services_.Tools,
                                                               [this] { MSScore->setFocus(); });
  subscriptions_.push_back(
      notices.MouseDown.Subscribe([this](TECMouseButton button, TECShiftState shift, int x, int y) {
        // A double click opens its editor as the menu does: one place reports what the dialog raises.
        if (const auto editor = elementActions_->MouseDown(button, shift, x, y))
          services_.Commands.Run(ElementEditorCommand(*editor));
      }));
  subscriptions_.push_back(notices.PageClick.Subscribe([this](int x, int y) { elementActions_->PageClick(x, y); }));
  // Tool input and tool cursors exist only when a tool state is given. An element without a cursor
  // name leaves the current cursor unchanged.
  if (services_.Tools != nullptr) {
    toolInput_ = std::make_unique<document::DocumentToolInput>(*document_, *services_.Tools, *services_.Dialogs,
                                                               clickHost_);
    subscriptions_.push_back(notices.SetCursor.Subscribe([this](TECElement* element) {
      if (const std::optional<std::string_view> name = CursorNameOf(element))
        services_.Tools->SetToolCursor(std::string(*name));
    }));
  }

  // Starting from the current caption and modified flag, the first Refresh reports only a real
  // change.
  shownCaption_ = Caption();
  shownModified_ = Modified();
  UpdateTracks();
  language_ = new widgets::TECFormLanguage(this);
  language_->SetFormName(QString::fromLatin1(platform::form_key::kDocumentWindow));
  language_->Translate();
}

TFMusicEditor::~TFMusicEditor() {
  // Playback stops first so no tick or play notice arrives during teardown. The form settings are
  // written while the panels can still report their sizes.
  TScore.stop();
  document_->Stop();
  if (services_.FormSettings != nullptr) WriteEditorFormSettings(FormSettings(), *services_.FormSettings);
  subscriptions_.clear();
  // The helpers that act on the document's score go after the subscriptions that call them and
  // before the views.
  toolInput_.reset();
  elementActions_.reset();
  // The views go before the document they show.
  delete sequence_;
  delete velocity_;
  delete PVTracks;
  PVTracks = nullptr;
  delete MSScore;
  MSScore = nullptr;
}

void TFMusicEditor::ToldOverfull(const std::vector<std::int32_t>& pages) {
  // Once when pages become too short for their system; a layout that fits
  // them again lets a later overflow be told. The message waits for the
  // action that laid the pages out to end.
  if (pages.empty()) {
    overfullTold_ = false;
    return;
  }
  if (overfullTold_) return;
  overfullTold_ = true;
  // Pages are counted from 0 and shown from 1, so page index 2 is reported as page 3. Only the
  // first overfull page is named.
  const std::string page = std::to_string(pages.front() + 1);
  QTimer::singleShot(0, this, [this, page] {
    services_.Prompt.ShowMessageBlock(Text(kPageLayoutCaption), platform::FormatText(Text(kOverfullPage), page),
                                      platform::message_kind::kWarning, button::kOk);
  });
}

std::string TFMusicEditor::Text(int n) const {
  return services_.Texts.GetString(platform::form_key::kDocumentWindow, n);
}

void TFMusicEditor::BuildPanels() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SLeft = new QSplitter(Qt::Horizontal, this);
  SLeft->setObjectName("SLeft");
  SLeft->setChildrenCollapsible(false);
  layout->addWidget(SLeft);

  PVTracks = new TECTracksGrid(*document_, SLeft, services_.FormSettings);
  PVTracks->setObjectName("PVTracks");
  PVTracks->setMinimumWidth(1);
  PVTracks->onSelectTrack = [this](const SelectedTrack&) { UpdateTracks(); };
  PVTracks->soundTimbre = [preview = services_.Preview](int program, int key) {
    if (preview != nullptr) preview->SoundNote(1, program, key, document::NotePreview::kSingle);
  };
  PVTracks->SetMenuCommands(&services_.Commands);
  PClient = new QFrame(SLeft);
  PClient->setObjectName("PClient");
  SLeft->addWidget(PVTracks);
  SLeft->addWidget(PClient);
  // The grid and the client frame share the horizontal splitter; stretch factor 1 on the client
  // keeps the grid's width when the window is resized.
  SLeft->setStretchFactor(1, 1);
  connect(SLeft, &QSplitter::splitterMoved, this, [this] {
    // A drag is remembered only while the grid is shown, so hiding it keeps the width to restore
    // later.
    if (tracksShown_) leftWidth_ = SLeft->sizes().front();
  });
  // Each resize of the grid decides again which arrow button shows; returning false lets the grid
  // handle the event as well.
  new widgets::EventHook(*this, *PVTracks, QEvent::Resize, [this](QEvent&) {
    PlaceTracksButtons();
    return false;
  });

  auto* client = new QVBoxLayout(PClient);
  client->setContentsMargins(0, 0, 0, 0);
  client->setSpacing(0);
  SCenter = new QSplitter(Qt::Vertical, PClient);
  SCenter->setObjectName("SCenter");
  // A bar the user can take hold of between the score and the pane below it.
  SCenter->setHandleWidth(kSplitterWidth);
  MSScore = new widgets::ScoreControl(*document_, SCenter);
  MSScore->setObjectName("MSScore");
  MSScore->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(MSScore, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& point) { OpenScoreMenu(MSScore->mapToGlobal(point)); });
  PMScore = new TECScoreMenu(services_.Commands, this);
  PMScore->setObjectName("PMScore");
  SCenter->addWidget(MSScore);
  client->addWidget(SCenter, 1);

  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  PLeftHide = new QFrame(PClient);
  PLeftHide->setObjectName("PLeftHide");
  auto* left = new QHBoxLayout(PLeftHide);
  left->setContentsMargins(0, 0, 0, 0);
  SBHideInstruments = PanelButton(PLeftHide, "SBHideInstruments", Qt::LeftArrow, "Hide the tracks");
  SBShowInstruments = PanelButton(PLeftHide, "SBShowInstruments", Qt::RightArrow, "Show the tracks");
  left->addWidget(SBHideInstruments);
  left->addWidget(SBShowInstruments);
  PBottomHide = new QFrame(PClient);
  PBottomHide->setObjectName("PBottomHide");
  auto* bottom = new QHBoxLayout(PBottomHide);
  bottom->setContentsMargins(0, 0, 0, 0);
  SBHideTools = PanelButton(PBottomHide, "SBHideTools", Qt::UpArrow, "Hide the tools");
  SBShowTools = PanelButton(PBottomHide, "SBShowTools", Qt::DownArrow, "Show the tools");
  bottom->addWidget(SBHideTools);
  bottom->addWidget(SBShowTools);
  strip->addWidget(PLeftHide);
  strip->addStretch(1);
  strip->addWidget(PBottomHide);
  client->addLayout(strip);

  connect(SBHideInstruments, &QToolButton::clicked, this, [this] { HideTracks(); });
  connect(SBShowInstruments, &QToolButton::clicked, this, [this] { ShowTracks(); });
  connect(SBHideTools, &QToolButton::clicked, this, [this] {
    UpdateToolsButtons(false);
    Q_EMIT ToolsRequested(false);
  });
  connect(SBShowTools, &QToolButton::clicked, this, [this] {
    UpdateToolsButtons(true);
    Q_EMIT ToolsRequested(true);
  });
  // The tools start shown, so the hide button is the one visible.
  UpdateToolsButtons(true);
  BuildPaneBars();
  // PlaceTracks runs after the strip buttons exist, because it sets their visibility.
  PlaceTracks();
  resize(826, 404);
}

void TFMusicEditor::PlaceTracksButtons() {
  // The grid's buttons follow its width: hide while it has room, show when it has none.
  if (SBHideInstruments == nullptr) return;
  // A shown grid dragged down to no width counts as hidden, so the show button appears.
  const bool room = tracksShown_ && PVTracks->width() > 0;
  SBHideInstruments->setVisible(room);
  SBShowInstruments->setVisible(!room);
}

void TFMusicEditor::PlaceTracks() {
  PVTracks->setVisible(tracksShown_);
  PVTracks->Model().SetShown(tracksShown_);
  PlaceTracksButtons();
  if (tracksShown_) {
    // Before the splitter has a width, the client still gets one pixel: width 0 and leftWidth_ 200
    // give sizes 200 and 1.
    const int total = std::max(SLeft->width(), leftWidth_ + 1);
    SLeft->setSizes({leftWidth_, total - leftWidth_});
  }
}

void TFMusicEditor::HideTracks() {
  if (!tracksShown_) return;
  tracksShown_ = false;
  PlaceTracks();
}

void TFMusicEditor::ShowTracks() {
  if (tracksShown_) return;
  tracksShown_ = true;
  PlaceTracks();
}

void TFMusicEditor::UpdateToolsButtons(bool toolsShown) {
  SBHideTools->setVisible(toolsShown);
  SBShowTools->setVisible(!toolsShown);
}

EditorFormSettings TFMusicEditor::FormSettings() const {
  EditorFormSettings form;
  // The constructor reads these back the same way: LeftPanel 0 means hidden, with LeftWidth as the
  // width to restore.
  form.LeftPanel = TracksWidth();
  form.LeftWidth = leftWidth_;
  form.SequenceHeight = sequenceHeight_;
  form.VelocityHeight = velocityHeight_;
  return form;
}

void TFMusicEditor::OpenScoreMenu(const QPoint& globalPos) {
  PMScore->Open(document_->Score(), ToolPages(), globalPos);
}

bool TFMusicEditor::CanSaveChord() const {
  // Saving needs a template library and a selection that forms a chord.
  return services_.Templates != nullptr && document_->Score().SelectionIsChord();
}

bool TFMusicEditor::CanSaveSymbol() const {
  return services_.Templates != nullptr && document_->Score().SelectionHasKind(61, 65);
}

void TFMusicEditor::SaveChord(bool saveAs) {
  if (CanSaveChord()) services_.Templates->SaveChord(library::ChordFromSelection(document_->Score()), saveAs);
}

void TFMusicEditor::SaveSymbol(bool saveAs) {
  if (!CanSaveSymbol()) return;
  // A text takes its widest line by its line count times the height of "A".
  const auto measure = [](const TECPageText& text) {
    QFont font(QString::fromStdString(text.FontName));
    font.setPointSize(std::max<int>(1, text.FontSize));
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const std::string& line : text.Lines)
      widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(line)));
    return library::TextExtent{widest, static_cast<int>(text.Lines.size()) * metrics.boundingRect('A').height()};
  };
  services_.Templates->SaveSymbol(library::SymbolFromSelection(document_->Score(), measure), saveAs);
}

ToolPagesState TFMusicEditor::ToolPages() const { return PagesStateOf(services_.Tools); }

// Only the notes and symbols pages have a point tool; on any other page nothing is pressed.
void TFMusicEditor::PressPointTool() {
  if (services_.Tools == nullptr) return;
  const ToolPagesState pages = ToolPages();
  if (pages.page == ToolPagesState::Page::Notes) services_.Tools->Press("CBPointNotes");
  else if (pages.page == ToolPagesState::Page::Symbols) services_.Tools->Press("CBPointSymbols");
}

void TFMusicEditor::PressDuration(int item) {
  // Items outside whole to 1/64 are ignored. DurationItemButton decides from the pages' state
  // whether that value's note button or rest button is pressed.
  if (services_.Tools == nullptr || item < 0 || item >= static_cast<int>(kNoteButtons.size())) return;
  const ValueButton button = DurationItemButton(item, ToolPages());
  services_.Tools->Press((button.rest ? kRestButtons : kNoteButtons)[static_cast<std::size_t>(button.value)]);
}

void TFMusicEditor::EditElement(document::ElementEditor editor) { elementActions_->Edit(editor); }

bool TFMusicEditor::ElementOffered(document::ElementEditor editor) const {
  return document::ElementEditorOffered(document_->Score(), editor);
}

void TFMusicEditor::DocumentSwitched() {
  // A pending slur start is dropped so it does not carry over into another document.
  if (toolInput_) toolInput_->Inserter().ForgetSlurStart();
}

// --- the file -------------------------------------------------------------------------

QString TFMusicEditor::Caption() const { return QString::fromStdString(file_->Caption()); }

void TFMusicEditor::Refresh() {
  const QString caption = Caption();
  const bool modified = Modified();
  // Nothing is sent when neither the caption nor the modified flag changed, so repeated notices do
  // not each request a command refresh.
  if (caption == shownCaption_ && modified == shownModified_) return;
  shownCaption_ = caption;
  shownModified_ = modified;
  services_.Commands.RequestRefresh();
  Q_EMIT StateChanged();
}

void TFMusicEditor::NewPage() {
  // A score starts on A4 portrait with the page setup's margins; only a
  // score file brings a page of its own.
  TECScorePage& page = document_->Score().Page();
  page.SetOrientation(TPrinterOrientation::poPortrait);
  page.SetPaperSize(TECPaperSize::A4);
}

void TFMusicEditor::EnsureStaff() {
  TECMusicScore& score = document_->Score();
  // Plain list edits: a score without staves is shown with one, which is no change of the user's.
  if (score.InstrumentCount() == 0) score.AppendInstrument()->AppendRow();
  score.LayoutScore(0, false);
}

QString TFMusicEditor::OpenDocument(const std::string& path) {
  // The document's file again loads nothing.
  bool loaded = false;
  // The notice, not the return of Open, tells whether anything was read; Loaded runs only when
  // FileChanged fired during the call.
  const document::Subscription heard = document_->Notices().FileChanged.Subscribe([&loaded] { loaded = true; });
  try {
    file_->Open(path);
  } catch (const std::exception& error) {
    // On failure the track actions are recomputed and the failure message is returned; success
    // returns an empty string.
    UpdateTracks();
    return QString::fromStdString(platform::FailureMessage(error, path, services_.Texts));
  }
  if (loaded) Loaded(path);
  return {};
}

QString TFMusicEditor::ReloadDocument() {
  const std::string path = file_->Source();
  try {
    file_->Reload();
  } catch (const std::exception& error) {
    // Unlike OpenDocument, a successful reload always runs Loaded.
    return QString::fromStdString(platform::FailureMessage(error, path, services_.Texts));
  }
  Loaded(path);
  return {};
}

void TFMusicEditor::Loaded(const std::string& path) {
  TECMusicScore& score = document_->Score();
  const bool midi = document::KindOfFileName(path) == document::FileKind::Midi;
  // A MIDI file has no page: its score starts on the page a new one does.
  if (midi) NewPage();
  EnsureStaff();
  // The follow timer uses the score's tempo value as its interval in milliseconds, at least 1.
  TScore.setInterval(std::max(1, score.GetTempo()));
  UpdateTracks();
  Refresh();
  // A MIDI file read whole that held no note would leave an empty score
  // without a word of why; a damaged one says what is wrong with it.
  std::string warning;
  // Too much data is reported on its own. Any other damage adds its cause's sentence on a second
  // line. Only an undamaged MIDI file is checked for holding no note.
  if (score.MidiImportDamage == MidiDamage::kTooMuch)
    warning = platform::FormatText(Text(kMidiTooMuch), path);
  else if (score.MidiImportDamage != MidiDamage::kNone)
    warning = platform::FormatText(Text(kDamagedMidi), path) + "\n" + Text(MidiDamageText(score.MidiImportDamage));
  else if (midi && !HoldsAnyNote(score))
    warning = platform::FormatText(Text(kMidiWithoutNotes), path);
  if (!warning.empty())
    services_.Prompt.ShowMessageBlock(Caption().toStdString(), warning, platform::message_kind::kWarning, button::kOk);
}

bool TFMusicEditor::Save() {
  const bool saved = file_->Save();
  Refresh();
  return saved;
}

bool TFMusicEditor::SaveAs() {
  const bool saved = file_->SaveAs();
  Refresh();
  return saved;
}

bool TFMusicEditor::QuerySave() {
  const bool close = file_->QuerySave();
  Refresh();
  // Playback stops only when the window may close; a cancelled close leaves it playing.
  if (close) StopPlayback();
  return close;
}

bool TFMusicEditor::Ask(int caption, int text) {
  return services_.Prompt.ShowMessageBlock(Text(caption), Text(text), platform::message_kind::kQuestion,
                                           button::kOk | button::kCancel) == result::kOk;
}

bool TFMusicEditor::ExportPicture() {
  const std::optional<document::SaveChoice> choice =
      services_.SaveDialog->Ask(Text(kExportFilter), fs::path(file_->FileName()).replace_extension().string());
  if (!choice) return false;
  const std::string name = NameForExportFilter(choice->path, choice->filterIndex);
  // A typed extension of a kind the export writes wins over the filter.
  const int filter = ExportFilterFor(name, choice->filterIndex);
  // An existing file is replaced only on Yes; No returns false before any export option is asked.
  if (fs::exists(name) &&
      services_.Prompt.ShowMessageBlock(Text(kSaveAsCaption), platform::FormatText(Text(kReplaceQuestion), name),
                                        platform::message_kind::kQuestion, button::kYes | button::kNo) != result::kYes)
    return false;
  const std::optional<ExportOptions> options =
      services_.ExportDialog->Ask(ExportRequestFor(filter, document_->Score().PageCount()));
  if (!options) return false;
  try {
    ExportPages(document_->Score(), name, filter, *options);
  } catch (const std::exception& error) {
    // An export failure is shown here and ends in false, as a cancel does.
    platform::ShowErrorMessage(services_.Prompt, services_.Texts,
                               platform::FailureMessage(error, name, services_.Texts));
    return false;
  }
  return true;
}

// --- notices -----------------------------------------------------------------------------

void TFMusicEditor::ScoreChanged() {
  UpdateTracks();
  Refresh();
}

void TFMusicEditor::UpdateTracks() {
  // tracks_ holds which staff and row actions the current selection allows; AddInstrument,
  // DeleteInstrument, DeleteRow and DuplicateRow check it before acting.
  const nv::platform::EditPhaseTimer timer(nv::platform::EditPhase::Panes);
  tracks_ = TrackActions(document_->Score(), services_.Tracks->SelectedRow());
  services_.Commands.RequestRefresh();
}

std::vector<std::string> TFMusicEditor::GetUndoList() const {
  return document::UndoCaptions(document_->Score(), services_.Texts);
}

std::vector<std::string> TFMusicEditor::GetRedoList() const {
  return document::RedoCaptions(document_->Score(), services_.Texts);
}

// --- playback --------------------------------------------------------------------------------

void TFMusicEditor::SetCursorLook(bool playing) {
  TECMusicScore& score = document_->Score();
  // While playing, the cursor covers the whole staff in the playing color; while editing, it marks
  // a row in the editing color.
  score.SetCursorType(playing ? TECCursorType::ctInstrument : TECCursorType::ctRow);
  score.SetCursorColor(playing ? kPlayingColor : kEditingColor);
}

bool TFMusicEditor::StartPlayback() {
  // The play thread only sends: the device opens here, before it starts.
  if (!services_.Output.IsOpen() && !services_.Output.Open()) return false;
  SetCursorLook(true);
  document_->Play();
  // A score that refused to play (its bad bars were shown) or already
  // ended is seen at the first tick.
  TScore.start();
  return true;
}

void TFMusicEditor::StopPlayback() {
  TScore.stop();
  document_->Stop();
  SetCursorLook(false);
}

bool TFMusicEditor::PreviewNote(int key, [[maybe_unused]] int length, int mode) {
  if (services_.Preview == nullptr) return false;
  const PreviewRoute route = Route(key, mode);
  return services_.Preview->SoundNote(route.Channel, route.Program, route.Key, route.Mode);
}

PreviewRoute TFMusicEditor::Route(int key, int mode) const {
  // While the drum-note button is down a percussion row plays the chosen style's drum.
  constexpr int kNormalHead = 255;
  const TECMusicScore& score = document_->Score();
  std::optional<int> head;
  if (services_.Tools != nullptr && services_.Tools->IsDown("CBDrumNote") && services_.DrumHead)
    head = services_.DrumHead(score);
  return RoutePreview(score, key, mode, head.value_or(kNormalHead));
}

bool TFMusicEditor::EchoNoteOn(int key) { return PreviewNote(key, kEchoLength, document::NotePreview::kFirst); }

void TFMusicEditor::EchoNoteOff(int key) {
  if (services_.Preview == nullptr) return;
  // The note-off takes the same route as EchoNoteOn's kFirst, so it reaches the channel and key
  // that sounded.
  const PreviewRoute route = Route(key, document::NotePreview::kFirst);
  services_.Preview->EchoNoteOff(route.Channel, route.Key);
}

std::int64_t TFMusicEditor::RecordClock() { return document_->GetRecorder()->NowMs(); }

void TFMusicEditor::StartRecord(std::int64_t commandTick) {
  const document::ProgramSettings& s = services_.Settings;
  // Quantizing, the first-note accent, the velocities and the duration of the take all come from
  // the program settings at the moment recording starts.
  document_->GetRecorder()->StartRecord(commandTick, {.Quantize = s.Quantize,
                                                     .AccentFirst = s.AccentFirst,
                                                     .FirstVelocity = s.FirstVelocity,
                                                     .OtherVelocity = s.OtherVelocity,
                                                     .Duration = s.Duration});
}

void TFMusicEditor::MidiInEvent(std::uint8_t status, std::uint8_t key, std::int64_t time, std::uint8_t velocity) {
  document_->GetRecorder()->MidiInEvent(status, key, time, velocity);
}

void TFMusicEditor::FollowPlayback() {
  // While playing, each tick moves the display along. The first tick after playing stops, for
  // whatever reason, stops the timer and restores the editing cursor.
  if (document_->Playing()) {
    document_->FollowPlayback();
    return;
  }
  TScore.stop();
  SetCursorLook(false);
}

void TFMusicEditor::PlayEnded() {
  TScore.stop();
  // The stop command runs only when it is registered, so its own state follows the end; the
  // document is stopped after it in either case.
  if (services_.Commands.Find("score.stop") != nullptr) services_.Commands.Run("score.stop");
  document_->Stop();
  SetCursorLook(false);
}

// --- staff and row actions ------------------------------------------------------------------

void TFMusicEditor::AddInstrument() {
  if (!tracks_.AddInstrument) return;
  // A cancelled dialog changes nothing.
  const std::optional<document::NewStaffSetup> setup = services_.NewStaff->Ask();
  if (!setup) return;
  try {
    // The staff as the dialog built it: its rows, clefs, keys, program and name.
    if (document::AppendNewStaff(*setup, document_->Score()) == nullptr) return;
    AddStaffTexts({setup->Name, setup->Timbre, setup->Title, setup->Author});
  } catch (const std::exception& error) {
    // An exception is reported, and the track actions are still refreshed below.
    platform::ShowErrorMessage(services_.Prompt, services_.Texts, error.what());
  }
  UpdateTracks();
}

void TFMusicEditor::AddStaffTexts(const NewStaffChoice& choice, TitleWidth across) {
  TECMusicScore& score = document_->Score();
  TECScorePage& page = score.Page();
  // Page metrics are read in pixels while the override holds; it is cleared again before the texts
  // are placed.
  page.SetUnitOverride(TECMetrix::rmPixels);
  const int leftMargin = static_cast<int>(page.LeftMargin());
  const int rightMargin = static_cast<int>(page.RightMargin());
  int width = static_cast<int>(page.Width());
  // TitleWidth chooses between the whole page width and the span between the margins.
  if (across == TitleWidth::BetweenMargins) width -= leftMargin + rightMargin;
  // The first staff's top line and the band of marks four staff spaces
  // above it; the author's lines (at least the name's one) at their size.
  const int dpi = score.GetResolution() > 0 ? score.GetResolution() : kDefaultResolution;
  const int staffTop = static_cast<int>(page.TopMargin() + page.Interval());
  // Six millimetres at the score's resolution, divided by four: at 96 dpi 6/25.4*96/4 = 5.67,
  // rounded to 6 pixels, so the band starts 24 pixels above the staff.
  const int space = static_cast<int>(std::lround(6 / 25.4 * dpi / 4));
  // The subtitle's point size in pixels, rounded up: at 96 dpi (10*96+71)/72 = 14.
  const int lineHeight = (kSubtitleSize * dpi + 71) / 72;
  // An empty author list still reserves one line's height.
  const int lines = std::max<int>(1, static_cast<int>(choice.Author.size()));
  page.ClearUnitOverride();
  const NewStaffTextPlaces places =
      PlaceNewStaffTexts(width, leftMargin, rightMargin, services_.MeasureText(choice.Title, kTitleSize),
                         services_.MeasureText(choice.Author, kSubtitleSize), staffTop - 4 * space, lines * lineHeight);
  // Each text is added only when it is given; the staff name becomes a single line.
  if (!choice.Title.empty())
    score.AddPageText(places.Title.X, places.Title.Y, 0, 0, kTitleSize, kTextFont, choice.Title);
  if (!choice.Author.empty())
    score.AddPageText(places.Author.X, places.Author.Y, 0, 0, kSubtitleSize, kTextFont, choice.Author);
  if (!choice.Name.empty())
    score.AddPageText(places.Name.X, places.Name.Y, 0, 0, kSubtitleSize, kTextFont, {choice.Name});
}

void TFMusicEditor::EditStaffProperties() {
  dialogs::EditInstrumentProperties(*document_, PropertyServices(this, services_.FormSettings, services_.Preview));
  UpdateTracks();
}

void TFMusicEditor::EditRowProperties() {
  dialogs::EditRowProperties(*document_, PropertyServices(this, services_.FormSettings, services_.Preview));
  UpdateTracks();
}

void TFMusicEditor::DeleteInstrument() {
  if (!tracks_.DeleteInstrument || !Ask(kDeleteCaption, kDeleteStaffQuestion)) return;
  TECMusicScore& score = document_->Score();
  // The active staff is the one deleted, and only after OK.
  score.DeleteInstrument(score.GetActiveInstrument());
  UpdateTracks();
}

void TFMusicEditor::AddRow() {
  TECInstrument* staff = document_->Score().CurrentInstrument();
  if (staff == nullptr) return;
  staff->AddRow(true);
  // The new row is the last one, and it becomes active.
  staff->SetActiveRow(staff->GetRowCount() - 1);
  UpdateTracks();
}

void TFMusicEditor::DeleteRow() {
  TECInstrument* staff = document_->Score().CurrentInstrument();
  if (staff == nullptr || !tracks_.DeleteRow || !Ask(kDeleteCaption, kDeleteRowQuestion)) return;
  staff->DeleteRow(staff->GetActiveRowIndex());
  UpdateTracks();
}

void TFMusicEditor::DuplicateRow() {
  TECInstrument* staff = document_->Score().CurrentInstrument();
  if (staff == nullptr || !tracks_.DuplicateRow) return;
  staff->DuplicateRow(-1);
  UpdateTracks();
}

void TFMusicEditor::MoveTrack(int delta) {
  const TrackGridRow selected = services_.Tracks->SelectedRow();
  TECMusicScore& score = document_->Score();
  // A selected row moves within its staff and a selected staff within the score. With nothing
  // selected, only the track actions refresh.
  if (selected.What == TrackGridRow::kRow) {
    if (TECInstrument* staff = score.CurrentInstrument()) staff->MoveActiveRow(delta);
  } else if (selected.What == TrackGridRow::kStaff) {
    score.MoveInstrument(delta);
  }
  UpdateTracks();
}

void TFMusicEditor::SetAllMuted(bool mute) { document_->Score().SetAllMuted(mute); }

void TFMusicEditor::ChangePageCount(int delta) {
  TECMusicScore& score = document_->Score();
  // A negative delta lowers the page count.
  score.SetPageCount(score.PageCount() + delta);
}

}  // namespace nv::editor

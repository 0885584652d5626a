/*
 * Builds one page of the tool notebook from the palette table. Cells kept on the page itself are
 * laid out at the left, and the rest go into a horizontally scrolling panel beside them, as
 * buttons or as up-down boxes. Buttons hold no tool state: a click goes to ToolState, and
 * ShowDownStates then copies the state's down flags onto the tool buttons. The state's Changed
 * notice and language changes drive ShowChangedValues and ShowValues, which refresh hints and
 * repaint custom-drawn faces when their values differ. On the symbols page the expanders fold
 * groups of the strip through SymbolStripLayout, and each group's fold is kept in the program
 * settings.
 */
#include "app/notation_palette_page.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/page_buttons.h"
#include "app/tool_up_down.h"
#include "dialogs/canvas_face.h"
#include "dialogs/drum_head_faces.h"
#include "dialogs/key_signature_face.h"
#include "dialogs/logic/clef_glyph_painter.h"
#include "dialogs/logic/drum_button_painter.h"
#include "dialogs/logic/tool_face_painters.h"
#include "document/program_settings.h"
#include "document/tool_state.h"
#include "editor/tool_faces.h"
#include "library/score_drums.h"
#include "widgets/char_button.h"
#include "widgets/language.h"
#include "widgets/scroll_panel.h"

namespace nv::app {
namespace {

using nv::document::FaceKind;
using nv::document::PaintedFace;
using nv::document::PaletteCell;
using nv::document::PlacedCell;
using nv::document::SymbolGroup;
using nv::document::SymbolStripLayout;
using nv::document::ToolPage;
using nv::widgets::TECCharButton;

// The left edge of the page's own buttons; the scroll panel starts right of them.
constexpr int kPageLeft = 2;
// Each button keeps a group of its own, so that only the tool state
// decides which buttons are down together.
constexpr int kFirstOwnGroup = 1000;

// The symbols page's foldable groups, in the order GroupOfExpander and the constructor walk them.
constexpr SymbolGroup kGroups[] = {SymbolGroup::Dinamics, SymbolGroup::Fermata, SymbolGroup::Accepts,
                                   SymbolGroup::Strings, SymbolGroup::Bends};

struct UpDownName {
  std::string_view name;
  nv::document::UpDownId id;
};
// Ties each up-down cell's name to the tool state's up-down. A cell whose name is not listed here
// gets no box.
constexpr UpDownName kUpDowns[] = {
    {"UDTreole", nv::document::UpDownId::Treole},
    {"UDTremolo", nv::document::UpDownId::Tremolo},
    {"UDRepeatBar", nv::document::UpDownId::RepeatBar},
    {"UDRepeatNote", nv::document::UpDownId::RepeatNote},
};

// Finds the group whose expander has this name, and none for any other button.
std::optional<SymbolGroup> GroupOfExpander(std::string_view name) {
  for (const SymbolGroup group : kGroups)
    if (SymbolStripLayout::ExpanderName(group) == name) return group;
  return std::nullopt;
}


}  // namespace

NotationPalettePage::NotationPalettePage(nv::document::ToolState& tools, ToolPage page, PaletteOpener& opener,
                                         nv::library::LibraryStore* library, QWidget* parent)
    : QWidget(parent), tools_(tools), opener_(opener), library_(library) {
  setObjectName(page == ToolPage::Notes ? "PNotes" : "PSymbols");
  // The cells are split in table order into those on the page itself and those in the scroll
  // panel.
  std::vector<const PaletteCell*> own;
  std::vector<const PaletteCell*> strip;
  for (const PaletteCell& cell : nv::document::PaletteCells(page))
    (nv::document::OnPageItself(cell) ? own : strip).push_back(&cell);

  stripLeft_ = kPageLeft;
  for (PlacedCell placed : nv::document::PlaceCells(own)) {
    placed.Left += kPageLeft;
    TECCharButton* button = MakeButton(placed, this);
    // stripLeft_ ends 3 pixels right of the rightmost own button, or stays at kPageLeft when there
    // is none. A button whose right edge is at x 40 puts the panel at 43.
    stripLeft_ = std::max(stripLeft_, button->geometry().right() + 3);
  }
  panel_ = new nv::widgets::TECScrollPanel(this);
  panel_->setObjectName(page == ToolPage::Notes ? "SPNotes" : "SPSymbols");
  panel_->SetStep(page == ToolPage::Notes ? 25 : 26);
  panel_->SetTimeOut(200);
  panel_->SetBevels(nv::widgets::PanelBevel::None, nv::widgets::PanelBevel::None, 0, 0);
  panel_->SetHorzScroll(true);
  // The key signature's face is as wide as the longest key name needs.
  const nv::document::WiderFace wider[] = {{"CBTone", nv::dialogs::KeySignatureFaceWidth()}};
  const auto placedStrip = nv::document::PlaceCells(strip, wider);
  for (const PlacedCell& placed : placedStrip) {
    if (placed.Cell->Face == FaceKind::UpDown)
      MakeUpDown(placed);
    else
      MakeButton(placed, panel_);
  }
  // The panel is as tall as the lower row's top plus a button's height plus 5. The width of 400 is
  // replaced by resizeEvent.
  panel_->setGeometry(stripLeft_, 0, 400, nv::document::kPaletteLowerTop + nv::document::kPaletteButtonHeight + 5);
  setMinimumHeight(panel_->height());

  // Only the symbols page has a strip layout. Each group the settings mark is toggled once, and
  // ToggleGroup writes the result back into the settings and presses CBPointSymbols when it folds.
  if (page == ToolPage::Symbols) {
    strip_ = SymbolStripLayout::ForSymbolsPage();
    for (const SymbolGroup group : kGroups)
      if (SymbolStripLayout::Setting(tools_.Settings(), group)) ToggleGroup(group);
  }
  // The repeat captions are set before ShowValues runs, because the repeat hints are built from
  // the button's text.
  if (TECCharButton* repeat = Button("CBRepeatBar")) repeat->setText(PageText(nv::document::kRepeatBarCaption));
  if (TECCharButton* repeat = Button("CBRepeatNote")) repeat->setText(PageText(nv::document::kRepeatNoteCaption));
  // Each change of the tool state resets the down flags and then refreshes only the values that
  // changed. The subscription is kept in changed_.
  changed_ = tools_.Changed.Subscribe([this] {
    ShowDownStates();
    ShowChangedValues();
  });
  // The hints that begin with a caption follow the captions' language.
  if (nv::widgets::TECLanguage* language = nv::widgets::TECLanguage::Current())
    connect(language, &nv::widgets::TECLanguage::OnLanguageChange, this, &NotationPalettePage::ShowValues);
  // Paints every face once, then sets the buttons' down flags from the state.
  ShowValues();
  ShowDownStates();
}

NotationPalettePage::~NotationPalettePage() = default;

void NotationPalettePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panel fills the width right of the own buttons, and is clamped to 0 when the page is
  // narrower than stripLeft_.
  panel_->resize(std::max(0, width() - stripLeft_), panel_->height());
}

TECCharButton* NotationPalettePage::MakeButton(const PlacedCell& placed, QWidget* parent) {
  const PaletteCell& cell = *placed.Cell;
  TECCharButton* button = MakePageButton(parent, cell.Name);
  const std::string name(cell.Name);
  button->setGeometry(placed.Left, placed.Top, placed.Width, placed.Height);
  // A DropOnly button is all drop part, while any other button with a drop part gets the standard
  // drop width.
  if (cell.DropPart) button->SetDropWidth(cell.Face == FaceKind::DropOnly ? placed.Width : nv::document::kPaletteDropWidth);
  if (const nv::document::ToolButton* tool = nv::document::FindToolButton(cell.Name)) {
    button->setToolTip(PageText(tool->Hint));
    // Each tool button gets a group index of its own, so no button's grouping releases another.
    // ShowDownStates skips buttons left at group 0.
    button->SetGroupIndex(kFirstOwnGroup + static_cast<int>(buttons_.size()));
    button->SetAllowAllUp(true);
    connect(button, &TECCharButton::clicked, this, [this, name] {
      tools_.Click(name);
      // The state decides: a click that changed nothing is put back.
      ShowDownStates();
    });
  }
  // An expander's ButtonClick folds its group, and its arrow starts out pointing left. Any other
  // button with a drop part opens its chooser on ButtonClick instead.
  if (const auto group = GroupOfExpander(cell.Name)) {
    button->SetArrowStyle(nv::widgets::ArrowDirection::Left);
    connect(button, &TECCharButton::ButtonClick, this, [this, group = *group] { ToggleGroup(group); });
  } else if (cell.DropPart) {
    connect(button, &TECCharButton::ButtonClick, this, [this, name] { OpenChooser(name); });
  }
  ApplyFace(*button, cell);
  buttons_.push_back(button);
  return button;
}

void NotationPalettePage::MakeUpDown(const PlacedCell& placed) {
  const auto named = std::find_if(std::begin(kUpDowns), std::end(kUpDowns),
                                  [&](const UpDownName& u) { return u.name == placed.Cell->Name; });
  // A cell whose name is not in kUpDowns gets no box.
  if (named == std::end(kUpDowns)) return;
  const nv::document::UpDownId id = named->id;
  QSpinBox* box = MakeToolUpDown(
      tools_, id, PageText(placed.Cell->Name), panel_);
  box->setGeometry(placed.Left, placed.Top, placed.Width, placed.Height);
  upDowns_.emplace_back(id, box);
}

// Searches the boxes by object name and returns the first match.
QSpinBox* NotationPalettePage::UpDown(std::string_view name) const {
  for (const auto& [id, box] : upDowns_)
    if (box->objectName().toStdString() == name) return box;
  return nullptr;
}

void NotationPalettePage::ApplyFace(TECCharButton& button, const PaletteCell& cell) {
  switch (cell.Face) {
    // A glyph face: the tool font at the cell's size, with the character drawn at the cell's
    // offset.
    case FaceKind::Char: {
      const nv::editor::ToolFace face{cell.Char, {}};
      button.setFont(face.Font(cell.Size));
      button.SetChar(cell.Char);
      button.SetPos(cell.PosX, cell.PosY);
      button.SetAntialiased(true);
      break;
    }
    case FaceKind::Picture:
      ShowPicture(button, cell.Name);
      break;
    case FaceKind::Caption: {
      QFont font(PageText(cell.CaptionFont));
      font.setPixelSize(cell.CaptionPixels);
      button.setFont(font);
      button.setText(PageText(cell.Caption));
      button.SetMargin(-1);
      break;
    }
    case FaceKind::Painted: {
      const PaintedFace face = cell.Painter;
      button.SetCustomDraw(true);
      // The painter reads the current settings and values at every paint, so repainting the button
      // is enough to show a new value.
      button.SetOnDrawCharButton([this, &button, face](QPainter& painter, const QRect&) { PaintFace(button, painter, face); });
      break;
    }
    case FaceKind::DropOnly:
      // Custom drawing with no painter: only the drop part shows.
      button.SetCustomDraw(true);
      break;
    // UpDown cells in the strip get a spin box from MakeUpDown instead of a face.
    case FaceKind::UpDown: break;
  }
}

// Gathers every value a painted face shows, so comparing two snapshots tells whether any painted
// face needs a repaint.
NotationPalettePage::FaceValues NotationPalettePage::FacesNow() const {
  const nv::document::ProgramSettings& settings = tools_.Settings();
  FaceValues faces;
  nv::dialogs::ToolFaceValues& values = faces.Tools;
  values.Key = settings.Key;
  values.Tone = settings.Tone;
  values.ScoreSize = settings.ScoreSize;
  values.ScoreSizeStyle = settings.ScoreSizeStyle;
  values.Treole = tools_.UpDown(nv::document::UpDownId::Treole).Position;
  values.Tremolo = tools_.UpDown(nv::document::UpDownId::Tremolo).Position;
  values.RepeatBar = tools_.UpDown(nv::document::UpDownId::RepeatBar).Position;
  values.RepeatNote = tools_.UpDown(nv::document::UpDownId::RepeatNote).Position;
  values.MeasurePause = settings.MeasurePause;
  values.RehearsalKind = settings.RehearsalMarkKind;
  values.RehearsalBorder = settings.RehearsalMarkBorderKind;
  values.RehearsalBorderWidth = settings.RehearsalMarkBorderWidth;
  faces.DrumStyle = settings.DrumStyle;
  return faces;
}

void NotationPalettePage::PaintFace(TECCharButton& button, QPainter& painter, PaintedFace face) {
  const nv::dialogs::FaceLook look = LookOf(button);
  const nv::document::ProgramSettings& settings = tools_.Settings();
  const nv::dialogs::ToolFaceValues values = FacesNow().Tools;
  // Only the part left of the drop part is painted.
  const QRect area(0, 0, button.width() - button.DropWidth(), button.height());
  nv::dialogs::PaintCanvasFace(painter, area, [&](nv::platform::Canvas& canvas, const nv::platform::Rect& box) {
    // A drum-note face draws the chosen drum style from the library; every other painted face
    // draws from the tool values.
    if (face == PaintedFace::DrumNote) {
      // The chosen style, or the plain head while there is none to show.
      const nv::library::TECDrumDescription* style =
          library_ != nullptr ? nv::library::LoadedDrumStyle(*library_, settings.DrumStyle) : nullptr;
      nv::dialogs::DrawDrumButton(canvas, box, style, look, nv::dialogs::PaintDrumStyleElement);
    } else {
      nv::dialogs::PaintToolFace(canvas, box, face, values, look);
    }
  });
}

void NotationPalettePage::OpenChooser(std::string_view name) {
  nv::document::ProgramSettings& settings = tools_.Settings();
  TECCharButton* button = Button(name);
  if (button == nullptr) return;
  // After a choice, the values are shown again and the chooser's tool is pressed in the tool
  // state.
  const auto after = [this](std::string_view pressed) {
    ShowValues();
    tools_.Press(pressed);
  };
  if (name == "CBTone") {
    // Each branch hands the chooser the current value and stores the chosen one in the settings.
    // The settings are held by reference, so the tool state must outlive any open chooser.
    opener_.Open(Chooser::Tone, *button, {settings.Tone}, [&settings, after](const ChooserValue& v) {
      settings.Tone = v.Value;
      after("CBTone");
    });
  } else if (name == "CBKey") {
    opener_.Open(Chooser::Key, *button, {settings.Key}, [&settings, after](const ChooserValue& v) {
      settings.Key = v.Value;
      after("CBKey");
    });
  } else if (name == "CBSize") {
    opener_.Open(Chooser::Size, *button, {settings.ScoreSize, settings.ScoreSizeStyle},
                 [&settings, after](const ChooserValue& v) {
                   settings.ScoreSize = v.Value;
                   settings.ScoreSizeStyle = v.Style;
                   after("CBSize");
                 });
  } else if (name == "CBMicrotone") {
    opener_.Open(Chooser::Microtone, *button, {settings.MicroTone}, [&settings, after](const ChooserValue& v) {
      // A microtone code with no face, like a bracket style with no caption below, is ignored, and
      // nothing is pressed.
      if (nv::document::MicrotoneFaceOf(v.Value) == nullptr) return;
      settings.MicroTone = v.Value;
      after("CBMicrotone");
    });
  } else if (name == "CBBracketStyle") {
    opener_.Open(Chooser::Bracket, *button, {settings.BracketStyle}, [&settings, after](const ChooserValue& v) {
      if (nv::document::BracketCaption(v.Value).empty()) return;
      settings.BracketStyle = v.Value;
      after("CBBracketStyle");
    });
  } else if (name == "CBDrumStyles") {
    // The drum-note button repaints only when the style changed, but CBDrumNote is pressed either
    // way.
    opener_.Open(Chooser::Drum, *button, {settings.DrumStyle}, [this, &settings, after](const ChooserValue& v) {
      if (v.Value != settings.DrumStyle) {
        settings.DrumStyle = v.Value;
        if (TECCharButton* drum = Button("CBDrumNote")) drum->update();
      }
      after("CBDrumNote");
    });
  } else if (name == "CBShare") {
    ChooserValue current;
    current.Numeration = settings.RehearsalMarkNumeration;
    current.Kind = settings.RehearsalMarkKind;
    current.Border = settings.RehearsalMarkBorderKind;
    current.BorderWidth = settings.RehearsalMarkBorderWidth;
    // The rehearsal mark's four settings go out and come back together, and no tool is pressed
    // after this choice.
    opener_.Open(Chooser::RehearsalMark, *button, current, [this, &settings](const ChooserValue& v) {
      settings.RehearsalMarkNumeration = v.Numeration;
      settings.RehearsalMarkKind = v.Kind;
      settings.RehearsalMarkBorderKind = v.Border;
      settings.RehearsalMarkBorderWidth = v.BorderWidth;
      ShowValues();
    });
  }
}

void NotationPalettePage::ShowValues() {
  // Asked from outside (a language, the libraries loaded), every face is
  // painted again.
  shownFaces_.reset();
  ShowChangedValues();
}

void NotationPalettePage::ShowChangedValues() {
  const nv::document::ProgramSettings& settings = tools_.Settings();
  // The clef's name as the clef chooser gives it.
  if (TECCharButton* key = Button("CBKey"))
    key->setToolTip(QString::fromStdString(
        nv::widgets::EntryText("FChooseKey", "CBClef" + std::to_string(settings.Key) + ".toolTip")
            .value_or(nv::dialogs::ClefName(settings.Key))));
  // Only a microtone code found in the table sets the button's face and hint.
  if (TECCharButton* micro = Button("CBMicrotone")) {
    // A code outside the table keeps the face and hint the button has.
    if (const nv::document::MicrotoneFace* face = nv::document::MicrotoneFaceOf(settings.MicroTone)) {
      micro->SetChar(face->Char);
      micro->SetPos(face->PosX, face->PosY);
      micro->setToolTip(PageText(face->Hint));
    }
  }
  if (TECCharButton* bracket = Button("CBBracketStyle")) {
    // An empty caption, for a style outside the table, leaves the button's text as it is.
    const std::string_view caption = nv::document::BracketCaption(settings.BracketStyle);
    if (!caption.empty()) bracket->setText(PageText(caption));
  }
  // Each repeat hint combines the button's caption with the count in its up-down.
  if (TECCharButton* repeat = Button("CBRepeatBar"))
    repeat->setToolTip(QString::fromStdString(nv::document::RepeatBarHint(
        repeat->text().toStdString(), tools_.UpDown(nv::document::UpDownId::RepeatBar).Position)));
  if (TECCharButton* repeat = Button("CBRepeatNote"))
    repeat->setToolTip(QString::fromStdString(nv::document::RepeatNoteHint(
        repeat->text().toStdString(), tools_.UpDown(nv::document::UpDownId::RepeatNote).Position)));
  // Custom-drawn buttons repaint only when a face value differs from the last painted snapshot.
  // ShowValues clears the snapshot to force the repaint.
  if (const FaceValues faces = FacesNow(); faces != shownFaces_) {
    shownFaces_ = faces;
    for (TECCharButton* button : buttons_)
      if (button->CustomDraw()) button->update();
  }
  // The keys step the up-downs too.
  for (const auto& [id, box] : upDowns_) {
    // A box set to the value it shows repaints all the same.
    if (box->value() == tools_.UpDown(id).Position) continue;
    // The blocker stops the box from sending its change back into the tool state while it is set
    // to the state's own value.
    const QSignalBlocker quiet(box);
    box->setValue(tools_.UpDown(id).Position);
  }
}

void NotationPalettePage::ShowDownStates() {
  for (TECCharButton* button : buttons_) {
    // Buttons left at group 0 are not tools, so their down state is left alone.
    if (button->GroupIndex() == 0) continue;
    button->SetDown(tools_.IsDown(button->objectName().toStdString()));
  }
}

void NotationPalettePage::ToggleGroup(SymbolGroup group) {
  // Does nothing on the notes page, which has no strip.
  if (!strip_) return;
  // Toggle gives whether the group is now folded. Storing that in the settings makes the next page
  // built fold it too.
  const bool folded = strip_->Toggle(group);
  SymbolStripLayout::Setting(tools_.Settings(), group) = folded;
  // A folded group's expander points right, and an unfolded one points left.
  if (TECCharButton* expander = Button(SymbolStripLayout::ExpanderName(group)))
    expander->SetArrowStyle(folded ? nv::widgets::ArrowDirection::Right : nv::widgets::ArrowDirection::Left);
  ApplyStripLayout();
  if (folded) tools_.Press("CBPointSymbols");
}

void NotationPalettePage::ApplyStripLayout() {
  // The panel may be scrolled: every control keeps the scroll's offset. The
  // first control is left of every group and never moves.
  const auto& controls = strip_->Controls();
  // The offset is the first control's shown x minus its layout x. Layout 10 shown at -40 gives
  // -50, which is added to every control's layout left. Every control of the layout must name a
  // button of this page.
  const int offset = Button(controls.front().Name)->x() - controls.front().Left;
  for (const auto& control : controls) {
    TECCharButton* button = Button(control.Name);
    button->move(control.Left + offset, button->y());
    button->setVisible(control.Visible);
  }
  panel_->RefreshButtons();
}

// A linear search by object name: the first match wins, and null comes back when none matches.
TECCharButton* NotationPalettePage::Button(std::string_view name) const {
  for (TECCharButton* button : buttons_)
    if (button->objectName().toStdString() == name) return button;
  return nullptr;
}

}  // namespace nv::app

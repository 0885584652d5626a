/*
 * Maps each element editor to the element kinds of the selection it handles, and routes double
 * clicks and Edit calls to one method per editor. Most editor methods read the selected element's
 * values from the score, fill the dialog's value struct, show the dialog through ElementDialogs,
 * give focus back to the score and write the values back on OK. On the Design tool page, a left
 * press starts a shape using the program settings' pen and brush. A page click with the text or
 * image tool places one object and then applies the tool's reset rule. When the selection holds
 * several kinds, the table's row order decides which editor a double click opens.
 */
#include "document/element_actions.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "document/element_dialogs.h"
#include "document/program_settings.h"
#include "document/score_edits.h"
#include "document/score_properties.h"
#include "document/tool_state.h"
#include "model/element_kinds.h"
#include "model/measure_items.h"
#include "model/music_score.h"
#include "model/note_records.h"
#include "model/page_objects.h"

namespace nv::document {
namespace {

// One editor and the two kinds handed to SelectionHasKind for it; only the Notes row gives two
// different kinds.
struct EditorKinds {
  ElementEditor Editor;
  int Kind;
  int Kind2;
};

// In the order a double click tries them.
constexpr std::array<EditorKinds, 8> kEditorKinds = {{
    {ElementEditor::Text, 61, 61},
    {ElementEditor::Chord, 51, 51},
    {ElementEditor::Image, 62, 62},
    {ElementEditor::Comment, 240, 240},
    {ElementEditor::Tempo, 99, 99},
    {ElementEditor::GraceNotes, 120, 120},
    {ElementEditor::Notes, 21, 27},
    {ElementEditor::Barre, 228, 228},
}};

// The kinds EditText is given for Text and Comment; they equal those rows of kEditorKinds, so the
// kind checked is the kind read.
constexpr int kPageText = 61;
constexpr int kTextBox = 240;

// The design page's shape buttons: the kind each starts and whether it is filled.
struct ShapeButton {
  std::string_view Name;
  int Kind;
  bool Filled;
};
// StartShape takes the first pressed button in this order. A filled button shares its kind with
// its outline twin (CBRectangle and CBFillRectangle are both 64) and differs only in the brush it
// gets.
constexpr ShapeButton kShapeButtons[] = {
    {"CBLine", 63, false},    {"CBPointLine", 63, false},    {"CBRectangle", 64, false}, {"CBEllipse", 65, false},
    {"CBArc", 66, false},     {"CBPie", 67, false},          {"CBSegment", 68, false},   {"CBFillRectangle", 64, true},
    {"CBFillEllipse", 65, true}, {"CBFillPie", 67, true},    {"CBFillSegment", 68, true},
};
// Brush style that replaces the settings' brush style for the unfilled buttons.
constexpr int kClearBrush = 1;

}  // namespace

// Finds the editor's row by a linear search and answers the score's SelectionHasKind for that
// row's kinds; false when no row names the editor.
bool ElementEditorOffered(const TECMusicScore& score, ElementEditor editor) {
  for (const EditorKinds& entry : kEditorKinds)
    if (entry.Editor == editor) return score.SelectionHasKind(entry.Kind, entry.Kind2);
  return false;
}

// The first row, in table order, whose kinds the selection holds. A selection with both a Text
// kind and a Notes kind opens Text, because Text comes first.
std::optional<ElementEditor> DoubleClickEditor(const TECMusicScore& score) {
  for (const EditorKinds& entry : kEditorKinds)
    if (score.SelectionHasKind(entry.Kind, entry.Kind2)) return entry.Editor;
  return std::nullopt;
}

// Keeps references to the score and the dialogs, so both must outlive this object. focusScore_ is
// called without a null check, so it must hold a callable.
ElementActions::ElementActions(TECMusicScore& score, ElementDialogs& dialogs, ToolState* tools,
                               std::function<void()> focusScore)
    : score_(score), dialogs_(dialogs), tools_(tools), focusScore_(std::move(focusScore)) {}

bool ElementActions::Edit(ElementEditor editor) {
  // GraceNotes is not checked against the selection: EditGraceNotes looks up the group at the
  // clicked point itself and returns false when there is none.
  if (editor != ElementEditor::GraceNotes && !ElementEditorOffered(score_, editor)) return false;
  switch (editor) {
    case ElementEditor::Text: return EditText(kPageText, false);
    case ElementEditor::Comment: return EditText(kTextBox, true);
    case ElementEditor::Tempo: return EditTempo();
    case ElementEditor::GraceNotes: return EditGraceNotes();
    case ElementEditor::Image: return EditImage();
    case ElementEditor::Barre: return EditBarre();
    case ElementEditor::Chord: return EditChord();
    case ElementEditor::Notes: return EditNotes();
  }
  // Reached only for a value outside the enum's named ones.
  return false;
}

// Text and Comment share this method; only Comment shows the align-to-notes option. The selected
// text's properties go into the dialog, and on OK they are copied back field by field.
bool ElementActions::EditText(int kind, bool alignToNotesShown) {
  TECMusicScore::TextProperties text;
  if (!score_.GetSelectedText(kind, text)) return false;
  TextInputValues values;
  values.Lines = text.Lines;
  values.Align = text.Align;
  values.FontColor = text.Color;
  values.FontStyle = text.Style;
  values.FontSize = text.Size;
  values.FontName = text.FontName;
  values.AlignToNotesShown = alignToNotesShown;
  // Focus returns to the score whether the dialog was confirmed or cancelled.
  const bool ok = dialogs_.TextInput(values);
  focusScore_();
  if (!ok) return false;
  text.Lines = values.Lines;
  // Align is clamped before it is stored: a dialog value of 5 is stored as 3, and -1 as 0.
  text.Align = std::clamp(values.Align, 0, 3);
  text.Color = values.FontColor;
  text.Style = values.FontStyle;
  text.Size = values.FontSize;
  text.FontName = values.FontName;
  score_.SetSelectedText(kind, text);
  return true;
}

bool ElementActions::EditTempo() {
  TempoValues values;
  // Without a selected tempo no dialog opens.
  if (!score_.GetSelectedTempo(values.BeatNote, values.Tempo)) return false;
  const bool ok = dialogs_.TempoInput(values);
  focusScore_();
  if (ok) score_.SetSelectedTempo(values.BeatNote, values.Tempo);
  return ok;
}

bool ElementActions::EditGraceNotes() {
  // Nothing happens without a grace-note group where the score was clicked.
  const TECGraceGroup* group = score_.GetGraceNotesOfClicked();
  // The owner's type is checked here because the static_cast below relies on it being a note.
  if (group == nullptr || group->Owner == nullptr || group->Owner->Type() != TECElementType::Note) return false;
  auto* note = static_cast<TECNote*>(group->Owner);
  ScoreEditCalls edits(score_);
  GraceNotesValues values = edits.GraceNotesOf(note);
  // The dialog opens with at least one grace note: a group count of 0 is shown as 1.
  values.Count = std::max(values.Count, 1);
  const bool ok = dialogs_.GraceNotes(values);
  focusScore_();
  if (ok) edits.SetGraceNotes(note, values);
  return ok;
}

// The selected picture's data is moved into the dialog values. On OK a new TECPicture is built
// from them; on cancel the score is not written.
bool ElementActions::EditImage() {
  TECPicture picture;
  ImageValues values;
  if (!score_.GetSelectedImage(picture, values.Width, values.Stretch, values.Centre, values.Height)) return false;
  values.PictureType = picture.Type;
  values.Picture = std::move(picture.Data);
  const bool ok = dialogs_.ImageInput(values);
  focusScore_();
  if (ok)
    score_.SetSelectedImage(TECPicture(values.PictureType, std::move(values.Picture)), values.Width, values.Stretch,
                            values.Centre, values.Height);
  return ok;
}

// The dialog opens with BarreValues' own defaults; nothing is read from the score first.
bool ElementActions::EditBarre() {
  BarreValues values;
  const bool ok = dialogs_.BarreProperties(values);
  focusScore_();
  if (ok) score_.SetSelectedBarre(values.Fret, values.Style);
  return ok;
}

// Returns false both when no chord is selected and when the editor is cancelled; only OK writes
// the pieces back.
bool ElementActions::EditChord() {
  ChordValues values;
  if (!score_.GetSelectedChord(values.Pieces)) return false;
  if (!dialogs_.ChordEditor(values)) return false;
  score_.SetSelectedChord(values.Pieces);
  return true;
}

// The dialog's instrument starts at the program read from the score. When none can be read, the
// method returns false and no dialog opens.
bool ElementActions::EditNotes() {
  const std::optional<int> program = ReadNoteProgram(score_);
  if (!program) return false;
  NotePropertiesValues values;
  values.Instrument = *program;
  if (!dialogs_.NoteProperties(values)) return false;
  ApplyNoteProgram(score_, values.Instrument);
  return true;
}

// Only the left button counts. A press that starts a shape consumes even a double click, so no
// editor is named; otherwise only a double click names one, and the caller opens it.
std::optional<ElementEditor> ElementActions::MouseDown(TECMouseButton button, TECShiftState shift, int x, int y) {
  if (button != TECMouseButton::mbLeft) return std::nullopt;
  if (StartShape(x, y)) return std::nullopt;
  if ((shift & ssDouble) == 0) return std::nullopt;
  return DoubleClickEditor(score_);
}

// Copies pen and brush from the program settings into the score's ShapeStyle before BeginShape, so
// the new shape is drawn with them. Unfilled buttons get kClearBrush, and only CBPointLine gets
// end shapes from PointStyle.
bool ElementActions::StartShape(int x, int y) {
  if (tools_ == nullptr || tools_->ActivePage() != ToolPage::Design) return false;
  const auto shape = std::ranges::find_if(kShapeButtons, [this](const ShapeButton& b) { return tools_->IsDown(b.Name); });
  if (shape == std::end(kShapeButtons)) return false;
  const ProgramSettings& s = tools_->Settings();
  TECMusicScore::ShapeSettings& style = score_.ShapeStyle;
  style.PenWidth = s.LineWidth;
  style.PenColor = s.LineColor;
  style.PenStyle = s.LineStyle;
  style.BrushColor = s.BrushColor;
  style.BrushStyle = shape->Filled ? s.BrushStyle : kClearBrush;
  style.EndShapes = shape->Name == "CBPointLine" ? s.PointStyle : 0;
  score_.BeginShape(shape->Kind, x, y);
  return true;
}

void ElementActions::PageClick(int x, int y) {
  // The Design page's tools stay down while another page is shown; they
  // place only from their own page.
  if (tools_ == nullptr || tools_->ActivePage() != ToolPage::Design) return;
  // Decides whether the tool's reset rule runs after the click.
  bool placed = false;
  if (tools_->IsDown("CBText")) {
    const ProgramSettings& s = tools_->Settings();
    TextInputValues values;
    values.FontName = s.TextName;
    values.FontSize = s.TextSize;
    // The four font flags from the settings are combined into one style mask for the dialog.
    values.FontStyle = FontStyleMask(s.FontBold, s.FontItalic, s.FontUnderlite, s.FontStrikeOut);
    values.FontColor = s.TextColor;
    values.AlignToNotesShown = false;
    const bool ok = dialogs_.TextInput(values);
    focusScore_();
    // A text is placed only on OK with at least one line; empty text places nothing and keeps the
    // tool down.
    placed = ok && !values.Lines.empty();
    if (placed)
      score_.AddPageText(x, y, values.FontColor, values.FontStyle, values.FontSize, values.FontName, values.Lines);
  } else if (tools_->IsDown("CBImage")) {
    ImageValues values;
    const bool ok = dialogs_.ImageInput(values);
    focusScore_();
    // With no picture loaded OK places an empty frame of the given size.
    placed = ok;
    if (placed)
      score_.AddPagePicture(x, y, values.Stretch, values.Centre, TECPicture(values.PictureType, std::move(values.Picture)),
                            values.Height, values.Width);
  }
  // A cancelled dialog keeps the tool for the next click.
  if (placed) tools_->ApplyResetRule();
}

}  // namespace nv::document

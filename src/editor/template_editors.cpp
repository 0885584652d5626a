/*
 * Provides the chord and symbol template editors on a shared base that lays out description, group
 * and file-name fields with Save and Cancel buttons. Each derived constructor builds its own
 * widgets, calls BuildFields, fills the fields from the library record it holds by reference, then
 * calls Translate. validate asks the derived SaveTemplate for a result; SaveTemplate gathers the
 * field values and passes them, with mode_, to the library's save function. The dialog itself is
 * passed as the TemplateSaveUi, so the library's missing-field, unusable-name, overwrite and error
 * messages appear through the overrides here, worded by the editor's MessageTexts.
 */
#include "editor/template_editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/chord_editor.h"
#include "library/accord_description.h"
#include "library/library_store.h"
#include "library/symbol_description.h"
#include "platform/failure.h"
#include "platform/format_text.h"
#include "platform/message_prompt.h"
#include "widgets/file_dialog_filter.h"
#include "widgets/language.h"
#include "widgets/message_block.h"

namespace nv::editor {

namespace {

// Q and S convert between std::string and QString through Qt's UTF-8 conversions.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Collects each entry's Group in list order and lets LibraryGroups turn them into the combo's
// items; entries are reached through `->`, so the list holds pointer-like entries.
template <typename List>
std::vector<std::string> GroupsOf(const List& list) {
  std::vector<std::string> groups;
  for (const auto& entry : list) groups.push_back(entry->Group);
  return nv::library::LibraryGroups(groups);
}

}  // namespace

TemplateEditorDialog::TemplateEditorDialog(nv::dialogs::DialogSpec spec, nv::library::LibraryStore& store,
                                           nv::platform::IniFile* settings, QWidget* parent)
    : DialogFrame(std::move(spec), settings, parent), store_(store) {}

// Installs the vertical layout on the dialog itself, in a fixed order: `top` if given, then the
// form, then the button row. The chord editor relies on this order when it inserts its check box
// at index 2.
void TemplateEditorDialog::BuildFields(QWidget* top, const std::vector<std::string>& groups) {
  auto* layout = new QVBoxLayout(this);
  if (top != nullptr) layout->addWidget(top);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  description_ = new QLineEdit(this);
  description_->setObjectName("EDescription");
  auto* descriptionLabel = new QLabel("Description", this);
  descriptionLabel->setObjectName("LDescription");
  form->addRow(descriptionLabel, description_);
  group_ = new QComboBox(this);
  group_->setObjectName("CBGroup");
  // Editable so a new group can be typed; SaveTemplate reads currentText, not the chosen item.
  group_->setEditable(true);
  for (const std::string& group : groups) group_->addItem(Q(group));
  groupLabel_ = new QLabel("Group", this);
  groupLabel_->setObjectName("LGroup");
  form->addRow(groupLabel_, group_);
  auto* fileRow = new QHBoxLayout;
  fileName_ = new QLineEdit(this);
  fileName_->setObjectName("EFileName");
  fileRow->addWidget(fileName_, 1);
  browse_ = new QPushButton("...", this);
  browse_->setObjectName("BBBrowse");
  browse_->setFixedWidth(28);
  // Stays hidden until SetBrowseVisible or SetFileNameVisible shows it.
  browse_->hide();
  fileRow->addWidget(browse_);
  fileNameLabel_ = new QLabel("File name", this);
  fileNameLabel_->setObjectName("LFileName");
  form->addRow(fileNameLabel_, fileRow);
  // The file types come from the editor's filter text, joined with ";;" as Qt expects, and the
  // dialog starts at the current file name. Cancelling returns an empty path, which leaves the
  // mode and the field unchanged.
  connect(browse_, &QPushButton::clicked, this, [this] {
    const QStringList filters = nv::widgets::FileDialogFilters(S(Language()->GetString(MessageTexts().filter)));
    const QString path =
        QFileDialog::getSaveFileName(this, windowTitle(), fileName_->text(), filters.join(QStringLiteral(";;")));
    if (!path.isEmpty()) SetBrowsePath(S(path));
  });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // The frame's OK button, relabelled Save.
  QPushButton* save = MakeOkButton(this);
  save->setText("&Save");
  buttons->addWidget(save);
  buttons->addWidget(MakeCancelButton(this));
  layout->addLayout(buttons);
}

// Showing the file name does not show a hidden browse button. Hiding the file name always hides
// it, since `visible && ...` is then false.
void TemplateEditorDialog::SetFileNameVisible(bool visible) {
  mode_.FileNameVisible = visible;
  fileNameLabel_->setVisible(visible);
  fileName_->setVisible(visible);
  browse_->setVisible(visible && browse_->isVisibleTo(this));
}

void TemplateEditorDialog::SetBrowseVisible(bool visible) { browse_->setVisible(visible); }

// Switches mode_ to browse mode and mirrors the path into the field. SaveTemplate still reads the
// field, so text typed later replaces the path there.
void TemplateEditorDialog::SetBrowsePath(const std::string& path) {
  mode_.Browse = true;
  mode_.BrowsePath = path;
  fileName_->setText(Q(path));
}

// Keeps every result, including StayOpen, for Result; only StayOpen makes validation fail.
bool TemplateEditorDialog::validate() {
  result_ = SaveTemplate();
  return result_ != nv::library::TemplateSaveResult::StayOpen;
}

// Joins the labels with ", ". For example, Group then FileName gives "Group, File name" in the
// untranslated texts. Any field other than Group is named by the file-name label.
void TemplateEditorDialog::ReportMissingFields(const std::vector<nv::library::TemplateField>& fields) {
  // Each field by its label as the language in force shows it.
  std::string joined;
  for (const nv::library::TemplateField field : fields) {
    const QLabel* label = field == nv::library::TemplateField::Group ? groupLabel_ : fileNameLabel_;
    joined += (joined.empty() ? "" : ", ") + S(label->text());
  }
  // The message numbers come from the derived editor's MessageTexts, so this method shows each
  // editor's own wording.
  const Texts texts = MessageTexts();
  nv::widgets::CurrentMessagePrompt().ShowMessageBlock(
      S(Language()->GetString(texts.caption)), nv::platform::FormatText(S(Language()->GetString(texts.missing)), joined),
      nv::platform::message_kind::kWarning, nv::platform::message_button::kOk);
}

void TemplateEditorDialog::ReportUnusableName(const std::string& typed) {
  const Texts texts = MessageTexts();
  nv::widgets::CurrentMessagePrompt().ShowMessageBlock(
      S(Language()->GetString(texts.caption)), nv::platform::FormatText(S(Language()->GetString(texts.unusable)), typed),
      nv::platform::message_kind::kWarning, nv::platform::message_button::kOk);
}

// Returns true only for Yes. Unlike the other prompts, the caption is the window title.
bool TemplateEditorDialog::AskOverwrite(const std::string& path) {
  const Texts texts = MessageTexts();
  return nv::widgets::CurrentMessagePrompt().ShowMessageBlock(
             S(windowTitle()), nv::platform::FormatText(S(Language()->GetString(texts.overwrite)), path),
             nv::platform::message_kind::kQuestion,
             nv::platform::message_button::kYes | nv::platform::message_button::kNo) ==
         nv::platform::message_result::kYes;
}

// The failure is turned into text with the language texts in force before it is shown.
void TemplateEditorDialog::ReportError(const nv::platform::Failure& failure) {
  nv::widgets::ShowErrorMessage(nv::platform::FailureMessage(failure, {}, nv::widgets::LanguageTexts()));
}

// --- chord --------------------------------------------------------------------

TFAccordProperties::TFAccordProperties(nv::library::LibraryStore& store, nv::library::TECAccordDescription& chord,
                                       nv::platform::IniFile* settings, QWidget* parent)
    : TemplateEditorDialog({"FAccordProperties", {360, 250}, "AccordProperties", nv::dialogs::BoundsMode::Position,
                            {}, 0},
                           store, settings, parent),
      chord_(chord) {
  // A row of the chord-name editor and five piece buttons is built first, so that BuildFields can
  // put it above the form.
  setWindowTitle("Chord");
  auto* top = new QWidget(this);
  auto* row = new QHBoxLayout(top);
  row->setContentsMargins(0, 0, 0, 0);
  name_ = new TECChordEditor(top);
  name_->setObjectName("CEName");
  name_->setMinimumSize(180, 60);
  row->addWidget(name_, 1);
  ChordPieceModel& model = name_->Model();
  // Adds one 24×22 button that runs the given ChordPieceModel member on the editor's model and
  // repaints the editor. The inner lambda captures `this` and `action` by value, so it outlives
  // the constructor's locals.
  const auto step = [&](const char* object, const char* caption, void (ChordPieceModel::*action)()) {
    auto* push = new QPushButton(caption, top);
    push->setObjectName(object);
    push->setFixedSize(24, 22);
    connect(push, &QPushButton::clicked, this, [this, action] {
      (name_->Model().*action)();
      name_->update();
    });
    row->addWidget(push);
  };
  step("BBAddPiece", "+", &ChordPieceModel::AddPiece);
  step("BBUp", "\u2191", &ChordPieceModel::MovePieceUp);
  step("BBDown", "\u2193", &ChordPieceModel::MovePieceDown);
  step("BBLeft", "\u2190", &ChordPieceModel::MovePieceLeft);
  step("BBRight", "\u2192", &ChordPieceModel::MovePieceRight);
  BuildFields(top, GroupsOf(store.Chords()));
  fixedOctave_ = new QCheckBox("Fixed octave", this);
  fixedOctave_->setObjectName("CBFixedOctave");
  // Index 0 holds `top` and 1 the form, so the check box lands between the form and the buttons.
  static_cast<QVBoxLayout*>(layout())->insertWidget(2, fixedOctave_);

  // The fixed root "X", then a copy of each piece (one empty piece for none).
  model.FixCount = 1;
  model.Pieces.clear();
  ChordPiece root;
  root.text = "X";
  model.Pieces.push_back(root);
  for (const TECChordPiece& piece : chord.Pieces) model.Pieces.push_back(PieceFromRecord(piece));
  // An empty chord gets one empty piece anchored at 0, so there is a piece to edit after the root.
  if (chord.Pieces.empty()) {
    ChordPiece empty;
    empty.anchor = 0;
    model.Pieces.push_back(empty);
  }
  // Selection and layout come after the piece list is complete, because both work on Pieces.
  model.SetSelectedPiece(0);
  model.LayoutPieces();
  description_->setText(Q(chord.Description));
  group_->setCurrentText(Q(chord.Group));
  fileName_->setText(Q(chord.Name));
  // Any nonzero FixedOctave reads as checked.
  fixedOctave_->setChecked(chord.FixedOctave != 0);
  // Called last, once every widget exists, so their texts can be replaced.
  Translate();
}

// Starts at index 1 to leave out the root "X"; a model of [X, m, 7] saves two pieces. A
// placeholder piece added for an empty chord is passed on like any other.
nv::library::TemplateSaveResult TFAccordProperties::SaveTemplate() {
  nv::library::ChordEditorValues values;
  const auto& pieces = name_->Model().Pieces;
  for (std::size_t i = 1; i < pieces.size(); ++i) values.Pieces.push_back(PieceToRecord(pieces[i]));
  values.Description = S(description_->text());
  values.Group = S(group_->currentText());
  values.FileName = S(fileName_->text());
  values.FixedOctave = fixedOctave_->isChecked();
  // Passes itself as the UI for the save rules' messages.
  return nv::library::SaveChordTemplate(chord_, values, mode_, store_, *this);
}

// --- symbol -------------------------------------------------------------------

TFSymbolProperties::TFSymbolProperties(nv::library::LibraryStore& store, nv::library::TECSymbolDescription& symbol,
                                       nv::platform::IniFile* settings, QWidget* parent)
    : TemplateEditorDialog({"FSymbolProperties", {340, 160}, "SymbolProperties", nv::dialogs::BoundsMode::Position,
                            {}, 0},
                           store, settings, parent),
      symbol_(symbol) {
  setWindowTitle("Symbol");
  BuildFields(nullptr, GroupsOf(store.Symbols()));
  description_->setText(Q(symbol.Description));
  group_->setCurrentText(Q(symbol.Group));
  fileName_->setText(Q(symbol.Name));
  Translate();
}

nv::library::TemplateSaveResult TFSymbolProperties::SaveTemplate() {
  // The values go in the order description, group, file name.
  return nv::library::SaveSymbolTemplate(symbol_, {S(description_->text()), S(group_->currentText()), S(fileName_->text())},
                                         mode_, store_, *this);
}

}  // namespace nv::editor

/*
 * Shows the chord and symbol template lists, each with Add, Edit, Remove and Close beside a
 * multi-selection list. The base dialog owns the widgets and the actions, and reaches the library
 * only through hooks that the derived lists answer: Count, Row, NameAt, Import, EditAt and
 * RemoveAt. A successful Add, Edit or Remove calls MarkChanged. Add and Remove then rebuild the
 * list through Refill, which reloads all templates first; Edit only rewrites its row. The chord
 * list edits with TFAccordProperties; the symbol list edits with TFSymbolProperties and draws the
 * first selected symbol in a preview button.
 */
#include "editor/template_lists.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "editor/library_faces.h"
#include "editor/template_editors.h"
#include "library/library_store.h"
#include "library/template_save.h"
#include "platform/format_text.h"
#include "platform/message_prompt.h"
#include "widgets/char_button.h"
#include "widgets/language.h"
#include "widgets/message_block.h"

namespace nv::editor {

namespace {

namespace button = nv::platform::message_button;
namespace result = nv::platform::message_result;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Does not build the widgets. Build calls the hooks through Refill, which only resolve to the
// derived overrides once the derived constructor runs.
TemplateListDialog::TemplateListDialog(nv::dialogs::DialogSpec spec, nv::library::LibraryStore& store,
                                       nv::platform::IniFile* settings, QWidget* parent)
    : DialogFrame(std::move(spec), settings, parent), store_(store) {}

void TemplateListDialog::Build(const QStringList& headers) {
  auto* layout = new QHBoxLayout(this);
  list_ = new QTreeWidget(this);
  list_->setObjectName("LVList");
  list_->setRootIsDecorated(false);
  // Several rows can be selected; Remove takes them all, while Edit uses only the first.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setHeaderLabels(headers);
  list_->header()->setStretchLastSection(true);
  layout->addWidget(list_, 1);
  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  // Makes one button in the side column that runs the given member when clicked.
  const auto add = [&](const char* name, const char* caption, void (TemplateListDialog::*action)()) {
    auto* push = new QPushButton(caption, this);
    push->setObjectName(name);
    connect(push, &QPushButton::clicked, this, action);
    side->addWidget(push);
  };
  add("BBAdd", "Add", &TemplateListDialog::Add);
  add("BBEdit", "Edit", &TemplateListDialog::Edit);
  add("BBRemove", "Remove", &TemplateListDialog::Remove);
  side->addStretch();
  auto* close = new QPushButton("Close", this);
  close->setObjectName("BBClose");
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  side->addWidget(close);
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { SelectionChanged(); });
  // Edits the first selected row, which is not always the row that was double-clicked.
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { Edit(); });
  // Translate runs before Refill, so the language file's column captions are in place when the
  // rows fill.
  Translate();
  Refill();
}

// Reads back each header caption, for the columns property.
QStringList TemplateListDialog::Columns() const {
  QStringList captions;
  for (int column = 0; column < list_->columnCount(); ++column) captions << list_->headerItem()->text(column);
  return captions;
}

void TemplateListDialog::SetColumns(const QStringList& captions) { list_->setHeaderLabels(captions); }

// Language string `n`; Remove uses numbers 1 to 4.
QString TemplateListDialog::Text(int n) const { return Language()->GetString(n); }

// Row indices in top-level order, so they ascend.
std::vector<std::size_t> TemplateListDialog::SelectedRows() const {
  std::vector<std::size_t> rows;
  for (int i = 0; i < list_->topLevelItemCount(); ++i)
    if (list_->topLevelItem(i)->isSelected()) rows.push_back(static_cast<std::size_t>(i));
  return rows;
}

void TemplateListDialog::Refill() {
  QTreeWidgetItem* current = list_->currentItem();
  // Keeps the current row only if it is also selected; otherwise -1 is passed on.
  const int previous = current != nullptr && current->isSelected() ? list_->indexOfTopLevelItem(current) : -1;
  // Templates load as the list fills: a damaged one is named once and left out.
  store_.LoadAllTemplates();
  list_->clear();
  // Each item is created with the list as its parent, which then owns it.
  for (std::size_t i = 0; i < Count(); ++i) new QTreeWidgetItem(list_, Row(i));
  // A negative result leaves nothing selected.
  const int row = nv::library::RowAfterRefill(previous, static_cast<int>(Count()));
  if (row >= 0) {
    list_->setCurrentItem(list_->topLevelItem(row));
    list_->topLevelItem(row)->setSelected(true);
  }
  // Called directly so the hook runs even if the rebuild raised no selection signal.
  SelectionChanged();
}

void TemplateListDialog::Add() {
  // A false Import leaves the library unchanged, so the list is neither marked nor refilled.
  if (!Import()) return;
  MarkChanged();
  Refill();
}

void TemplateListDialog::Edit() {
  const std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty()) return;
  // A cancelled editor changes nothing.
  if (!EditAt(rows.front())) return;
  MarkChanged();
  // Only columns 0 and 1 of the edited row are rewritten, from a fresh Row, instead of running a
  // full Refill.
  list_->topLevelItem(static_cast<int>(rows.front()))->setText(0, Row(rows.front()).value(0));
  list_->topLevelItem(static_cast<int>(rows.front()))->setText(1, Row(rows.front()).value(1));
}

// Sets the flag read by Changed and, if a callback is set, tells it at once.
void TemplateListDialog::MarkChanged() {
  changed_ = true;
  if (OnChanged) OnChanged();
}

// Asks two questions. No to the first cancels everything; No to the second still removes the
// templates but keeps their files. For one row, the first question names the row's caption and the
// second the template's file name; for several rows, plain texts 2 and 4 are used.
void TemplateListDialog::Remove() {
  const std::vector<std::size_t> rows = SelectedRows();
  if (rows.empty()) return;
  nv::platform::MessagePrompt& prompt = nv::widgets::CurrentMessagePrompt();
  const auto ask = [&](const QString& text) {
    return prompt.ShowMessageBlock(windowTitle().toStdString(), text.toStdString(),
                                   nv::platform::message_kind::kQuestion, button::kYes | button::kNo) ==
           result::kYes;
  };
  bool deleteFiles = false;
  if (rows.size() == 1) {
    const QString caption = list_->topLevelItem(static_cast<int>(rows.front()))->text(0);
    if (!ask(Q(nv::platform::FormatText(Text(1).toStdString(), caption.toStdString())))) return;
    deleteFiles = ask(Q(nv::platform::FormatText(Text(3).toStdString(), NameAt(rows.front()))));
  } else {
    if (!ask(Text(2))) return;
    deleteFiles = ask(Text(4));
  }
  // The outcome of RemoveAt is not checked: the list is marked changed and refilled either way.
  RemoveAt(rows, deleteFiles);
  MarkChanged();
  Refill();
}

// --- chords -------------------------------------------------------------------

TFChordList::TFChordList(nv::library::LibraryStore& store, nv::platform::IniFile* settings, QWidget* parent)
    : TemplateListDialog({"FChordList", {460, 320}, "ChordList", nv::dialogs::BoundsMode::Position, {}, 0}, store,
                         settings, parent),
      settings_(settings) {
  setWindowTitle("Chords list");
  Build({"Name", "Description"});
}

std::size_t TFChordList::Count() const { return store_.Chords().size(); }
QStringList TFChordList::Row(std::size_t index) const {
  // The caption comes from GetName, while NameAt reads the file name from Name.
  const auto& chord = *store_.Chords()[index];
  return {Q(chord.GetName()), Q(chord.Description)};
}
std::string TFChordList::NameAt(std::size_t index) const { return store_.Chords()[index]->Name; }
bool TFChordList::Import() { return store_.AddChordTemplates(); }
bool TFChordList::EditAt(std::size_t index) {
  // Edits the stored record in place, with the file-name row hidden. Acceptance counts as a
  // change.
  TFAccordProperties editor(store_, *store_.Chords()[index], settings_, this);
  editor.SetFileNameVisible(false);
  return editor.exec() == QDialog::Accepted;
}
bool TFChordList::RemoveAt(const std::vector<std::size_t>& indices, bool deleteFiles) {
  return store_.RemoveChords(indices, deleteFiles);
}

// --- symbols ------------------------------------------------------------------

TFSymbolList::TFSymbolList(nv::library::LibraryStore& store, nv::render::LibraryItemPainter& painter,
                           nv::platform::IniFile* settings, QWidget* parent)
    : TemplateListDialog({"FSymbolList", {500, 320}, "SymbolList", nv::dialogs::BoundsMode::Position, {}, 0}, store,
                         settings, parent),
      painter_(painter),
      settings_(settings) {
  setWindowTitle("Symbols list");
  // Made before Build but inserted after it, since the dialog's layout only exists once Build has
  // run.
  preview_ = new nv::widgets::TECCharButton(this);
  preview_->setObjectName("CBPreview");
  preview_->setFixedSize(64, 64);
  preview_->SetCustomDraw(true);
  // Draws nothing when no row is selected or when the first selected row lies past the current
  // symbol count.
  preview_->SetOnDrawCharButton([this](QPainter& p, const QRect& area) {
    const std::vector<std::size_t> rows = SelectedRows();
    if (rows.empty() || rows.front() >= store_.Symbols().size()) return;
    PaintSymbolFace(p, area, *store_.Symbols()[rows.front()], painter_, false);
  });
  Build({"Group", "Description"});
  // Index 1 places the preview between the list and the button column.
  static_cast<QHBoxLayout*>(layout())->insertWidget(1, preview_, 0, Qt::AlignTop);
}

std::size_t TFSymbolList::Count() const { return store_.Symbols().size(); }
QStringList TFSymbolList::Row(std::size_t index) const {
  const auto& symbol = *store_.Symbols()[index];
  return {Q(symbol.Group), Q(symbol.Description)};
}
std::string TFSymbolList::NameAt(std::size_t index) const { return store_.Symbols()[index]->Name; }
bool TFSymbolList::Import() { return store_.AddSymbolTemplates(); }
bool TFSymbolList::EditAt(std::size_t index) {
  TFSymbolProperties editor(store_, *store_.Symbols()[index], settings_, this);
  editor.SetFileNameVisible(false);
  return editor.exec() == QDialog::Accepted;
}
bool TFSymbolList::RemoveAt(const std::vector<std::size_t>& indices, bool deleteFiles) {
  return store_.RemoveSymbols(indices, deleteFiles);
}
// Repaints the preview so it draws the newly selected first symbol.
void TFSymbolList::SelectionChanged() {
  if (preview_ != nullptr) preview_->update();
}

}  // namespace nv::editor

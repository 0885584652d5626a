/*
 * Implements the term list dialog, which edits term names and kinds in a string grid, and the
 * dialog that wraps TermSettingsPage for term values, plus the two commands that run them against
 * a LibraryStore. rows_ is the list's model: each button handler first reads the grid into rows_,
 * changes rows_, then refills the whole grid, so text typed in cells survives Add and Remove. OK
 * calls validate(), which builds terms_ from the rows or keeps the dialog open. The kind column
 * shows kind names in the language in force, and reading maps cell text back through those same
 * names.
 */
#include "dialogs/term_dialogs.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string_view>

#include "dialogs/term_settings_page.h"
#include "library/library_store.h"
#include "platform/failure.h"
#include "widgets/language.h"
#include "widgets/message_block.h"
#include "widgets/string_grid.h"

namespace nv::dialogs {

using nv::library::TECTermDescription;

namespace {

constexpr int kNameColumn = 0;
constexpr int kKindColumn = 1;

// The grid's row of a term row: row 0 holds the column captions.
int GridRow(std::size_t row) { return static_cast<int>(row) + 1; }

// The kinds' names as the kind column lists them, in the interface language.
std::array<std::string_view, 3> KindNames(const nv::widgets::TECStringGrid& grid) {
  // After Translate the column's drop-down list holds the translated names; names it lacks keep
  // the built-in ones. The views point into the grid's strings, so they must not outlive a change
  // of its columns.
  const std::vector<std::string>& list = grid.Columns()[kKindColumn].dropDownList;
  std::array<std::string_view, 3> names = nv::library::kTermKindNames;
  for (std::size_t i = 0; i < names.size() && i < list.size(); ++i) names[i] = list[i];
  return names;
}

}  // namespace

TFTermList::TFTermList(const std::vector<TECTermDescription>& terms, nv::platform::IniFile* settings,
                       QWidget* parent)
    : DialogFrame({QStringLiteral("FTermList"), {380, 300}, "TermList", BoundsMode::PositionSize, {}, 0},
                  settings, parent),
      rows_(nv::library::TermRowsOf(terms)) {
  setWindowTitle(QStringLiteral("Expression list"));
  grid_ = new nv::widgets::TECStringGrid(this);
  grid_->setObjectName(QStringLiteral("SGTerms"));
  std::vector<std::string> kinds;
  // The column starts with the built-in kind names; translation may replace them.
  for (const std::string_view kind : nv::library::kTermKindNames) kinds.emplace_back(kind);
  grid_->SetColumns({{"Text", 160, nv::widgets::etString, nv::widgets::esEdit, {}, true},
                     {"Kind", 100, nv::widgets::etString, nv::widgets::esDropDownList, kinds, true}});
  // Keeps at least one row, so the grid never shows only its caption row.
  if (rows_.empty()) nv::library::AddTermRow(rows_);
  add_ = new QPushButton(QStringLiteral("Add"), this);
  add_->setObjectName(QStringLiteral("BAdd"));
  remove_ = new QPushButton(QStringLiteral("Remove"), this);
  remove_->setObjectName(QStringLiteral("BRemove"));
  connect(add_, &QPushButton::clicked, this, [this] {
    ReadGrid();
    nv::library::AddTermRow(rows_);
    FillGrid();
    // Moves to the name cell of the new last row, ready for typing.
    grid_->SetCurrentCell(kNameColumn, GridRow(rows_.size() - 1));
    grid_->setFocus();
  });
  connect(remove_, &QPushButton::clicked, this, [this] {
    ReadGrid();
    // A current row of 0, the caption row, or none gives a negative index, and nothing is removed.
    const int row = grid_->CurrentRow() - GridRow(0);
    if (row < 0) return;
    nv::library::RemoveTermRow(rows_, static_cast<std::size_t>(row));
    FillGrid();
    // Clamped to the last row: removing row 2 of three leaves two, so the cursor goes to row 1.
    // The last row left is emptied rather than removed, so the size is never zero here.
    grid_->SetCurrentCell(kNameColumn, GridRow(std::min(static_cast<std::size_t>(row), rows_.size() - 1)));
  });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(add_);
  buttons->addWidget(remove_);
  buttons->addStretch(1);
  buttons->addWidget(MakeOkButton(this));
  buttons->addWidget(MakeCancelButton(this));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  Translate();
  // After Translate, so the width fits the translated kind names.
  FitKindColumn();
  FillGrid();
}

void TFTermList::FitKindColumn() {
  // The kind column holds its longest kind in the language in force beside
  // the editor's drop button, with the editor's frame and margins.
  constexpr int kEditorMargins = 10;
  const QFontMetrics metrics(grid_->font());
  int widest = 0;
  for (const std::string& kind : grid_->Columns()[kKindColumn].dropDownList)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(kind)));
  // For example, the widest name 70 pixels plus a 16-pixel button plus 10 gives 96, and the column
  // keeps its 100.
  const int needed = widest + grid_->Editor().ButtonWidth() + kEditorMargins;
  grid_->SetColumnWidth(kKindColumn, std::max(grid_->Columns()[kKindColumn].width, needed));
}

void TFTermList::FillGrid() {
  grid_->SetRowCount(GridRow(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    grid_->SetCell(kNameColumn, GridRow(i), QString::fromStdString(rows_[i].Name));
    const auto names = KindNames(*grid_);
    const auto kind = static_cast<std::size_t>(rows_[i].Kind);
    // A kind outside the list shows the first name instead of reading past the array.
    grid_->SetCell(kKindColumn, GridRow(i), QString::fromUtf8(names[kind < names.size() ? kind : 0]));
  }
}

void TFTermList::ReadGrid() {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    rows_[i].Name = grid_->Cell(kNameColumn, GridRow(i)).toStdString();
    rows_[i].Kind =
        nv::library::TermKindOfText(grid_->Cell(kKindColumn, GridRow(i)).toStdString(), KindNames(*grid_));
  }
}

bool TFTermList::validate() {
  ReadGrid();
  try {
    // terms_ changes only when every row converts; a throw leaves it as it was.
    terms_ = nv::library::TermsOfRows(rows_);
  } catch (const nv::library::ETermError& error) {
    nv::widgets::CurrentMessagePrompt().ShowMessageBlock(windowTitle().toStdString(),
                                                         nv::platform::FailureMessage(error, {}, nv::widgets::LanguageTexts()),
                                                         nv::platform::message_kind::kWarning,
                                                         nv::platform::message_button::kOk);
    // Returning false keeps the dialog open after the warning.
    return false;
  }
  return true;
}

TFTermSettings::TFTermSettings(int kind, const std::vector<TECTermDescription>& terms,
                               nv::platform::IniFile* settings, QWidget* parent)
    : DialogFrame({QStringLiteral("FTermSettings"), {340, 260}, {}, BoundsMode::None, {}, 0},
                  settings, parent) {
  page_ = new TermSettingsPage(kind, terms, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page_);
  Translate();
  // Texts 1 and 2: the captions of the two kinds.
  const bool tempo = kind == nv::library::term_kind::Tempo;
  // Text 2 is the tempo caption and text 1 the dynamics caption; an empty text falls back on the
  // English title.
  const QString caption = Language()->GetString(tempo ? 2 : 1);
  setWindowTitle(caption.isEmpty() ? (tempo ? QStringLiteral("Tempo") : QStringLiteral("Dynamics")) : caption);
  // Text 0 of the language becomes the page's change hint.
  page_->SetChangeHint(Language()->GetString(0));
}

bool ExecuteTermList(nv::library::LibraryStore& store, nv::platform::IniFile* settings, QWidget* parent) {
  TFTermList dialog(store.Terms(), settings, parent);
  // Cancel leaves the store untouched and writes nothing.
  if (dialog.exec() != QDialog::Accepted) return false;
  store.SetTerms(dialog.Terms());
  store.SaveTermLibrary();
  return true;
}

void ExecuteTermSettings(nv::library::LibraryStore& store, int kind, nv::platform::IniFile* settings,
                         QWidget* parent) {
  TFTermSettings dialog(kind, store.Terms(), settings, parent);
  // The store is captured by reference; the dialog and its page live only within this call, so the
  // reference outlives every call.
  dialog.Page().onTermChange = [&store](std::size_t index, const TECTermDescription& term) {
    store.SetTermValues(index, term.First, term.Second);
  };
  dialog.exec();
}

}  // namespace nv::dialogs

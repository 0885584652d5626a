/*
 * Owns the three library strips, the chord builder bar and the symbol Save button, and turns their
 * clicks into registry commands. Rebuild refills a strip from the LibraryStore within a width
 * limit, then ShowDownStates marks the symbol and term that match the tool state; tool changes
 * trigger that marking again. Each strip's All button opens a drop-down that is kept in dropDowns_
 * and reused. A choice moves the template to the store's front, rebuilds the strip and clicks
 * index 0. Add and list handlers rebuild and reopen the drop-down only when the library changed.
 */
#include "editor/library_pages.h"

#include <QPainter>
#include <QVBoxLayout>

#include "dialogs/dialog_buttons.h"
#include "dialogs/library_palette.h"
#include "document/command_registry.h"
#include "document/tool_state.h"
#include "editor/chord_builder_bar.h"
#include "editor/library_faces.h"
#include "editor/library_strip.h"
#include "editor/template_lists.h"
#include "editor/library_commands.h"
#include "editor/score_menu.h"
#include "library/library_store.h"
#include "render/library_item_painter.h"
#include "widgets/char_button.h"

namespace nv::editor {

using nv::dialogs::LibraryStripKind;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The symbol strip's Save: its left edge and least width; the strip's
// buttons start after it.
constexpr int kSaveSymbolX = 2;
constexpr int kSaveSymbolWidth = 40;

}  // namespace

LibraryPages::LibraryPages(Context context, QWidget* dialogParent)
    : context_(std::move(context)), dialogParent_(dialogParent),
      painter_(std::make_unique<nv::render::LibraryItemPainter>()) {
  // Without a given source, the screen width is taken as 1024.
  if (!context_.ScreenWidth) context_.ScreenWidth = [] { return 1024; };
  // The chords strip reserves 300 pixels, the builder bar's least width, and the builder sits at
  // its top-left as a child. FitCaptions adjusts this reserve.
  chords_ = new LibraryStrip(LibraryStripKind::Chords, "CBAllChords", "All chords", 300);
  builder_ = new ChordBuilderBar(context_.Builder, context_.Registry, chords_);
  builder_->move(0, 0);

  // The reserve is 2 + 40 = 42, so the strip's buttons start right after Save.
  symbols_ =
      new LibraryStrip(LibraryStripKind::Symbols, "CBAllSymbols", "All symbols", kSaveSymbolX + kSaveSymbolWidth);
  saveSymbol_ = new nv::widgets::TECCharButton(symbols_);
  saveSymbol_->setObjectName("CBSaveSymbol");
  saveSymbol_->setText("Save");
  saveSymbol_->setToolTip("Save symbol");
  saveSymbol_->SetFlat(true);
  saveSymbol_->SetBlackBorder(true);
  saveSymbol_->setGeometry(kSaveSymbolX, 5, kSaveSymbolWidth, 53);
  commands_.Bind(*saveSymbol_, score_menu::kSaveSymbol);

  terms_ = new LibraryStrip(LibraryStripKind::Terms, "CBAllTerms", "All Expressions", 0);
  for (LibraryStrip* strip : {chords_, symbols_, terms_}) {
    // Works out each strip's kind so that its click and All callbacks carry it.
    const LibraryStripKind kind = strip == chords_ ? LibraryStripKind::Chords
                                  : strip == symbols_ ? LibraryStripKind::Symbols
                                                      : LibraryStripKind::Terms;
    strip->OnClick = [this, kind](int index) { Click(kind, index); };
    strip->OnAll = [this, kind] { OpenDropDown(kind); };
  }
  // Kept in toolsChanged_, so down states follow tool changes for as long as this object lives.
  toolsChanged_ = context_.Tools.Changed.Subscribe([this] { ShowDownStates(); });
}

LibraryPages::~LibraryPages() {
  // The drop-downs call back here; without a parent window they are this object's own.
  for (const auto& dropDown : dropDowns_) delete dropDown.data();
  // Strips not hosted on a page are this object's own.
  for (LibraryStrip* strip : {chords_, symbols_, terms_})
    if (strip->parent() == nullptr) delete strip;
}

// A null page is skipped; its strip stays without a parent and the destructor deletes it.
// Rebuilding comes last because the limits depend on the pages' widths.
void LibraryPages::HostOn(QWidget* chordsPage, QWidget* expandedPage, QWidget* termsPage) {
  const std::pair<QWidget*, LibraryStrip*> places[] = {{chordsPage, chords_}, {expandedPage, symbols_}, {termsPage, terms_}};
  for (const auto& [page, strip] : places) {
    if (page == nullptr) continue;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip, 0, Qt::AlignLeft | Qt::AlignTop);
  }
  RebuildAll();
}

// Terms, and any value outside the three, give the terms strip.
LibraryStrip& LibraryPages::Strip(LibraryStripKind kind) const {
  switch (kind) {
    case LibraryStripKind::Chords: return *chords_;
    case LibraryStripKind::Symbols: return *symbols_;
    case LibraryStripKind::Terms: break;
  }
  return *terms_;
}

void LibraryPages::RebuildAll() {
  for (const auto kind : {LibraryStripKind::Chords, LibraryStripKind::Symbols, LibraryStripKind::Terms}) Rebuild(kind);
}

// Chord and symbol templates are loaded first; terms need no loading. Each entry lambda reads the
// store by index when the strip asks for it. Symbol faces keep a raw pointer to the template,
// which is why ShowSymbolList rebuilds as soon as a symbol is removed.
void LibraryPages::Rebuild(LibraryStripKind kind) {
  nv::library::LibraryStore& store = context_.Store;
  if (kind != LibraryStripKind::Terms) store.LoadAllTemplates();
  const int screen = context_.ScreenWidth();
  // Only the templates that fit are asked for: a strip shows tens of a library's thousand.
  std::function<LibraryStrip::Entry(std::size_t)> entry;
  int count = 0;
  switch (kind) {
    case LibraryStripKind::Chords:
      count = static_cast<int>(store.Chords().size());
      entry = [&store](std::size_t i) -> LibraryStrip::Entry {
        const auto& chord = store.Chords()[i];
        return {Q(chord->GetName()), Q(chord->Description), {}};
      };
      break;
    case LibraryStripKind::Symbols:
      count = static_cast<int>(store.Symbols().size());
      entry = [this, &store](std::size_t i) -> LibraryStrip::Entry {
        const nv::library::TECSymbolDescription* shown = store.Symbols()[i].get();
        return {{}, Q(shown->Description), [this, shown](QPainter& painter, const QRect& area, bool hot) {
                  PaintSymbolFace(painter, area, *shown, *painter_, hot);
                }};
      };
      break;
    case LibraryStripKind::Terms:
      count = static_cast<int>(store.Terms().size());
      entry = [&store](std::size_t i) -> LibraryStrip::Entry { return {Q(store.Terms()[i].Name), {}, {}}; };
      break;
  }
  LibraryStrip& strip = Strip(kind);
  QWidget* page = strip.parentWidget();
  int stripLeft = 0;
  // Activating the layout first makes strip.x() current, so the page's limit minus the space to
  // the strip's left gives the strip's own width.
  if (page != nullptr && page->layout() != nullptr) {
    // The limit is the page's; buttons before the strip take their part of it.
    page->layout()->activate();
    stripLeft = strip.x();
  }
  // A strip not hosted on a page is limited by the screen width alone.
  const int pageWidth = page != nullptr ? page->width() : screen;
  strip.SetEntries(count, entry, nv::dialogs::StripLimit(kind, screen, pageWidth) - stripLeft);
  ShowDownStates();
}

// Each strip is rebuilt only when SetLead reports a change, so a language switch that keeps the
// widths rebuilds nothing.
void LibraryPages::FitCaptions() {
  builder_->FitCaptions();
  if (chords_->SetLead(builder_->width())) Rebuild(LibraryStripKind::Chords);
  saveSymbol_->resize(nv::dialogs::CaptionFitWidth(*saveSymbol_, kSaveSymbolWidth), saveSymbol_->height());
  if (symbols_->SetLead(kSaveSymbolX + saveSymbol_->width())) Rebuild(LibraryStripKind::Symbols);
}

// A symbol matches when its first element is the same object as the tool's first library symbol; a
// term matches by name unless CBPointTerm is down. The last match wins, and -1 means nothing is
// pressed.
void LibraryPages::ShowDownStates() {
  const nv::library::LibraryStore& store = context_.Store;
  const nv::document::ToolState& tools = context_.Tools;
  int symbol = -1;
  if (!tools.LibrarySymbol().empty()) {
    for (std::size_t i = 0; i < store.Symbols().size(); ++i) {
      const auto& elements = store.Symbols()[i]->Elements();
      if (!elements.empty() && elements.front().get() == tools.LibrarySymbol().front()) symbol = static_cast<int>(i);
    }
  }
  symbols_->SetDownIndex(symbol);
  int term = -1;
  if (!tools.IsDown("CBPointTerm")) {
    for (std::size_t i = 0; i < store.Terms().size(); ++i)
      if (store.Terms()[i].Name == tools.CurrentTerm()) term = static_cast<int>(i);
  }
  terms_->SetDownIndex(term);
}

// The strip index goes to the command as its only string argument.
void LibraryPages::Click(LibraryStripKind kind, int index) {
  using namespace nv::editor::library_command;
  const char* command = kind == LibraryStripKind::Chords    ? InsertChordTemplate
                        : kind == LibraryStripKind::Symbols ? ChooseSymbol
                                                            : ChooseTerm;
  context_.Registry.Run(command, {std::to_string(index)});
  ShowDownStates();
}

// After the move the chosen template is at index 0, so clicking 0 acts on it even when it had been
// beyond the strip's visible buttons.
void LibraryPages::Choose(LibraryStripKind kind, int index) {
  nv::library::LibraryStore& store = context_.Store;
  const auto at = static_cast<std::size_t>(index);
  switch (kind) {
    case LibraryStripKind::Chords: store.MoveChordToFront(at); break;
    case LibraryStripKind::Symbols: store.MoveSymbolToFront(at); break;
    case LibraryStripKind::Terms: store.MoveTermToFront(at); break;
  }
  Rebuild(kind);
  // The template itself acts, whether or not its strip button fits.
  Click(kind, 0);
}

std::vector<nv::dialogs::LibraryEntry> LibraryPages::DropDownEntries(LibraryStripKind kind) {
  nv::library::LibraryStore& store = context_.Store;
  if (kind != LibraryStripKind::Terms) store.LoadAllTemplates();
  std::vector<nv::dialogs::LibraryEntry> entries;
  switch (kind) {
    case LibraryStripKind::Chords:
      for (const auto& chord : store.Chords())
        entries.push_back({chord->Group, Q(chord->GetName()), Q(chord->Description), {}});
      break;
    case LibraryStripKind::Symbols:
      for (const auto& symbol : store.Symbols()) {
        const nv::library::TECSymbolDescription* shown = symbol.get();
        entries.push_back({symbol->Group, {}, Q(symbol->Description), [this, shown](QPainter& painter, const QRect& area) {
                             PaintSymbolFace(painter, area, *shown, *painter_, false);
                           }});
      }
      break;
    case LibraryStripKind::Terms:
      for (const auto& term : store.Terms()) entries.push_back({term.Name, Q(term.Name), {}, {}});
      break;
  }
  return entries;
}

// A reused palette only gets fresh entries; a new one is parented to dialogParent_ and gets its
// handlers once through Handle.
nv::dialogs::LibraryPalette* LibraryPages::OpenDropDown(LibraryStripKind kind) {
  const std::vector<nv::dialogs::LibraryEntry> entries = DropDownEntries(kind);
  QPointer<nv::dialogs::LibraryPalette>& palette = dropDowns_[static_cast<std::size_t>(kind)];
  if (palette) {
    palette->SetEntries(entries);
  } else {
    palette = nv::dialogs::NewLibraryPalette(kind, entries, dialogParent_);
    Handle(kind, *palette);
  }
  palette->PlaceUnder(Strip(kind).AllButton());
  palette->Open();
  return palette;
}

// reopen returns whether the library changed. Reopening is queued so that it runs after the
// palette has closed. Terms use OnTermList for both add and list, and report no change when it is
// unset.
void LibraryPages::Handle(LibraryStripKind kind, nv::dialogs::LibraryPalette& palette) {
  palette.SetOnSelect([this, kind](nv::dialogs::ChoicePalette&, int index) { Choose(kind, index); });
  const auto reopen = [this, kind](bool changed) {
    if (!changed) return false;
    Rebuild(kind);
    // The palette closes with its old buttons and opens again rebuilt.
    QMetaObject::invokeMethod(this, [this, kind] { OpenDropDown(kind); }, Qt::QueuedConnection);
    return true;
  };
  switch (kind) {
    case LibraryStripKind::Chords:
      palette.SetOnAdd([this, reopen] { return reopen(context_.Store.AddChordTemplates()); });
      palette.SetOnList([this, reopen] { return reopen(ShowChordList()); });
      break;
    case LibraryStripKind::Symbols:
      palette.SetOnAdd([this, reopen] { return reopen(context_.Store.AddSymbolTemplates()); });
      palette.SetOnList([this, reopen] { return reopen(ShowSymbolList()); });
      break;
    case LibraryStripKind::Terms:
      palette.SetOnAdd([this, reopen] { return reopen(OnTermList && OnTermList()); });
      palette.SetOnList([this, reopen] { return reopen(OnTermList && OnTermList()); });
      break;
  }
}

// Runs modally and rebuilds the chord strip only when the list reports a change.
bool LibraryPages::ShowChordList() {
  TFChordList list(context_.Store, context_.Settings, dialogParent_);
  list.exec();
  const bool changed = list.Changed();
  if (changed) Rebuild(LibraryStripKind::Chords);
  return changed;
}

bool LibraryPages::ShowSymbolList() {
  TFSymbolList list(context_.Store, *painter_, context_.Settings, dialogParent_);
  // A removed symbol is freed at once: the tool, the strip and an open
  // drop-down, which draw it, let it go before they draw again.
  list.OnChanged = [this] {
    // Runs while the dialog is still open, each time the list changes, so a removed symbol is
    // released before anything draws it again.
    context_.Tools.ReleaseExpandedButtons();
    Rebuild(LibraryStripKind::Symbols);
    nv::dialogs::LibraryPalette* dropDown = dropDowns_[static_cast<std::size_t>(LibraryStripKind::Symbols)];
    if (dropDown != nullptr && dropDown->isVisible()) dropDown->SetEntries(DropDownEntries(LibraryStripKind::Symbols));
  };
  list.exec();
  return list.Changed();
}

}  // namespace nv::editor

/*
 * Builds a library's drop-down. Each entry becomes a choice whose value is its index,
 * LayOutDropDown places the buttons and headings by the entries' keys, and Arrange moves the
 * buttons, headings and the two side buttons to those places inside a margin. The "+" and "-"
 * handlers run guarded, keeping the palette open while they work and closing it when the library
 * changed; SetEntries rebuilds the same palette for the next opening.
 */
#include "dialogs/library_palette.h"

#include <QLabel>
#include <QPointer>

#include <utility>

#include "widgets/char_button.h"

namespace nv::dialogs {

namespace {

// Terms falls through to the default below, as does any other value.
const char* FormName(LibraryStripKind kind) {
  switch (kind) {
    case LibraryStripKind::Chords: return "FAccords";
    case LibraryStripKind::Symbols: return "FSymbols";
    case LibraryStripKind::Terms: break;
  }
  return "FTerms";
}

std::vector<Choice> Choices(const std::vector<LibraryEntry>& entries) {
  std::vector<Choice> choices;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Choice choice;
    choice.value = static_cast<int>(i);
    // Named CBTemplate0, CBTemplate1 and so on by the entry's index.
    choice.name = QString("CBTemplate%1").arg(i);
    choice.hint = entries[i].Hint;
    choice.caption = entries[i].Caption;
    choice.paint = entries[i].Paint;
    choices.push_back(std::move(choice));
  }
  return choices;
}

// The keys keep the entries' order, so each layout item's Index is also its entry's and its
// button's.
DropDownLayout Lay(LibraryStripKind kind, const std::vector<LibraryEntry>& entries) {
  std::vector<std::string> keys;
  keys.reserve(entries.size());
  for (const LibraryEntry& entry : entries) keys.push_back(entry.Key);
  return LayOutDropDown(kind, keys, LibraryPalette::kFormHeight);
}

// The side length of "+" and "-", and the margin every placed item is shifted by.
constexpr int kSideButton = 22;
constexpr int kMargin = 3;
// Each button is placed by Arrange.
constexpr ChoiceGrid kGrid{1, {1, 1}, {}};

}  // namespace

LibraryPalette::LibraryPalette(LibraryStripKind kind, const std::vector<LibraryEntry>& entries, QWidget* parent)
    : LibraryPalette(kind, entries, Lay(kind, entries), parent) {}

LibraryPalette::LibraryPalette(LibraryStripKind kind, const std::vector<LibraryEntry>& entries, DropDownLayout layout,
                               QWidget* parent)
    : ChoicePalette(FormName(kind), {}, {layout.Width, layout.Height}, Choices(entries), kGrid, parent),
      kind_(kind),
      layout_(std::move(layout)) {
  // Kept for the next opening: a thousand buttons cost more to make than to reuse.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // "+" imports, "-" lists; the term palette's two both open the term list.
  const auto side = [&](const char* name, const char* caption, const char* hint, bool add) {
    auto* button = new nv::widgets::TECCharButton(Client());
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->SetFlat(true);
    // The handler is read at click time, so one set after construction is the one that runs.
    connect(button, &QAbstractButton::clicked, this, [this, add] { RunGuarded(add ? onAdd_ : onList_); });
    return button;
  };
  list_ = side("BBList", "-", "Library list", false);
  add_ = side("BBAdd", "+", "Add templates", true);
  Arrange();
}

void LibraryPalette::SetEntries(const std::vector<LibraryEntry>& entries) {
  layout_ = Lay(kind_, entries);
  SetClientSize({layout_.Width, layout_.Height});
  SetChoices(Choices(entries), kGrid);
  Arrange();
}

void LibraryPalette::Arrange() {
  // The buttons stand where the layout puts them, inside a margin; entry i
  // has the value i, so its button is the i-th.
  for (const DropDownLayout::Item& item : layout_.Items) {
    // Choices gave entry i the value i, so item.Index picks its own button.
    auto* button = Buttons()[static_cast<std::size_t>(item.Index)];
    button->setGeometry(item.Box.left + kMargin, item.Box.top + kMargin, item.Box.width(), item.Box.height());
    // The styling is applied again on every Arrange, so buttons that SetChoices hands over get it
    // too.
    button->SetFlat(true);
    // Every button has the one-pixel frame; the symbols' is dark grey.
    button->SetBlackBorder(true);
    if (kind_ == LibraryStripKind::Symbols) button->SetBorderColor(0x404042);
    if (kind_ == LibraryStripKind::Terms) button->setFont(QFont("Arial Narrow", 8));
  }
  // Surplus headings are freed from the end; the rest are reused, and a new label is made only
  // when i reaches the count of those kept.
  while (headings_.size() > layout_.Headings.size()) {
    delete headings_.back();
    headings_.pop_back();
  }
  for (std::size_t i = 0; i < layout_.Headings.size(); ++i) {
    if (i == headings_.size()) {
      auto* label = new QLabel(Client());
      QFont font = label->font();
      font.setBold(true);
      label->setFont(font);
      // Maroon by its palette: a style sheet would style each label on its own.
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
      label->setPalette(palette);
      headings_.push_back(label);
    }
    const DropDownLayout::Heading& heading = layout_.Headings[i];
    QLabel* label = headings_[i];
    label->setText(QString::fromStdString(heading.Text));
    label->move(heading.At.x + kMargin, heading.At.y + kMargin);
    label->adjustSize();
  }
  // "-" takes the bottom-right corner and "+" stands to its left: with a width of 300, "-" is at x
  // 275 and "+" at x 250, both 25 above the bottom.
  const int top = layout_.Height - kSideButton - kMargin;
  int right = layout_.Width - kMargin;
  for (nv::widgets::TECCharButton* button : {list_, add_}) {
    right -= kSideButton;
    button->setGeometry(right, top, kSideButton, kSideButton);
    right -= kMargin;
  }
}

// The QPointer notices a palette deleted while the handler runs, after which nothing more is
// touched. Keeping it open stops a file or list dialog's focus change from closing it; a changed
// library then closes it, which only hides it.
void LibraryPalette::RunGuarded(const std::function<bool()>& handler) {
  if (!handler) return;
  QPointer<LibraryPalette> self(this);
  SetKeepOpen(true);
  const bool changed = handler();
  if (!self) return;
  SetKeepOpen(false);
  if (changed) close();
}

LibraryPalette* NewLibraryPalette(LibraryStripKind kind, const std::vector<LibraryEntry>& entries, QWidget* parent) {
  switch (kind) {
    case LibraryStripKind::Chords: return new TFAccords(entries, parent);
    case LibraryStripKind::Symbols: return new TFSymbols(entries, parent);
    case LibraryStripKind::Terms: break;
  }
  // Terms, and any other value, gets the term palette.
  return new TFTerms(entries, parent);
}

}  // namespace nv::dialogs

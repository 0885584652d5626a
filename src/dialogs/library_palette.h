#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dialogs/choice_palette.h"
#include "dialogs/logic/library_layout.h"

class QLabel;

namespace nv::widgets {
class TECCharButton;
}

namespace nv::dialogs {

// One template of a library as its drop-down shows it: the group (chords,
// symbols) or the name (terms) it is sorted by, and its button's caption,
// hint or painted face.
struct LibraryEntry {
  std::string Key;
  QString Caption;
  QString Hint;
  FacePainter Paint;
};

// The drop-down of a whole library (TFAccords, TFSymbols, TFTerms below): the
// grouped buttons of LayOutDropDown, bold maroon group headings or first
// letters, and the "+" and "-" buttons. A click reports the entry's index
// in the list given and closes. While the "+" or "-" handler runs (a file
// dialog or a list dialog), losing the focus does not close the palette.
// Closing hides it: the next opening rebuilds it with SetEntries.
class LibraryPalette : public ChoicePalette {
  Q_OBJECT
 public:
  // The designed client height the palette keeps when its content is short.
  static constexpr int kFormHeight = 120;

  // Each returns whether the library changed; the palette then closes, as
  // its buttons no longer match the library.
  void SetOnAdd(std::function<bool()> handler) { onAdd_ = std::move(handler); }
  void SetOnList(std::function<bool()> handler) { onList_ = std::move(handler); }

  // The palette for `entries` again: the buttons there are are reused and
  // the surplus freed, and the headings, the size and "+" and "-" follow.
  void SetEntries(const std::vector<LibraryEntry>& entries);

  const DropDownLayout& Layout() const { return layout_; }
  const std::vector<QLabel*>& Headings() const { return headings_; }

 protected:
  LibraryPalette(LibraryStripKind kind, const std::vector<LibraryEntry>& entries, QWidget* parent);

 private:
  // With the layout worked out once (sorting a thousand names is not free).
  LibraryPalette(LibraryStripKind kind, const std::vector<LibraryEntry>& entries, DropDownLayout layout,
                 QWidget* parent);
  void RunGuarded(const std::function<bool()>& handler);
  // The buttons, headings and "+" and "-" where the layout puts them.
  void Arrange();

  LibraryStripKind kind_;
  DropDownLayout layout_;
  std::vector<QLabel*> headings_;
  nv::widgets::TECCharButton* add_ = nullptr;
  nv::widgets::TECCharButton* list_ = nullptr;
  std::function<bool()> onAdd_;
  std::function<bool()> onList_;
};

// The chord library's drop-down.
class TFAccords : public LibraryPalette {
  Q_OBJECT
 public:
  explicit TFAccords(const std::vector<LibraryEntry>& entries, QWidget* parent = nullptr)
      : LibraryPalette(LibraryStripKind::Chords, entries, parent) {}
};

// The symbol library's drop-down.
class TFSymbols : public LibraryPalette {
  Q_OBJECT
 public:
  explicit TFSymbols(const std::vector<LibraryEntry>& entries, QWidget* parent = nullptr)
      : LibraryPalette(LibraryStripKind::Symbols, entries, parent) {}
};

// The term library's drop-down.
class TFTerms : public LibraryPalette {
  Q_OBJECT
 public:
  explicit TFTerms(const std::vector<LibraryEntry>& entries, QWidget* parent = nullptr)
      : LibraryPalette(LibraryStripKind::Terms, entries, parent) {}
};

// The drop-down of the library of `kind`.
LibraryPalette* NewLibraryPalette(LibraryStripKind kind, const std::vector<LibraryEntry>& entries, QWidget* parent);

}  // namespace nv::dialogs

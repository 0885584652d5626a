#pragma once

// The texts a window shows, each with the object that shows it, and the
// check that every one of them is a text of the language file in force:
// what the language tests of the windows hold every window to.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/language_image.h"
#include "widgets/page_control.h"
#include "widgets/property_view.h"
#include "widgets/status_panels.h"
#include "widgets/string_grid.h"

namespace shown_texts {

struct Shown {
  QString where;
  QString text;
};

// A text as the user reads it: without mnemonic marks and outer blanks.
inline QString Plain(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.trimmed();
}

inline QString PathOf(const QObject* object, const QObject* top) {
  QStringList names;
  for (const QObject* o = object; o && o != top; o = o->parent())
    names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
  return names.isEmpty() ? top->objectName() : names.join(QLatin1Char('.'));
}

inline void Add(std::vector<Shown>& out, const QObject* object, const QObject* top, const char* what,
                const QString& text) {
  if (!Plain(text).isEmpty()) out.push_back({PathOf(object, top) + QLatin1Char('.') + QLatin1String(what), text});
}

inline void AddMenu(std::vector<Shown>& out, const QMenu& menu, const QObject* top) {
  Add(out, &menu, top, "title", menu.title());
  for (const QAction* action : menu.actions())
    if (!action->isSeparator() && action->isVisible() && !action->menu())
      Add(out, &menu, top, qPrintable(action->objectName() + QStringLiteral(".text")), action->text());
}

// Every text `window` shows: its title; the labels, buttons, group titles,
// tool tips, combo items, header items, grid columns and their hints, status
// panels and tab captions of its controls that are not hidden; and the
// titles and items of its menus.
inline std::vector<Shown> ShownTexts(QWidget& window) {
  std::vector<Shown> out;
  Add(out, &window, &window, "windowTitle", window.windowTitle());
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (auto* menu = qobject_cast<QMenu*>(w)) {
      AddMenu(out, *menu, &window);
      continue;
    }
    if (!w->isVisibleTo(&window)) {
      // A page of a notebook shows its tab while another page is open.
      auto* sheet = qobject_cast<nv::widgets::TECTabSheet*>(w);
      if (!sheet || !sheet->TabVisible() || !sheet->SheetVisible() || !sheet->PageControl() ||
          !sheet->PageControl()->isVisibleTo(&window))
        continue;
    }
    Add(out, w, &window, "toolTip", w->toolTip());
    if (auto* label = qobject_cast<QLabel*>(w)) Add(out, w, &window, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(out, w, &window, "text", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(w)) Add(out, w, &window, "title", group->title());
    if (auto* sheet = qobject_cast<nv::widgets::TECTabSheet*>(w))
      if (sheet->TabVisible()) Add(out, w, &window, "caption", sheet->Caption());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) Add(out, w, &window, "placeholderText", edit->placeholderText());
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) Add(out, w, &window, "items", combo->itemText(i));
    if (auto* grid = qobject_cast<nv::widgets::TECPropertyView*>(w))
      for (const auto& column : grid->Tree().columns) {
        Add(out, w, &window, "columns", QString::fromStdString(column.caption));
        Add(out, w, &window, "hints", QString::fromStdString(column.hint));
      }
    if (auto* panels = qobject_cast<nv::widgets::StatusPanels*>(w))
      for (int i = 0; i < 5; ++i) Add(out, w, &window, "panels", panels->PanelText(i));
    if (auto* grid = qobject_cast<nv::widgets::TECStringGrid*>(w))
      for (const auto& column : grid->Columns()) {
        Add(out, w, &window, "columns", QString::fromStdString(column.caption));
        for (const std::string& item : column.dropDownList) Add(out, w, &window, "items", QString::fromStdString(item));
      }
    if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
      for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
          Add(out, w, &window, "items", header->model()->headerData(i, header->orientation()).toString());
  }
  return out;
}

// Every text of a language file as the user reads it: the entries' texts and
// lines, the numbered texts, and the parts of the file filters.
inline QSet<QString> FileTexts(const nv::platform::LanguageImage& image) {
  QSet<QString> texts;
  const auto add = [&texts](const std::string& text) {
    const QString q = QString::fromStdString(text);
    texts.insert(Plain(q));
    for (const QString& part : q.split(QLatin1Char('|'))) texts.insert(Plain(part));
  };
  for (const auto& [key, record] : image.Forms()) {
    for (const auto& entry : image.Entries(record).entries) {
      add(entry.text);
      for (const std::string& line : entry.lines) add(line);
    }
    for (int n = 0; n < image.StringCount(record); ++n) add(image.GetString(record, n));
  }
  return texts;
}

// Texts anyone may show in any language: without a word (numbers, glyphs,
// signs, key names), the languages' own names, "Ok", or one of `names` (the
// program, devices, fonts, instrument programs, files).
inline bool NeedsNoLanguage(const QString& text, const QSet<QString>& names) {
  static const QRegularExpression letter(QStringLiteral("\\p{L}{2}"));
  static const QSet<QString> fixed = {"Ok", "English", "Русский", "Deutsch", "Da capo al fine", "Dal segno al fine"};
  return !letter.match(text).hasMatch() || names.contains(text) || fixed.contains(text);
}

// Whether German writes `text` as English does: each of its words (key
// hints such as "<F>" aside) is one of these.
inline bool SharedWithGerman(const QString& text) {
  static const QSet<QString> words = {"Tempo",      "Name",       "Solo",       "Navigator",  "Piano",
                                       "Forte",      "Staccato",   "Tremolo",    "Glissando",  "Arpeggio",
                                       "Fermata",    "Segno",      "Coda",       "Mordent",    "Crescendo",
                                       "Diminuendo", "Portamento", "Pianissimo", "Fortissimo", "Sforzando",
                                       "Forzando",   "Fortepiano", "Mezzoforte", "Mezzopiano", "Zoom",
                                       "Instrument", "Start",      "Stop",       "Status",     "Test",
                                       "Version",    "Legato",     "Tenuto",     "Text",       "Standard",
                                       "Symbol",     "Extraforzato", "Sforzato",  "Fall",
                                       "Bass",       "Ensemble",   "Note",       "Proportional", "Max",
                                       "Min",        "Ellipse",    "Alteration"};
  QString bare = text;
  bare.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  const QStringList parts = bare.split(QRegularExpression(QStringLiteral("[\\s-]+")), Qt::SkipEmptyParts);
  return !parts.isEmpty() && std::all_of(parts.begin(), parts.end(), [](const QString& w) { return words.contains(w); });
}

// The shown texts that are not `language`'s: not in its file, or, in
// another language than English, the same as an English text (German may
// share the words above).
inline std::vector<Shown> Foreign(const std::vector<Shown>& shown, const QString& language,
                                  const QSet<QString>& languageTexts, const QSet<QString>& englishTexts,
                                  const QSet<QString>& names = {}) {
  // A value after " = " (the tempo bar's hint) or in closing brackets (the
  // repeat buttons' "(2)", "(1/4)") follows the file's text.
  static const QRegularExpression value(QStringLiteral("( = .*|\\([0-9/]+\\))$"));
  const auto isForeign = [&](QString text) {
    text = Plain(text.remove(value));
    if (NeedsNoLanguage(text, names)) return false;
    const bool shared = language == QStringLiteral("DEU") && SharedWithGerman(text);
    return !languageTexts.contains(text) ||
           (language != QStringLiteral("ENU") && englishTexts.contains(text) && !shared);
  };
  std::vector<Shown> foreign;
  for (const Shown& s : shown) {
    // A text of several lines is made of several of the file's texts.
    const QStringList lines = s.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (std::any_of(lines.begin(), lines.end(), isForeign)) foreign.push_back(s);
  }
  return foreign;
}

// The keys' names, which every language writes so ("C-dur", "Fis-dur" ...).
inline QSet<QString> KeyNames() {
  QSet<QString> names;
  for (const char* key : {"C", "G", "D", "A", "E", "H", "Fis", "Cis", "F", "B", "Es", "As", "Des", "Ges", "Ces"})
    names.insert(QString::fromLatin1(key) + QStringLiteral("-dur"));
  return names;
}

inline std::string Describe(const std::vector<Shown>& shown) {
  std::string text;
  for (const Shown& s : shown) text += "\n  " + s.where.toStdString() + " = \"" + s.text.toStdString() + "\"";
  return text;
}

}  // namespace shown_texts

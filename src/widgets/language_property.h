#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <span>

#include "platform/language_image.h"

namespace nv::widgets {

// Applies one entry of a language file to the form's objects. The path's
// first segment names a descendant of the form by objectName (a one-segment
// path names a property of the form itself), "name[i]" continues with item i
// of a collection (ECItemCollection), and the last segment names a Qt
// property: a QString takes kinds 1 and 10, a QStringList kind 2, a QFont
// kind 3 (face through the font-face mapping, size in points, character set
// ignored). A missing object or property, a kind that does not fit the
// property, and an index past the end change nothing. Returns whether the
// property holds the entry's value: written, or a text it held already
// (left alone, so that its widget hears of no change).
bool ApplyLanguageEntry(QObject* form, const platform::LanguageEntry& entry);

// The descendants of a form that the paths of `entries` name by objectName,
// found in one walk of its tree that ends once each is found: for each name,
// the object findChild would find. A whole record applied through it walks
// the tree at most once instead of once for each entry.
class FormObjects {
 public:
  FormObjects(const QObject& form, std::span<const platform::LanguageEntry> entries);
  QObject* Find(const QString& name) const { return byName_.value(name); }

 private:
  void Walk(const QObject& parent);
  QHash<QString, QObject*> byName_;  // the names sought, null until found
  qsizetype missing_ = 0;
};

// The same, with the form's descendants looked up in `objects`.
bool ApplyLanguageEntry(QObject* form, const platform::LanguageEntry& entry, const FormObjects& objects);

}  // namespace nv::widgets

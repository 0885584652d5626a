/*
 * Applies the entries of a language file to a window's Qt objects by following each entry's dotted
 * path. ParseSegment splits a segment into a name and an optional "[i]" index. FormObjects finds,
 * in one walk of the window's tree, the objects that the first segments name. ApplyLanguageEntry
 * then goes down from the form through those objects, collection items and QObject-valued
 * properties, and ValueFor converts the entry to the last property's type. A FormObjects finds
 * only the names of the entries it was built from; Find gives null for any other name.
 */
#include "widgets/language_property.h"

#include <QFont>
#include <QMetaProperty>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <string>
#include <string_view>

#include "platform/font_faces.h"
#include "widgets/item_collection.h"

namespace nv::widgets {

namespace {

// `name` views the entry's path, so a Segment is valid only while that entry lives; `index` means
// something only when `indexed` is set.
struct Segment {
  std::string_view name;
  bool indexed = false;
  int index = -1;
};

// A segment without '[' is a plain name. Otherwise it must end in ']' and the text between must
// parse as an integer: "Items[3]" gives "Items" and 3, while "Items[x]", "Items[]" and "Items[3"
// give none. A negative index passes here and is refused by the caller.
std::optional<Segment> ParseSegment(std::string_view text) {
  Segment segment;
  const std::size_t open = text.find('[');
  if (open == std::string_view::npos) {
    segment.name = text;
    return segment;
  }
  if (!text.ends_with(']')) return std::nullopt;
  bool ok = false;
  // The length drops the '[' and the closing ']': for "ab[12]" (size 6, '[' at 2) it is 6 - 2 - 2
  // = 2, giving "12".
  const std::string_view index = text.substr(open + 1, text.size() - open - 2);
  segment.index = QString::fromUtf8(index.data(), static_cast<qsizetype>(index.size())).toInt(&ok);
  if (!ok) return std::nullopt;
  segment.name = text.substr(0, open);
  segment.indexed = true;
  return segment;
}

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The descendant of the form a path starts with; none for a path to the
// form's own property or to an item of one of its collections.
std::string_view FirstObjectName(std::string_view path) {
  // "Caption" has no dot and gives nothing; "btnOk.Caption" gives "btnOk".
  const std::size_t dot = path.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view first = path.substr(0, dot);
  // A first segment such as "Items[2]" is an item of the form's own collection, which is not
  // looked up by name.
  return first.find('[') == std::string_view::npos ? first : std::string_view();
}

int PropertyIndex(const QObject& object, std::string_view name) {
  // The copy supplies the terminating null that a string_view lacks; -1 when the class has no such
  // property.
  return object.metaObject()->indexOfProperty(std::string(name).c_str());
}

// An invalid QVariant means the entry's kind does not fit the property's type, and the caller then
// changes nothing.
QVariant ValueFor(const QMetaProperty& property, const platform::LanguageEntry& entry) {
  const int type = property.metaType().id();
  switch (entry.kind) {
    case 1:
    case 10:
      if (type == QMetaType::QString) return QString::fromStdString(entry.text);
      break;
    case 2:
      if (type == QMetaType::QStringList) {
        QStringList lines;
        for (const auto& line : entry.lines) lines << QString::fromStdString(line);
        return lines;
      }
      break;
    case 3:
      if (type == QMetaType::QFont) {
        QFont font;  // the other attributes from a fresh default font
        font.setFamily(QString::fromStdString(platform::substituteFace(entry.text)));
        // A size of zero or less keeps the default font's size.
        if (entry.pointSize > 0) font.setPointSize(entry.pointSize);
        return font;
      }
      break;
    default:
      break;
  }
  return {};
}

}  // namespace

// Paths with no descendant add no name, and a repeated name is stored once, so `missing_` counts
// distinct names; with none, the tree is not walked.
FormObjects::FormObjects(const QObject& form, std::span<const platform::LanguageEntry> entries) {
  byName_.reserve(static_cast<qsizetype>(entries.size()));
  for (const platform::LanguageEntry& entry : entries)
    if (const std::string_view name = FirstObjectName(entry.path); !name.empty())
      byName_.insert(ToQString(name), nullptr);
  missing_ = byName_.size();
  if (missing_ > 0) Walk(form);
}

void FormObjects::Walk(const QObject& parent) {
  // findChild's order: the children of a parent first, then the
  // descendants of each child in turn; the first object of a name wins.
  const QObjectList& children = parent.children();
  for (QObject* child : children) {
    const QString name = child->objectName();
    if (name.isEmpty()) continue;
    const auto sought = byName_.find(name);
    // Names not sought, or already found higher up, are skipped, so the first match keeps its
    // place.
    if (sought == byName_.end() || *sought != nullptr) continue;
    *sought = child;
    if (--missing_ == 0) return;
  }
  for (const QObject* child : children) {
    Walk(*child);
    // Leaves the recursion as soon as the last name is found.
    if (missing_ == 0) return;
  }
}

bool ApplyLanguageEntry(QObject* form, const platform::LanguageEntry& entry) {
  // Builds a FormObjects for this one entry, so each call walks the tree; a whole record should
  // share one FormObjects through the other overload.
  return ApplyLanguageEntry(form, entry, FormObjects(*form, std::span(&entry, 1)));
}

// Each pass takes the segment up to the next dot. For "grid.Columns[2].Title", "grid" comes from
// `objects`, then item 2 of the grid's "Columns" collection, and then its Title property is
// written.
bool ApplyLanguageEntry(QObject* form, const platform::LanguageEntry& entry, const FormObjects& objects) {
  std::string_view rest = entry.path;
  QObject* current = form;
  while (true) {
    const std::size_t dot = rest.find('.');
    const auto segment = ParseSegment(rest.substr(0, dot));
    // An empty segment, as in "a..b" or a leading dot, or a malformed index, ends with false.
    if (!segment || segment->name.empty()) return false;
    if (dot == std::string_view::npos) {
      // The last segment names a property, never an item.
      if (segment->indexed) return false;
      const int at = PropertyIndex(*current, segment->name);
      if (at < 0) return false;
      const QMetaProperty property = current->metaObject()->property(at);
      const QVariant value = ValueFor(property, entry);
      if (!value.isValid() || !property.isWritable()) return false;
      // A text the property holds already is left alone: the start in the
      // language the controls were made in sets most texts to themselves.
      if (property.metaType().id() == QMetaType::QString && property.isReadable() &&
          property.read(current) == value)
        return true;
      return property.write(current, value);
    }
    rest = rest.substr(dot + 1);
    if (segment->indexed) {
      auto* collection = dynamic_cast<ECItemCollection*>(current);
      if (!collection || segment->index < 0) return false;
      current = collection->CollectionItem(ToQString(segment->name), segment->index);
    } else if (current == form) {
      current = objects.Find(ToQString(segment->name));
    } else {
      const int at = PropertyIndex(*current, segment->name);
      // A property that holds no QObject gives null, which ends the path with false.
      current = at >= 0 ? current->metaObject()->property(at).read(current).value<QObject*>() : nullptr;
    }
    if (!current) return false;
  }
}

}  // namespace nv::widgets

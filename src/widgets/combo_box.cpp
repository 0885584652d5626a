#include "widgets/combo_box.h"

#include <QSignalBlocker>

#include <algorithm>

namespace nv::widgets {

QStringList TECComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << itemText(i);
  return items;
}

void TECComboBox::SetItems(const QStringList& items) {
  const int current = currentIndex();
  {
    // The same choice under other words is no change of the user's.
    const QSignalBlocker quiet(this);
    while (count() > items.size()) removeItem(count() - 1);
    for (int i = 0; i < items.size(); ++i) {
      if (i < count())
        setItemText(i, items[i]);
      else
        addItem(items[i]);
    }
    setCurrentIndex(std::min(current, static_cast<int>(count()) - 1));
  }
  // An editable box shows the chosen item's new text.
  if (isEditable() && currentIndex() >= 0) setEditText(itemText(currentIndex()));
}

}  // namespace nv::widgets

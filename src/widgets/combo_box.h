#pragma once

#include <QComboBox>
#include <QStringList>

namespace nv::widgets {

// A combo box whose items the language file replaces as one list ("items",
// a kind 2 entry): the texts change, each item keeps its data and the chosen
// item stays chosen.
class TECComboBox : public QComboBox {
  Q_OBJECT
  Q_PROPERTY(QStringList items READ Items WRITE SetItems)

 public:
  using QComboBox::QComboBox;

  QStringList Items() const;
  // Item i takes line i; lines past the items are added, items past the
  // lines are removed. The current index stays where it was (the last item
  // when the list grew shorter than it).
  void SetItems(const QStringList& items);
};

}  // namespace nv::widgets

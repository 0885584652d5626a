#include "widgets/combo_box.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/language_entries.h"
#include "widgets/language_property.h"

namespace nv::widgets {
namespace {

// A list entry of the language file gives a combo box's items other words;
// the item chosen stays chosen and keeps its data, and the user's choice is
// not reported as changed.
TEST(ComboBox, AListEntryRenamesTheItemsAndKeepsTheChoice) {
  QWidget form;
  auto* combo = new TECComboBox(&form);
  combo->setObjectName(QStringLiteral("CBKind"));
  combo->addItem(QStringLiteral("Inscription"), 10);
  combo->addItem(QStringLiteral("Dynamic"), 20);
  combo->addItem(QStringLiteral("Tempo"), 30);
  combo->setCurrentIndex(1);
  QSignalSpy changed(combo, &QComboBox::currentIndexChanged);
  EXPECT_TRUE(ApplyLanguageEntry(&form, language_entries::List("CBKind.items", {"Надпись", "Динамика", "Темп"})));
  EXPECT_EQ(combo->Items(), (QStringList{"Надпись", "Динамика", "Темп"}));
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(combo->currentData().toInt(), 20);
  EXPECT_EQ(changed.count(), 0);
}

TEST(ComboBox, AShorterListDropsTheItemsPastItAndALongerOneAddsItems) {
  TECComboBox combo;
  combo.addItems({"a", "b", "c"});
  combo.setCurrentIndex(2);
  combo.SetItems({"x", "y"});
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.currentIndex(), 1);
  combo.SetItems({"x", "y", "z", "w"});
  EXPECT_EQ(combo.Items(), (QStringList{"x", "y", "z", "w"}));
  EXPECT_EQ(combo.currentIndex(), 1);
}

TEST(ComboBox, AnEditableBoxShowsTheChosenItemsNewText) {
  TECComboBox combo;
  combo.setEditable(true);
  combo.addItems({"By width", "By height"});
  combo.setCurrentIndex(0);
  combo.SetItems({"По ширине", "По высоте"});
  EXPECT_EQ(combo.currentText(), QString("По ширине"));
}

}  // namespace
}  // namespace nv::widgets

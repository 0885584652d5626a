/*
 * Builds the settings dialog from given ProgramOptions and checks that Options() gives back the
 * values unchanged or as the user edited them. The edits cover the device lists, the music-font
 * note buttons, the record velocities and the general page's controls. A fixture supplies an empty
 * in-memory settings file, which is where the dialog reads and writes its page index and bounds.
 * Controls are reached through PageFields(page), which gives a page's FormFields for setting
 * values and finding controls by name. The tests never show the dialog, so they read visibility
 * through isHidden.
 */
#include "dialogs/settings_dialog.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/music_face.h"
#include "platform/ini_file.h"
#include "widgets/char_button.h"
#include "widgets/page_control.h"

namespace nv::dialogs {
namespace {

using nv::document::ProgramOptions;

class SettingsDialogTest : public ::testing::Test {
 protected:
  // Every dialog shares the fixture's settings_, and none has a parent.
  std::unique_ptr<TFSettingsModule> Make(const ProgramOptions& options) {
    return std::make_unique<TFSettingsModule>(options, &settings_, nullptr);
  }
  // Provides two inputs and three outputs, with the second input and the first output chosen, so
  // both lists have a non-default selection to give back.
  static ProgramOptions TwoDevices() {
    ProgramOptions options;
    options.InputNames = {"Keys In", "Pad In"};
    options.OutputNames = {"Synth", "Port B", "Port C"};
    options.Input = 1;
    options.Output = 0;
    return options;
  }
  // Reads isHidden instead of isVisible because the dialog is never shown. In an unshown window
  // isVisible is false for every control, so only the hidden flag tells whether the dialog hid
  // one.
  static bool Visible(TFSettingsModule& d, const char* name) {
    return !d.PageFields(TFSettingsModule::kGeneral).Control(QString::fromLatin1(name))->isHidden();
  }
  static bool Enabled(TFSettingsModule& d, const char* name) {
    return d.PageFields(TFSettingsModule::kGeneral).Control(QString::fromLatin1(name))->isEnabled();
  }

  nv::platform::IniFile settings_ = nv::platform::IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
};

TEST_F(SettingsDialogTest, ShowsAndGivesBackWhatItWasGiven) {
  const ProgramOptions given = TwoDevices();
  auto dialog = Make(given);
  EXPECT_EQ(dialog->windowTitle(), "Settings");
  auto* output = qobject_cast<QComboBox*>(dialog->PageFields(TFSettingsModule::kDevices).Control("LBOutput"));
  ASSERT_NE(output, nullptr);
  EXPECT_EQ(output->count(), 3);
  EXPECT_EQ(output->itemText(1), "Port B");
  // Options() with nothing touched must equal exactly what was given.
  EXPECT_EQ(dialog->Options(), given);
}

TEST_F(SettingsDialogTest, GivesBackWhatTheUserChanged) {
  auto dialog = Make(TwoDevices());
  dialog->PageFields(TFSettingsModule::kDevices).SetValues({{"LBOutput", 2}, {"LBInput", 0}});
  // In this and the later tests, each note button's number times the value it stands for makes
  // 128. CBQuantize64 reads back as Quantize 2, and CBDuration4 as Duration 32.
  QTest::mouseClick(dialog->findChild<nv::widgets::TECCharButton*>("CBQuantize64"), Qt::LeftButton);
  QTest::mouseClick(dialog->findChild<nv::widgets::TECCharButton*>("CBDuration4"), Qt::LeftButton);
  // Out-of-range velocities are clamped to a MIDI byte: 300 becomes 127 and -4 becomes 0.
  dialog->PageFields(TFSettingsModule::kRecord).SetValues({{"UDFirstVelocity", 300}, {"UDOtherVelocity", -4}});
  dialog->PageFields(TFSettingsModule::kGeneral)
      .SetValues({{"CBOptimization", false}, {"UDCount", 5}, {"CBAutoSave", true}, {"CBInterval", 4}});
  const ProgramOptions chosen = dialog->Options();
  EXPECT_EQ(chosen.Output, 2);
  EXPECT_EQ(chosen.Input, 0);
  EXPECT_EQ(chosen.Quantize, 2);
  EXPECT_EQ(chosen.Duration, 32);
  // Velocities stay MIDI bytes.
  EXPECT_EQ(chosen.FirstVelocity, 127);
  EXPECT_EQ(chosen.OtherVelocity, 0);
  EXPECT_FALSE(chosen.Optimization);
  EXPECT_EQ(chosen.CountBackUp, 5);
  EXPECT_TRUE(chosen.AutoSave);
  EXPECT_EQ(chosen.IntervalAutosave, 4);
}

TEST_F(SettingsDialogTest, WithNoDevicesBothListsAreEmptyAndTheRestStillComesBack) {
  ProgramOptions given;
  given.PlayGuitar = false;
  auto dialog = Make(given);
  auto* input = qobject_cast<QComboBox*>(dialog->PageFields(TFSettingsModule::kDevices).Control("LBInput"));
  EXPECT_EQ(input->count(), 0);
  const ProgramOptions chosen = dialog->Options();
  // With no device names the lists are empty and both indices come back as -1. Unrelated options
  // such as PlayGuitar still pass through.
  EXPECT_EQ(chosen.Input, -1);
  EXPECT_EQ(chosen.Output, -1);
  EXPECT_FALSE(chosen.PlayGuitar);
}

TEST_F(SettingsDialogTest, ANoteValueWithoutAButtonPressesNoneAndIsKept) {
  ProgramOptions given;
  given.Quantize = 12;
  given.Duration = 1;
  auto dialog = Make(given);
  // Quantize 12 and Duration 1 match no button, so every note button stays up and the odd values
  // are given back unchanged.
  for (auto* button : dialog->findChildren<nv::widgets::TECCharButton*>())
    EXPECT_FALSE(button->Down()) << button->objectName().toStdString();
  EXPECT_EQ(dialog->Options().Quantize, 12);
  EXPECT_EQ(dialog->Options().Duration, 1);
}

// "Quantize" and the metronome's "Duration" are five music-font notes each,
// quarter to sixty-fourth, the stored values pressed; the General page's
// options stand in their groups.
TEST_F(SettingsDialogTest, NoteValuesAreMusicFontNoteButtonsAndTheOptionsStandInGroups) {
  ProgramOptions given;
  given.Quantize = 4;
  given.Duration = 16;
  auto dialog = Make(given);
  const struct {
    const char* group;
    const char* prefix;
    const char* pressed;
  } groups[] = {{"GBQuantize", "CBQuantize", "CBQuantize32"}, {"GBDuration", "CBDuration", "CBDuration8"}};
  for (const auto& g : groups) {
    auto* box = dialog->findChild<QGroupBox*>(QString::fromLatin1(g.group));
    ASSERT_NE(box, nullptr) << g.group;
    // Each group holds five buttons, named in order 4 through 64 and set in the 16-point music
    // font. Only the button that matches the stored value is down.
    const QList<nv::widgets::TECCharButton*> buttons = box->findChildren<nv::widgets::TECCharButton*>();
    ASSERT_EQ(buttons.size(), 5) << g.group;
    QStringList names;
    for (nv::widgets::TECCharButton* button : buttons) {
      names << button->objectName();
      EXPECT_EQ(button->Down(), button->objectName() == QString::fromLatin1(g.pressed)) << g.group;
      EXPECT_EQ(button->font().family(), MusicFont(16).family());
    }
    const QString p = QString::fromLatin1(g.prefix);
    EXPECT_EQ(names, (QStringList{p + "4", p + "8", p + "16", p + "32", p + "64"}));
  }
  // Only one button of a group is down.
  QTest::mouseClick(dialog->findChild<nv::widgets::TECCharButton*>("CBQuantize8"), Qt::LeftButton);
  EXPECT_FALSE(dialog->findChild<nv::widgets::TECCharButton*>("CBQuantize32")->Down());
  EXPECT_EQ(dialog->Options().Quantize, 16);

  // Walks up from the control itself to the nearest group box whose name starts with "GB".
  // GBDuration is skipped, because the walk begins at the named control and GBDuration would
  // otherwise name itself. Controls in no such group give an empty name.
  const auto groupOf = [&](const char* control) {
    for (QWidget* w = dialog->findChild<QWidget*>(QString::fromLatin1(control)); w != nullptr; w = w->parentWidget())
      if (auto* box = qobject_cast<QGroupBox*>(w); box != nullptr && box->objectName().startsWith("GB") &&
                                                   box->objectName() != "GBDuration")
        return box->objectName().toStdString();
    return std::string();
  };
  const struct {
    const char* control;
    const char* group;
  } members[] = {{"GBDuration", "GBMetronome"},  {"CBAccent", "GBMetronome"},      {"UDOtherVelocity", "GBMetronome"},
                 {"CBSaveBackup", "GBSave"},     {"UDCount", "GBSave"},            {"CBInterval", "GBSave"},
                 {"CBPlayMouse", "GBEffects"},   {"CBShowPianoNote", "GBEffects"}, {"CBAutoEffect", "GBCalculate"},
                 {"CBAutoVelocity", "GBCalculate"}, {"CBGetNews", ""},             {"CBNews", ""}};
  for (const auto& m : members) EXPECT_EQ(groupOf(m.control), m.group) << m.control;
  const struct {
    const char* group;
    const char* title;
  } titles[] = {{"GBMetronome", " Metronome "}, {"GBSave", " Save "}, {"GBEffects", " Effects "},
                {"GBCalculate", " Calculate "}};
  for (const auto& t : titles)
    EXPECT_EQ(dialog->findChild<QGroupBox*>(QString::fromLatin1(t.group))->title(), t.title) << t.group;
}

TEST_F(SettingsDialogTest, BackupAutosaveAndNewsBoxesRuleTheirControls) {
  ProgramOptions given;
  given.SaveBackUp = true;
  given.LimitBackUp = false;
  given.AutoSave = false;
  given.GetNews = false;
  auto dialog = Make(given);
  FormFields& general = dialog->PageFields(TFSettingsModule::kGeneral);
  // Backup is on but unlimited, so the count check shows while its spin box is disabled. Autosave
  // is off, which hides the interval, and news is off, which disables CBNews.
  EXPECT_TRUE(Visible(*dialog, "CBCount"));
  EXPECT_FALSE(Enabled(*dialog, "UDCount"));
  EXPECT_FALSE(Visible(*dialog, "CBInterval"));
  EXPECT_FALSE(Enabled(*dialog, "CBNews"));

  // Checking the three boxes enables the count, shows the interval and enables news. Turning
  // backup off then hides both count controls, not just disables them.
  general.SetValues({{"CBCount", true}, {"CBAutoSave", true}, {"CBGetNews", true}});
  EXPECT_TRUE(Enabled(*dialog, "UDCount"));
  EXPECT_TRUE(Visible(*dialog, "CBInterval"));
  EXPECT_TRUE(Enabled(*dialog, "CBNews"));

  general.SetValues({{"CBSaveBackup", false}});
  EXPECT_FALSE(Visible(*dialog, "CBCount"));
  EXPECT_FALSE(Visible(*dialog, "UDCount"));
}

TEST_F(SettingsDialogTest, VelocitiesRunFromZeroTo127) {
  auto dialog = Make(ProgramOptions{});
  FormFields& record = dialog->PageFields(TFSettingsModule::kRecord);
  // The defaults are 127 for the first velocity and 100 for the others. Values of -1 and 128 clamp
  // to 0 and 127.
  EXPECT_EQ(record.Values().Int("UDFirstVelocity"), 127);
  EXPECT_EQ(record.Values().Int("UDOtherVelocity"), 100);
  record.SetValues({{"UDFirstVelocity", -1}, {"UDOtherVelocity", 128}});
  EXPECT_EQ(record.Values().Int("UDFirstVelocity"), 0);
  EXPECT_EQ(record.Values().Int("UDOtherVelocity"), 127);
}

TEST_F(SettingsDialogTest, OpensOnAVisibleStoredPageAndKeepsTheOneLeftOpen) {
  const struct {
    const char* stored;
    int page;
  } cases[] = {{"9", TFSettingsModule::kDevices}, {"-1", TFSettingsModule::kDevices},
               {"0", TFSettingsModule::kDevices}, {"x", TFSettingsModule::kDevices},
               {"3", TFSettingsModule::kGeneral}, {"2", TFSettingsModule::kRecord}};
  for (const auto& c : cases) {
    settings_.WriteString("SettingsForm", "PageIndex", c.stored);
    auto dialog = Make(ProgramOptions{});
    EXPECT_EQ(dialog->Pages()->IndexOf(dialog->Pages()->ActivePage()), c.page) << c.stored;
  }
  {
    auto dialog = Make(ProgramOptions{});
    dialog->Pages()->SetActivePage(dialog->Pages()->Pages(TFSettingsModule::kRecord));
    // Choosing the record page and then cancelling still stores PageIndex "2" and a non-empty
    // Bounds once the dialog is destroyed at the end of the block.
    dialog->CancelButton()->click();
  }
  EXPECT_EQ(settings_.ReadString("SettingsForm", "PageIndex", ""), "2");
  EXPECT_FALSE(settings_.ReadString("SettingsForm", "Bounds", "").empty());
}

}  // namespace
}  // namespace nv::dialogs

/*
 * Tests FormDialog through StaffDialog, a subclass that puts one field of each kind the property
 * dialogs use into a single form. Each test builds a fresh dialog, drives it either through
 * FormDialog's own calls (SetValues, Values, OkButton) or through its child widgets, found by
 * their object names, and then checks the values, the widgets and the change count. Messages go to
 * the recording Answers prompt instead of a real box. Bounds and kept fields are written into an
 * IniFile given to the constructor and read back from that object once the dialog is destroyed.
 */
#include "dialogs/form_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

#include "dialogs/drawing_style_palettes.h"
#include "dialogs/help_topic.h"
#include "platform/ini_file.h"
#include "platform/message_prompt.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/message_block.h"

namespace nv::dialogs {
namespace {

using nv::platform::IniFile;
using nv::widgets::TECCharButton;

// Records every message instead of showing it and answers OK, so the dialog goes on as if a user
// had closed the box; the test that installs it removes it again with nullptr before the object
// goes out of scope.
struct Answers : nv::platform::MessagePrompt {
  int ShowMessageBlock(std::string_view, std::string_view text, int kind, int buttons) override {
    ++shown;
    lastText = std::string(text);
    lastKind = kind;
    lastButtons = buttons;
    return nv::platform::message_result::kOk;
  }
  int shown = 0;
  // Starts at -1 so a test can tell that no message was ever shown.
  int lastKind = -1;
  int lastButtons = 0;
  std::string lastText;
};

// Delivers pending deferred deletions at once, so a widget that has asked to be deleted later is
// destroyed now and a QPointer to it becomes null without running an event loop.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A staff dialog with a field of every kind, as the property dialogs use them.
class StaffDialog : public FormDialog {
 public:
  // chosenProgram is what the instrument chooser returns when asked; nullopt stands for a
  // cancelled choice. Settings may be null; "InstrumentPropertiesForm" is the section the bounds
  // and kept fields tests read back, and "Staff" is the help topic F1 opens.
  explicit StaffDialog(IniFile* settings = nullptr, std::optional<int> chosenProgram = std::nullopt)
      : FormDialog({QStringLiteral("FDCInstrumentProperties"), {320, 360}, "InstrumentPropertiesForm",
                    BoundsMode::Position, QStringLiteral("Staff"), 0},
                   settings) {
    // Each field's first argument is its widget's object name; tests find the widgets by it and by
    // the suffixed helpers the test uses, such as "Edit", "Button", "Label", "Value" and "Bar".
    FormFields& f = Fields();
    f.AddText(QStringLiteral("EName"), QStringLiteral("&Name"), QStringLiteral("Staff"));
    f.AddInstrument(QStringLiteral("EInstrument"), QStringLiteral("Instrument"),
                    [this, chosenProgram](int current) {
                      // Records the value the chooser was opened with, so a test can check the
                      // field passed its current program.
                      askedWith = current;
                      return chosenProgram;
                    },
                    -1);
    // Channel runs 0 to 15; ArrowsOnly makes its text edit read-only, so only the up-down changes
    // it.
    f.AddSpin(QStringLiteral("UDChannel"), QStringLiteral("Channel"), 0, 15, 0, FormFields::SpinEntry::ArrowsOnly);
    f.AddSpin(QStringLiteral("UDCount"), QStringLiteral("Bar count"), 1, 1000, 1);
    f.AddCheck(QStringLiteral("CBMute"), QStringLiteral("Mute"), false);
    f.AddRadio(QStringLiteral("RGView"), QStringLiteral(" View "),
               {QStringLiteral("Normal (5 lines)"), QStringLiteral("Single line")}, 0);
    f.AddCombo(QStringLiteral("CBVoices"), QStringLiteral("Voices"),
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 0);
    // The tempo combo holds numbers and shows them as text: 120 is shown as "120 bpm", and a typed
    // "100 bpm" is parsed back to 100.
    f.AddCombo(QStringLiteral("CBTempo"), QStringLiteral("Tempo"), std::vector<int>{60, 90, 120},
               {[](int v) { return QStringLiteral("%1 bpm").arg(v); },
                [](const QString& text) -> std::optional<int> {
                  bool ok = false;
                  const int v = QString(text).remove(QStringLiteral(" bpm")).trimmed().toInt(&ok);
                  // Only a positive whole number counts: "fast" or "0 bpm" give nullopt, which the
                  // dialog refuses at OK while the field is visible.
                  return ok && v > 0 ? std::optional<int>(v) : std::nullopt;
                }},
               90);
    GlyphGroup accolades;
    accolades.buttons = {{0, QStringLiteral("SBAccolade0"), QStringLiteral("Accolade"), {}, 'a', {2, 2}, {}},
                         {1, QStringLiteral("SBAccolade1"), QStringLiteral("Accolade"), {}, 'b', {2, 2}, {}}};
    // With allowAllUp, clicking the pressed accolade releases it, and the group then reads as
    // none, -1.
    accolades.allowAllUp = true;
    accolades.none = -1;
    f.AddGlyphGroup(QStringLiteral("GBAccolade"), {}, accolades, 0);
    // The factory builds a new LineStylePalette each time the button opens one; the painter draws
    // nothing, and 1 is the starting style.
    f.AddPaletteButton(QStringLiteral("CBLineStyle"), QStringLiteral("Line"), [](QWidget* parent) { return new LineStylePalette(parent); },
                       [](QPainter&, const QRect&, int) {}, 1);
    f.AddTrackBar(QStringLiteral("TBVolume"), QStringLiteral("Volume"), 0, 127, 100);
    // The channel only for a sounding staff; the tempo only for one voice.
    f.SetEnabledRule(QStringLiteral("UDChannel"), [](const FormValues& v) { return !v.Bool("CBMute"); });
    f.SetVisibleRule(QStringLiteral("CBTempo"), [](const FormValues& v) { return v.Int("CBVoices") == 0; });
    // Counts user changes only; filling through SetValues must leave it at zero.
    f.SetOnChange([this] { ++changes; });
    // Runs when OK is pressed: returning a text refuses the input and keeps the dialog open, so an
    // empty name blocks OK.
    AddCheck([](const FormValues& v) -> std::optional<QString> {
      if (v.Text("EName").empty()) return QStringLiteral("Name");
      return std::nullopt;
    });
    Translate();
  }

  // Returns null when no child has that name or the child is not a T.
  template <typename T>
  T* Child(const char* name) {
    return findChild<T*>(QString::fromLatin1(name));
  }

  int changes = 0;
  // -2 means the chooser was never asked; -1 already means "no program".
  int askedWith = -2;
};

// Every value differs from the field's designed default, so a round trip shows each field really
// set and read. Mute true and voices index 2 also disable the channel and hide the tempo.
FormValues Filled() {
  return {{"EName", std::string("Flute")}, {"EInstrument", 73},   {"UDChannel", 9},  {"UDCount", 12}, {"CBMute", true},
          {"RGView", 1},                   {"CBVoices", 2},       {"CBTempo", 120},  {"GBAccolade", 1},
          {"CBLineStyle", 3},              {"TBVolume", 64}};
}

TEST(FormDialog, GivesBackTheValuesItWasFilledWith) {
  StaffDialog dialog;
  // Before any SetValues, Values returns the defaults given in the constructor.
  const FormValues designed = dialog.Values();
  EXPECT_EQ(designed.Text("EName"), "Staff");
  EXPECT_EQ(designed.Int("EInstrument"), -1);
  EXPECT_EQ(designed.Int("CBTempo"), 90);
  EXPECT_EQ(designed.Int("GBAccolade"), 0);
  EXPECT_EQ(designed.Int("TBVolume"), 100);

  dialog.SetValues(Filled());
  EXPECT_EQ(dialog.Values(), Filled());
  // The instrument edit shows a name for program 73, not the number itself.
  EXPECT_EQ(dialog.Child<QLineEdit>("EInstrumentEdit")->text(), "Flute");
  EXPECT_EQ(dialog.Child<QComboBox>("CBTempo")->currentText(), "120 bpm");
  EXPECT_TRUE(dialog.Child<QRadioButton>("RGView1")->isChecked());
  EXPECT_TRUE(dialog.Child<TECCharButton>("SBAccolade1")->Down());
  EXPECT_EQ(dialog.Child<QLabel>("TBVolumeValue")->text(), "64");
  // Filling reports nothing, but the rules follow the values.
  EXPECT_EQ(dialog.changes, 0);
  // The rules follow values set by code as well: mute true disables the channel and its label, and
  // voices index 2 hides the tempo.
  EXPECT_FALSE(dialog.Child<QSpinBox>("UDChannel")->isEnabled());
  EXPECT_FALSE(dialog.Child<QLabel>("UDChannelLabel")->isEnabled());
  EXPECT_TRUE(dialog.Child<QComboBox>("CBTempo")->isHidden());
}

TEST(FormDialog, KeepsNumbersWithinTheirFieldsBounds) {
  StaffDialog dialog;
  // Numbers are clamped to their bounds (40 becomes 15, -5 becomes 0); choices out of range
  // (program 128, view 7, accolade 9) become -1 instead.
  dialog.SetValues({{"UDChannel", 40}, {"TBVolume", -5}, {"EInstrument", 128}, {"RGView", 7}, {"GBAccolade", 9}});
  const FormValues values = dialog.Values();
  EXPECT_EQ(values.Int("UDChannel"), 15);
  EXPECT_EQ(values.Int("TBVolume"), 0);
  // No program 128, no third view: nothing is chosen.
  EXPECT_EQ(values.Int("EInstrument"), -1);
  EXPECT_EQ(dialog.Child<QLineEdit>("EInstrumentEdit")->text(), "");
  EXPECT_EQ(values.Int("RGView"), -1);
  EXPECT_EQ(values.Int("GBAccolade"), -1);
  // The channel's edit takes no typing: only the up-down moves it.
  auto* channel = dialog.Child<QSpinBox>("UDChannel");
  EXPECT_TRUE(channel->findChild<QLineEdit*>()->isReadOnly());
  // At the maximum of 15, a step up stays at 15.
  channel->stepUp();
  EXPECT_EQ(channel->value(), 15);
  // A value of the wrong kind is a fault of the caller, not a silent zero.
  EXPECT_THROW(dialog.SetValues({{"CBMute", 1}}), std::invalid_argument);
  EXPECT_THROW(dialog.SetValues({{"UDNothing", 1}}), std::invalid_argument);
}

// Keys typed into a number field: what can never become a number of the
// range is refused as typed; an unfinished number goes back to the value
// before when the field is left.
TEST(FormDialog, TypedNumbersKeepTheirRange) {
  // shown is the text right after typing; value is what the field settles on once focus leaves.
  // "1001" stops at "100" because the fourth digit would pass 1000; "0" is accepted while typing
  // but is below the minimum of 1, so the field goes back to 7.
  const struct {
    const char* typed;
    const char* shown;
    int value;
  } cases[] = {{"64", "64", 64}, {"abc", "", 7}, {"1001", "100", 100}, {"", "", 7}, {"0", "0", 7}, {"1000", "1000", 1000}};
  for (const auto& c : cases) {
    StaffDialog dialog;
    // The dialog must be shown and active, or the field never gets and loses real focus.
    dialog.show();
    ASSERT_TRUE(WaitForWindowActive(&dialog));
    auto* count = dialog.Child<QSpinBox>("UDCount");
    // 7 is the known earlier value that refused or unfinished input falls back to.
    count->setValue(7);
    count->setFocus();
    count->selectAll();
    // Delete removes the selected text, so the typed keys start from an empty field.
    QTest::keyClick(count, Qt::Key_Delete);
    QTest::keyClicks(count, QString::fromLatin1(c.typed));
    EXPECT_EQ(count->text(), QString::fromLatin1(c.shown)) << c.typed;
    // Leaving the field (the user goes on to OK) settles the number.
    dialog.Child<QCheckBox>("CBMute")->setFocus();
    EXPECT_EQ(dialog.Values().Int("UDCount"), c.value) << c.typed;
    EXPECT_EQ(count->text(), QString::number(c.value)) << c.typed;
  }
}

TEST(FormDialog, EachUserChangeReportsOnceAndRerunsTheRules) {
  StaffDialog dialog;
  dialog.Child<QCheckBox>("CBMute")->click();
  EXPECT_EQ(dialog.changes, 1);
  EXPECT_FALSE(dialog.Child<QSpinBox>("UDChannel")->isEnabled());
  // Index 1 is two voices, so the tempo rule hides the tempo combo.
  dialog.Child<QComboBox>("CBVoices")->setCurrentIndex(1);
  EXPECT_EQ(dialog.changes, 2);
  EXPECT_TRUE(dialog.Child<QComboBox>("CBTempo")->isHidden());
  dialog.Child<QRadioButton>("RGView1")->click();
  EXPECT_EQ(dialog.changes, 3);
  EXPECT_EQ(dialog.Values().Int("RGView"), 1);
  QTest::mouseClick(dialog.Child<TECCharButton>("SBAccolade1"), Qt::LeftButton);
  EXPECT_EQ(dialog.changes, 4);
  EXPECT_EQ(dialog.Values().Int("GBAccolade"), 1);
  EXPECT_FALSE(dialog.Child<TECCharButton>("SBAccolade0")->Down());
  // The accolade may be none at all.
  QTest::mouseClick(dialog.Child<TECCharButton>("SBAccolade1"), Qt::LeftButton);
  EXPECT_EQ(dialog.Values().Int("GBAccolade"), -1);
  dialog.Child<QSlider>("TBVolumeBar")->setValue(30);
  // Six changes: the mute, the voices, the view, two accolade clicks and the slider.
  EXPECT_EQ(dialog.changes, 6);
  EXPECT_EQ(dialog.Child<QLabel>("TBVolumeValue")->text(), "30");
  // Back to one voice, which shows the tempo again, so its choice is taken: index 2 is 120.
  dialog.Child<QComboBox>("CBVoices")->setCurrentIndex(0);
  dialog.Child<QComboBox>("CBTempo")->setCurrentIndex(2);
  EXPECT_EQ(dialog.Values().Int("CBTempo"), 120);
}

TEST(FormDialog, RefusesInputThatIsNoValueAndStaysOpen) {
  Answers answers;
  nv::widgets::InstallMessagePrompt(&answers);
  StaffDialog dialog;
  dialog.show();
  // "fast" does not parse, so OK shows one warning and the dialog stays open with result 0.
  dialog.Child<QComboBox>("CBTempo")->setEditText(QStringLiteral("fast"));
  dialog.OkButton()->click();
  EXPECT_EQ(answers.shown, 1);
  EXPECT_EQ(answers.lastKind, nv::platform::message_kind::kWarning);
  EXPECT_EQ(answers.lastButtons, nv::platform::message_button::kOk);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 0);
  // The last good tempo is what the dialog still holds.
  EXPECT_EQ(dialog.Values().Int("CBTempo"), 90);

  // The tempo is now good but the empty name fails the dialog's check, which gives a second
  // message.
  dialog.Child<QComboBox>("CBTempo")->setEditText(QStringLiteral("100 bpm"));
  dialog.Child<QLineEdit>("EName")->clear();
  dialog.OkButton()->click();
  EXPECT_EQ(answers.shown, 2);
  EXPECT_TRUE(dialog.isVisible());

  dialog.Child<QLineEdit>("EName")->setText(QStringLiteral("Oboe"));
  // With every field valid, OK accepts without another message and takes the typed tempo, 100.
  dialog.OkButton()->click();
  EXPECT_EQ(answers.shown, 2);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Values().Int("CBTempo"), 100);
  nv::widgets::InstallMessagePrompt(nullptr);
}

TEST(FormDialog, AHiddenFieldRefusesNothing) {
  StaffDialog dialog;
  dialog.show();
  dialog.Child<QComboBox>("CBTempo")->setEditText(QStringLiteral("fast"));
  // Three voices hide the tempo, so its unparsable text is not checked and OK accepts.
  dialog.Child<QComboBox>("CBVoices")->setCurrentIndex(2);
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(FormDialog, TheInstrumentFieldAsksTheChooserAndCanBeEmptied) {
  StaffDialog choosing(nullptr, 40);
  choosing.SetValues({{"EInstrument", 0}});
  // The chooser is asked with 0 and returns 40, which becomes the value; the edit then shows that
  // program's name, and it counts as one change.
  choosing.Child<QToolButton>("EInstrumentButton")->click();
  EXPECT_EQ(choosing.askedWith, 0);
  EXPECT_EQ(choosing.Values().Int("EInstrument"), 40);
  EXPECT_EQ(choosing.Child<QLineEdit>("EInstrumentEdit")->text(), "Violin");
  EXPECT_EQ(choosing.changes, 1);

  StaffDialog cancelling(nullptr, std::nullopt);
  cancelling.SetValues({{"EInstrument", 40}});
  // A cancelled choice leaves the program at 40 and reports no change.
  cancelling.Child<QToolButton>("EInstrumentButton")->click();
  EXPECT_EQ(cancelling.Values().Int("EInstrument"), 40);
  EXPECT_EQ(cancelling.changes, 0);
  auto* edit = cancelling.Child<QLineEdit>("EInstrumentEdit");
  // Emptying the edit clears the program to -1.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(cancelling.Values().Int("EInstrument"), -1);
}

TEST(FormDialog, APaletteButtonOpensItsPalettePreSetAndTakesTheChoice) {
  StaffDialog dialog;
  dialog.show();
  auto* button = dialog.Child<TECCharButton>("CBLineStyle");
  QTest::mouseClick(button, Qt::LeftButton);
  QPointer<LineStylePalette> palette;
  // The dialog gives no handle on the open palette, so the test looks for a visible one among the
  // top-level widgets.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* open = qobject_cast<LineStylePalette*>(window); open && open->isVisible()) palette = open;
  ASSERT_FALSE(palette.isNull());
  // The palette opens preset to the field's current value, 1.
  EXPECT_EQ(palette->Current(), 1);
  // Under the button, left edges together.
  EXPECT_EQ(palette->x(), button->mapToGlobal(QPoint(0, 0)).x());
  QTest::mouseClick(palette->ButtonOf(4), Qt::LeftButton);
  // The palette closes itself after the choice; flushing deferred deletions lets the test see that
  // it was destroyed.
  FlushDeletes();
  EXPECT_TRUE(palette.isNull());
  EXPECT_EQ(dialog.Values().Int("CBLineStyle"), 4);
  EXPECT_EQ(dialog.changes, 1);
}

TEST(FormDialog, EscapeAndF1ComeFromTheFrame) {
  QString opened;
  InstallHelpTopicOpener([&](const QString& topic) { opened = topic; });
  StaffDialog dialog;
  EXPECT_NE(dialog.findChild<QPushButton*>(QStringLiteral("BHelp")), nullptr);
  dialog.show();
  // F1 opens the topic given to the dialog's constructor.
  QTest::keyClick(&dialog, Qt::Key_F1);
  EXPECT_EQ(opened, "Staff");
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  InstallHelpTopicOpener(nullptr);
}

TEST(FormDialog, WritesItsBoundsAfterOkAndCancelAlike) {
  for (bool viaOk : {true, false}) {
    // The settings are read back from this object after the dialog is destroyed; the path is never
    // read.
    IniFile settings = IniFile::FromText("/nonexistent/ProgramSetting.ini", "");
    {
      StaffDialog dialog(&settings);
      dialog.move(40, 30);
      // A zero-delay timer fires only once exec has started its loop, so the click closes the
      // running modal dialog.
      QTimer::singleShot(0, &dialog, [&] { (viaOk ? dialog.OkButton() : dialog.CancelButton())->click(); });
      EXPECT_EQ(dialog.exec(), viaOk ? QDialog::Accepted : QDialog::Rejected);
      // The same position is set again before destruction, so the bounds start with "40,30,"
      // whether they are written when the dialog closes or when it is destroyed.
      dialog.move(40, 30);
    }
    const std::string bounds = settings.ReadString("InstrumentPropertiesForm", "Bounds", "");
    // Bounds are stored as comma-separated numbers with no spaces.
    EXPECT_EQ(bounds.rfind("40,30,", 0), 0U) << bounds;
    EXPECT_EQ(bounds.find(' '), std::string::npos);
  }
}

TEST(FormDialog, KeepsChosenFieldsInItsSectionAfterCancelToo) {
  // A good stored channel, a mute value that is not a boolean, and no stored name.
  IniFile settings = IniFile::FromText("/nonexistent/ProgramSetting.ini",
                                       "[InstrumentPropertiesForm]\nChannel=12\nMute=junk\n");
  {
    StaffDialog dialog(&settings);
    dialog.KeepInSettings({{"Channel", QStringLiteral("UDChannel")},
                           {"Mute", QStringLiteral("CBMute")},
                           {"Name", QStringLiteral("EName")}});
    // A stored value that is none of the field's leaves the field as designed.
    EXPECT_EQ(dialog.Values().Int("UDChannel"), 12);
    EXPECT_FALSE(dialog.Values().Bool("CBMute"));
    EXPECT_EQ(dialog.Values().Text("EName"), "Staff");
    dialog.SetValues({{"UDChannel", 3}, {"CBMute", true}});
    QTimer::singleShot(0, &dialog, [&] { dialog.CancelButton()->click(); });
    dialog.exec();
  }
  // Cancel still writes the kept fields: the channel as "3", mute true as "1", and the unchanged
  // name as it stands.
  EXPECT_EQ(settings.ReadString("InstrumentPropertiesForm", "Channel", ""), "3");
  EXPECT_EQ(settings.ReadString("InstrumentPropertiesForm", "Mute", ""), "1");
  EXPECT_EQ(settings.ReadString("InstrumentPropertiesForm", "Name", ""), "Staff");
}

}  // namespace
}  // namespace nv::dialogs

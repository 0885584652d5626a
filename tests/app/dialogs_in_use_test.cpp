// The dialogs the main window opens, used as a user does while each runs
// modally: numbers typed into their fields, Score ▸ Properties from the
// menu, the staff and row dialogs' changes taken back and forth with the
// undo keys, and a zoom typed into the zoom box.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <set>
#include <type_traits>
#include <utility>

#include "app/music_editor_page.h"
#include "dialogs/composition_dialog.h"
#include "dialogs/form_dialog.h"
#include "dialogs/main_stand_ins.h"
#include "dialogs/new_staff_dialog.h"
#include "dialogs/notation_palettes.h"
#include "editor/music_editor.h"
#include "editor/tracks_grid.h"
#include "editor/tracks_model.h"
#include "model/instrument.h"
#include "model/row.h"
#include "model/score_page.h"
#include "model/measure_layout.h"
#include "platform/recording_canvas.h"
#include "platform/asset_paths.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "widgets/char_button.h"
#include "widgets/command_actions.h"
#include "widgets/language.h"
#include "widgets/page_control.h"
#include "widgets/score_control.h"

namespace {

// Runs `answer` on the modal dialog once it shows.
void WhenShown(std::function<void(QDialog&)> answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

// Keys typed into a field over what it held.
void Type(QDialog& dialog, const char* field, const QString& keys) {
  auto* spin = dialog.findChild<QAbstractSpinBox*>(QString::fromLatin1(field));
  ASSERT_NE(spin, nullptr) << field;
  spin->setFocus();
  spin->selectAll();
  QTest::keyClick(spin, Qt::Key_Delete);
  QTest::keyClicks(spin, keys);
}

void Ok(QDialog& dialog) { dialog.findChild<QPushButton*>("BOk")->click(); }

class DialogsInUseTest : public ProgramModuleTest {
 protected:
  // The window with the real dialogs.
  nv::app::ProgramServices RealDialogs() {
    nv::app::ProgramServices services = Services();
    services.dialogs = &standIns_;
    return services;
  }
  TECMusicScore& Open(nv::app::TFProgramModule& window, const std::string& name) {
    const fs::path file = root_ / name;
    WriteScore(file);
    nv::app::DocumentPage* page = window.OpenDocument(file.string(), false);
    EXPECT_NE(page, nullptr) << name;
    return page->Document().Score();
  }
  static TECMusicScore& Active(nv::app::TFProgramModule& window) {
    return window.ActiveEditor()->Document().Score();
  }
  static QWidget& View(nv::app::TFProgramModule& window) { return Editor(window).ScoreView(); }
  static void Show(nv::app::TFProgramModule& window) {
    window.show();
    ASSERT_TRUE(WaitForWindowActive(&window));
  }

  nv::dialogs::MainStandIns standIns_{nullptr, nullptr};
};

int Measures(const TECMusicScore& score) { return score.GetInstrumentAt(0)->GetRow(0)->MeasureCount(); }

TEST_F(DialogsInUseTest, ATypedBarCountAddsThatManyBarsInOneStep) {
  nv::app::TFProgramModule window(RealDialogs());
  TECMusicScore& score = Open(window, "bars.sfd");
  Show(window);
  const int before = Measures(score);
  const int steps = score.UndoCount();
  WhenShown([](QDialog& d) {
    Type(d, "UDCount", "64");
    Ok(d);
  });
  window.Actions().Action("bar.add").trigger();
  EXPECT_EQ(Measures(score), before + 64);
  EXPECT_EQ(score.UndoCount(), steps + 1);
}

TEST_F(DialogsInUseTest, TheNewDialogTakesATypedTempoAndRowCount) {
  nv::app::TFProgramModule window(RealDialogs());
  Show(window);
  int previewRows = 0;
  WhenShown([&previewRows](QDialog& d) {
    Type(d, "UDTempo", "132");
    Type(d, "UDRowCount", "3");
    previewRows = dynamic_cast<nv::dialogs::TFDCNewInstrument&>(d)
                      .Preview()
                      .Score()
                      .GetInstrumentAt(0)
                      ->GetRowCount();
    // The upbeat's notes change by the arrows only.
    auto* notes = d.findChild<QSpinBox*>("UDAufTaktNotes");
    notes->setFocus();
    QTest::keyClicks(notes, "5");
    EXPECT_EQ(notes->value(), 0);
    Ok(d);
  });
  window.Actions().Action("file.new").trigger();
  ASSERT_NE(window.ActiveEditor(), nullptr);
  EXPECT_EQ(Active(window).GetTempo(), 132);
  EXPECT_EQ(Active(window).GetInstrumentAt(0)->GetRowCount(), 3);
  EXPECT_EQ(previewRows, 3);
}

// Page 1 of a score as drawn on a recording canvas: the measures it shows
// and the bar numbers written over them.
struct FirstPage {
  int bars = 0;
  int barNumbers = 0;
};
FirstPage DrawnFirstPage(TECMusicScore& score) {
  score.SetActivePage(0);
  score.LayoutScore(0, false);
  nv::platform::RecordingCanvas canvas(nv::platform::screenDeviceCaps(800, 1100));
  score.DrawPage(canvas, 100, 100);
  FirstPage shown;
  shown.bars = static_cast<int>(score.PageLayout.DrawnMeasures.size());
  for (const std::string& line : canvas.lines())
    shown.barNumbers += line.starts_with("TextOut") && line.find("Time New Roman") != std::string::npos;
  return shown;
}

// Ctrl+N and Enter with the settings a first start has: the preview and the
// new score show barred, numbered empty measures before any note, as they
// do when a clef or key is chosen.
TEST_F(DialogsInUseTest, ANewScoreWithDefaultSettingsShowsItsBarsAtOnce) {
  nv::app::TFProgramModule window(RealDialogs());
  Show(window);
  FirstPage preview;
  WhenShown([&preview](QDialog& d) {
    preview = DrawnFirstPage(dynamic_cast<nv::dialogs::TFDCNewInstrument&>(d).Preview().Score());
    QTest::keyClick(&d, Qt::Key_Return);
  });
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  ASSERT_NE(window.ActiveEditor(), nullptr);
  const FirstPage page = DrawnFirstPage(Active(window));
  for (const auto& [name, shown] : {std::pair{"preview", preview}, std::pair{"page", page}}) {
    EXPECT_GE(shown.bars, 2) << name;
    EXPECT_GE(shown.barNumbers, 1) << name;
  }
  EXPECT_EQ(Active(window).GetInstrumentAt(0)->GetRow(0)->GetKeySignature(0), 30) << "no key";
}

// Each palette button of the New dialog opens its palette in front of the
// modal dialog; the click there is the first row's clef or key after OK.
TEST_F(DialogsInUseTest, TheNewDialogsClefAndKeyPalettesGiveTheNewScoreItsClefAndKey) {
  nv::app::TFProgramModule window(RealDialogs());
  Show(window);
  int palettesLeft = -1;
  WhenShown([&palettesLeft](QDialog& d) {
    const auto choose = [&d](const char* button, auto* kind, int value) {
      using Palette = std::remove_pointer_t<decltype(kind)>;
      QTest::mouseClick(d.findChild<QWidget*>(QString::fromLatin1(button)), Qt::LeftButton);
      Palette* open = nullptr;
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* palette = qobject_cast<Palette*>(top); palette && palette->isVisible()) open = palette;
      ASSERT_NE(open, nullptr) << button;
      QWidget* owner = open->parentWidget();
      while (owner != nullptr && owner != &d) owner = owner->parentWidget();
      EXPECT_EQ(owner, &d) << button << " belongs to the dialog";
      QTest::mouseClick(open->ButtonOf(value), Qt::LeftButton);
    };
    // The bass clef is the clef palette's second choice; G-dur has one sharp.
    choose("CBKey", static_cast<nv::dialogs::ClefPalette*>(nullptr), 1);
    choose("CBTone", static_cast<nv::dialogs::KeySignaturePalette*>(nullptr), 1);
    palettesLeft = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<nv::dialogs::ChoicePalette*>(top) && top->isVisible()) ++palettesLeft;
    Ok(d);
  });
  window.Actions().Action("file.new").trigger();
  ASSERT_NE(window.ActiveEditor(), nullptr);
  const TECRow& row = *Active(window).GetInstrumentAt(0)->GetRow(0);
  EXPECT_EQ(row.GetClef(0), 2);
  EXPECT_EQ(row.GetKeySignature(0), 31);
  EXPECT_EQ(palettesLeft, 0);
}

TEST_F(DialogsInUseTest, EachOkOfTheStaffAndRowDialogsIsOneStepAndCancelNone) {
  nv::app::TFProgramModule window(RealDialogs());
  TECMusicScore& score = Open(window, "staff.sfd");
  Show(window);
  TECInstrument& staff = *score.GetInstrumentAt(0);
  const std::string name = staff.Name();
  const int steps = score.UndoCount();
  // The tracks grid's line of the staff: its caption and its mute.
  const auto track = [&] {
    const nv::widgets::TECPropertyNode* node = Editor(window).TracksGrid().Model().NodeOf(&staff);
    EXPECT_NE(node, nullptr);
    return node != nullptr ? std::pair(node->caption, node->Value(nv::editor::TracksModel::kMute))
                           : std::pair(std::string(), nv::widgets::PropertyValue());
  };
  const auto before = track();
  WhenShown([](QDialog& d) {
    auto* edit = d.findChild<QLineEdit*>("EName");
    edit->selectAll();
    QTest::keyClicks(edit, "Fiddle");
    d.findChild<QCheckBox*>("CBMute")->click();
    // The channel changes by the arrows only.
    auto* channel = d.findChild<QSpinBox*>("UDChannel");
    channel->setFocus();
    QTest::keyClicks(channel, "5");
    EXPECT_EQ(channel->value(), 1);
    Ok(d);
  });
  window.Actions().Action("staff.properties").trigger();
  EXPECT_EQ(staff.Name(), "Fiddle");
  EXPECT_TRUE(staff.Mute());
  EXPECT_EQ(score.UndoCount(), steps + 1);
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(staff.Name(), name);
  EXPECT_FALSE(staff.Mute());
  EXPECT_EQ(track(), before);
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(staff.Name(), "Fiddle");
  EXPECT_TRUE(staff.Mute());
  EXPECT_EQ(track(), std::pair(std::string("Fiddle"), nv::widgets::PropertyValue(true)));

  TECRow& row = *staff.GetRow(0);
  WhenShown([](QDialog& d) {
    // The voice count changes by the arrows only.
    auto* voices = d.findChild<QSpinBox*>("UDLineCount");
    const int before = voices->value();
    voices->setFocus();
    QTest::keyClicks(voices, "5");
    EXPECT_EQ(voices->value(), before);
    voices->setValue(3);
    d.findChild<QRadioButton*>("RGView1")->click();
    Ok(d);
  });
  window.Actions().Action("row.properties").trigger();
  EXPECT_EQ(row.VoiceMode(), 2);
  EXPECT_FALSE(row.FiveLineStaff());
  EXPECT_EQ(score.UndoCount(), steps + 2);
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(row.VoiceMode(), 0);
  EXPECT_TRUE(row.FiveLineStaff());
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

  // Cancel, and OK without a change, leave no step.
  WhenShown([](QDialog& d) {
    d.findChild<QCheckBox*>("CBMute")->click();
    d.findChild<QPushButton*>("BCancel")->click();
  });
  window.Actions().Action("staff.properties").trigger();
  WhenShown([](QDialog& d) { Ok(d); });
  window.Actions().Action("row.properties").trigger();
  EXPECT_EQ(score.UndoCount(), steps + 2);
  EXPECT_TRUE(staff.Mute());
}

TEST_F(DialogsInUseTest, PropertiesInTheScoreMenuOpensTheCompositionDialogOnTheActiveScore) {
  nv::app::TFProgramModule window(RealDialogs());
  Show(window);
  QAction& properties = window.Actions().Action("score.properties");
  QMenu* scoreMenu = window.menuBar()->findChild<QMenu*>("MIScore");
  ASSERT_NE(scoreMenu, nullptr);
  EXPECT_TRUE(scoreMenu->actions().contains(&properties));
  EXPECT_TRUE(properties.isVisible());
  EXPECT_FALSE(properties.isEnabled());
  TECMusicScore& score = Open(window, "properties.sfd");
  // A time signature the dialog offers (the test score's 1/1 is none).
  score.SetTimeSignature(4, 4, 0, true);
  EXPECT_TRUE(properties.isEnabled());
  const int tempo = score.GetTempo();
  const TECPaperSize paper = score.Page().PaperSize();
  const int steps = score.UndoCount();
  bool shown = false;
  WhenShown([&](QDialog& d) {
    shown = qobject_cast<nv::dialogs::TFDCCompositionProperties*>(&d) != nullptr;
    Type(d, "UDTempo", "132");
    d.findChild<QComboBox*>("CBPaperSize")->setCurrentText("A5");
    Ok(d);
  });
  properties.trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(score.GetTempo(), 132);
  EXPECT_EQ(score.Page().PaperSize(), TECPaperSize::A5);
  // The OK is one step, taken back and forth with the undo keys.
  EXPECT_EQ(score.UndoCount(), steps + 1);
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(score.GetTempo(), tempo);
  EXPECT_EQ(score.Page().PaperSize(), paper);
  QTest::keyClick(&View(window), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(score.GetTempo(), 132);
  EXPECT_EQ(score.Page().PaperSize(), TECPaperSize::A5);
  // Cancel, and OK without a change, add none.
  WhenShown([](QDialog& d) {
    Type(d, "UDTempo", "90");
    d.findChild<QPushButton*>("BCancel")->click();
  });
  properties.trigger();
  WhenShown([](QDialog& d) { Ok(d); });
  properties.trigger();
  EXPECT_EQ(score.UndoCount(), steps + 1);
  EXPECT_EQ(score.GetTempo(), 132);

  nv::widgets::TECLanguage::Current()->SetFileLocation(nv::platform::assetsDir(), "notavistra");
  window.Actions().Action("language.russian").trigger();
  EXPECT_EQ(properties.text(), QString("Свойства"));
  window.Actions().Action("language.english").trigger();
}

TEST_F(DialogsInUseTest, AZoomTypedIntoTheZoomBoxAppliesOnEnterAndAnyOtherTextGivesWay) {
  nv::app::TFProgramModule window(Services());
  TECMusicScore& score = Open(window, "zoom.sfd");
  Show(window);
  QLineEdit& box = window.ZoomBox();
  const auto type = [&](const QString& keys) {
    QTest::mouseClick(&box, Qt::LeftButton);
    box.selectAll();
    QTest::keyClicks(&box, keys);
    QTest::keyClick(&box, Qt::Key_Return);
  };
  type("200");
  EXPECT_EQ(score.GetZoom(), 200);
  EXPECT_EQ(box.text(), "200");
  for (const char* refused : {"abc", "5", "999"}) {
    type(QString::fromLatin1(refused));
    EXPECT_EQ(score.GetZoom(), 200) << refused;
    EXPECT_EQ(box.text(), "200") << refused;
  }
}

// A click on the settings dialog's "Record" tab.
void OnRecordPage(QDialog& d) {
  auto* pages = d.findChild<nv::widgets::TECPageControl*>("PCSettings");
  auto* sheet = d.findChild<nv::widgets::TECTabSheet*>("TSRecord");
  ASSERT_TRUE(pages != nullptr && sheet != nullptr);
  QTest::mouseClick(pages, Qt::LeftButton, {}, pages->TabRect(sheet).center());
  EXPECT_EQ(pages->ActivePage(), sheet);
}

// The settings dialog's page "Record" shows the stored note values pressed;
// the notes pressed there are what OK stores, and the next start shows them.
TEST_F(DialogsInUseTest, TheSettingsNoteButtonsShowAndStoreTheRecordingNoteValues) {
  WriteText(SettingsPath(), "[Record parameters]\nQuantize=4\nDuration=16\n");
  const auto down = [](QDialog& d, const char* name) {
    auto* button = d.findChild<nv::widgets::TECCharButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button != nullptr && button->Down() && button->isVisible();
  };
  {
    nv::app::TFProgramModule window(RealDialogs());
    Show(window);
    WhenShown([&](QDialog& d) {
      OnRecordPage(d);
      EXPECT_TRUE(down(d, "CBQuantize32"));
      EXPECT_TRUE(down(d, "CBDuration8"));
      QTest::mouseClick(d.findChild<nv::widgets::TECCharButton*>("CBQuantize8"), Qt::LeftButton);
      QTest::mouseClick(d.findChild<nv::widgets::TECCharButton*>("CBDuration4"), Qt::LeftButton);
      Ok(d);
    });
    window.Actions().Action("tools.settings").trigger();
    EXPECT_EQ(window.Settings().Quantize, 16);
    EXPECT_EQ(window.Settings().Duration, 32);
    EXPECT_TRUE(window.close());
  }
  EXPECT_EQ(Stored("Record parameters", "Quantize"), "16");
  EXPECT_EQ(Stored("Record parameters", "Duration"), "32");
  nv::app::TFProgramModule again(RealDialogs());
  Show(again);
  bool shown = false;
  WhenShown([&](QDialog& d) {
    OnRecordPage(d);
    shown = down(d, "CBQuantize8") && down(d, "CBDuration4");
    d.reject();
  });
  again.Actions().Action("tools.settings").trigger();
  EXPECT_TRUE(shown);
}

// The note buttons of the settings dialog's "Record" page hold each note
// with its stem and flags clear of the button's edges: the heads stand on
// one line and the tallest note, the 1/64 with four flags, in the middle.
TEST_F(DialogsInUseTest, TheSettingsNoteButtonsHoldTheirNotesClearOfTheirEdges) {
  nv::app::TFProgramModule window(RealDialogs());
  Show(window);
  int checked = 0;
  WhenShown([&](QDialog& d) {
    OnRecordPage(d);
    for (const char* group : {"CBQuantize", "CBDuration"}) {
      std::set<int> headLines;
      for (const char* value : {"4", "8", "16", "32", "64"}) {
        const std::string name = std::string(group) + value;
        auto* button = d.findChild<nv::widgets::TECCharButton*>(QString::fromStdString(name));
        ASSERT_NE(button, nullptr) << name;
        // A pressed button draws its face a pixel lower: the buttons that are up are measured.
        if (button->Down()) continue;
        const QImage face = button->grab().toImage();
        const QRect inside = button->ContentRect();
        int top = -1;
        int bottom = -1;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
          for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(face.pixel(x, y)) < 128) {
              if (top < 0) top = y;
              bottom = y;
            }
        ASSERT_GE(top, 0) << name << " shows no note";
        const int above = top - inside.top();
        const int below = inside.bottom() - bottom;
        EXPECT_GE(above, 2) << name;
        EXPECT_GE(below, 2) << name;
        if (std::string(value) == "64") {
          EXPECT_LE(std::abs(above - below), 1) << name << " above " << above << ", below " << below;
        }
        headLines.insert(bottom);
        ++checked;
      }
      EXPECT_EQ(headLines.size(), 1u) << group;
    }
    d.reject();
  });
  window.Actions().Action("tools.settings").trigger();
  EXPECT_GE(checked, 8);
}

}  // namespace

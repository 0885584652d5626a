// Save of a score whose file another program rewrote since the score was
// opened or last saved asks first, in the interface language, whether to
// replace that version: No writes nothing, Yes writes the score. A file
// that nobody else touched saves without a word, and autosave neither asks
// nor writes over the other version.
#include <QTest>

#include <string>
#include <vector>

#include "platform/asset_paths.h"
#include "program_module_fixture.h"
#include "widgets/command_actions.h"
#include "widgets/language.h"

namespace {

constexpr char kOtherVersion[] = "another program's version";

int Measures(const fs::path& file) {
  TECMusicScore score;
  score.LoadFromFile(file.string());
  return score.GetInstrumentAt(0)->GetRow(0)->MeasureCount();
}

class ChangedOnDiskTest : public ProgramModuleTest {
 protected:
  // Score > Add bars, one bar, as the user adds it.
  static void AddBar(nv::app::TFProgramModule& window) {
    window.Actions().Action("bar.add").trigger();
    ASSERT_TRUE(window.ActiveEditor()->Document().Modified());
  }
  static void PressSave(nv::app::TFProgramModule& window) {
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  }
};

TEST_F(ChangedOnDiskTest, SaveAsksInTheLanguageAndNoKeepsTheOtherVersionYesWritesTheScore) {
  struct Case {
    const char* code;
    std::string question;
  };
  const fs::path file = root_ / "s.sfd";
  const Case cases[] = {
      {"ENU", "Save: The file " + file.string() +
                  " was changed by another program after it was opened or last saved here. Replace it with this "
                  "score?"},
      {"RUS", "Сохранение: Файл " + file.string() +
                  " изменён другой программой после того, как он был открыт или сохранён здесь. Заменить его этой "
                  "партитурой?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    nv::app::TFProgramModule window(Services());
    nv::widgets::TECLanguage::Current()->SetFileLocation(nv::platform::assetsDir(), "notavistra");
    window.SetInterfaceLanguage(c.code);
    OpenWritten(window, "s.sfd");
    AddBar(window);
    WriteText(file, kOtherVersion);
    prompt_.shown.clear();

    prompt_.answers = {nr::kNo};
    PressSave(window);
    EXPECT_EQ(prompt_.shown, std::vector<std::string>{c.question});
    EXPECT_EQ(ReadText(file), kOtherVersion);
    EXPECT_TRUE(window.ActiveEditor()->Document().Modified());

    // Asked again, as long as the other version stands there.
    prompt_.answers = {nr::kYes};
    PressSave(window);
    EXPECT_EQ(prompt_.shown, (std::vector<std::string>{c.question, c.question}));
    EXPECT_EQ(Measures(file), 3);
    EXPECT_FALSE(window.ActiveEditor()->Document().Modified());

    // What the program wrote itself is no other program's change.
    AddBar(window);
    PressSave(window);
    EXPECT_EQ(prompt_.shown.size(), 2u);
    EXPECT_EQ(Measures(file), 4);
    window.SetInterfaceLanguage("ENU");
  }
}

TEST_F(ChangedOnDiskTest, AnUntouchedFileSavesWithoutAQuestionAndSaveAsElsewhereNeverAsks) {
  nv::app::TFProgramModule window(Services());
  OpenWritten(window, "s.sfd");
  AddBar(window);
  PressSave(window);
  EXPECT_TRUE(prompt_.shown.empty());
  EXPECT_EQ(Measures(root_ / "s.sfd"), 3);

  // Another name is another file: only the changed one would have asked.
  AddBar(window);
  WriteText(root_ / "s.sfd", kOtherVersion);
  saveDialog_.path = (root_ / "t.sfd").string();
  window.Actions().Action("file.save_as").trigger();
  EXPECT_TRUE(prompt_.shown.empty());
  EXPECT_EQ(Measures(root_ / "t.sfd"), 4);
  EXPECT_EQ(ReadText(root_ / "s.sfd"), kOtherVersion);
}

TEST_F(ChangedOnDiskTest, AutosaveNeitherAsksNorWritesOverTheOtherVersion) {
  WriteText(SettingsPath(), "[Editor]\nAutoSave=1\nIntervalAutosave=0\n");
  SetUptime uptime;
  uptime.now = 1'000;
  auto services = Services();
  services.uptime = &uptime;
  nv::app::TFProgramModule window(std::move(services));
  OpenWritten(window, "s.sfd");
  AddBar(window);
  WriteText(root_ / "s.sfd", kOtherVersion);
  uptime.now = 10 * 60'000;
  QTest::qWait(500);
  EXPECT_EQ(ReadText(root_ / "s.sfd"), kOtherVersion);
  EXPECT_TRUE(prompt_.shown.empty());
  EXPECT_TRUE(window.ActiveEditor()->Document().Modified());

  // Once the user said Yes, the timer saves the score again.
  prompt_.answers = {nr::kYes};
  PressSave(window);
  ASSERT_EQ(prompt_.shown.size(), 1u);
  AddBar(window);
  uptime.now = 20 * 60'000;
  QTest::qWait(500);
  EXPECT_EQ(Measures(root_ / "s.sfd"), 4);
  EXPECT_EQ(prompt_.shown.size(), 1u);
}

}  // namespace

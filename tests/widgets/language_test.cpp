/*
 * Tests the language component. A program-wide TECLanguage, owned by a module object, loads files
 * named prog.<code>.lrf from a fresh temporary folder. Each window's TECFormLanguage is made in
 * the window's constructor and translated at its end. It applies its form's record to properties
 * reached by object name, by collection index or on the window itself. The fixture catches
 * warnings and message prompts in vectors and records every OnLanguageChange, so tests can show
 * that a refused or missing file leaves the texts in force. The damage fixture cuts or overwrites
 * fields of the shipped English file and expects one warning naming the file and the offset.
 */
#include "widgets/language.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>

#include "platform/language_image.h"
#include "platform/language_writer.h"
#include "platform/message_prompt.h"
#include "support/language_entries.h"
#include "widgets/item_collection.h"
#include "widgets/message_block.h"

namespace nv::widgets {
namespace {

namespace fs = std::filesystem;
using platform::LanguageEntry;
using platform::LanguageForm;

// A list control as the project's list and combo widgets expose it.
class ListControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QStringList items READ items WRITE setItems)
 public:
  using QWidget::QWidget;
  // Exposed as the items property, so an entry such as LBItems.items reaches the control through
  // setItems.
  QStringList items() const { return items_; }
  void setItems(const QStringList& items) { items_ = items; }

 private:
  QStringList items_;
};

// A plain object with a text property that has no object name; entries reach it only through
// PanelBar's collection.
class Panel : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
 public:
  using QObject::QObject;
  QString text() const { return text_; }
  void setText(const QString& text) { text_ = text; }

 private:
  QString text_;
};

// A status bar with three panels, addressed as panels[i].
class PanelBar : public QWidget, public ECItemCollection {
  Q_OBJECT
 public:
  // Parenting each panel to the bar ties the panels' lifetime to it.
  explicit PanelBar(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < 3; ++i) panels_.push_back(new Panel(this));
  }
  // Resolves a path such as SBMain.panels[1].text. Any other collection name, and any index from 3
  // up, gives null, so an entry such as panels[3] changes nothing.
  QObject* CollectionItem(const QString& name, int index) override {
    if (name != "panels" || index >= static_cast<int>(panels_.size())) return nullptr;
    return panels_[index];
  }
  // Public so that tests can read each panel's text directly.
  std::vector<Panel*> panels_;
};

// A window as every window of the program builds its language component:
// made in the constructor, translated at its end.
class TestWindow : public QWidget {
 public:
  // With formName empty, the record is found by the window's object name, as every one-argument
  // TestWindow shows. A shared formName lets several windows use one record.
  explicit TestWindow(const QString& name, const QString& formName = {}) {
    setObjectName(name);
    // The title the tests look for when no entry was applied.
    setWindowTitle("built-in");
    button = new QPushButton(this);
    button->setObjectName("BBOk");
    auto* inner = new QWidget(this);
    list = new ListControl(inner);  // a descendant, not a direct child
    list->setObjectName("LBItems");
    list->setItems({"built-in"});
    label = new QLabel(this);
    label->setObjectName("LText");
    bar = new PanelBar(this);
    bar->setObjectName("SBMain");
    action = new QAction(this);
    action->setObjectName("ANew");
    // Made after every child and translated last, so each name a record addresses already exists.
    language = new TECFormLanguage(this);
    language->SetFormName(formName);
    language->Translate();
  }
  QPushButton* button;
  ListControl* list;
  QLabel* label;
  PanelBar* bar;
  QAction* action;
  TECFormLanguage* language;
};

using language_entries::List;
using language_entries::Text;

// Builds a font entry whose third argument is fixed at 204, so tests give only the path, face and
// size.
LanguageEntry Font(std::string path, std::string face, std::uint16_t size) {
  return language_entries::Font(std::move(path), std::move(face), 204, size);
}

// Answers every message with Ok and keeps its text, so a test can read what would have been shown.
class RecordingPrompt : public platform::MessagePrompt {
 public:
  int ShowMessageBlock(std::string_view, std::string_view text, int, int) override {
    texts.emplace_back(text);
    return platform::message_result::kOk;
  }
  std::vector<std::string> texts;
};

class LanguageTest : public ::testing::Test {
 protected:
  // The folder name carries the process id and is emptied first, so no file left from an earlier
  // run gets loaded. The sink and the prompt are installed before the TECLanguage exists, so
  // anything it reports while being made is captured.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("language_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    TECLanguage::SetWarningSink([this](const std::string& text) { warnings_.push_back(text); });
    InstallMessagePrompt(&prompt_);
    owner_ = std::make_unique<QObject>();
    // The duplicate-component message names this form.
    owner_->setObjectName("FProgramModule");
    // Owned by owner_, so resetting owner_ destroys it; language_ is never deleted on its own.
    language_ = new TECLanguage(owner_.get());
    // Both "prog.bin" here and "prog" in a later test find the files that WriteFile names
    // prog.<code>.lrf.
    language_->SetFileLocation(dir_, "prog.bin");
    QObject::connect(language_, &TECLanguage::OnLanguageChange, [this] { changes_.push_back(language_->Language()); });
  }
  // The language dies with its owner first. The prompt and the sink are then replaced, so nothing
  // writes into this fixture after it is gone.
  void TearDown() override {
    owner_.reset();
    InstallMessagePrompt(nullptr);
    TECLanguage::SetWarningSink([](const std::string&) {});
    fs::remove_all(dir_);
  }
  // Writes raw bytes, so damage tests can store files that WriteLanguageFile would never produce.
  void WriteFile(const std::string& code, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir_ / ("prog." + code + ".lrf"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Builds a well-formed file from form records, with an empty first argument.
  void WriteForms(const std::string& code, std::vector<LanguageForm> forms) {
    WriteFile(code, platform::WriteLanguageFile({}, std::move(forms)));
  }

  fs::path dir_;
  std::vector<std::string> warnings_;
  std::vector<QString> changes_;
  RecordingPrompt prompt_;
  std::unique_ptr<QObject> owner_;
  TECLanguage* language_ = nullptr;
};

// Each entry after the "None of these" comment hits a different miss: a missing object, a text on
// a list, a list on a text, an index past the end, a negative index, no index, or an unknown
// property. None of them may apply anything or warn.
TEST_F(LanguageTest, TranslateSetsCaptionHintListFontAndCollectionItem) {
  WriteForms("ENU", {{"FTest",
                      {Text("windowTitle", "Caption"), Text("BBOk.toolTip", "Press it"),
                       List("LBItems.items", {"one", "two"}), Font("LText.font", "Times New Roman", 14),
                       Text("SBMain.panels[1].text", "Playing"), Text("ANew.text", "&New"),
                       // None of these change anything:
                       Text("Missing.text", "x"), Text("LBItems.items", "a text on a list"),
                       List("BBOk.toolTip", {"a list on a text"}), Text("SBMain.panels[3].text", "past the end"),
                       Text("SBMain.panels[-1].text", "negative"), Text("SBMain.panels.text", "no index"),
                       Text("BBOk.noSuchProperty", "x")},
                      {}}});
  // Applied before the window exists, so the translation comes from the window's own constructor.
  language_->ApplyLanguage("ENU");
  TestWindow window("FTest");
  EXPECT_EQ(window.windowTitle(), "Caption");
  EXPECT_EQ(window.button->toolTip(), "Press it");
  EXPECT_EQ(window.list->items(), (QStringList{"one", "two"}));
  EXPECT_EQ(window.label->font().pointSize(), 14);
  EXPECT_FALSE(window.label->font().family().isEmpty());
  EXPECT_EQ(window.bar->panels_[1]->text(), "Playing");
  EXPECT_EQ(window.bar->panels_[0]->text(), "");
  EXPECT_EQ(window.bar->panels_[2]->text(), "");
  EXPECT_EQ(window.action->text(), "&New");
  EXPECT_TRUE(warnings_.empty());
}

// The unknown kind 7 is stepped over rather than ending the record, since the tooltip entry after
// it is still applied.
TEST_F(LanguageTest, AListOfNoLinesEmptiesTheListAndKind7IsSkipped) {
  const LanguageEntry unknown = language_entries::OfKind("windowTitle", 7);
  WriteForms("ENU", {{"FTest", {List("LBItems.items", {}), unknown, Text("BBOk.toolTip", "after")}, {}}});
  language_->ApplyLanguage("ENU");
  TestWindow window("FTest");
  EXPECT_TRUE(window.list->items().isEmpty());
  EXPECT_EQ(window.windowTitle(), "built-in");
  EXPECT_EQ(window.button->toolTip(), "after");
}

// A 1025-character text ends its record: the entry before it is applied, the overlong one and
// every entry after are not. A form with 1025 entries applies none at all.
TEST_F(LanguageTest, AnOverlongTextEndsTheRecordAndTooManyEntriesApplyNothing) {
  WriteForms("ENU", {{"FTest",
                      {Text("windowTitle", "applied"), Text("BBOk.toolTip", std::string(1025, 'x')),
                       Text("ANew.text", "never")},
                      {}},
                     {"FMany", std::vector<LanguageEntry>(1025, Text("windowTitle", "many")), {}}});
  language_->ApplyLanguage("ENU");
  TestWindow window("FTest");
  EXPECT_EQ(window.windowTitle(), "applied");
  EXPECT_EQ(window.button->toolTip(), "");
  EXPECT_EQ(window.action->text(), "");
  TestWindow many("FMany");
  EXPECT_EQ(many.windowTitle(), "built-in");
}

// GetString answers only for indexes 0 up to one below the table's size. A window whose form has
// no record gets empty text. The result does not depend on the form component's own code.
TEST_F(LanguageTest, GetStringOutsideTheTableOrWithoutARecordIsEmpty) {
  WriteForms("ENU", {{"FTest", {}, {"zero", "one"}}});
  language_->ApplyLanguage("ENU");
  TestWindow window("FTest");
  TestWindow other("FOther");
  EXPECT_EQ(window.language->GetString(1), "one");
  EXPECT_EQ(window.language->GetString(2), "");
  EXPECT_EQ(window.language->GetString(-1), "");
  EXPECT_EQ(other.language->GetString(0), "");
  // The form component's own code is not consulted.
  window.language->SetExLanguage("");
  EXPECT_EQ(window.language->GetString(0), "zero");
}

// The first read of a component never given a code returns the empty code. IsLoaded then reports a
// loaded language, and the code read afterwards is ENU.
TEST_F(LanguageTest, TheFirstReadOfAnEmptyCodeIsEmptyAndLaterReadsAreENU) {
  WriteForms("ENU", {{"FTest", {}, {"zero"}}});
  EXPECT_EQ(language_->Language(), "");
  EXPECT_TRUE(language_->IsLoaded());
  EXPECT_EQ(language_->Language(), "ENU");
}

// Codes are compared without case, so "enu" fires no change and does not retranslate. The window's
// own title surviving proves this.
TEST_F(LanguageTest, TheSameCodeInAnotherCaseChangesNothing) {
  WriteForms("ENU", {{"FTest", {Text("windowTitle", "English")}, {}}});
  language_->SetLanguage("ENU");
  ASSERT_EQ(changes_.size(), 1u);
  TestWindow window("FTest");
  window.setWindowTitle("changed by the window");
  language_->SetLanguage("enu");
  EXPECT_EQ(changes_.size(), 1u);
  EXPECT_EQ(window.windowTitle(), "changed by the window");
  EXPECT_EQ(language_->Language(), "ENU");
}

// A missing RUS file is not damage. The change still fires with RUS and no warning is raised,
// while the English title and strings stay in force.
TEST_F(LanguageTest, AMissingFileKeepsThePreviousTextsAndStillFiresTheChange) {
  WriteForms("ENU", {{"FTest", {Text("windowTitle", "English")}, {"eins"}}});
  language_->SetLanguage("ENU");
  TestWindow window("FTest");
  language_->SetLanguage("RUS");
  EXPECT_EQ((std::vector<QString>{"ENU", "RUS"}), changes_);
  EXPECT_EQ(window.windowTitle(), "English");
  EXPECT_EQ(window.language->GetString(0), "eins");
  EXPECT_EQ(language_->LastLoad(), TECLanguage::LoadResult::Missing);
  EXPECT_TRUE(warnings_.empty());
}

// With no file loaded, built-in English strings answer both by window and by form name.
TEST_F(LanguageTest, WithoutALanguageFileTheBuiltInEnglishTextsAreInForce) {
  TestWindow box("FMessageBlock");
  EXPECT_EQ(box.language->GetString(2), "Yes");
  EXPECT_EQ(language_->GetString("FProgramModule", 21), "Error");
  EXPECT_FALSE(language_->IsLoaded());
}

// Destroying the first document window must leave only the second registered, so switching to DEU
// retranslates it without touching the freed window.
TEST_F(LanguageTest, DocumentWindowsShareOneRecordAndAClosedOneLeavesTheOthersRegistered) {
  WriteForms("ENU", {{"FMusicEditor", {Text("windowTitle", "English")}, {}}});
  WriteForms("DEU", {{"FMusicEditor", {Text("windowTitle", "Deutsch")}, {}}});
  language_->ApplyLanguage("ENU");
  auto first = std::make_unique<TestWindow>("FMusicEditor1", "FMusicEditor");
  TestWindow second("FMusicEditor2", "FMusicEditor");
  EXPECT_EQ(first->windowTitle(), "English");
  EXPECT_EQ(second.windowTitle(), "English");
  first.reset();
  language_->SetLanguage("DEU");
  EXPECT_EQ(second.windowTitle(), "Deutsch");
}

// A null owner throws, and so does a second TECLanguage on the same owner. One on another owner
// throws nothing but shows a prompt, and Current() stays the first component while it lives and
// after it is gone.
TEST_F(LanguageTest, OwnersAndDuplicateLanguageComponentsAreReported) {
  try {
    TECFormLanguage orphan(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const ECLanguageException& error) {
    EXPECT_STREQ(error.what(), "Owner is not defined or wrong");
  }
  try {
    TECLanguage again(owner_.get());
    ADD_FAILURE() << "no exception";
  } catch (const ECLanguageException& error) {
    EXPECT_STREQ(error.what(), "Component TECLanguage already exists on that form");
  }
  QObject other;
  {
    TECLanguage elsewhere(&other);
    EXPECT_EQ(TECLanguage::Current(), language_);
  }
  EXPECT_EQ(prompt_.texts, (std::vector<std::string>{"Component TECLanguage already exists on the form FProgramModule"}));
  EXPECT_EQ(TECLanguage::Current(), language_);
}

TEST_F(LanguageTest, WindowsMadeBeforeTheLanguageRegisterWithItWhenItComes) {
  // Destroys the language with its owner, so Current() becomes null and the next window keeps its
  // built-in texts.
  owner_.reset();
  ASSERT_EQ(TECLanguage::Current(), nullptr);
  TestWindow early("FTest");
  EXPECT_EQ(early.windowTitle(), "built-in");
  owner_ = std::make_unique<QObject>();
  language_ = new TECLanguage(owner_.get());
  language_->SetFileLocation(dir_, "prog");
  WriteForms("ENU", {{"FTest", {Text("windowTitle", "English")}, {}}});
  // Applying a language retranslates the window that registered before the language existed.
  language_->ApplyLanguage("ENU");
  EXPECT_EQ(early.windowTitle(), "English");
}

// Uses the shipped language files. Open windows follow each switch, a window made later comes up
// in the language in force, and GetString by form name reads other forms' tables.
TEST_F(LanguageTest, SwitchingLanguagesRetranslatesOpenWindowsAndLaterOnesComeUpTranslated) {
  language_->SetFileLocation(NOTAVISTRA_ASSETS_DIR, "notavistra");
  language_->ApplyLanguage("ENU");
  TestWindow main("FProgramModule");
  EXPECT_EQ(main.action->text(), "&New");
  EXPECT_EQ(main.bar->panels_[1]->text(), "Printing");
  language_->SetLanguage("RUS");
  EXPECT_EQ(main.action->text(), "&Создать");
  EXPECT_EQ(main.bar->panels_[1]->text(), "Печать");
  EXPECT_EQ(language_->GetString("FMessageBlock", 2), "Да");
  language_->SetLanguage("DEU");
  EXPECT_EQ(main.action->text(), "&Neu");
  TestWindow later("FProgramModule");
  EXPECT_EQ(later.action->text(), "&Neu");
  EXPECT_EQ(later.language->GetString(21), "Fehler");
  EXPECT_TRUE(warnings_.empty());
}

// Every damage ends the same way: the file is not used, the texts in force
// stay, and one warning names the file and the offset.
class LanguageDamageTest : public LanguageTest {
 protected:
  // A German file is applied first, so a refused English file shows up as the German texts
  // staying. The image's data is the file's tail, so dataStart_ turns a data offset into a file
  // offset. For example, a 1000-byte file with 900 data bytes puts data offset 0 at file byte 100.
  void SetUp() override {
    LanguageTest::SetUp();
    std::ifstream in(fs::path(NOTAVISTRA_ASSETS_DIR) / "notavistra.ENU.lrf", std::ios::binary);
    english_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_FALSE(english_.empty());
    WriteForms("DEU", {{"FMessageBlock", {Text("windowTitle", "Deutsch")}, {"Schließen"}}});
    language_->ApplyLanguage("DEU");
    ASSERT_EQ(language_->GetString("FMessageBlock", 0), "Schließen");
    window_ = std::make_unique<TestWindow>("FMessageBlock");
    const auto file = platform::ParseLanguageFile(english_);
    ASSERT_EQ(file.status, platform::LanguageFile::Status::Ok);
    image_ = file.image;
    dataStart_ = english_.size() - image_.data().size();
  }
  // Loads the damaged English file over the German one.
  void ExpectRefused(const std::vector<std::uint8_t>& bytes, std::optional<std::size_t> offset,
                     const std::string& what) {
    warnings_.clear();
    WriteFile("ENU", bytes);
    window_->setWindowTitle("changed");
    language_->ApplyLanguage("ENU");  // retranslates with the texts in force
    EXPECT_EQ(window_->windowTitle(), "Deutsch") << what;
    EXPECT_EQ(language_->GetString("FMessageBlock", 0), "Schließen") << what;
    EXPECT_EQ(language_->LastLoad(), TECLanguage::LoadResult::Refused) << what;
    ASSERT_EQ(warnings_.size(), 1u) << what;
    EXPECT_NE(warnings_[0].find("prog.ENU.lrf"), std::string::npos) << warnings_[0];
    if (offset) {
      EXPECT_NE(warnings_[0].find("offset " + std::to_string(*offset)), std::string::npos) << warnings_[0];
    }
  }
  // Reads four little-endian data bytes. For example, 0x10 0x02 0x00 0x00 gives 0x0210, which is
  // 528.
  std::uint32_t U32(std::size_t dataOffset) const {
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) value |= std::uint32_t{image_.data()[dataOffset + k]} << (8 * k);
    return value;
  }
  // Copies the whole file and writes the low width bytes of value, low byte first, at a data
  // offset. Width 2 with 0xFFFF fills a two-byte link.
  std::vector<std::uint8_t> With(std::size_t dataOffset, std::uint32_t value, int width) const {
    std::vector<std::uint8_t> bytes = english_;
    for (int k = 0; k < width; ++k) bytes[dataStart_ + dataOffset + k] = (value >> (8 * k)) & 0xFF;
    return bytes;
  }

  std::vector<std::uint8_t> english_;
  std::unique_ptr<TestWindow> window_;
  platform::LanguageImage image_;
  std::size_t dataStart_ = 0;
};

// The loader refuses exactly what the reader refuses, so every prefix goes
// through the reader, and cuts in the header, the tree, the records and the
// last text go the whole way through a load: loading every prefix from a
// file grows with the square of the file and nears the test time limit.
TEST_F(LanguageDamageTest, EveryPrefixOfTheEnglishFile) {
  // Every proper prefix must fail the reader and still get a non-empty description.
  for (std::size_t length = 0; length < english_.size(); ++length) {
    const auto file = platform::ParseLanguageFile(std::span<const std::uint8_t>(english_.data(), length));
    EXPECT_NE(file.status, platform::LanguageFile::Status::Ok) << "prefix " << length;
    EXPECT_FALSE(platform::DescribeLanguageFileProblem(file, "prog.ENU.lrf").empty()) << "prefix " << length;
  }
  // Only these cuts go through a full load, one in each region of the file.
  const std::size_t size = english_.size();
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, dataStart_ - 1, dataStart_, dataStart_ + 5,
                             dataStart_ + image_.data().size() / 2, size - 2, size - 1})
    ExpectRefused(std::vector<std::uint8_t>(english_.begin(), english_.begin() + length), std::nullopt,
                  "prefix " + std::to_string(length));
}

TEST_F(LanguageDamageTest, FieldsPointingPastTheEnd) {
  const std::size_t size = image_.data().size();
  // A record begins with the four-byte distance to its string table. The table holds a two-byte
  // count and then four-byte text offsets counted from the record.
  const std::uint32_t record = *image_.FindForm("FMessageBlock");
  const std::uint32_t table = record + 4 + U32(record);
  // The file's last numbered text, whose length can reach past the end; the
  // forms after it may have none.
  std::uint32_t lastText = 0;
  for (const auto& [key, form] : image_.Forms()) {
    const std::uint32_t formTable = form + 4 + U32(form);
    const std::uint16_t count = image_.data()[formTable] | image_.data()[formTable + 1] << 8;
    for (std::uint16_t n = 0; n < count; ++n) lastText = std::max(lastText, form + U32(formTable + 2 + 4 * n));
  }
  // A text is a two-byte length followed by its bytes. A length one more than the bytes left after
  // that field reaches one byte past the end. For example, size 5000 and lastText 4980 leave 18
  // bytes, so the length becomes 19.
  const std::size_t pastTheEnd = size - lastText - 2 + 1;
  // Keeps the length within kMaxText, so the refusal comes from the end of the file and not from
  // the text limit.
  ASSERT_LE(pastTheEnd, platform::LanguageImage::kMaxText);
  std::size_t recordField = 0;  // the tree node that holds the record's offset
  // Tree nodes are scanned in 11-byte steps, with the record offset at byte 1 of a node. Zero can
  // therefore stand for "not found".
  for (std::size_t node = 0; node + 11 <= size; node += 11)
    if (U32(node + 1) == record) {
      recordField = node + 1;
      break;
    }
  ASSERT_NE(recordField, 0u);
  std::size_t link = 5;  // the root's first link that is set
  while (image_.data()[link] == 0 && image_.data()[link + 1] == 0) link += 2;
  // The search must stop within the root's link bytes.
  ASSERT_LE(link, 9u);

  std::vector<std::uint8_t> format = english_;
  format[dataStart_ - 3 - 5] = 15;  // header 2 is "UTF-8": its length, 2 bytes, then 5
  ExpectRefused(format, dataStart_ - 8, "format byte 15");
  // Each value below points at or past the end, or leaves too few bytes for its field. The warning
  // must give the file offset of the changed field.
  ExpectRefused(With(link, 0xFFFF, 2), dataStart_ + link, "link");
  ExpectRefused(With(recordField, static_cast<std::uint32_t>(size) - 2, 4), dataStart_ + recordField, "record offset");
  ExpectRefused(With(record, static_cast<std::uint32_t>(size), 4), dataStart_ + record, "table distance");
  ExpectRefused(With(table + 2, static_cast<std::uint32_t>(size), 4), dataStart_ + table + 2, "string offset");
  ExpectRefused(With(lastText, static_cast<std::uint32_t>(pastTheEnd), 2), dataStart_ + lastText, "text length");
}

}  // namespace
}  // namespace nv::widgets

#include "language_test.moc"

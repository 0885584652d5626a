/*
 * Tests the help pages: the one-line redirect page and how a topic or the contents page is opened
 * for a three-letter language code. SetUp builds English and Deutsch folders with a start page and
 * a Russian folder without one, to show the fall back to English. A recording opener stands in for
 * the browser and returns success for every page. The tests check which page was opened and what
 * ContextHelp.htm holds afterwards.
 */
#include "document/help_pages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "startup_fixture.h"

namespace {

namespace fs = std::filesystem;
using startup_fixture::ReadText;
using startup_fixture::WriteText;

class RecordingOpener : public nv::document::HelpPageOpener {
 public:
  bool OpenPage(const fs::path& page) override {
    Opened.push_back(page);
    return true;
  }
  std::vector<fs::path> Opened;
};

class HelpTest : public startup_fixture::TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    // Only these two languages get Help.htm, the start page a language needs before its folder is
    // used.
    for (const char* language : {"English", "Deutsch"}) {
      fs::create_directories(root_ / language);
      WriteText(root_ / language / "Help.htm", "<html></html>");
    }
    fs::create_directories(root_ / "Russian");  // no start page
  }
  RecordingOpener opener_;
};

// The redirect names the topic's page with .htm added, to be opened in the Help_right frame.
TEST(ContextHelpPage, IsTheRedirectOnOneLine) {
  EXPECT_EQ(nv::document::ContextHelpPageText("TextProp"),
            "<HTML><SCRIPT LANGUAGE=\"JavaScript\">function PageActivate() { window.open(\"TextProp.htm\", "
            "\"Help_right\");}</SCRIPT><BODY OnLoad=\"PageActivate();\"></BODY></HTML>");
}

TEST_F(HelpTest, ALanguageWithoutItsStartPageOpensEnglishAtTheTopic) {
  // RUS maps to the Russian folder, which lacks Help.htm, so English is used both for the page
  // opened and for the ContextHelp.htm written.
  nv::document::ShowHelpTopic(root_, "RUS", "Entrance", opener_);
  ASSERT_EQ(opener_.Opened.size(), 1u);
  EXPECT_EQ(opener_.Opened[0], root_ / "English" / "Help.htm");
  EXPECT_EQ(ReadText(root_ / "English" / "ContextHelp.htm"), nv::document::ContextHelpPageText("Entrance"));
  EXPECT_FALSE(fs::exists(root_ / "Russian" / "ContextHelp.htm"));

  // The contents use the same redirect with the topic Introduction; an unknown code such as XYZ
  // falls back to English.
  nv::document::OpenHelpContents(root_, "DEU", opener_);
  EXPECT_EQ(opener_.Opened.back(), root_ / "Deutsch" / "Help.htm");
  EXPECT_EQ(ReadText(root_ / "Deutsch" / "ContextHelp.htm"), nv::document::ContextHelpPageText("Introduction"));
  nv::document::OpenHelpContents(root_, "XYZ", opener_);
  EXPECT_EQ(opener_.Opened.back(), root_ / "English" / "Help.htm");
}

TEST_F(HelpTest, TwoTopicsInARowShowTheSecond) {
  nv::document::ShowHelpTopic(root_, "ENU", "TextProp", opener_);
  nv::document::ShowHelpTopic(root_, "ENU", "GraceNoteProp", opener_);
  // The second topic overwrites ContextHelp.htm rather than keeping the first.
  EXPECT_EQ(ReadText(root_ / "English" / "ContextHelp.htm"), nv::document::ContextHelpPageText("GraceNoteProp"));
}

TEST_F(HelpTest, AFolderThatCannotBeWrittenOpensTheTopicPageItself) {
  ::chmod((root_ / "English").c_str(), 0555);
  // With the English folder read-only the redirect cannot be written, so the topic's own page is
  // opened instead.
  nv::document::ShowHelpTopic(root_, "ENU", "TextProp", opener_);
  ASSERT_EQ(opener_.Opened.size(), 1u);
  EXPECT_EQ(opener_.Opened[0], root_ / "English" / "TextProp.htm");
  EXPECT_FALSE(fs::exists(root_ / "English" / "ContextHelp.htm"));
}

}  // namespace

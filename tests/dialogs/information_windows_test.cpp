// The information windows as the user meets them: the reference and news
// pages with their links, the about window, the splash and the tutorial.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "dialogs/about_windows.h"
#include "dialogs/page_windows.h"
#include "dialogs/tutorial_window.h"
#include "document/information_pages.h"
#include "platform/asset_paths.h"
#include "platform/ini_file.h"
#include "widgets/form_designer.h"

namespace nv::dialogs {
namespace {

namespace fs = std::filesystem;

// Creates any missing parent folders first. Binary mode writes the UTF-8 bytes unchanged,
// including the Russian heading.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A data folder of its own: English and Russian references (the English one
// links to a second page, the web, a mail address and a page that is not
// there), English news.
class DataFolder : public ::testing::Test {
 protected:
  // Each test rebuilds the whole tree, so a test that deletes part of it (such as Help) cannot
  // affect the next one.
  void SetUp() override {
    // The process id and the test name keep parallel runs and different tests out of each other's
    // folders.
    root_ = fs::temp_directory_path() /
            ("info-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything a previous run left behind if it stopped before TearDown.
    fs::remove_all(root_);
    const fs::path english = root_ / "Help/English/References";
    Write(english / "References.htm",
          "<html><body><h1>Quick reference</h1>"
          "<p><a href=\"Second.htm\">second</a> <a href=\"https://example.org/notes\">web</a> "
          "<a href=\"mailto:someone@example.org\">mail</a> <a href=\"Missing.htm\">missing</a> "
          "<a href=\"ftp://example.org/\">ftp</a></p></body></html>");
    Write(english / "Second.htm", "<html><body><h1>Second page</h1></body></html>");
    Write(root_ / "Help/Russian/References/References.htm", "<html><body><h1>Краткий справочник</h1></body></html>");
    Write(root_ / "News/ENUNews.html", "<html><body><h1>What is new</h1></body></html>");
  }
  void TearDown() override { fs::remove_all(root_); }

  // Windows get this opener instead of the desktop, so every URL they hand out is recorded in
  // opened_ in order. The lambda captures this, so it must not outlive the fixture.
  widgets::UrlOpener Recorder() {
    return [this](const QUrl& url) { opened_.push_back(url.toString()); };
  }
  // Plain text of the browser, so the page's h1 heading is where the text starts.
  static QString Shown(const PageBrowserWindow& window) { return window.Browser().toPlainText(); }

  fs::path root_;
  std::vector<QString> opened_;
};

TEST_F(DataFolder, TheReferenceShowsThePageOfTheLanguageAndEnglishForOthers) {
  const struct {
    const char* language;
    const char* heading;
  } cases[] = {{"ENU", "Quick reference"}, {"RUS", "Краткий справочник"}, {"DEU", "Quick reference"},
               {"XYZ", "Quick reference"}};
  // DEU and XYZ have no folder under Help, so both are expected to fall back to the English page.
  for (const auto& c : cases) {
    TFReferenceModule window(root_, c.language, nullptr, Recorder());
    EXPECT_TRUE(window.HasPage()) << c.language;
    EXPECT_TRUE(Shown(window).startsWith(QString::fromUtf8(c.heading))) << c.language;
  }
}

TEST_F(DataFolder, WithoutAnyReferencePageTheWindowSaysItIsNotInstalled) {
  // With the whole Help tree gone, not even the English fallback exists, and the window shows a
  // fixed notice instead.
  fs::remove_all(root_ / "Help");
  TFReferenceModule window(root_, "RUS", nullptr, Recorder());
  EXPECT_FALSE(window.HasPage());
  EXPECT_EQ(Shown(window), "The reference pages are not installed.");
}

// The https and mailto links must reach the recorder and leave the page unchanged. Missing.htm and
// the ftp link must neither load nor be recorded.
TEST_F(DataFolder, LocalLinksOpenInsideAndWebAndMailGoToTheDesktop) {
  TFReferenceModule window(root_, "ENU", nullptr, Recorder());
  window.FollowLink(QUrl("https://example.org/notes"));
  window.FollowLink(QUrl("mailto:someone@example.org"));
  EXPECT_TRUE(Shown(window).startsWith("Quick reference"));  // the page stays
  // Neither a page that is not there nor another scheme goes anywhere.
  window.FollowLink(QUrl("Missing.htm"));
  window.FollowLink(QUrl("ftp://example.org/"));
  EXPECT_TRUE(Shown(window).startsWith("Quick reference"));
  EXPECT_EQ(opened_, (std::vector<QString>{"https://example.org/notes", "mailto:someone@example.org"}));

  // A local page that exists replaces the content in the browser itself, and the recorder count
  // stays at the two earlier URLs.
  window.FollowLink(QUrl("Second.htm"));
  EXPECT_TRUE(Shown(window).startsWith("Second page"));
  EXPECT_EQ(opened_.size(), 2u);
}

TEST_F(DataFolder, TheCaptionsForwardAndBackButtonsWalkTheHistory) {
  TFReferenceModule window(root_, "ENU", nullptr, Recorder());
  window.FollowLink(QUrl("Second.htm"));
  const widgets::TECFormDesigner* designer = widgets::TECFormDesigner::Of(&window);
  ASSERT_NE(designer, nullptr);
  // Close, then forward, then back, from the right.
  ASSERT_EQ(designer->Buttons().size(), 3u);
  // RunButton takes the index in designer->Buttons(), which was just checked to hold exactly three
  // entries.
  widgets::TECFormDesigner::Of(&window)->RunButton(2);  // back
  EXPECT_TRUE(Shown(window).startsWith("Quick reference"));
  widgets::TECFormDesigner::Of(&window)->RunButton(1);  // forward
  EXPECT_TRUE(Shown(window).startsWith("Second page"));
  // Forward at the end of the history stays.
  widgets::TECFormDesigner::Of(&window)->RunButton(1);
  EXPECT_TRUE(Shown(window).startsWith("Second page"));
}

TEST_F(DataFolder, TheReferenceStaysOnTopAndKeepsItsBounds) {
  auto settings = platform::IniFile::FromText((root_ / "ProgramSetting.ini").string(), "");
  {
    // The window lives only inside this block, so it is destroyed before the settings are read
    // back.
    TFReferenceModule window(root_, "ENU", &settings, Recorder());
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window.setGeometry(40, 50, 500, 400);
  }
  // Bounds are stored as left,top,width,height, matching the setGeometry(40, 50, 500, 400)
  // arguments.
  EXPECT_EQ(settings.ReadString("ReferenceModule", "Bounds", ""), "40,50,500,400");
  // A new window with the same settings must start at the stored geometry.
  TFReferenceModule again(root_, "ENU", &settings, Recorder());
  EXPECT_EQ(again.geometry(), QRect(40, 50, 500, 400));
}

TEST_F(DataFolder, NewsShowTheLanguagesPageOrNothing) {
  // The caller owns the returned window and deletes it below. ENU finds News/ENUNews.html, the
  // file SetUp wrote.
  TFNewsModule* news = ShowLastNews(root_, "ENU", nullptr, Recorder());
  ASSERT_NE(news, nullptr);
  EXPECT_TRUE(news->isVisible());
  EXPECT_TRUE(Shown(*news).startsWith("What is new"));
  EXPECT_EQ(news->windowTitle(), " Last news ");
  delete news;
  // No German news: no window.
  EXPECT_EQ(ShowLastNews(root_, "DEU", nullptr, Recorder()), nullptr);
  // Looks through every top-level widget, so a hidden news window left behind would fail the test
  // just as a returned one would.
  EXPECT_TRUE(std::ranges::none_of(QApplication::topLevelWidgets(),
                                   [](QWidget* w) { return qobject_cast<TFNewsModule*>(w) != nullptr; }));
}

TEST_F(DataFolder, NewsCloseAndFreeThemselvesWhenAnotherWindowIsActivated) {
  // QPointer turns null once the window is deleted, which is how the test sees it free itself.
  QPointer<TFNewsModule> news = ShowLastNews(root_, "ENU", nullptr, Recorder());
  ASSERT_TRUE(news);
  QApplication::setActiveWindow(news);
  ASSERT_TRUE(QTest::qWaitFor([&] { return news->isActiveWindow(); }, 2000));
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  // Waits up to two seconds, processing events, because closing and freeing happen through the
  // event loop after activation changes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return news.isNull(); }, 2000));
}

// --- about and splash ---------------------------------------------------------

TEST(AboutWindow, APressOrAKeyClosesIt) {
  // Runs once closing with a mouse click and once with a key press.
  for (const bool key : {false, true}) {
    // Created with new and watched through QPointer because the window is expected to delete
    // itself when closed.
    QPointer<TFormAbout> about = new TFormAbout(platform::assetPath("About.bmp"), {}, {});
    about->show();
    // 506 x 342 is the same size the bitmap test at the end checks for the generated picture.
    EXPECT_EQ(about->size(), QSize(506, 342));
    EXPECT_TRUE(about->windowFlags().testFlag(Qt::FramelessWindowHint));
    if (key)
      QTest::keyClick(about, Qt::Key_A);
    else
      QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(100, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 2000)) << key;
  }
}

TEST(AboutWindow, WithoutAddressesTheContactLabelsAreHidden) {
  // Both contact addresses are empty, so neither label should show.
  TFormAbout about(platform::assetPath("About.bmp"), {}, {});
  about.show();
  EXPECT_FALSE(about.MailLabel()->isVisible());
  EXPECT_FALSE(about.WebLabel()->isVisible());
  EXPECT_EQ(about.findChild<QLabel*>("LCopyright")->text(), QString("© 2026 the Notavistra developers"));
}

TEST(AboutWindow, AContactLabelClosesTheWindowAndThenWritesAMail) {
  std::vector<QString> events;
  QPointer<TFormAbout> about = new TFormAbout(platform::assetPath("About.bmp"), {"team@example.org", ""},
                                              [&](const QUrl& url) {
                                                // Records a marker if the opener runs while the
                                                // window is still visible. The single mailto entry
                                                // expected below therefore proves the window hides
                                                // before the mail is opened.
                                                events.push_back(about && about->isVisible() ? "open while shown"
                                                                                             : url.toString());
                                              });
  about->show();
  ASSERT_TRUE(about->MailLabel()->isVisible());
  // Clicks the centre of the mail label, in window coordinates.
  QTest::mouseClick(about, Qt::LeftButton, {}, about->MailLabel()->geometry().center());
  EXPECT_EQ(events, std::vector<QString>{"mailto:team@example.org"});
  EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }, 2000));
}

// Reuses the temporary folder so the test can write damaged picture files.
class SplashFiles : public DataFolder {};

TEST_F(SplashFiles, TheShippedPictureMakesA506By342Splash) {
  TFLogoModule splash(platform::assetPath("About.bmp"));
  EXPECT_TRUE(splash.HasPicture());
  EXPECT_EQ(splash.size(), QSize(506, 342));
  // Current() points at the splash that exists now, with no need to show it.
  EXPECT_EQ(TFLogoModule::Current(), &splash);
}

TEST_F(SplashFiles, AMissingCutOrWrongFileShowsNoSplash) {
  const fs::path truncated = root_ / "cut.bmp";
  std::ifstream in(platform::assetPath("About.bmp"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Keeps only the first 40 bytes of the real picture, which ends the file early.
  Write(truncated, bytes.substr(0, 40));
  Write(root_ / "text.bmp", "this is no picture");
  for (const fs::path& file : {root_ / "none.bmp", truncated, root_ / "text.bmp"}) {
    // The TFLogoModule here is a temporary destroyed at the end of the statement, so Current() is
    // expected to be null again on the next lines.
    EXPECT_FALSE(TFLogoModule(file).HasPicture()) << file;
    EXPECT_EQ(ShowSplash(file), nullptr) << file;
    EXPECT_EQ(TFLogoModule::Current(), nullptr);
  }
}

TEST_F(SplashFiles, AKeyClosesItOnlyOnceTheMainWindowAllows) {
  QPointer<TFLogoModule> splash = ShowSplash(platform::assetPath("About.bmp"));
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->windowFlags().testFlag(Qt::SplashScreen));
  // Before CloseSplash the main window has not allowed closing, so neither a key nor a click may
  // close it.
  QTest::keyClick(splash, Qt::Key_Space);
  QTest::mouseClick(splash, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(splash);
  EXPECT_TRUE(splash->isVisible());
  // Only marks the splash as allowed to close. It stays until the next key.
  CloseSplash();
  EXPECT_TRUE(splash->Done());
  QTest::keyClick(splash, Qt::Key_Space);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
  EXPECT_EQ(TFLogoModule::Current(), nullptr);
}

// A start-up message (a damaged score named on the command line) must not
// lie under the splash: the first modal window closes it, before the main
// window has let it.
TEST_F(SplashFiles, TheFirstModalWindowClosesIt) {
  QPointer<TFLogoModule> splash = ShowSplash(platform::assetPath("About.bmp"));
  ASSERT_TRUE(splash);
  QDialog message;
  bool hidden = false;
  // A zero-delay timer fires inside message.exec()'s event loop, so it sees the splash state while
  // the modal dialog is already running. reject() then ends exec.
  QTimer::singleShot(0, &message, [&] {
    hidden = splash.isNull() || !splash->isVisible();
    message.reject();
  });
  message.exec();
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(QTest::qWaitFor([&] { return splash.isNull(); }, 2000));
}

// --- tutorial -------------------------------------------------------------------

class RecordingPlayer : public TutorialPlayer {
 public:
  // Records every call in order as a string. opens decides what Open returns, so a test can make
  // opening fail.
  void SetFileName(const std::string& file) override { calls.push_back("file " + file); }
  void SetDisplayRect(const platform::Rect& r) override {
    calls.push_back("rect " + std::to_string(r.width()) + "x" + std::to_string(r.height()));
  }
  bool Open() override {
    calls.push_back("open");
    return opens;
  }
  void Play() override { calls.push_back("play"); }
  void Stop() override { calls.push_back("stop"); }
  bool opens = true;
  std::vector<std::string> calls;
};

TEST(TutorialWindow, WithoutAPlayerItSaysSoAndOffersTheReferences) {
  int references = 0;
  // With no player, PlayTutorial must fail, and the callback counts presses of the references
  // button.
  TFTutorialModule tutorial(nullptr, [&] { ++references; });
  tutorial.show();
  EXPECT_FALSE(tutorial.PlayTutorial("/nowhere/Tutorial/Tutorial.avi"));
  EXPECT_TRUE(tutorial.Message().isVisible());
  EXPECT_TRUE(tutorial.Message().text().startsWith("No tutorial video is installed."));
  ASSERT_TRUE(tutorial.ReferencesButton().isVisible());
  tutorial.ReferencesButton().click();
  EXPECT_EQ(references, 1);
}

TEST(TutorialWindow, AVideoThatDoesNotOpenGivesTheSameAnswer) {
  RecordingPlayer player;
  player.opens = false;
  TFTutorialModule tutorial(&player, {});
  tutorial.show();
  EXPECT_FALSE(tutorial.PlayTutorial("/nowhere/Tutorial.avi"));
  // Compares the whole text, while the no-player test above checks only how it starts.
  EXPECT_EQ(tutorial.Message().text(), "No tutorial video is installed.");
  EXPECT_TRUE(tutorial.ReferencesButton().isVisible());
}

TEST(TutorialWindow, PlaysInThePanelFollowsItsSizeAndStopsOnClosing) {
  RecordingPlayer player;
  {
    TFTutorialModule tutorial(&player, {});
    tutorial.show();
    const QSize panel = tutorial.Panel().size();
    // The expected order is file name, panel rectangle, open, play, with the rectangle set to the
    // panel's size taken just before.
    ASSERT_TRUE(tutorial.PlayTutorial("/data/Tutorial/Tutorial.avi"));
    EXPECT_FALSE(tutorial.Message().isVisible());
    const std::string first = "rect " + std::to_string(panel.width()) + "x" + std::to_string(panel.height());
    EXPECT_EQ(player.calls,
              (std::vector<std::string>{"file /data/Tutorial/Tutorial.avi", first, "open", "play"}));
    player.calls.clear();
    tutorial.resize(tutorial.width() + 40, tutorial.height() + 30);
    // Lets the resize reach the panel, which then sends its new size to the player.
    QApplication::processEvents();
    const QSize grown = tutorial.Panel().size();
    ASSERT_FALSE(player.calls.empty());
    // Checks only the last call, because the layout may pass through several sizes.
    EXPECT_EQ(player.calls.back(), "rect " + std::to_string(grown.width()) + "x" + std::to_string(grown.height()));
    player.calls.clear();
    // Rejecting the dialog stops playback exactly once.
    tutorial.reject();
    EXPECT_EQ(player.calls, std::vector<std::string>{"stop"});
  }
  EXPECT_EQ(player.calls, std::vector<std::string>{"stop"});  // not stopped twice
}

}  // namespace
}  // namespace nv::dialogs

namespace nv::dialogs {
namespace {

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DataFolder, TheAboutPictureIsDrawnTheSameTwiceAs24BitBitmap) {
  fs::create_directories(root_);
  for (const char* name : {"first.bmp", "second.bmp"}) {
    // Runs the generator on the offscreen Qt platform with leak detection off.
    // ABOUT_PICTURE_GENERATOR and MUSIC_FONT_FILE come from the build as paths.
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 '") +
                                ABOUT_PICTURE_GENERATOR + "' '" + (root_ / name).string() + "' '" + MUSIC_FONT_FILE +
                                "' 1.2";
    // A non-zero exit code fails here and prints the full command.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  const std::string first = ReadBytes(root_ / "first.bmp");
  // Two runs must give byte-identical files, so the output does not depend on the run.
  EXPECT_EQ(first, ReadBytes(root_ / "second.bmp"));
  // "BM", then the width, height and bits per pixel of the info header.
  ASSERT_GT(first.size(), 30u);
  // Reads a little-endian number. For the bytes FA 01 00 00 at offset 18, the loop gives
  // ((0*256+0)*256+1)*256+250 = 506.
  auto number = [&](std::size_t at, int bytes) {
    int value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value * 256 + static_cast<unsigned char>(first[at + i]);
    return value;
  };
  EXPECT_EQ(first.substr(0, 2), "BM");
  EXPECT_EQ(number(18, 4), 506);
  EXPECT_EQ(number(22, 4), 342);
  EXPECT_EQ(number(28, 2), 24);
}

}  // namespace
}  // namespace nv::dialogs

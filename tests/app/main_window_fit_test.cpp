// What the main window shows fits where it shows it, in English, Russian and
// German, at the window's start size: every button of the three tool bars
// lies inside the window, and the key-signature button shows each key's
// whole name. CTest runs these at 1x and, with QT_SCALE_FACTOR=2, at 2x.
#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/notation_palette_page.h"
#include "dialogs/logic/key_signature_map.h"
#include "document/program_settings.h"
#include "document/tool_state.h"
#include "editor/library_strip.h"
#include "platform/asset_paths.h"
#include "program_module_fixture.h"
#include "widgets/char_button.h"
#include "widgets/command_actions.h"
#include "widgets/page_control.h"

namespace {

constexpr const char* kLanguages[] = {"ENU", "RUS", "DEU"};

class MainWindowFit : public ProgramModuleTest {
 protected:
  // The main window as it first opens, in `code`; with `library` over the
  // libraries a new library folder is seeded with.
  std::unique_ptr<nv::app::TFProgramModule> Start(const char* code, bool library = false) {
    nv::app::ProgramServices services = Services();
    if (library) services.libraryFolder = (root_ / "library").string();
    auto window = std::make_unique<nv::app::TFProgramModule>(std::move(services));
    nv::widgets::TECLanguage::Current()->SetFileLocation(np::assetsDir(), "notavistra");
    window->SetInterfaceLanguage(QString::fromLatin1(code));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Settle();
    return window;
  }
};

// The rectangle of `widget` in the window's coordinates.
QRect InWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()}; }

// Every tool shows on its bar, inside `area` (window coordinates); none
// waits in the bar's overflow menu.
void ExpectEveryToolShown(const QToolBar& bar, const QRect& area, const char* code) {
  for (QAction* action : bar.actions()) {
    if (!action->isVisible() || action->isSeparator()) continue;
    QWidget* button = bar.widgetForAction(action);
    ASSERT_NE(button, nullptr) << code << " " << action->text().toStdString();
    EXPECT_TRUE(button->isVisible()) << code << " " << action->text().toStdString();
    EXPECT_TRUE(area.contains(InWindow(*button))) << code << " " << action->text().toStdString();
  }
  for (const QToolButton* more : bar.findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    EXPECT_FALSE(more->isVisible()) << code << " " << bar.objectName().toStdString();
}

TEST_F(MainWindowFit, EveryToolBarButtonLiesInsideTheWindowAtTheStartSize) {
  for (const char* code : kLanguages) {
    const auto window = Start(code);
    ASSERT_EQ(window->size(), QSize(800, 600)) << "the start size";
    const QRect panel = InWindow(window->ToolbarPanel());
    ASSERT_LE(panel.right(), window->width() - 1) << code;
    std::vector<QRect> bars;
    for (QToolBar* bar : {&window->EditBar(), &window->ToolsBar(), &window->ProgramBar()}) {
      const QRect place = InWindow(*bar);
      EXPECT_TRUE(panel.contains(place)) << code << " " << bar->objectName().toStdString() << " at " << place.x()
                                         << "," << place.y() << " " << place.width() << "x" << place.height();
      for (const QRect& other : bars) EXPECT_FALSE(place.intersects(other)) << code << " " << bar->objectName().toStdString();
      bars.push_back(place);
      ExpectEveryToolShown(*bar, panel, code);
    }
  }
}

// The Save buttons of the chord builder and of the Expanded page, and the
// builder's List, show their whole captions, and the buttons after each
// start after it.
TEST_F(MainWindowFit, TheLibrarySaveButtonsShowTheirWholeCaptions) {
  for (const char* code : kLanguages) {
    const auto window = Start(code, true);
    const auto button = [&window](const char* name) {
      auto* found = window->findChild<nv::widgets::TECCharButton*>(QString::fromLatin1(name));
      EXPECT_NE(found, nullptr) << name;
      return found;
    };
    for (const char* name : {"CBSaveChord", "CBChordList", "CBSaveSymbol"}) {
      const nv::widgets::TECCharButton* shown = button(name);
      ASSERT_NE(shown, nullptr);
      EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(shown->text()), shown->ContentRect().width())
          << code << " " << name << " \"" << shown->text().toStdString() << "\"";
    }
    EXPECT_LT(InWindow(*button("CBSaveChord")).right(), InWindow(*button("CBChordList")).left()) << code;
    EXPECT_LT(InWindow(*button("CBChordList")).right(), InWindow(*button("CBAllChords")).left()) << code;
    const auto* symbols = qobject_cast<nv::editor::LibraryStrip*>(button("CBAllSymbols")->parentWidget());
    ASSERT_NE(symbols, nullptr);
    ASSERT_FALSE(symbols->Buttons().empty()) << code;
    EXPECT_LT(InWindow(*button("CBSaveSymbol")).right(), InWindow(*symbols->Buttons().front()).left()) << code;
  }
}

// The pixels that differ between two pictures of one size, as a set of
// (x, y) in logical pixels, within the rows [top, bottom).
std::vector<QPoint> Differing(const QImage& a, const QImage& b, int top, int bottom) {
  const double ratio = a.devicePixelRatio();
  std::vector<QPoint> found;
  for (int y = int(top * ratio); y < int(bottom * ratio) && y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) found.emplace_back(int(x / ratio), int(y / ratio));
  return found;
}

// The key's name stands under the staff: every pixel it inks lies on the
// face, clear of its edges and of the drop part, in every key.
TEST_F(MainWindowFit, TheKeySignatureButtonShowsEachKeysWholeName) {
  for (const char* code : kLanguages) {
    const auto window = Start(code);
    auto* notes = window->findChild<nv::app::NotationPalettePage*>(QStringLiteral("PNotes"));
    ASSERT_NE(notes, nullptr);
    nv::widgets::TECPageControl& tools = window->Tools();
    for (int i = 0; i < tools.PageCount(); ++i)
      if (tools.Pages(i)->isAncestorOf(notes)) tools.SetActivePage(tools.Pages(i));
    nv::widgets::TECCharButton* button = notes->Button("CBTone");
    ASSERT_NE(button, nullptr);
    nv::document::ProgramSettings& settings = window->InsertionTools().Settings();
    const auto picture = [&](int tone) {
      settings.Tone = tone;
      return button->grab().toImage();
    };
    const QImage staffAlone = picture(8);  // no key: the staff without a name
    const int face = button->width() - button->DropWidth();
    const int below = nv::dialogs::key_signature::FirstLineOffset(button->height()) + 26;
    for (int position = 0; position < nv::dialogs::key_signature::kButtonCount; ++position) {
      const int tone = nv::dialogs::key_signature::CodeAt(position);
      const std::vector<QPoint> name = Differing(picture(tone), staffAlone, below, button->height());
      ASSERT_GT(name.size(), 20u) << code << " key " << tone << ": no name under the staff";
      int left = button->width(), right = 0;
      for (const QPoint& p : name) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
      }
      EXPECT_GE(left, 1) << code << " key " << tone;
      EXPECT_LE(right, face - 2) << code << " key " << tone << " on a face " << face << " wide";
    }
  }
}

// The print preview opens with its whole tool bar in view: the zoom list,
// the page actions, Print, Print settings and Close.
TEST_F(MainWindowFit, ThePreviewShowsItsWholeToolBarAtItsStartSize) {
  WriteScore(root_ / "previewed.sfd", 2);
  for (const char* code : kLanguages) {
    const auto window = Start(code);
    ASSERT_NE(window->OpenDocument((root_ / "previewed.sfd").string(), false), nullptr);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* preview = QApplication::activeModalWidget();
      ASSERT_NE(preview, nullptr);
      Settle();
      const auto* bar = preview->findChild<QToolBar*>(QStringLiteral("TBPreview"));
      ASSERT_NE(bar, nullptr);
      ExpectEveryToolShown(*bar, preview->rect(), code);
      seen = true;
      preview->close();
    });
    window->Actions().Action("file.preview").trigger();
    EXPECT_TRUE(seen) << code;
  }
}

}  // namespace

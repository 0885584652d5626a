// The choosers of the dialogs the document window opens from a click on the
// score, on a real display under a window manager: the text dialog's colour
// palette and the barre dialog's line-style palette open under their button
// where the window system shows both, opening after opening, also once the
// dialog was moved by hand and opened again at its remembered place.
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/arrangement_palettes.h"
#include "dialogs/color_palette.h"
#include "dialogs/dialog_palette.h"
#include "dialogs/drawing_style_palettes.h"
#include "editor/screenshot.h"
#include "modal_answer.h"
#include "program_module_fixture.h"
#include "support/window_waits.h"
#include "support/x_input.h"
#include "widgets/char_button.h"

namespace {

// A window's top-left corner on the screen as the X server has it.
std::optional<QPoint> XTopLeft(QWidget& window) {
  QProcess xwininfo;
  xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
  if (!xwininfo.waitForFinished()) return std::nullopt;
  const QString out = QString::fromLatin1(xwininfo.readAllStandardOutput());
  const QRegularExpressionMatch x = QRegularExpression(QStringLiteral("Absolute upper-left X: +(-?\\d+)")).match(out);
  const QRegularExpressionMatch y = QRegularExpression(QStringLiteral("Absolute upper-left Y: +(-?\\d+)")).match(out);
  if (!x.hasMatch() || !y.hasMatch()) return std::nullopt;
  return QPoint(x.captured(1).toInt(), y.captured(1).toInt());
}

// A point of a widget on the screen, from where the X server shows its window.
std::optional<QPoint> OnScreen(QWidget& widget, QPoint point) {
  const std::optional<QPoint> window = XTopLeft(*widget.window());
  if (!window) return std::nullopt;
  return *window + widget.mapTo(widget.window(), point);
}

// One opening of a palette: where the X server shows it, and where it was
// to stand.
struct Opening {
  QPoint shown;
  QPoint wanted;
  QSize size;
  std::string qtSaw;  // Qt's idea of the dialog's place, when they differ
};

// Watches for the palette of type P over `dialog` once the click opened it;
// when the window system shows it at `wanted` (the button's bottom-left
// corner, or as `wanted` says for a palette above its button), or after
// five seconds, notes where it is and closes it.
template <typename P>
class PaletteWatch {
 public:
  PaletteWatch(QWidget& button, std::function<QPoint(QPoint bottomLeft, QSize palette, QSize buttonSize)> wanted)
      : button_(button), wanted_(std::move(wanted)) {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  // Clicks the button on the screen (at `at`, its centre when not given)
  // and waits until its palette was noted.
  std::optional<Opening> Open(std::optional<QPoint> at = std::nullopt) {
    seen_.reset();
    ticks_ = 0;
    const std::optional<QPoint> centre = OnScreen(button_, at.value_or(button_.rect().center()));
    if (!centre) return std::nullopt;
    ClickAt(*centre);
    WaitForWindowSystem([this] { return seen_.has_value(); });
    return seen_;
  }

 private:
  void Look() {
    P* palette = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<P*>(top); found != nullptr && found->isVisible()) palette = found;
    if (palette == nullptr || seen_) return;
    const std::optional<QPoint> bottomLeft = OnScreen(button_, QPoint(0, button_.height()));
    const std::optional<QPoint> shown = XTopLeft(*palette);
    if (!bottomLeft || !shown) return;
    const QPoint wanted = wanted_(*bottomLeft, palette->frameGeometry().size(), button_.size());
    if ((*shown - wanted).manhattanLength() > 2 && ++ticks_ < 100) return;
    Opening opening{*shown, wanted, palette->frameGeometry().size(), {}};
    QWidget& dialog = *button_.window();
    if (const std::optional<QPoint> x = XTopLeft(dialog); x && dialog.windowHandle() && *x != dialog.windowHandle()->position())
      opening.qtSaw = "the dialog's QWindow at " + std::to_string(dialog.windowHandle()->x()) + "," +
                      std::to_string(dialog.windowHandle()->y()) + ", the X server at " + std::to_string(x->x()) + "," +
                      std::to_string(x->y());
    seen_ = opening;
    static int shots = 0;
    nv::editor::SaveShot(palette->screen()->grabWindow(0).toImage(),
                         palette->objectName().toStdString() + "_" + std::to_string(++shots));
    palette->close();
  }

  QWidget& button_;
  std::function<QPoint(QPoint, QSize, QSize)> wanted_;
  QTimer timer_;
  std::optional<Opening> seen_;
  int ticks_ = 0;
};

class PalettePlacementX11 : public ProgramModuleTest {
 protected:
  void Open(nv::app::TFProgramModule& window) {
    const fs::path file = root_ / "placement.sfd";
    WriteScore(file);
    ASSERT_NE(window.OpenDocument(file.string(), false), nullptr);
    window.resize(1000, 700);
    window.move(10, 10);
    window.show();
    ASSERT_TRUE(WaitForWindowActive(&window));
  }
  // With the tool `tool` of the page of Alt+`page` pressed, four openings of
  // the dialog a click on the first staff asks, the palette of type P under
  // its button `buttonName` opened twice in each. In the third, `moveToEdge`
  // then drags the dialog to where the palette would pass an edge of the
  // screen, and the palette opens twice more. Every opening, in order.
  template <typename P>
  static std::vector<Opening> OpenPalettes(nv::app::TFProgramModule& window, Qt::Key page, const char* tool,
                                           const char* buttonName,
                                           std::function<QPoint(QPoint, QSize, QSize)> wanted,
                                           std::function<void(QDialog&, QWidget& button, QSize palette)> moveToEdge) {
    QTest::keyClick(&window, page, Qt::AltModifier);
    PressButton(window, tool);
    std::vector<Opening> openings;
    for (int dialogOpening = 0; dialogOpening < 4; ++dialogOpening) {
      ModalAnswer answer([&](QDialog& dialog) {
        ASSERT_TRUE(WaitForWindowExposed(&dialog));
        auto* button = dialog.findChild<nv::widgets::TECCharButton*>(QString::fromLatin1(buttonName));
        ASSERT_NE(button, nullptr) << buttonName;
        PaletteWatch<P> watch(*button, wanted);
        const auto openTwice = [&] {
          for (int palette = 0; palette < 2; ++palette) {
            const std::optional<Opening> opening = watch.Open();
            ASSERT_TRUE(opening.has_value()) << "no palette showed under " << buttonName;
            openings.push_back(*opening);
          }
        };
        openTwice();
        if (dialogOpening != 2) return;
        moveToEdge(dialog, *button, openings.back().size);
        openTwice();
      });
      ClickFirstStaff(window, window.ActiveEditor()->Document().Score());
      EXPECT_TRUE(answer.Answered()) << "no dialog opened with " << tool;
      if (!answer.Answered()) break;
    }
    return openings;
  }
  // Drags the dialog by its caption so that `button` moves by `by`.
  static void DragDialog(QWidget& dialog, QPoint by) {
    const std::optional<QPoint> caption = XTopLeft(dialog);
    ASSERT_TRUE(caption.has_value());
    const QPoint from = *caption + QPoint(60, 8);
    Xdotool({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
    Xdotool({"mousedown", "1"});
    for (int step = 1; step <= 10; ++step) {
      const QPoint to = from + by * step / 10;
      Xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
    }
    Xdotool({"mouseup", "1"});
    WaitForWindowSystem([&] { return XTopLeft(dialog) == *caption + by; });
  }
};

void ExpectUnder(const std::vector<Opening>& openings, const char* what) {
  for (std::size_t i = 0; i < openings.size(); ++i) {
    const Opening& o = openings[i];
    EXPECT_LE((o.shown - o.wanted).manhattanLength(), 2)
        << what << ", opening " << i + 1 << ": shown at " << o.shown.x() << "," << o.shown.y() << ", wanted at "
        << o.wanted.x() << "," << o.wanted.y() << " " << o.qtSaw;
  }
}

TEST_F(PalettePlacementX11, TheTextDialogsColoursOpenUnderTheirButtonAlsoPastTheRightEdge) {
  nv::app::TFProgramModule window(Services());
  Open(window);
  const QRect screen = window.screen()->geometry();
  const auto under = [](QPoint bottomLeft, QSize, QSize) { return bottomLeft; };
  // The third dialog is dragged so far right that its palette passes the
  // screen's edge, and the fourth opens where the third was left.
  const auto pastTheRight = [&](QDialog& dialog, QWidget& color, QSize palette) {
    const std::optional<QPoint> button = OnScreen(color, {});
    ASSERT_TRUE(button.has_value());
    DragDialog(dialog, QPoint(screen.right() - palette.width() / 2 - button->x(), 0));
    const std::optional<QPoint> moved = OnScreen(color, {});
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT(moved->x() + palette.width(), screen.right() + 1) << "the palette passes the right edge";
  };
  const std::vector<Opening> openings =
      OpenPalettes<nv::dialogs::ColorPalette>(window, Qt::Key_D, "CBText", "CBColor", under, pastTheRight);
  EXPECT_EQ(openings.size(), 10u);
  ExpectUnder(openings, "colours");
}

TEST_F(PalettePlacementX11, TheBarreDialogsLineStylesOpenUnderTheirButtonOrJustAboveItAtTheBottom) {
  nv::app::TFProgramModule window(Services());
  Open(window);
  const QRect screen = window.screen()->geometry();
  // Under the button, or just above it where it would pass the screen's bottom.
  const auto wanted = [&](QPoint bottomLeft, QSize palette, QSize button) {
    return bottomLeft.y() + palette.height() > screen.bottom() + 1
               ? QPoint(bottomLeft.x(), bottomLeft.y() - button.height() - palette.height())
               : bottomLeft;
  };
  const auto pastTheBottom = [&](QDialog& dialog, QWidget& style, QSize palette) {
    const std::optional<QPoint> bottom = OnScreen(style, QPoint(0, style.height()));
    ASSERT_TRUE(bottom.has_value());
    DragDialog(dialog, QPoint(0, screen.bottom() - palette.height() / 2 - bottom->y()));
    const std::optional<QPoint> moved = OnScreen(style, QPoint(0, style.height()));
    ASSERT_TRUE(moved.has_value());
    EXPECT_GT(moved->y() + palette.height(), screen.bottom() + 1) << "the palette would pass the bottom";
  };
  const std::vector<Opening> openings = OpenPalettes<nv::dialogs::LineStylePalette>(
      window, Qt::Key_S, "CBBarre", "CBLineStyle", wanted, pastTheBottom);
  EXPECT_EQ(openings.size(), 10u);
  ExpectUnder(openings, "line styles");
}

// The modify page's join-notes and row-alignment styles drop their palettes
// under their buttons from the first opening on.
TEST_F(PalettePlacementX11, TheModifyPagesStylePalettesOpenUnderTheirButtons) {
  nv::app::TFProgramModule window(Services());
  Open(window);
  QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
  const auto under = [](QPoint bottomLeft, QSize, QSize) { return bottomLeft; };
  const auto openTwice = [&]<typename P>(const char* name) {
    auto* button = window.findChild<nv::widgets::TECCharButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(WaitForWindowExposed(button->window()));
    PaletteWatch<P> watch(*button, under);
    std::vector<Opening> openings;
    // The drop part is the button's right end.
    const QPoint dropPart(button->width() - 4, button->height() / 2);
    for (int i = 0; i < 2; ++i) {
      const std::optional<Opening> opening = watch.Open(dropPart);
      ASSERT_TRUE(opening.has_value()) << "no palette showed under " << name;
      openings.push_back(*opening);
    }
    ExpectUnder(openings, name);
  };
  openTwice.template operator()<nv::dialogs::JoinNotesPalette>("CBBarUnionStyle");
  openTwice.template operator()<nv::dialogs::TFRowAligment>("CBRowDisplayStyle");
}

// The same two asked from the Score menu open as dialogs: the first time
// over the main window, as every dialog does, then where they were left.
TEST_F(PalettePlacementX11, TheScoreMenusStyleDialogsOpenOverTheMainWindowFirst) {
  nv::app::TFProgramModule window(Services());
  Open(window);
  const std::optional<QPoint> main = XTopLeft(window);
  ASSERT_TRUE(main.has_value());
  const QPoint centre = *main + QPoint(window.width() / 2, window.height() / 2);
  for (const char* id : {"row.alignment", "bar.union"}) {
    std::optional<QPoint> shown;
    QSize size;
    // The dialogs are tool windows, not QDialogs: this looks for them.
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* palette = qobject_cast<nv::dialogs::DialogPalette*>(top); palette && palette->isVisible()) {
          shown = XTopLeft(*palette);
          size = palette->frameGeometry().size();
          palette->close();
          look.stop();
        }
    });
    look.start();
    ASSERT_TRUE(window.Commands().Run(id));
    ASSERT_TRUE(shown.has_value()) << id;
    const QPoint middle = *shown + QPoint(size.width() / 2, size.height() / 2);
    EXPECT_LE((middle - centre).manhattanLength(), 40)
        << id << ": shown at " << shown->x() << "," << shown->y() << ", the main window's centre " << centre.x()
        << "," << centre.y();
  }
}

}  // namespace

// The palettes speak the interface language: each palette's record in the
// language files names only controls the palette has, and opening a
// palette puts its texts in.
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>
#include <memory>

#include "dialogs/arrangement_palettes.h"
#include "dialogs/chord_choosers.h"
#include "dialogs/color_palette.h"
#include "dialogs/drum_dialogs.h"
#include "dialogs/drawing_style_palettes.h"
#include "dialogs/font_palettes.h"
#include "dialogs/microtone_palette.h"
#include "dialogs/notation_palettes.h"
#include "dialogs/orientation_dial.h"
#include "dialogs/rehearsal_mark_palette.h"
#include "dialogs/text_angle_palette.h"
#include "dialogs/time_signature_palette.h"
#include "dialogs/height_transpose.h"
#include "dialogs/library_palette.h"
#include "dialogs/value_palettes.h"
#include "dialogs/volume_balance.h"
#include "document/program_settings.h"
#include "support/shown_texts.h"
#include "widgets/form_designer.h"
#include "widgets/language.h"
#include "widgets/language_property.h"
#include "widgets/page_control.h"

namespace nv::dialogs {
namespace {

using nv::widgets::TECLanguage;

class PaletteLanguage : public ::testing::Test {
 protected:
  PaletteLanguage() : language_(new TECLanguage(&owner_)) {
    language_->SetFileLocation(NOTAVISTRA_ASSETS_DIR, "notavistra");
  }
  static std::vector<std::function<PaletteFrame*()>> Makers() {
    return {
        [] { return new KeySignaturePalette; },
        [] { return new ClefPalette; },
        [] { return new TimeSignaturePalette; },
        [] { return new TFHeightTranspose; },
        [] { return new MicrotonePalette; },
        [] { return new TFRowAligment(nullptr); },
        [] { return new JoinNotesPalette(nullptr); },
        [] { return new RehearsalMarkPalette(nullptr); },
        [] { return new BracketPalette; },
        [] { return new ColorPalette([](const QColor&) { return std::nullopt; }); },
        [] { return new FontNamePalette(QStringList{"Arial"}); },
        [] { return new FontStylePalette; },
        [] { return new LineStylePalette; },
        [] { return new BrushStylePalette; },
        [] { return new LineWidthPalette; },
        [] { return new LineEndPalette; },
        [] { return new TextAnglePalette; },
        [] { return new TFDinamics(nv::document::ProgramSettings{}, {}); },
        [] { return new TFEffects(nv::document::ProgramSettings{}); },
        [] { return new TFAccords({{"maj7", "Cmaj7", "Cmaj7", {}}}); },
        [] { return new TFSymbols({{"Segno", "Segno", "Segno", {}}}); },
        [] { return new TFTerms({{"dolce", "dolce", {}, {}}}); },
        [] { return new CaptionChooser(QStringLiteral("FChooseChordNote"), {{0, "C"}, {1, "D"}}); },
        [] { return new CaptionChooser(QStringLiteral("FChooseChordSus"), {{0, "sus"}, {2, "sus4"}}); },
    };
  }
  // The names the library palettes and chord choosers above show as they
  // are in every language: the library's entries and the chord symbols.
  static QSet<QString> EntryNames() { return {"maj7", "Cmaj7", "Segno", "dolce", "C", "D", "sus", "sus4"}; }
  QObject owner_;
  TECLanguage* language_;
};

TEST_F(PaletteLanguage, EveryPathOfAPaletteRecordReachesItsControl) {
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    ASSERT_EQ(language_->LastLoad(), TECLanguage::LoadResult::Loaded) << code;
    for (const auto& make : Makers()) {
      const std::unique_ptr<PaletteFrame> palette(make());
      const std::string form = palette->objectName().toStdString();
      const auto record = language_->FindForm(form);
      ASSERT_TRUE(record) << code << " has no record " << form;
      for (const auto& entry : language_->Image().Entries(*record).entries)
        EXPECT_TRUE(nv::widgets::ApplyLanguageEntry(palette.get(), entry)) << code << " " << form << "." << entry.path;
    }
  }
}

// Every text a palette shows, opened in each language, is the language file's.
TEST_F(PaletteLanguage, EveryTextAPaletteShowsIsTheLanguages) {
  language_->ApplyLanguage(QStringLiteral("ENU"));
  const QSet<QString> english = shown_texts::FileTexts(language_->Image());
  QSet<QString> names = shown_texts::KeyNames() + EntryNames();
  for (const QString& family : QFontDatabase::families()) names.insert(family);
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    const QSet<QString> texts = shown_texts::FileTexts(language_->Image());
    for (const auto& make : Makers()) {
      QPointer<PaletteFrame> palette = make();
      palette->Open();
      const auto foreign = shown_texts::Foreign(shown_texts::ShownTexts(*palette), QString::fromLatin1(code), texts,
                                                english, names);
      EXPECT_TRUE(foreign.empty()) << code << " " << palette->objectName().toStdString()
                                   << shown_texts::Describe(foreign);
      delete palette.data();
    }
  }
}

TEST_F(PaletteLanguage, OpeningAPaletteTranslatesIt) {
  language_->ApplyLanguage(QStringLiteral("RUS"));
  QPointer<JoinNotesPalette> join = new JoinNotesPalette(nullptr);
  join->Open();
  EXPECT_EQ(join->windowTitle(), " Группировка нот");
  EXPECT_EQ(join->findChild<QCheckBox*>(QStringLiteral("CBActive"))->text(), "Активно");
  EXPECT_EQ(join->findChild<QLabel*>(QStringLiteral("SBCustomLabel"))->text(), "Своё деление");
  join->close();

  language_->SetLanguage(QStringLiteral("DEU"));
  QPointer<RehearsalMarkPalette> marks = new RehearsalMarkPalette(nullptr);
  marks->Open();
  EXPECT_EQ(marks->findChild<QRadioButton*>(QStringLiteral("RGBorder2"))->text(), "Kreis");
  marks->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(join.isNull());
  EXPECT_TRUE(marks.isNull());
}

// The angle dial's caption is the language's word, German included.
TEST_F(PaletteLanguage, TheAngleDialReadsTheLanguagesWord) {
  for (const auto& [code, word] : {std::pair{"ENU", "Insciption"}, {"RUS", "Надпись"}, {"DEU", "Beschriftung"}}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    const TextAnglePalette palette;
    EXPECT_EQ(palette.Dial()->Text(), QString::fromUtf8(word)) << code;
  }
}

// The dynamics palette's tabs take their captions from the file too, the
// term page's as well although its settings are docked only when shown, and
// the Default button is as wide as its caption needs.
TEST_F(PaletteLanguage, TheDynamicsPalettesTabsAndButtonSpeakTheLanguage) {
  language_->ApplyLanguage(QStringLiteral("RUS"));
  QPointer<TFDinamics> dynamics = new TFDinamics(nv::document::ProgramSettings{}, {});
  dynamics->Open();
  EXPECT_EQ(dynamics->Pages().Pages(0)->Caption(), QString("Символы"));
  EXPECT_EQ(dynamics->Pages().Pages(1)->Caption(), QString("Выражения"));
  auto* button = dynamics->findChild<QPushButton*>(QStringLiteral("BDefault"));
  EXPECT_EQ(button->text(), QString("По умолчанию"));
  EXPECT_GE(button->width(), button->sizeHint().width());
  delete dynamics.data();
}

// The dynamics and effects palettes' Default buttons hold their captions in
// every language and stay on the palette ("По умолчанию" is the longest).
TEST_F(PaletteLanguage, TheDefaultButtonsHoldTheirCaptions) {
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    std::vector<std::pair<QPointer<PaletteFrame>, QPushButton*>> palettes;
    auto* dynamics = new TFDinamics(nv::document::ProgramSettings{}, {});
    palettes.emplace_back(dynamics, dynamics->findChild<QPushButton*>(QStringLiteral("BDefault")));
    auto* effects = new TFEffects(nv::document::ProgramSettings{});
    palettes.emplace_back(effects, &effects->DefaultButton());
    for (auto& [palette, button] : palettes) {
      palette->Open();
      const std::string name = palette->objectName().toStdString();
      EXPECT_GE(button->width(), button->sizeHint().width()) << code << " " << name;
      const QRect place(button->mapTo(palette->Client(), QPoint(0, 0)), button->size());
      EXPECT_TRUE(palette->Client()->rect().contains(place)) << code << " " << name;
      delete palette.data();
    }
  }
}

// Each palette shows its whole title, in every language: a tool window's
// caption has its close button alone, and a palette narrower than its title
// widens to it, its client centred, as the drum styles' does with one style.
TEST_F(PaletteLanguage, EveryPaletteShowsItsWholeTitle) {
  auto makers = Makers();
  makers.emplace_back([] { return new TFVolumeBalance; });
  makers.emplace_back([] {
    return new TFChooseDrum({DrumStyleFace{QStringLiteral("A"), QStringLiteral("A")}}, false,
                            [](QPainter&, const QRect&, int) {});
  });
  for (const char* code : {"ENU", "RUS", "DEU"}) {
    language_->ApplyLanguage(QString::fromLatin1(code));
    for (const auto& make : makers) {
      QPointer<PaletteFrame> palette = make();
      palette->Open();
      const std::string name = palette->objectName().toStdString();
      const auto* designer = nv::widgets::TECFormDesigner::Of(palette);
      ASSERT_NE(designer, nullptr) << name;
      EXPECT_EQ(designer->ShownCaption(), palette->windowTitle()) << code << " " << name;
      const QFontMetrics metrics(designer->CaptionSetting().font);
      EXPECT_LE(metrics.horizontalAdvance(palette->windowTitle()), designer->CaptionTextRect().width())
          << code << " " << name;
      // The client keeps its designed size in the middle of a wider palette.
      const QRect client(palette->Client()->mapTo(palette, QPoint(0, 0)), palette->Client()->size());
      const QRect inside = palette->contentsRect();
      EXPECT_LE(std::abs((client.left() - inside.left()) - (inside.right() - client.right())), 1) << code << " " << name;
      delete palette.data();
    }
  }
}

}  // namespace
}  // namespace nv::dialogs

/*
 * Provides the drum style palette, a helper that opens it from a drum map grid cell, and the drum
 * map dialog. DrumStyleFaces turns the library's listed drums into captions and hints, DrumChoices
 * places them as buttons on the grid computed by drum_map, and TFChooseDrum shows them.
 * DrumHeadChooser opens a fresh palette for each cell and passes the chosen value back through a
 * callback that is dropped if the owning window has gone. TFDrumMap loads the map into its grid,
 * saves it through the library, and can play the pitch of the current row.
 */
#include "dialogs/drum_dialogs.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/drum_head_faces.h"
#include "dialogs/logic/drum_map_cells.h"
#include "library/library_store.h"
#include "library/score_drums.h"
#include "platform/failure.h"
#include "platform/message_prompt.h"
#include "widgets/char_button.h"
#include "widgets/language.h"
#include "widgets/message_block.h"

namespace nv::dialogs {
namespace {

namespace dm = drum_map;

// Buttons are 26 pixels square on a 27-pixel pitch, which is the unit used to turn layout pixels
// into grid cells.
constexpr int kButtonSide = 26;
// This height is used when the computed layout gives none.
constexpr int kDesignedHeight = 150;

std::vector<Choice> DrumChoices(const std::vector<DrumStyleFace>& styles, bool withStandard,
                                const DrumHeadPainter& painter) {
  const dm::PaletteLayout layout = dm::PaletteLayoutOf(static_cast<int>(styles.size()), withStandard);
  std::vector<Choice> choices;
  // With no head painter, each choice gets an empty FacePainter.
  auto face = [painter](int value) -> FacePainter {
    if (!painter) return {};
    return [painter, value](QPainter& p, const QRect& area) { painter(p, area, value); };
  };
  if (withStandard) {
    Choice standard;
    // The standard choice carries TFChooseDrum::kStandard rather than a style index and always
    // sits in cell (0, 0).
    standard.value = TFChooseDrum::kStandard;
    standard.name = QStringLiteral("SBStandard");
    standard.hint = QStringLiteral("Standard");
    standard.caption = QStringLiteral("Std");
    standard.paint = face(TFChooseDrum::kStandard);
    standard.cell = QPoint(0, 0);
    choices.push_back(std::move(standard));
  }
  for (std::size_t i = 0; i < styles.size(); ++i) {
    Choice choice;
    // A style's value is its index in `styles`, which is also its index in the library's drum list
    // when the faces come from DrumStyleFaces.
    choice.value = static_cast<int>(i);
    choice.name = QStringLiteral("SBDrum%1").arg(i);
    choice.hint = styles[i].hint;
    choice.caption = styles[i].caption;
    choice.paint = face(static_cast<int>(i));
    const auto& cell = layout.styleCells[i];
    // The layout gives pixel positions, and dividing by the 27-pixel pitch turns them into cells,
    // so a style at {54, 27} goes to cell (2, 1).
    choice.cell = QPoint(cell[0] / (kButtonSide + 1), cell[1] / (kButtonSide + 1));
    choices.push_back(std::move(choice));
  }
  return choices;
}

QSize DrumPaletteSize(int styleCount, bool withStandard) {
  const dm::PaletteLayout layout = dm::PaletteLayoutOf(styleCount, withStandard);
  return {layout.width, layout.height.value_or(kDesignedHeight)};
}

// The column count is computed without the standard choice, while the palette size and cells take
// it into account.
int DrumColumns(int styleCount) { return dm::PaletteLayoutOf(styleCount, false).columns; }

}  // namespace

TFChooseDrum::TFChooseDrum(const std::vector<DrumStyleFace>& styles, bool withStandard, const DrumHeadPainter& painter,
                           QWidget* parent)
    : ChoicePalette(QStringLiteral("FChooseDrum"), QStringLiteral("Drum styles"),
                    DrumPaletteSize(static_cast<int>(styles.size()), withStandard),
                    DrumChoices(styles, withStandard, painter),
                    ChoiceGrid{DrumColumns(static_cast<int>(styles.size())), {kButtonSide + 1, kButtonSide + 1}, {}},
                    parent) {
  // The buttons stand 27 apart and are 26 wide, a pixel of the form between them.
  for (nv::widgets::TECCharButton* button : Buttons()) button->resize(kButtonSide, kButtonSide);
}

std::vector<DrumStyleFace> DrumStyleFaces(nv::library::LibraryStore& library) {
  std::vector<DrumStyleFace> faces;
  // Each listed drum produces exactly one face, so face indices match the drum indices even when a
  // style fails to load.
  for (int i = 0; i < static_cast<int>(library.Drums().size()); ++i) {
    const nv::library::TECDrumDescription* style = nv::library::LoadedDrumStyle(library, i);
    const auto& listed = *library.Drums()[static_cast<std::size_t>(i)];
    // A style that does not load keeps its place, shown by its file name.
    const std::string caption = style != nullptr && !style->DisplayName.empty() ? style->DisplayName : listed.Name;
    // A style that did not load has an empty hint.
    faces.push_back({QString::fromStdString(caption), QString::fromStdString(style != nullptr ? style->Hint : "")});
  }
  return faces;
}

DrumHeadPainter HeadPainterOf(const DrumMapServices& services) {
  // A painter supplied in the services takes precedence over the library's drum heads.
  return services.HeadPainter ? services.HeadPainter : LibraryDrumHeads(services.Library);
}

DrumMapGrid::HeadChooser DrumHeadChooser(const DrumMapServices& services, QWidget* owner) {
  // The faces are rebuilt from the library on every call, so the palette reflects the library as
  // it is when the cell is clicked.
  return [services, owner](const QRect& cell, int current, std::function<void(int)> chosen) {
    const std::vector<DrumStyleFace> faces =
        services.Library != nullptr ? DrumStyleFaces(*services.Library) : std::vector<DrumStyleFace>{};
    // A new palette, parented to the owner and including the standard choice, is created for each
    // request.
    auto* palette = new TFChooseDrum(faces, true, HeadPainterOf(services), owner);
    palette->PlaceUnderScreenRect(cell, PalettePlacement::GridCell);
    palette->SetCurrent(current);
    // The QPointer becomes null if the owner is destroyed, so a selection made after that never
    // reaches `chosen`.
    const QPointer<QWidget> alive(owner);
    palette->SetOnSelect([alive, chosen = std::move(chosen)](ChoicePalette&, int value) {
      if (alive) chosen(value);
    });
    palette->Open();
  };
}

TFDrumMap::TFDrumMap(const DrumMapServices& services)
    : DialogFrame({QStringLiteral("FDrumMap"), {330, 420}, "DrumMap", BoundsMode::Position, {}, 0}, services.Settings,
                  services.Parent),
      services_(services) {
  setWindowTitle(QStringLiteral("Drum map"));
  grid_ = new DrumMapGrid(this);
  grid_->setObjectName(QStringLiteral("SGDrumMap"));
  grid_->SetHeadPainter(HeadPainterOf(services));
  grid_->SetHeadChooser(DrumHeadChooser(services, this));
  // Without a library, the grid starts with no entries and Save does nothing.
  if (services.Library != nullptr) grid_->SetEntries(services.Library->LoadDrumMap());

  save_ = new QPushButton(QStringLiteral("Save"), this);
  save_->setObjectName(QStringLiteral("BBSave"));
  test_ = new QPushButton(QStringLiteral("Test"), this);
  test_->setObjectName(QStringLiteral("BBTest"));
  // There is no OK button, and saving does not close the dialog, so Cancel is the way out.
  QPushButton* cancel = MakeCancelButton(this);
  connect(save_, &QPushButton::clicked, this, [this] { Save(); });
  connect(test_, &QPushButton::clicked, this, [this] { Test(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save_);
  buttons->addWidget(test_);
  buttons->addStretch(1);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
  // Translate runs last, after every child exists, so the language record reaches all of them.
  Translate();
}

bool TFDrumMap::Save() {
  if (services_.Library == nullptr) return false;
  try {
    // A failed write reaches the program's message box through the library.
    return services_.Library->SaveDrumMap(grid_->Entries());
  } catch (const nv::library::EDrumMapError& error) {
    nv::widgets::CurrentMessagePrompt().ShowMessageBlock(windowTitle().toStdString(),
                                                         nv::platform::FailureMessage(error, {}, nv::widgets::LanguageTexts()),
                                                         nv::platform::message_kind::kWarning,
                                                         nv::platform::message_button::kOk);
    return false;
  }
}

void TFDrumMap::Test() {
  const int row = grid_->CurrentRow();
  // A row outside 1 to kRowCount, or the lack of a sound callback, makes Test do nothing.
  if (row < 1 || row > dm::kRowCount || !services_.TestSound) return;
  // The row is converted to its pitch before it is passed to the sound callback.
  services_.TestSound(dm::PitchOfRow(row));
}

}  // namespace nv::dialogs

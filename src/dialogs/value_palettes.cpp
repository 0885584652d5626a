/*
 * Builds two palettes that edit a copy of ProgramSettings through image tracks. TFDinamics has
 * upright velocity tracks with mark glyphs, horizontal amount tracks and a dynamic-terms page that
 * is created on first show. TFEffects has three tracks, each with a value label. A track change is
 * converted to a value by the logic helpers, written into values_ and handed to onValueChange with
 * the changed member. Each Default button moves the tracks to their default positions, and
 * showEvent fits that button to its caption.
 */
#include "dialogs/value_palettes.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "dialogs/dialog_buttons.h"
#include "dialogs/music_face.h"
#include "dialogs/term_settings_page.h"
#include "platform/font_faces.h"
#include "platform/qt/qt_font_faces.h"
#include "widgets/image_track.h"
#include "widgets/image_track_pictures.h"
#include "widgets/page_control.h"

namespace nv::dialogs {

using nv::document::ProgramSettings;
using nv::widgets::TECImageTrack;
using nv::widgets::TrackOrientation;

namespace {

// Inset applied at both ends of every track, in the same units as SetLeftOffset and
// SetRightOffset.
constexpr int kOffset = 6;
// The velocity tracks: 20 x 140, 22 apart, after the scale's labels.
constexpr int kVelocityLeft = 34;
constexpr int kVelocityPitch = 22;
constexpr int kVelocityTop = 4;
constexpr int kVelocityLength = 140;
constexpr int kTrackThickness = 20;
// The dynamics palette's Default button: its right edge and least width.
constexpr int kDefaultButtonRight = 326;
constexpr int kDefaultButtonWidth = 76;
constexpr int kEffectsDefaultRight = 246;
// The music-font glyph of each velocity track's mark (the mark's kind less 55).
constexpr std::uint8_t kMarkGlyphs[] = {107, 106, 105, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117};

// Every track uses the standard pictures and the same end insets, differing only in name,
// orientation and maximum.
TECImageTrack* MakeTrack(QWidget* parent, const QString& name, TrackOrientation orientation, int maximum) {
  auto* track = new TECImageTrack(parent);
  track->setObjectName(name);
  track->SetOrientation(orientation);
  nv::widgets::UseStandardPictures(*track);
  track->SetLeftOffset(kOffset);
  track->SetRightOffset(kOffset);
  track->SetMax(maximum);
  return track;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

// A page in the window's colour, which the tracks are filled with too.
nv::widgets::TECTabSheet* MakeSheet(nv::widgets::TECPageControl& pages, const QString& name) {
  auto* sheet = new nv::widgets::TECTabSheet(&pages);
  sheet->setObjectName(name);
  sheet->SetBrush(pages.palette().window());
  return sheet;
}

// A notebook with its tabs at the bottom and no binding.
nv::widgets::TECPageControl* MakePages(QWidget* client) {
  auto* pages = new nv::widgets::TECPageControl(client);
  pages->setObjectName(QStringLiteral("PCDinamics"));
  nv::widgets::TECPageSetting setting = pages->PageSetting();
  setting.doubleSheet = false;
  setting.orientation = nv::widgets::PageOrientation::Top;
  pages->SetPageSetting(setting);
  pages->SetSpiralVisible(false);
  auto* layout = new QVBoxLayout(client);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pages);
  return pages;
}

}  // namespace

TFDinamics::TFDinamics(const ProgramSettings& values, std::vector<nv::library::TECTermDescription> terms,
                       QWidget* parent)
    : PaletteFrame(QStringLiteral("FDinamics"), QStringLiteral("Dynamics"), {336, 306}, parent),
      values_(values),
      terms_(std::move(terms)) {
  pages_ = MakePages(Client());
  symbols_ = MakeSheet(*pages_, QStringLiteral("TSSymbols"));
  symbols_->SetCaption(QStringLiteral("Symbols"));
  // The term page's tab is there at once, so that opening the palette
  // translates its caption; its settings are docked when first shown.
  termSheet_ = MakeSheet(*pages_, QStringLiteral("TSTerms"));
  termSheet_->SetCaption(QStringLiteral("Expressions"));
  const auto tracks = DynamicsTracks();
  const QFont glyphFont = MusicFont(14);
  int velocityIndex = 0;
  int amountIndex = 0;
  for (const DynamicsTrack& track : tracks) {
    const QString name = QString::fromUtf8(track.Name.data(), static_cast<int>(track.Name.size()));
    TECImageTrack* control = nullptr;
    if (track.Velocity) {
      // Velocity tracks sit side by side. Index 2, for example, has its left edge at 34 + 44 = 78
      // and spans y 4..144, with its glyph label at x 72, y 146, 32 wide.
      const int left = kVelocityLeft + kVelocityPitch * velocityIndex;
      control = MakeTrack(symbols_, name, TrackOrientation::Vertical, DynamicsTrackMaximum(track));
      control->setGeometry(left, kVelocityTop, kTrackThickness, kVelocityLength);
      const QString glyphText = nv::platform::textForFace(
          nv::platform::kMusicFace, std::string(1, static_cast<char>(kMarkGlyphs[velocityIndex])));
      QLabel* glyph = MakeLabel(symbols_, {}, glyphText,
                                QRect(left - 6, kVelocityTop + kVelocityLength + 2, kVelocityPitch + 10, 30));
      glyph->setFont(glyphFont);
      glyph->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      ++velocityIndex;
    } else {
      // Amount rows start at y 184, 24 apart. The label's name and caption are the track name with
      // its first two characters dropped.
      const int top = 184 + 24 * amountIndex;
      MakeLabel(symbols_, "L" + name.mid(2), name.mid(2), QRect(4, top + 2, 84, 16));
      control = MakeTrack(symbols_, name, TrackOrientation::Horizontal, DynamicsTrackMaximum(track));
      control->setGeometry(90, top, 150, kTrackThickness);
      ++amountIndex;
    }
    // The starting position is derived from the current value, which is read through the track's
    // member pointer.
    control->SetPosition(DynamicsTrackPosition(track, values_.*track.Value));
    connect(control, &TECImageTrack::OnChange, this,
            [this, &track, control] { Moved(track, control->Position()); });
    tracks_.push_back(control);
  }
  // The velocity scale: loudest at the top.
  MakeLabel(symbols_, QStringLiteral("LMax"), QStringLiteral("Max"), QRect(2, kVelocityTop, 30, 16));
  MakeLabel(symbols_, QStringLiteral("LAvg"), QStringLiteral("Avg"),
            QRect(2, kVelocityTop + kVelocityLength / 2 - 8, 30, 16));
  MakeLabel(symbols_, QStringLiteral("LMin"), QStringLiteral("Min"),
            QRect(2, kVelocityTop + kVelocityLength - 16, 30, 16));
  default_ = new QPushButton(QStringLiteral("Default"), symbols_);
  default_->setObjectName(QStringLiteral("BDefault"));
  default_->setGeometry(kDefaultButtonRight - kDefaultButtonWidth, 206, kDefaultButtonWidth, 24);
  connect(default_, &QPushButton::clicked, this, [this] {
    const auto all = DynamicsTracks();
    // tracks_ was filled in DynamicsTracks order, so index i here matches the same track.
    for (std::size_t i = 0; i < all.size(); ++i) tracks_[i]->SetPosition(DynamicsTrackPosition(all[i], all[i].Default));
  });
}

// Finds the track by its name in DynamicsTracks order. An unknown name throws
// std::invalid_argument.
TECImageTrack& TFDinamics::Track(std::string_view name) const {
  const auto all = DynamicsTracks();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].Name == name) return *tracks_[i];
  }
  throw std::invalid_argument("No dynamics track " + std::string(name));
}

// Converts the position to a value, stores it in values_ and reports it with the member it belongs
// to.
void TFDinamics::Moved(const DynamicsTrack& track, int position) {
  const int value = DynamicsTrackValue(track, position);
  values_.*track.Value = value;
  if (onValueChange) onValueChange(track.Value, value);
}

// The term page is created the first time the palette is shown, and the symbols page is then
// brought back to the front. The Default button is fitted on every show.
void TFDinamics::showEvent(QShowEvent* event) {
  // The term page is docked once, however often the palette is shown.
  if (!termPage_) {
    nv::widgets::TECTabSheet* sheet = termSheet_;
    termPage_ = new TermSettingsPage(nv::library::term_kind::Dynamic, terms_, sheet);
    termPage_->onTermChange = [this](std::size_t index, const nv::library::TECTermDescription& term) {
      terms_[index] = term;
      if (onTermChange) onTermChange(index, term);
    };
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(termPage_);
    pages_->SetActivePage(symbols_);
  }
  FitButtonToCaption(*default_, kDefaultButtonRight, kDefaultButtonWidth);
  PaletteFrame::showEvent(event);
}

// Rows are 24 apart starting at y 4: Staccato at 4, Arpeggio at 28 and Fermata at 52. The Default
// button follows at y 78.
TFEffects::TFEffects(const ProgramSettings& values, QWidget* parent)
    : PaletteFrame(QStringLiteral("FEffects"), QStringLiteral("Effects"), {250, 104}, parent), values_(values) {
  struct Row {
    EffectTrack track;
    const char* name;
    const char* caption;
  };
  constexpr Row kRows[] = {{EffectTrack::Staccato, "Staccato", "Staccato"},
                           {EffectTrack::Arpeggio, "Arpeggio", "Arpeggio"},
                           {EffectTrack::Fermata, "Fermata", "Fermata"}};
  int top = 4;
  for (const Row& row : kRows) {
    const QString name = QString::fromLatin1(row.name);
    MakeLabel(Client(), "L" + name, QString::fromLatin1(row.caption), QRect(4, top + 2, 64, 16));
    TECImageTrack* track = MakeTrack(Client(), "IT" + name, TrackOrientation::Horizontal, kEffectTrackMaximum);
    track->setGeometry(70, top, 120, kTrackThickness);
    track->SetPosition(EffectTrackPosition(row.track, values_));
    QLabel* label = MakeLabel(Client(), "LValue" + name, {}, QRect(194, top + 2, 52, 16));
    label->setText(QString::fromStdString(EffectTrackLabel(row.track, track->Position())));
    // The enum is copied so that the lambda captures the effect kind by value.
    const EffectTrack which = row.track;
    // On a change the value is stored and the label is rewritten. Only the member for this effect
    // is then reported.
    connect(track, &TECImageTrack::OnChange, this, [this, which, track, label] {
      SetEffectTrack(which, track->Position(), values_);
      label->setText(QString::fromStdString(EffectTrackLabel(which, track->Position())));
      if (!onValueChange) return;
      switch (which) {
        case EffectTrack::Staccato:
          return onValueChange(&ProgramSettings::Staccato, values_.Staccato);
        case EffectTrack::Arpeggio:
          return onValueChange(&ProgramSettings::Arpeggio, values_.Arpeggio);
        case EffectTrack::Fermata:
          return onValueChange(&ProgramSettings::Fermata, values_.Fermata);
      }
    });
    tracks_.push_back(track);
    labels_.push_back(label);
    top += 24;
  }
  default_ = new QPushButton(QStringLiteral("Default"), Client());
  default_->setObjectName(QStringLiteral("BDefault"));
  default_->setGeometry(kEffectsDefaultRight - kDefaultButtonWidth, top + 2, kDefaultButtonWidth, 24);
  connect(default_, &QPushButton::clicked, this, [this] {
    for (const EffectTrack track : {EffectTrack::Staccato, EffectTrack::Arpeggio, EffectTrack::Fermata})
      Track(track).SetPosition(EffectDefaultPosition(track));
  });
}

void TFEffects::showEvent(QShowEvent* event) {
  FitButtonToCaption(*default_, kEffectsDefaultRight, kDefaultButtonWidth);
  PaletteFrame::showEvent(event);
}

// tracks_ and labels_ were pushed in kRows order, and this indexes them by the enum's numeric
// value.
TECImageTrack& TFEffects::Track(EffectTrack track) const { return *tracks_[static_cast<std::size_t>(track)]; }

QString TFEffects::Label(EffectTrack track) const { return labels_[static_cast<std::size_t>(track)]->text(); }

}  // namespace nv::dialogs

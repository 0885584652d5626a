/*
 * Creates each drop-down palette on the heap, parented to the button's top-level window, presets
 * it from the current value, and attaches a select callback that turns the palette's state into
 * the caller's value. Show then places the palette under its button and opens it. Simple choice
 * palettes go through OpenChoice; the others wire their own typed callbacks. The join-style and
 * row-alignment palettes can also run as modal dialogs on the stack, which return a value only
 * when Exec yields 1.
 */
#include "app/dialog_palette_opener.h"

#include "dialogs/arrangement_palettes.h"
#include "dialogs/color_palette.h"
#include "dialogs/drawing_style_palettes.h"
#include "dialogs/drum_dialogs.h"
#include "dialogs/drum_head_faces.h"
#include "dialogs/font_palettes.h"
#include "dialogs/microtone_palette.h"
#include "dialogs/notation_palettes.h"
#include "dialogs/rehearsal_mark_palette.h"
#include "dialogs/text_angle_palette.h"
#include "dialogs/time_signature_palette.h"
#include "dialogs/height_transpose.h"
#include "platform/qt/qt_color.h"

namespace nv::app {
namespace {

using nv::dialogs::PalettePlacement;

template <typename Palette>
void Show(Palette* palette, QWidget& button, PalettePlacement placement = PalettePlacement::MainWindowTopZero) {
  // The palette is placed before it is opened, so it opens in its place under the button.
  palette->PlaceUnder(&button, placement);
  palette->Open();
}

void OpenChoice(nv::dialogs::ChoicePalette* palette, QWidget& button, int current, PaletteOpener::Chosen chosen) {
  palette->SetCurrent(current);
  // The callback takes ownership of `chosen` and wraps the single chosen int into a ChooserValue
  // built from it alone.
  palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::ChoicePalette&, int value) { chosen({value}); });
  Show(palette, button);
}

}  // namespace

void DialogPaletteOpener::Open(Chooser chooser, QWidget& button, const ChooserValue& current, Chosen chosen) {
  // Palettes are parented to the top-level window, not to the button itself.
  QWidget* owner = button.window();
  switch (chooser) {
    // Tone opens the key-signature palette and Key opens the clef palette.
    case Chooser::Tone:
      return OpenChoice(new nv::dialogs::KeySignaturePalette(owner), button, current.Value, std::move(chosen));
    case Chooser::Key:
      return OpenChoice(new nv::dialogs::ClefPalette(owner), button, current.Value, std::move(chosen));
    case Chooser::Bracket:
      return OpenChoice(new nv::dialogs::BracketPalette(owner), button, current.Value, std::move(chosen));
    case Chooser::Size: {
      auto* palette = new nv::dialogs::TimeSignaturePalette(owner);
      // For time signatures, current.Value holds the size and current.Style the symbol, and the
      // callback hands both back as a pair.
      palette->SetTimeSignature(current.Value);
      palette->SetSymbol(current.Style);
      palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::TimeSignaturePalette&, int size, int symbol) {
        chosen({size, symbol});
      });
      return Show(palette, button);
    }
    case Chooser::Microtone: {
      auto* palette = new nv::dialogs::MicrotonePalette(owner);
      palette->SetMicrotone(current.Value);
      palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::MicrotonePalette&, int code) { chosen({code}); });
      return Show(palette, button, PalettePlacement::MainWindow);
    }
    case Chooser::RehearsalMark: {
      // settings_ may be null here, as the constructor allows.
      auto* palette = new nv::dialogs::RehearsalMarkPalette(settings_, owner);
      palette->SetNumeration(current.Numeration);
      palette->SetKind(current.Kind);
      palette->SetBorder(current.Border);
      palette->SetBorderWidth(current.BorderWidth);
      // The four values are read from the palette at the moment of selection; the other
      // ChooserValue members keep their defaults.
      palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::RehearsalMarkPalette& mark) {
        ChooserValue value;
        value.Numeration = mark.GetNumeration();
        value.Kind = mark.GetKind();
        value.Border = mark.GetBorder();
        value.BorderWidth = mark.GetBorderWidth();
        chosen(value);
      });
      return Show(palette, button, PalettePlacement::MainWindow);
    }
    case Chooser::Drum:
      // Without a library, no palette is created and `chosen` is never called.
      if (library_ == nullptr) return;
      return OpenChoice(new nv::dialogs::TFChooseDrum(nv::dialogs::DrumStyleFaces(*library_), false,
                                                      nv::dialogs::LibraryDrumHeads(library_), owner),
                        button, current.Value, std::move(chosen));
  }
}

void ArrangementPaletteOpener::OpenTranspose(QWidget& button, int pitch, bool up,
                                             std::function<void(int pitch)> changed) {
  auto* palette = new nv::dialogs::TFHeightTranspose(button.window());
  palette->SetDirection(up);
  palette->SetPitch(pitch);
  // The steps that the palette reports go to `changed` as its pitch argument.
  palette->SetOnSelect([changed = std::move(changed)](nv::dialogs::TFHeightTranspose&, int steps) { changed(steps); });
  Show(palette, button);
}

namespace {

// The preset and read helpers are shared by the drop-down and dialog forms, so both fill and read
// the palette in the same way.
void PresetJoinStyle(nv::dialogs::JoinNotesPalette& palette, const JoinStyleValue& value) {
  palette.SetActive(value.Active);
  palette.SetUnionCount(value.Count);
}
JoinStyleValue JoinStyleOf(const nv::dialogs::JoinNotesPalette& palette) {
  return {palette.GetActive(), palette.GetUnionCount()};
}
void PresetRowAlignment(nv::dialogs::TFRowAligment& palette, const RowAlignmentValue& value) {
  palette.SetActive(value.Active);
  palette.SetAlignKind(value.Style);
  palette.SetNoteDensity(value.Density);
  palette.SetMeasureCount(value.MeasureCount);
  palette.SetHorzAlign(value.HorzAlign);
}
RowAlignmentValue RowAlignmentOf(const nv::dialogs::TFRowAligment& palette) {
  // The braces fill RowAlignmentValue by member order (Active, Style, Density, MeasureCount,
  // HorzAlign), matching the setters in PresetRowAlignment.
  return {palette.GetActive(), palette.GetAlignKind(), palette.GetNoteDensity(), palette.GetMeasureCount(),
          palette.GetHorzAlign()};
}

}  // namespace

void ArrangementPaletteOpener::OpenJoinStyle(QWidget& button, const JoinStyleValue& current,
                                             std::function<void(const JoinStyleValue&)> changed) {
  auto* palette = new nv::dialogs::JoinNotesPalette(settings_, button.window());
  // False selects drop-down mode; the Ask methods below pass true for dialog mode.
  palette->SetDialogMode(false);
  // The setters report nothing: only the user's changes come back.
  PresetJoinStyle(*palette, current);
  palette->SetOnSelect([changed = std::move(changed)](nv::dialogs::DialogPalette& p) {
    // The callback is given the base DialogPalette and casts it back to the type created here to
    // read its values.
    changed(JoinStyleOf(static_cast<nv::dialogs::JoinNotesPalette&>(p)));
  });
  Show(palette, button);
}

void ArrangementPaletteOpener::OpenRowAlignment(QWidget& button, const RowAlignmentValue& current,
                                                std::function<void(const RowAlignmentValue&)> changed) {
  auto* palette = new nv::dialogs::TFRowAligment(settings_, button.window());
  palette->SetDialogMode(false);
  PresetRowAlignment(*palette, current);
  palette->SetOnSelect([changed = std::move(changed)](nv::dialogs::DialogPalette& p) {
    changed(RowAlignmentOf(static_cast<nv::dialogs::TFRowAligment&>(p)));
  });
  Show(palette, button);
}

std::optional<JoinStyleValue> ArrangementPaletteOpener::AskJoinStyle(QWidget& owner, const JoinStyleValue& current) {
  nv::dialogs::JoinNotesPalette dialog(settings_, &owner);
  dialog.SetDialogMode(true);
  PresetJoinStyle(dialog, current);
  // The values are read after Exec returns, while the dialog is still alive on the stack; any
  // result other than 1 gives no value.
  if (dialog.Exec() != 1) return std::nullopt;
  return JoinStyleOf(dialog);
}

std::optional<RowAlignmentValue> ArrangementPaletteOpener::AskRowAlignment(QWidget& owner,
                                                                           const RowAlignmentValue& current) {
  nv::dialogs::TFRowAligment dialog(settings_, &owner);
  dialog.SetDialogMode(true);
  PresetRowAlignment(dialog, current);
  if (dialog.Exec() != 1) return std::nullopt;
  return RowAlignmentOf(dialog);
}

void LookPaletteOpener::OpenLook(LookPalette which, QWidget& button, int current, std::function<void(int)> chosen) {
  QWidget* owner = button.window();
  // Each switch branch calls `choice` at most once, so moving `chosen` into the callback happens
  // only once.
  const auto choice = [&](nv::dialogs::ChoicePalette* palette) {
    palette->SetCurrent(current);
    palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::ChoicePalette&, int value) { chosen(value); });
    Show(palette, button, PalettePlacement::MainWindow);
  };
  switch (which) {
    case LookPalette::Color: {
      auto* palette = new nv::dialogs::ColorPalette(nv::dialogs::SystemColorChooser(), owner);
      // The int value round-trips through the platform Color: it is cast to Color and converted to
      // a QColor here, and the selected QColor is converted back to an int.
      palette->SetColor(nv::platform::toQColor(static_cast<nv::platform::Color>(current)));
      palette->SetOnSelectColor([chosen = std::move(chosen)](nv::dialogs::ColorPalette&, const QColor& color) {
        chosen(static_cast<int>(nv::platform::fromQColor(color)));
      });
      return Show(palette, button, PalettePlacement::MainWindow);
    }
    case LookPalette::FontStyle: {
      auto* palette = new nv::dialogs::FontStylePalette(owner);
      // `current` is a mask of font styles, and the mask is returned unchanged in form.
      palette->SetStyles(current);
      palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::FontStylePalette&, int mask) { chosen(mask); });
      return Show(palette, button, PalettePlacement::MainWindow);
    }
    case LookPalette::TextRotate: {
      auto* palette = new nv::dialogs::TextAnglePalette(owner);
      palette->SetAngle(current);
      palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::TextAnglePalette&, int angle) { chosen(angle); });
      return Show(palette, button, PalettePlacement::MainWindow);
    }
    case LookPalette::BrushStyle: return choice(new nv::dialogs::BrushStylePalette(owner));
    case LookPalette::LineStyle: return choice(new nv::dialogs::LineStylePalette(owner));
    case LookPalette::LineWidth: return choice(new nv::dialogs::LineWidthPalette(owner));
    // PointStyle opens the line-end palette.
    case LookPalette::PointStyle: return choice(new nv::dialogs::LineEndPalette(owner));
  }
}

void LookPaletteOpener::OpenFontName(QWidget& button, const std::string& current,
                                     std::function<void(const std::string&)> chosen) {
  // The palette lists the system's font families.
  auto* palette = new nv::dialogs::FontNamePalette(nv::dialogs::FontNamePalette::SystemFamilies(), button.window());
  palette->SetFontName(QString::fromStdString(current));
  palette->SetOnSelect([chosen = std::move(chosen)](nv::dialogs::FontNamePalette&, const QString& name) {
    chosen(name.toStdString());
  });
  // The font list is long: it never starts above the screen's top.
  Show(palette, button, PalettePlacement::MainWindowTopZero);
}

}  // namespace nv::app

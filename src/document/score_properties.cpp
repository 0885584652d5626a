/*
 * Moves properties between the score model and the dialogs' plain property records: the active
 * instrument and its active row, the selected note's program, and the composition's page, layout,
 * texts, time signature, upbeat and drum map. Each Read copies values out and maps stored
 * encodings to the dialog's. Each Apply maps them back inside EditStaveSettings or
 * EditScoreSettings. The instrument and row functions give no value, or change nothing, when there
 * is no current instrument or active row. ApplyCompositionProps checks the page before it changes
 * anything and ends with one DoChanged.
 */
#include "document/score_properties.h"

#include <algorithm>
#include <stdexcept>

#include "model/drum_map.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "model/row.h"
#include "model/score_settings.h"
#include "model/stave_settings.h"

namespace nv::document {
namespace {

// ApplyCompositionProps walks every pitch from 26 to 87 inclusive, 62 in all, so a drum row whose
// pitch lies outside this range is never written.
constexpr int kFirstDrumPitch = 26;
constexpr int kLastDrumPitch = 87;
constexpr int kCustomPaper = static_cast<int>(TECPaperSize::Custom);

// Lengths are kept in tenths of a millimetre.
double Millimetres(const TECScorePage& page, int index) { return page.StoredValue(index) / 10; }

// The note's program byte holds the program + 1, 0 for none.
constexpr int kNoProgramByte = 0;

}  // namespace

std::optional<InstrumentProps> ReadActiveInstrument(const TECMusicScore& score) {
  const TECInstrument* staff = score.CurrentInstrument();
  if (staff == nullptr) return std::nullopt;
  return InstrumentProps{staff->MidiInstrument(), staff->Name(), staff->Channel(),
                         staff->Accolade(),       staff->Mute(), staff->AsMusicScore()};
}

void ApplyActiveInstrument(TECMusicScore& score, const InstrumentProps& props) {
  TECInstrument* staff = score.CurrentInstrument();
  if (staff == nullptr) return;
  EditStaveSettings(score, *staff, [&] {
    staff->SetMidiInstrument(props.Program);
    staff->SetName(props.Name);
    staff->SetChannel(props.Channel);
    staff->SetMute(props.Mute);
    staff->SetAsMusicScore(props.AsMusicScore);
    // Any nonzero accolade is stored as 1, so 2 and -1 both become 1.
    staff->SetAccolade(props.Accolade == 0 ? 0 : 1);
  });
}

std::optional<RowProps> ReadActiveRow(const TECMusicScore& score) {
  const TECInstrument* staff = score.CurrentInstrument();
  const TECRow* row = staff != nullptr ? staff->GetActiveRow() : nullptr;
  if (row == nullptr) return std::nullopt;
  // The row counts its voice mode from 0 and the dialog counts voices from 1, so mode 0 shows as 1
  // voice.
  return RowProps{row->VoiceMode() + 1, row->FiveLineStaff(), row->Name(),
                  row->MidiInstrument(), row->Channel(),      row->Mute()};
}

void ApplyActiveRow(TECMusicScore& score, const RowProps& props) {
  TECInstrument* staff = score.CurrentInstrument();
  TECRow* row = staff != nullptr ? staff->GetActiveRow() : nullptr;
  if (row == nullptr) return;
  EditStaveSettings(score, *row, [&] {
    // Clamping before the minus one keeps the mode in 0..2: a count of 5 is stored as mode 2, and
    // a count of 0 as mode 0.
    row->SetVoiceMode(std::clamp(props.VoiceCount, 1, 3) - 1);
    row->SetFiveLineStaff(props.FiveLines);
    row->SetName(props.Name);
    row->SetMidiInstrument(props.Program);
    row->SetChannel(props.Channel);
    row->SetMute(props.Mute);
  });
}

std::optional<int> ReadNoteProgram(const TECMusicScore& score) {
  int byte = kNoProgramByte;
  if (!score.GetSelectedNoteInstrument(byte)) return std::nullopt;
  // A stored byte of 1 gives program 0, and the byte 0 for none gives -1.
  return byte - 1;
}

void ApplyNoteProgram(TECMusicScore& score, int program) {
  // Programs outside 0..127, such as -1 or 128, are stored as no program.
  score.SetSelectedNoteInstrument(program >= 0 && program <= 127 ? program + 1 : kNoProgramByte);
}

CompositionProps ReadCompositionProps(TECMusicScore& score) {
  CompositionProps props;
  props.Metrix = static_cast<int>(score.GetMetrix());
  const TECScorePage& page = score.Page();
  props.Page.PaperSize = static_cast<int>(page.PaperSize());
  props.Page.Landscape = page.Orientation() == TPrinterOrientation::poLandscape;
  props.Page.Width = Millimetres(page, TECScorePage::viWidth);
  props.Page.Length = Millimetres(page, TECScorePage::viHeight);
  props.Page.Left = Millimetres(page, TECScorePage::viLeftMargin);
  props.Page.Top = Millimetres(page, TECScorePage::viTopMargin);
  props.Page.Right = Millimetres(page, TECScorePage::viRightMargin);
  props.Page.Bottom = Millimetres(page, TECScorePage::viBottomMargin);
  props.Page.Interval = Millimetres(page, TECScorePage::viInterval);
  props.UnionCount = score.GetUnionCount();
  props.AufTaktNotes = score.GetAufTaktNotes();
  // A score without an upbeat keeps size 0; the choice offers 2, 4, 8 or 16.
  const int upbeatSize = score.GetAufTaktSize();
  // Any size but 2, 8 or 16 reads as 4, so 0 and 32 both show as 4. ApplyCompositionProps ignores
  // the size while the upbeat has no notes.
  props.AufTaktSize = upbeatSize == 2 || upbeatSize == 8 || upbeatSize == 16 ? upbeatSize : 4;
  props.VertAlign = score.GetVertAlign();
  props.HorzAlign = score.GetHorzAlign();
  props.PrintEmpty = score.GetPrintEmpty();
  props.PrintLines = score.GetPrintLines();
  props.PrintNumber = score.GetPrintNumber();
  props.Density = score.GetDensity();
  props.Tempo = score.GetTempo();
  props.NoteInterval = score.NoteInterval();
  props.MeasureCount = score.MeasureCount();
  props.Author = score.Composer;
  props.Copyright = score.Rights;
  props.Description = score.Description();
  props.Scale = score.GetScale();
  props.StartBarNumber = score.GetStartBarNumber();
  props.NumberStyle = static_cast<int>(score.GetNumberStyle());
  props.Numerator = score.GetNumerator();
  props.Denominator = score.GetDenominator();
  props.SizeStyle = score.GetSizeStyle();
  for (const TECDrumMapEntry& entry : score.DrumMap())
    props.Drums.push_back({entry.Pitch, entry.Name, entry.Head, entry.Position, entry.Use != 0});
  return props;
}

// Gives the first fault found, checked in this order: width, length, horizontal margins, vertical
// margins. The negated comparisons also reject NaN. Margins are checked against a side only when
// its length is positive. Example: width 210 with left 100 and right 110 gives a sum of 210, which
// is not below 210, so the result is HorizontalMargins.
std::optional<PageFault> CheckPage(const CompositionPage& page) {
  if (page.PaperSize == kCustomPaper) {
    if (!(page.Width > 0)) return PageFault::Width;
    if (!(page.Length > 0)) return PageFault::Length;
  }
  if (page.Width > 0 && !(page.Left + page.Right < page.Width)) return PageFault::HorizontalMargins;
  if (page.Length > 0 && !(page.Top + page.Bottom < page.Length)) return PageFault::VerticalMargins;
  return std::nullopt;
}

void ApplyPage(TECMusicScore& score, const CompositionPage& wanted) {
  TECScorePage& page = score.Page();
  // The wanted values are millimetres, so the setters read them as millimetres until
  // ClearUnitOverride at the end.
  page.SetUnitOverride(TECMetrix::rmMM);
  // Margins out of the way first, so that no step in between is refused
  // for leaving no page.
  for (int index : {TECScorePage::viLeftMargin, TECScorePage::viTopMargin, TECScorePage::viRightMargin,
                    TECScorePage::viBottomMargin})
    page.SetValue(index, 0);
  page.SetOrientation(wanted.Landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait);
  page.SetPaperSize(static_cast<TECPaperSize>(std::clamp(wanted.PaperSize, 0, kCustomPaper)));
  // A preset paper keeps the width and height it brings; only a custom size takes the wanted ones.
  if (wanted.PaperSize == kCustomPaper) {
    page.SetWidth(wanted.Width);
    page.SetHeight(wanted.Length);
  }
  page.SetLeftMargin(wanted.Left);
  page.SetTopMargin(wanted.Top);
  page.SetRightMargin(wanted.Right);
  page.SetBottomMargin(wanted.Bottom);
  page.SetInterval(wanted.Interval);
  page.ClearUnitOverride();
}

void ApplyCompositionProps(TECMusicScore& score, const CompositionProps& props) {
  // Any fault throws before the first change, so a refused page leaves the score as it was.
  if (CheckPage(props.Page)) throw std::invalid_argument("The page leaves no room to print on");
  // The settings are one undo step; the upbeat and the time signature,
  // which change the measures, keep steps of their own.
  EditScoreSettings(score, [&] {
    score.SetMetrix(static_cast<TECMetrix>(std::clamp(props.Metrix, 0, 2)));
    ApplyPage(score, props.Page);
    score.SetUnionCount(props.UnionCount);
    score.SetVertAlign(props.VertAlign);
    score.SetHorzAlign(props.HorzAlign);
    score.SetPrintEmpty(props.PrintEmpty);
    score.SetPrintLines(props.PrintLines);
    score.SetPrintNumber(props.PrintNumber);
    score.SetDensity(props.Density);
    score.SetTempo(props.Tempo);
    score.SetNoteInterval(static_cast<std::uint8_t>(std::clamp(props.NoteInterval, 0, 2)));
    score.SetMeasureCount(props.MeasureCount);
    score.Composer = props.Author;
    score.Rights = props.Copyright;
    score.SetDescription(props.Description);
    score.SetScale(props.Scale);
    score.SetStartBarNumber(props.StartBarNumber);
    score.SetNumberStyle(static_cast<TECNumberStyle>(std::clamp(props.NumberStyle, 0, 2)));
    // Rebuilds the whole drum map. Each pitch in range takes the first row with that pitch and a
    // nonempty name, and every other pitch is deleted. With one named row for pitch 36, pitch 36
    // is set and the other 61 are deleted. A row with an empty name deletes its pitch.
    for (int pitch = kFirstDrumPitch; pitch <= kLastDrumPitch; ++pitch) {
      const auto row = std::find_if(props.Drums.begin(), props.Drums.end(),
                                    [pitch](const DrumMapRow& r) { return r.Pitch == pitch && !r.Name.empty(); });
      if (row == props.Drums.end())
        DeleteDrumMapEntry(score, pitch);
      else
        SetDrumMapEntry(score, pitch, row->Name, row->Use, row->Pos, row->Head);
    }
  });
  // Only a change: an upbeat of no notes is none whatever its size.
  const bool sameUpbeat = props.AufTaktNotes == score.GetAufTaktNotes() &&
                          (props.AufTaktNotes == 0 || props.AufTaktSize == score.GetAufTaktSize());
  if (!sameUpbeat) score.SetAufTakt(props.AufTaktNotes, props.AufTaktSize);
  // Any difference in numerator, denominator or size style sets all three for the whole score.
  // Equal values leave the measures untouched.
  if (props.Numerator != score.GetNumerator() || props.Denominator != score.GetDenominator() ||
      props.SizeStyle != score.GetSizeStyle())
    score.SetTimeSignature(props.Numerator, props.Denominator, static_cast<std::uint8_t>(props.SizeStyle), true);
  score.DoChanged();
}

}  // namespace nv::document

/*
 * Turns an instrument's symbols row and a row's measure items into the bar lines, tempo marks,
 * dynamics, words and fermatas MusicXML writes. Bar lines are gathered for all measures at once,
 * and the others measure by measure. Each list of directions or fermatas comes back in tick order.
 */
#include "formats/musicxml_marks.h"

#include <algorithm>
#include <array>

#include "model/symbols_row.h"

namespace {

// The dynamics marks 160..172 by their glyphs, as MusicXML names them.
constexpr std::array<const char*, 13> kDynamics = {"p",  "pp",  "ppp", "mp",   "fp", "mf", "f",
                                                   "ff", "fff", "sfz", "sffz", "fz", "sf"};

// The note type of a tempo mark's value, undotted.
const char* BeatUnitOf(int value) {
  // Values count ticks, 32 to the quarter, so only these five plain lengths have a note type; any
  // other value gives null.
  switch (value) {
    case 128: return "whole";
    case 64: return "half";
    case 32: return "quarter";
    case 16: return "eighth";
    case 8: return "16th";
    default: return nullptr;
  }
}

// A fermata item's variant, added to its glyph: 24 the short, 26 the long one.
constexpr int kShortFermata = 24;
constexpr int kLongFermata = 26;

void SortByTick(std::vector<MusicXmlDirection>& directions) {
  // The sort is stable, so items at the same tick keep the row's order.
  std::stable_sort(directions.begin(), directions.end(),
                   [](const MusicXmlDirection& a, const MusicXmlDirection& b) { return a.Tick < b.Tick; });
}

}  // namespace

std::map<int, MusicXmlBarlines> MusicXmlBarlinesOf(const TECInstrument& instrument) {
  std::map<int, MusicXmlBarlines> barlines;
  const TECSymbolsRow& row = instrument.SymbolsRow();
  for (int m = 0; m < row.Count(); ++m) {
    for (const auto& item : row.At(m)->Items) {
      switch (item->Kind) {
        // Indexing the map creates the measure's entry, so only measures with one of these marks
        // get one.
        case ek::SymbolStartRepeat: barlines[m].ForwardRepeat = true; break;
        case ek::SymbolEndRepeat: barlines[m].BackwardRepeat = true; break;
        case ek::SymbolFinalBarline: barlines[m].RightStyle = "light-heavy"; break;
        case ek::SymbolDoubleBarline:
          // A double bar sets the style only when none is set yet, while a final bar always
          // overwrites it, so a final bar wins in either order.
          if (barlines[m].RightStyle.empty()) barlines[m].RightStyle = "light-light";
          break;
        case ek::SymbolVolta: {
          // The ending's number, and its span in measures (at least one).
          const int number = std::max<int>(item->Byte(2), 1);
          barlines[m].EndingStart = number;
          // The stop lands on the span's last measure: ending 2 spanning 2 measures at measure 4
          // starts at 4 and stops at 5, and a span of 0 counts as 1.
          barlines[m + std::max<int>(item->Byte(1), 1) - 1].EndingStop = number;
          break;
        }
        default: break;
      }
    }
  }
  return barlines;
}

std::vector<MusicXmlDirection> MusicXmlTempoMarks(const TECInstrument& instrument, int m) {
  std::vector<MusicXmlDirection> marks;
  const TECSymbolEntry* entry = instrument.SymbolsRow().At(m);
  // A measure index with no entry gives no marks.
  if (!entry) return marks;
  for (const auto& item : entry->Items) {
    // A tempo mark with tempo 0 is skipped.
    if (item->Kind != ek::TempoMark || item->Tempo() == 0) continue;
    MusicXmlDirection mark;
    mark.Kind = MusicXmlDirection::Type::Tempo;
    mark.Tick = item->Tick();
    const int value = item->Byte(3);
    mark.PerMinute = item->Tempo();
    if (const char* unit = BeatUnitOf(value)) {
      mark.BeatUnit = unit;
    } else if (const char* dotted = value % 3 == 0 ? BeatUnitOf(value * 2 / 3) : nullptr) {
      mark.BeatUnit = dotted;
      mark.BeatDot = true;
    } else {
      // A beat of another length is given in quarters.
      mark.BeatUnit = "quarter";
      // The tempo is rescaled to quarters, rounded to nearest, at least 1: value 40 at 90 gives
      // (90*40+16)/32 = 113.
      mark.PerMinute = std::max(1, (item->Tempo() * std::max(value, 1) + 16) / 32);
    }
    // For a quarter beat this equals the tempo; a dotted quarter (48) at 60 gives (2880+16)/32 =
    // 90.
    mark.QuarterTempo = std::max(1, (item->Tempo() * std::max(value, 1) + 16) / 32);
    marks.push_back(mark);
  }
  SortByTick(marks);
  return marks;
}

MusicXmlDirection MusicXmlScoreTempo(int tempo) {
  MusicXmlDirection mark;
  mark.Kind = MusicXmlDirection::Type::Tempo;
  // Tick stays 0 and BeatUnit empty.
  mark.PerMinute = mark.QuarterTempo = tempo;
  return mark;
}

std::vector<MusicXmlDirection> MusicXmlMeasureDirections(const TECMeasure& measure) {
  std::vector<MusicXmlDirection> directions;
  for (const auto& item : measure.Items) {
    if (item->Kind >= ek::DynamicMarkFirst && item->Kind <= ek::DynamicMarkLast) {
      MusicXmlDirection mark;
      mark.Kind = MusicXmlDirection::Type::Dynamics;
      mark.Tick = item->Position;
      // The kind's offset from DynamicMarkFirst indexes kDynamics, so the first kind gives "p".
      mark.Text = kDynamics[item->Kind - ek::DynamicMarkFirst];
      directions.push_back(mark);
    } else if (item->Kind == ek::TextBox) {
      const auto& box = static_cast<const TECTextBox&>(*item);
      std::string words;
      // Lines are joined by single spaces: "Allegro" and "con brio" give "Allegro con brio".
      for (const std::string& line : box.Lines) words += (words.empty() ? "" : " ") + line;
      // A box without text gives no direction.
      if (words.empty()) continue;
      MusicXmlDirection text;
      text.Kind = MusicXmlDirection::Type::Words;
      text.Tick = item->Position;
      text.Text = words;
      directions.push_back(text);
    }
  }
  SortByTick(directions);
  return directions;
}

std::vector<MusicXmlFermata> MusicXmlFermatasOf(const TECMeasure& measure) {
  std::vector<MusicXmlFermata> fermatas;
  for (const auto& item : measure.Items) {
    if (item->Kind != ek::FermataAboveItem && item->Kind != ek::FermataBelowItem) continue;
    // The symbol's variant is read from its second parameter.
    const int variant = item->Params[1];
    fermatas.push_back({item->Position, item->Kind == ek::FermataBelowItem,
                        variant == kShortFermata  ? "angled"
                        : variant == kLongFermata ? "square"
                                                  : ""});
  }
  std::stable_sort(fermatas.begin(), fermatas.end(),
                   [](const MusicXmlFermata& a, const MusicXmlFermata& b) { return a.Tick < b.Tick; });
  return fermatas;
}

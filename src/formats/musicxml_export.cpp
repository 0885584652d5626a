#include "formats/musicxml_export.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "formats/musicxml_credits.h"
#include "formats/musicxml_drums.h"
#include "formats/musicxml_marks.h"
#include "formats/musicxml_parts.h"
#include "formats/musicxml_pitch.h"
#include "formats/musicxml_voices.h"
#include "model/tied_notes.h"
#include "formats/xml_text.h"
#include "model/clef_codes.h"
#include "model/instrument.h"
#include "model/row.h"

namespace {

// Divisions of a quarter without tuplets: a tick each.
constexpr int kDivisions = 32;
constexpr std::size_t kFlushSize = 1 << 16;

// Lines indented by tabs and ended by CR LF, written to the stream in
// large pieces.
class LineWriter {
 public:
  explicit LineWriter(ByteStream& stream) : stream_(stream) {}

  void Line(int level, std::string_view text) {
    buffer_.append(static_cast<std::size_t>(level), '\t');
    buffer_ += text;
    buffer_ += "\r\n";
    if (buffer_.size() >= kFlushSize) Flush();
  }
  // <tag>value</tag>, the value escaped.
  void Element(int level, std::string_view tag, std::string_view value) {
    Line(level, "<" + std::string(tag) + ">" + XmlEscapedText(value) + "</" + std::string(tag) + ">");
  }
  void Element(int level, std::string_view tag, int value) { Element(level, tag, std::to_string(value)); }
  void Flush() {
    stream_.WriteBuffer(buffer_.data(), buffer_.size());
    buffer_.clear();
  }

 private:
  ByteStream& stream_;
  std::string buffer_;
};

// A length in tenths, as MusicXML writes it.
std::string Tenths(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

void WriteHeader(LineWriter& out, const TECMusicScore& score) {
  out.Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
  out.Line(0,
           "<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 0.9 Partwise//EN\" "
           "\"http://www.musicxml.org/dtds/partwise.dtd\">");
  out.Line(0, "<score-partwise>");
  const MusicXmlPageTexts texts = MusicXmlPageTextsOf(score);
  if (!texts.Title.empty()) {
    out.Line(1, "<work>");
    out.Element(2, "work-title", texts.Title);
    out.Line(1, "</work>");
  }
  out.Line(1, "<identification>");
  out.Line(2, "<creator type=\"composer\">" + XmlEscapedText(score.Composer) + "</creator>");
  out.Element(2, "rights", score.Rights);
  out.Line(2, "<encoding>");
  out.Element(3, "software", "Notavistra");
  out.Line(2, "</encoding>");
  out.Line(1, "</identification>");
  // The page a reader places the texts on.
  if (!texts.Credits.empty()) {
    out.Line(1, "<defaults>");
    out.Line(2, "<scaling>");
    out.Element(3, "millimeters", Tenths(texts.StaffMillimetres));
    out.Element(3, "tenths", 40);
    out.Line(2, "</scaling>");
    out.Line(2, "<page-layout>");
    out.Element(3, "page-height", texts.PageHeight);
    out.Element(3, "page-width", texts.PageWidth);
    out.Line(2, "</page-layout>");
    out.Line(1, "</defaults>");
  }
  if (!texts.Title.empty()) {
    out.Line(1, "<credit page=\"1\">");
    out.Element(2, "credit-type", "title");
    out.Line(2, "<credit-words justify=\"center\" valign=\"top\">" + XmlEscapedText(texts.Title) + "</credit-words>");
    out.Line(1, "</credit>");
  }
  for (const MusicXmlCredit& credit : texts.Credits) {
    out.Line(1, "<credit page=\"" + std::to_string(credit.Page) + "\">");
    out.Line(2, "<credit-words default-x=\"" + std::to_string(credit.X) + "\" default-y=\"" +
                    std::to_string(credit.Y) + "\"" +
                    (credit.FontSize > 0 ? " font-size=\"" + std::to_string(credit.FontSize) + "\"" : "") +
                    " justify=\"left\" valign=\"top\">" + XmlEscapedText(credit.Words) + "</credit-words>");
    out.Line(1, "</credit>");
  }
}

// A slur's end on a note: its number among the slurs open at once, and
// whether it opens or closes there.
struct SlurEnd {
  bool Start = false;
  int Number = 1;
  bool Above = true;
};

// What the notes of one part need beyond their own record.
struct PartContext {
  // The part's id, "P1" for the first.
  std::string Id;
  std::unordered_set<const TECNote*> TieStarts;
  std::unordered_set<const TECNote*> TieStops;
  std::unordered_map<const TECNote*, std::vector<SlurEnd>> Slurs;
  // Voice numbers of staff s start at (s - 1) × stride + 1, so that no two
  // staves share one.
  int VoiceStride = 4;
  // The key each note of a kit part plays.
  std::unordered_map<const TECNote*, int> DrumKeys;
};

void WriteScorePart(LineWriter& out, const TECMusicScore& score, const TECDrumLookup& drums,
                    const MusicXmlPart& part, const PartContext& context) {
  const std::string& id = context.Id;
  // The MIDI instrument names the part's one score instrument.
  const std::string instrument = id + "-I1";
  const std::string name = MusicXmlPartName(part);
  out.Line(2, "<score-part id=\"" + id + "\">");
  out.Element(3, "part-name", name);
  // A kit part names every drum it plays, each on channel 10 with the
  // key the program plays for it (MusicXML counts keys from 1).
  if (const std::vector<MusicXmlDrum> kit = MusicXmlDrumsOf(score, drums, context.DrumKeys); !kit.empty()) {
    for (const MusicXmlDrum& drum : kit) {
      out.Line(3, "<score-instrument id=\"" + MusicXmlDrumId(id, drum.Key) + "\">");
      out.Element(4, "instrument-name", drum.Name);
      out.Line(3, "</score-instrument>");
    }
    for (const MusicXmlDrum& drum : kit) {
      out.Line(3, "<midi-instrument id=\"" + MusicXmlDrumId(id, drum.Key) + "\">");
      out.Element(4, "midi-channel", kDrumChannel + 1);
      out.Element(4, "midi-unpitched", drum.Key + 1);
      out.Line(3, "</midi-instrument>");
    }
    out.Line(2, "</score-part>");
    return;
  }
  out.Line(3, "<score-instrument id=\"" + instrument + "\">");
  out.Element(4, "instrument-name", name);
  out.Line(3, "</score-instrument>");
  out.Line(3, "<midi-instrument id=\"" + instrument + "\">");
  // MusicXML counts channels 1..16 as the model does, programs 1..128
  // where the model has 0..127; other values (percussion) are left out.
  if (part.Channel >= 1 && part.Channel <= 16) out.Element(4, "midi-channel", part.Channel);
  if (part.Program >= 0 && part.Program <= 127) out.Element(4, "midi-program", part.Program + 1);
  out.Line(3, "</midi-instrument>");
  out.Line(2, "</score-part>");
}

void WritePartList(LineWriter& out, const TECMusicScore& score, const TECDrumLookup& drums,
                   const std::vector<MusicXmlPart>& parts, const std::vector<PartContext>& contexts,
                   const std::vector<MusicXmlPartGroup>& groups) {
  out.Line(1, "<part-list>");
  for (std::size_t k = 0; k < parts.size(); ++k) {
    // Groups never overlap: one number serves them all.
    for (const MusicXmlPartGroup& group : groups) {
      if (group.First != k) continue;
      out.Line(2, "<part-group type=\"start\" number=\"1\">");
      out.Element(3, "group-symbol", group.Symbol);
      out.Line(2, "</part-group>");
    }
    WriteScorePart(out, score, drums, parts[k], contexts[k]);
    for (const MusicXmlPartGroup& group : groups)
      if (group.Last == k) out.Line(2, "<part-group type=\"stop\" number=\"1\"/>");
  }
  out.Line(1, "</part-list>");
}

// The clef in MusicXML's terms: sign, line (0 for none) and octave change.
struct XmlClef {
  const char* Sign;
  int Line;
  int Octave;
};

XmlClef ClefOf(int code) {
  switch (code) {
    case clef_code::Bass: return {"F", 4, 0};
    case clef_code::Alto: return {"C", 3, 0};
    case clef_code::ViolinOctava: return {"G", 2, 1};
    case clef_code::ViolinOctavaBasso: return {"G", 2, -1};
    case clef_code::BassOctavaBasso: return {"F", 4, -1};
    case clef_code::BaritoneF: return {"F", 3, 0};
    case clef_code::Tenor: return {"C", 4, 0};
    case clef_code::Soprano: return {"C", 1, 0};
    case clef_code::MezzoSoprano: return {"C", 2, 0};
    case clef_code::BaritoneC: return {"C", 5, 0};
    case clef_code::Tablature: return {"TAB", 5, 0};
    case clef_code::Percussion1:
    case clef_code::Percussion2: return {"percussion", 0, 0};
    default: return {"G", 2, 0};
  }
}

void WriteClef(LineWriter& out, int level, int staff, int code) {
  const XmlClef clef = ClefOf(code);
  out.Line(level, "<clef number=\"" + std::to_string(staff) + "\">");
  out.Element(level + 1, "sign", clef.Sign);
  if (clef.Line > 0) out.Element(level + 1, "line", clef.Line);
  if (clef.Octave != 0) out.Element(level + 1, "clef-octave-change", clef.Octave);
  out.Line(level, "</clef>");
}

// The note type of a value in ticks, or none.
const char* TypeOf(int value) {
  switch (value) {
    case 256: return "breve";
    case 128: return "whole";
    case 64: return "half";
    case 32: return "quarter";
    case 16: return "eighth";
    case 8: return "16th";
    case 4: return "32nd";
    case 2: return "64th";
    case 1: return "128th";
    default: return nullptr;
  }
}

void WriteType(LineWriter& out, int value, int dots) {
  if (const char* type = TypeOf(value)) out.Element(4, "type", type);
  for (int d = 0; d < dots; ++d) out.Line(4, "<dot/>");
}

void WritePitch(LineWriter& out, int step, int octave, int alter) {
  // A grace note's step is a stored byte: one outside C..B counts on from
  // the octave's C, so every byte names a line.
  const int line = octave * 7 + step - 1;
  const int floorOctave = line >= 0 ? line / 7 : (line - 6) / 7;
  out.Line(4, "<pitch>");
  out.Element(5, "step", std::string(1, "CDEFGAB"[line - floorOctave * 7]));
  if (alter != 0) out.Element(5, "alter", alter);
  // Middle C is octave 5 in the model and 4 in MusicXML, which knows
  // octaves 0..9 only.
  out.Element(5, "octave", std::clamp(floorOctave - 1, 0, 9));
  out.Line(4, "</pitch>");
}

// <attributes> of measure m: divisions, key and time from the first row that
// has the measure (`first`, none when no row has it), the staves, the part's
// symbol in the first measure where it has one, and the clef of every staff
// whose row sets one here (every staff in measure 1).
void WriteAttributes(LineWriter& out, const TECMusicScore& score, const TECMeasure* first, int m, int divisions,
                     const std::vector<std::pair<int, int>>& clefs, int staves, const std::string& symbol) {
  out.Line(3, "<attributes>");
  out.Element(4, "divisions", divisions);
  int fifths = 0;
  if (first && first->KeySignature && KeyFifths(*first->KeySignature, fifths)) {
    out.Line(4, "<key>");
    out.Element(5, "fifths", fifths);
    if (first->KeySignature->Minor) out.Element(5, "mode", "minor");
    out.Line(4, "</key>");
  }
  // The first measure always states its time: without a record the score's
  // own time signature is in force there.
  int beats = 0;
  int beatType = 0;
  if (first && first->TimeSignature) {
    beats = first->TimeSignature->Numerator();
    beatType = first->TimeSignature->Denominator();
  } else if (m == 0) {
    beats = score.GetNumerator();
    beatType = score.GetDenominator();
  }
  if (beats > 0 && beatType > 0) {
    out.Line(4, "<time>");
    out.Element(5, "beats", beats);
    out.Element(5, "beat-type", beatType);
    out.Line(4, "</time>");
  }
  out.Element(4, "staves", staves);
  if (m == 0 && !symbol.empty()) out.Element(4, "part-symbol", symbol);
  for (const auto& [staff, code] : clefs) WriteClef(out, 4, staff, code);
  out.Line(3, "</attributes>");
}

// Where a note stands in the part's time: measure, then tick.
std::pair<int, int> PlaceOf(const TECNote& note) { return {note.Owner->Index, note.Start}; }

// Every link that is no tie is a slur from its partner to its holder. Slurs
// open at once take different numbers, the lowest free one each.
void NumberSlurs(PartContext& context, const std::vector<std::pair<const TECNote*, const TECLinkAttribute*>>& slurs) {
  auto ordered = slurs;
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return PlaceOf(*a.second->Partner) < PlaceOf(*b.second->Partner);
  });
  constexpr int kNumbers = 16;
  std::vector<std::pair<int, int>> closes(kNumbers, {-1, -1});
  for (const auto& [holder, link] : ordered) {
    const std::pair<int, int> start = PlaceOf(*link->Partner);
    int number = 0;
    while (number + 1 < kNumbers && closes[static_cast<std::size_t>(number)] >= start) ++number;
    closes[static_cast<std::size_t>(number)] = PlaceOf(*holder);
    const bool above = link->Kind == ek::LinkAbove;
    context.Slurs[link->Partner].push_back({true, number + 1, above});
    context.Slurs[holder].push_back({false, number + 1, above});
  }
}

PartContext ReadPart(const TECMusicScore& score, const TECDrumLookup& drums, const MusicXmlPart& part,
                     std::size_t k) {
  PartContext context;
  context.Id = "P" + std::to_string(k + 1);
  std::vector<std::pair<const TECNote*, const TECLinkAttribute*>> slurs;
  for (TECRow* row : part.Rows) {
    if (part.Kit) context.DrumKeys.merge(MusicXmlDrumKeys(score, drums, *row));
    for (const auto& measure : row->Measures()) {
      const int previous = measure->Index > 0 ? row->Owner()->MeasureLength(measure->Index - 1) : 0;
      for (const auto& note : measure->Notes) {
        if (note->Voice >= 4) context.VoiceStride = 16;
        const TECNote* tiedFrom = TiedFrom(*note, previous);
        if (tiedFrom) {
          context.TieStops.insert(note.get());
          context.TieStarts.insert(tiedFrom);
        }
        for (const auto& attribute : note->Attributes) {
          if (!ek::IsLink(attribute->Kind)) continue;
          const auto* link = static_cast<const TECLinkAttribute*>(attribute.get());
          if (link->Partner && link->Partner != tiedFrom && link->Partner->Owner &&
              ek::IsNoteStep(link->Partner->Kind))
            slurs.emplace_back(note.get(), link);
        }
      }
      for (const auto& rest : measure->Rests)
        if (rest->Voice >= 4) context.VoiceStride = 16;
    }
  }
  NumberSlurs(context, slurs);
  return context;
}

struct StaffPlace {
  int Voice = 1;
  int Staff = 1;
};

void WriteGraces(LineWriter& out, const TECNote& note, bool after, const MusicXmlAlterationTable& alterations,
                 StaffPlace place) {
  for (const auto& attribute : note.Attributes) {
    if (attribute->Kind != ek::GraceNotes) continue;
    const auto& group = static_cast<const TECGraceGroup&>(*attribute);
    if (static_cast<bool>(group.Flags() & 0x80) != after) continue;
    for (const auto& grace : group.Notes) {
      out.Line(3, "<note>");
      out.Line(4, group.Flags() & 0x40 ? "<grace slash=\"yes\"/>" : "<grace/>");
      WritePitch(out, grace->Step, grace->Octave, alterations.OfGrace(*grace));
      out.Element(4, "voice", place.Voice);
      const char* type = TypeOf(group.GraceValue());
      out.Element(4, "type", type ? type : "eighth");
      out.Element(4, "staff", place.Staff);
      out.Line(3, "</note>");
    }
  }
}

// Where an event stands in a tuplet bracket.
struct TupletEnds {
  bool Start = false;
  bool Stop = false;
};

// The written step and octave of an unpitched note, in MusicXML's octaves.
void WriteUnpitched(LineWriter& out, const TECNote& note) {
  const int line = note.Octave * 7 + ek::NoteStep(note.Kind) - 1;
  out.Line(4, "<unpitched>");
  out.Element(5, "display-step", std::string(1, "CDEFGAB"[line % 7]));
  out.Element(5, "display-octave", std::clamp(line / 7 - 1, 0, 9));
  out.Line(4, "</unpitched>");
}

void WriteEvent(LineWriter& out, const MusicXmlEvent& event, const MusicXmlAlterationTable& alterations,
                const PartContext& context, StaffPlace place, int measureLength, TupletEnds tuplet = {},
                const std::vector<MusicXmlFermata>& fermatas = {}) {
  const bool forward = event.Kind == MusicXmlEvent::RefKind::Forward;
  // A rest that fills the measure with a value that does not say so is a
  // measure rest, of no type.
  const TECRest* rest = event.Kind == MusicXmlEvent::RefKind::Rest ? event.Rest : nullptr;
  const int restDots = rest ? MusicXmlDots(rest->Attributes) : 0;
  const bool measureRest = rest && rest->Start == 0 && rest->Length == measureLength &&
                           DottedLength(rest->Value, restDots) != rest->Length;
  out.Line(3, forward ? "<forward>" : "<note>");
  bool stop = false;
  bool start = false;
  const std::vector<SlurEnd>* slurs = nullptr;
  std::string drum;
  if (event.Kind == MusicXmlEvent::RefKind::Note) {
    const TECNote& note = *event.Note;
    if (event.Chord) out.Line(4, "<chord/>");
    if (const auto found = context.DrumKeys.find(&note); found != context.DrumKeys.end()) {
      drum = MusicXmlDrumId(context.Id, found->second);
      WriteUnpitched(out, note);
    } else {
      WritePitch(out, note.Kind - ek::NoteC + 1, note.Octave, alterations.Of(note));
    }
    stop = context.TieStops.contains(&note);
    start = context.TieStarts.contains(&note);
    if (const auto found = context.Slurs.find(&note); found != context.Slurs.end()) slurs = &found->second;
  } else if (event.Kind == MusicXmlEvent::RefKind::Rest) {
    out.Line(4, measureRest ? "<rest measure=\"yes\"/>" : "<rest/>");
  }
  out.Element(4, "duration", event.Duration);
  if (stop) out.Line(4, "<tie type=\"stop\"/>");
  if (start) out.Line(4, "<tie type=\"start\"/>");
  if (!drum.empty()) out.Line(4, "<instrument id=\"" + drum + "\"/>");
  out.Element(4, "voice", place.Voice);
  if (event.Kind == MusicXmlEvent::RefKind::Note) {
    WriteType(out, event.Note->Value, MusicXmlDots(event.Note->Attributes));
  } else if (rest && !measureRest) {
    WriteType(out, rest->Value, restDots);
  }
  if (event.Actual > 0) {
    out.Line(4, "<time-modification>");
    out.Element(5, "actual-notes", event.Actual);
    out.Element(5, "normal-notes", event.Normal);
    out.Line(4, "</time-modification>");
  }
  out.Element(4, "staff", place.Staff);
  if (stop || start || slurs || tuplet.Start || tuplet.Stop || !fermatas.empty()) {
    out.Line(4, "<notations>");
    if (stop) out.Line(5, "<tied type=\"stop\"/>");
    if (start) out.Line(5, "<tied type=\"start\"/>");
    // Closing slurs first, so that a number may close and open on one note.
    for (const bool opening : {false, true})
      for (const SlurEnd& slur : slurs ? *slurs : std::vector<SlurEnd>{})
        if (slur.Start == opening)
          out.Line(5, "<slur type=\"" + std::string(opening ? "start" : "stop") + "\" number=\"" +
                          std::to_string(slur.Number) + "\"" +
                          (opening ? std::string(" placement=\"") + (slur.Above ? "above" : "below") + "\"" : "") +
                          "/>");
    if (tuplet.Start) out.Line(5, "<tuplet type=\"start\" bracket=\"yes\"/>");
    if (tuplet.Stop) out.Line(5, "<tuplet type=\"stop\"/>");
    for (const MusicXmlFermata& fermata : fermatas)
      out.Line(5, std::string("<fermata type=\"") + (fermata.Inverted ? "inverted" : "upright") + "\"" +
                      (fermata.Shape.empty() ? "/>" : ">" + fermata.Shape + "</fermata>"));
    out.Line(4, "</notations>");
  }
  out.Line(3, forward ? "</forward>" : "</note>");
}

void WriteDirection(LineWriter& out, const MusicXmlDirection& direction, int staff) {
  // The score's own tempo is heard, not shown.
  if (direction.Kind == MusicXmlDirection::Type::Tempo && direction.BeatUnit.empty()) {
    out.Line(3, "<sound tempo=\"" + std::to_string(direction.QuarterTempo) + "\"/>");
    return;
  }
  const bool below = direction.Kind == MusicXmlDirection::Type::Dynamics;
  out.Line(3, std::string("<direction placement=\"") + (below ? "below" : "above") + "\">");
  out.Line(4, "<direction-type>");
  switch (direction.Kind) {
    case MusicXmlDirection::Type::Tempo:
      out.Line(5, "<metronome>");
      out.Element(6, "beat-unit", direction.BeatUnit);
      if (direction.BeatDot) out.Line(6, "<beat-unit-dot/>");
      out.Element(6, "per-minute", direction.PerMinute);
      out.Line(5, "</metronome>");
      break;
    case MusicXmlDirection::Type::Dynamics:
      out.Line(5, "<dynamics>");
      out.Line(6, "<" + direction.Text + "/>");
      out.Line(5, "</dynamics>");
      break;
    case MusicXmlDirection::Type::Words: out.Element(5, "words", direction.Text); break;
  }
  out.Line(4, "</direction-type>");
  out.Element(4, "staff", staff);
  if (direction.Kind == MusicXmlDirection::Type::Tempo)
    out.Line(4, "<sound tempo=\"" + std::to_string(direction.QuarterTempo) + "\"/>");
  out.Line(3, "</direction>");
}

// What a staff's first segment writes between its events: clef changes
// (tick, clef code) and directions, each before the first event at or after
// its tick.
struct StaffMarks {
  std::vector<std::pair<int, int>> Clefs;
  std::vector<MusicXmlDirection> Directions;
};

// The span in ticks of the tuplet that holds `tick` in `voice`, from the
// measure's tuplet items; 0 when none does.
int TupletSpanAt(const TECMeasure& measure, int voice, int tick) {
  for (const auto& item : measure.Items) {
    if (item->Kind != ek::Tuplet || item->Voice != voice) continue;
    const auto& tuplet = static_cast<const TECTuplet&>(*item);
    int span = 0;
    for (const std::uint8_t length : tuplet.Lengths) span += length;
    if (tick >= tuplet.Position && tick < tuplet.Position + span) return span;
  }
  return 0;
}

// The fermatas of a staff's measure, each on the note or rest it stands
// over: the first that starts at its tick, else the first that sounds
// there; by segment and event. A fermata over no note or rest is lost.
using EventFermatas = std::map<std::pair<std::size_t, std::size_t>, std::vector<MusicXmlFermata>>;

EventFermatas PlaceFermatas(const TECMeasure& measure, const std::vector<MusicXmlSegment>& segments, int factor) {
  EventFermatas placed;
  for (const MusicXmlFermata& fermata : MusicXmlFermatasOf(measure)) {
    auto find = [&](bool exact) -> std::optional<std::pair<std::size_t, std::size_t>> {
      for (std::size_t g = 0; g < segments.size(); ++g)
        for (std::size_t e = 0; e < segments[g].Events.size(); ++e) {
          const MusicXmlEvent& event = segments[g].Events[e];
          if (event.Kind == MusicXmlEvent::RefKind::Forward || event.Chord) continue;
          const int end = event.Start + std::max(1, event.Duration / factor);
          if (exact ? event.Start == fermata.Tick : event.Start <= fermata.Tick && fermata.Tick < end)
            return std::pair{g, e};
        }
      return std::nullopt;
    };
    auto at = find(true);
    if (!at) at = find(false);
    if (at) placed[*at].push_back(fermata);
  }
  return placed;
}

// The events of one segment (the `index`th of its staff), the grace notes
// of each chord before or after it, the staff's marks (`marks`) and
// fermatas where they fall, and the tuplet brackets:
// a bracket opens at a member that follows no open one and closes where its
// span is filled or the members end.
void WriteSegment(LineWriter& out, const TECMeasure& measure, const MusicXmlSegment& segment,
                  const MusicXmlAlterationTable& alterations, const PartContext& context, StaffPlace place,
                  int measureLength, int factor, StaffMarks* marks, const EventFermatas& fermatas,
                  std::size_t index) {
  auto marksUpTo = [&](int tick) {
    if (!marks) return;
    while (!marks->Clefs.empty() && marks->Clefs.front().first <= tick) {
      out.Line(3, "<attributes>");
      WriteClef(out, 4, place.Staff, marks->Clefs.front().second);
      out.Line(3, "</attributes>");
      marks->Clefs.erase(marks->Clefs.begin());
    }
    while (!marks->Directions.empty() && marks->Directions.front().Tick <= tick) {
      WriteDirection(out, marks->Directions.front(), place.Staff);
      marks->Directions.erase(marks->Directions.begin());
    }
  };
  const auto& events = segment.Events;
  int tupletLeft = 0;  // divisions the open bracket still spans
  for (std::size_t i = 0; i < events.size(); ++i) {
    const MusicXmlEvent& event = events[i];
    const bool note = event.Kind == MusicXmlEvent::RefKind::Note;
    TupletEnds tuplet;
    if (!event.Chord) {
      marksUpTo(event.Start);
      for (std::size_t j = i; note && j < events.size() && (j == i || events[j].Chord); ++j)
        WriteGraces(out, *events[j].Note, false, alterations, place);
      if (event.Actual > 0) {
        if (tupletLeft <= 0) {
          tuplet.Start = true;
          const int span = TupletSpanAt(measure, segment.Voice, event.Start);
          tupletLeft = span > 0 ? span * factor : event.Duration * event.Actual;
        }
        tupletLeft -= event.Duration;
        std::size_t next = i + 1;
        while (next < events.size() && events[next].Chord) ++next;
        tuplet.Stop = tupletLeft < factor || next == events.size() || events[next].Actual != event.Actual;
        if (tuplet.Stop) tupletLeft = 0;
      } else {
        tupletLeft = 0;
      }
    }
    const auto fermata = fermatas.find({index, i});
    WriteEvent(out, event, alterations, context, place, measureLength, tuplet,
               fermata != fermatas.end() ? fermata->second : std::vector<MusicXmlFermata>{});
    if (note && (i + 1 == events.size() || !events[i + 1].Chord)) {
      std::size_t first = i;
      while (first > 0 && events[first].Chord) --first;
      for (std::size_t j = first; j <= i; ++j) WriteGraces(out, *events[j].Note, true, alterations, place);
    }
  }
  marksUpTo(measureLength);
}

void WriteLeftBarline(LineWriter& out, const MusicXmlBarlines& bar) {
  if (!bar.ForwardRepeat && bar.EndingStart == 0) return;
  out.Line(3, "<barline location=\"left\">");
  if (bar.ForwardRepeat) out.Element(4, "bar-style", "heavy-light");
  if (bar.EndingStart > 0)
    out.Line(4, "<ending number=\"" + std::to_string(bar.EndingStart) + "\" type=\"start\"/>");
  if (bar.ForwardRepeat) out.Line(4, "<repeat direction=\"forward\"/>");
  out.Line(3, "</barline>");
}

void WriteRightBarline(LineWriter& out, const MusicXmlBarlines& bar) {
  if (!bar.BackwardRepeat && bar.EndingStop == 0 && bar.RightStyle.empty()) return;
  out.Line(3, "<barline location=\"right\">");
  if (bar.BackwardRepeat)
    out.Element(4, "bar-style", "light-heavy");
  else if (!bar.RightStyle.empty())
    out.Element(4, "bar-style", bar.RightStyle);
  if (bar.EndingStop > 0) out.Line(4, "<ending number=\"" + std::to_string(bar.EndingStop) + "\" type=\"stop\"/>");
  if (bar.BackwardRepeat) out.Line(4, "<repeat direction=\"backward\"/>");
  out.Line(3, "</barline>");
}

// The instrument-level marks of the first part: its tempo marks, and at
// the start the score's tempo unless a mark stands there.
std::vector<MusicXmlDirection> TempoDirections(const TECMusicScore& score, const TECInstrument& instrument, int m) {
  std::vector<MusicXmlDirection> marks = MusicXmlTempoMarks(instrument, m);
  const bool markAtStart = !marks.empty() && marks.front().Tick == 0;
  if (m == 0 && !markAtStart && score.GetTempo() > 0) marks.insert(marks.begin(), MusicXmlScoreTempo(score.GetTempo()));
  return marks;
}

void WritePart(LineWriter& out, const TECMusicScore& score, const MusicXmlPart& part, const PartContext& context,
               std::size_t k, int factor, const std::string& symbol) {
  out.Line(1, "<part id=\"" + context.Id + "\">");
  const TECInstrument& instrument = *part.Rows.front()->Owner();
  const std::map<int, MusicXmlBarlines> barlines = MusicXmlBarlinesOf(instrument);
  // A pickup is measure 0, numbered so, and implicit: no full measure.
  const bool pickup = score.GetAufTaktNotes() > 0;
  int measures = 1;  // a part holds at least one measure
  for (const TECRow* row : part.Rows) measures = std::max(measures, row->MeasureCount());
  std::vector<MusicXmlAlterationTable> alterations(part.Rows.size());
  // The clef in force on each staff at the start of the measure.
  std::vector<int> clefs(part.Rows.size(), clef_code::Violin);
  for (int m = 0; m < measures; ++m) {
    // The measure is as long as the longest of its rows' instruments say,
    // or as its content reaches where that is longer.
    const TECMeasure* first = nullptr;
    int length = 0;
    std::vector<std::pair<int, int>> opening;  // staff, clef code
    std::vector<StaffMarks> marks(part.Rows.size());
    for (std::size_t s = 0; s < part.Rows.size(); ++s) {
      TECRow* row = part.Rows[s];
      const TECMeasure* measure = row->GetMeasure(m);
      if (measure && measure->Clef) clefs[s] = measure->Clef->Code();
      if (m == 0 || (measure && measure->Clef)) opening.emplace_back(static_cast<int>(s + 1), clefs[s]);
      if (!measure) continue;
      if (!first) first = measure;
      length = std::max({length, row->Owner()->MeasureLength(m), MusicXmlContentEnd(*measure)});
      std::vector<std::pair<int, int>>& changes = marks[s].Clefs;  // tick, clef code
      for (const auto& item : measure->Items)
        if (item->Kind == ek::ClefChange) changes.emplace_back(item->Position, item->Second);
      std::stable_sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      if (!changes.empty()) clefs[s] = changes.back().second;
      marks[s].Directions = MusicXmlMeasureDirections(*measure);
      if (s == 0 && k == 0) {
        std::vector<MusicXmlDirection> tempo = TempoDirections(score, instrument, m);
        marks[s].Directions.insert(marks[s].Directions.begin(), tempo.begin(), tempo.end());
        std::stable_sort(marks[s].Directions.begin(), marks[s].Directions.end(),
                         [](const MusicXmlDirection& a, const MusicXmlDirection& b) { return a.Tick < b.Tick; });
      }
    }
    if (!first) length = part.Rows.front()->Owner()->MeasureLength(m);

    const int number = pickup ? m : m + 1;
    out.Line(2, "<measure number=\"" + std::to_string(number) + "\"" + (pickup && m == 0 ? " implicit=\"yes\"" : "") +
                    ">");
    const auto bar = barlines.find(m);
    if (bar != barlines.end()) WriteLeftBarline(out, bar->second);
    WriteAttributes(out, score, first, m, kDivisions * factor, opening, static_cast<int>(part.Rows.size()), symbol);
    bool written = false;
    for (std::size_t s = 0; s < part.Rows.size(); ++s) {
      const TECMeasure* measure = part.Rows[s]->GetMeasure(m);
      if (!measure) continue;
      alterations[s].ReadMeasure(*measure);
      const std::vector<MusicXmlSegment> segments = BuildMusicXmlSegments(*measure, length, factor);
      const EventFermatas fermatas = PlaceFermatas(*measure, segments, factor);
      for (std::size_t g = 0; g < segments.size(); ++g) {
        const MusicXmlSegment& segment = segments[g];
        if (written) {
          out.Line(3, "<backup>");
          out.Element(4, "duration", length * factor);
          out.Line(3, "</backup>");
        }
        written = true;
        const StaffPlace place{static_cast<int>(s) * context.VoiceStride + segment.Voice + 1, static_cast<int>(s + 1)};
        WriteSegment(out, *measure, segment, alterations[s], context, place, length, factor,
                     g == 0 ? &marks[s] : nullptr, fermatas, g);
      }
    }
    if (!written)
      WriteEvent(out, {MusicXmlEvent::RefKind::Forward, nullptr, nullptr, false, 0, length * factor}, alterations[0],
                 context, {}, length);
    if (bar != barlines.end()) WriteRightBarline(out, bar->second);
    out.Line(2, "</measure>");
  }
  out.Line(1, "</part>");
}

}  // namespace

void ExportMusicXml(const TECMusicScore& score, ByteStream& stream) {
  const std::vector<MusicXmlPart> parts = BuildMusicXmlParts(score);
  if (parts.empty()) throw EWriteError(nv::platform::FailureReason::kNoStaffToExport, "The score has no staff to export");
  LineWriter out(stream);
  WriteHeader(out, score);
  TECDrumLookup drums;
  drums.Rebuild(score);
  std::vector<PartContext> contexts;
  for (std::size_t k = 0; k < parts.size(); ++k) contexts.push_back(ReadPart(score, drums, parts[k], k));
  const MusicXmlBrackets brackets = MusicXmlBracketsOf(parts);
  WritePartList(out, score, drums, parts, contexts, brackets.Groups);
  const int factor = MusicXmlDivisionFactor(score);
  for (std::size_t k = 0; k < parts.size(); ++k)
    WritePart(out, score, parts[k], contexts[k], k, factor, brackets.PartSymbols[k]);
  out.Line(0, "</score-partwise>");
  out.Flush();
}

// Printed elements of different kinds, or of different voices, keep clear
// of each other over a corpus of scores entered at the cursor or opened from
// MIDI as a user does, drawn on the recording canvas at zoom 100 and 200
// and printed at 600 dpi. Each element is the box of its glyph or line:
// heads, stems and dots from the stored boxes and the drawn stem lines,
// beams from their filled shapes, ties and slurs as short pieces along their
// arcs, rests, accidentals, tuplet numbers, symbols-row items, staff names
// and brackets. Two elements fail when their boxes overlap by more than one
// drawing unit (a sixth of a space) across and along; contacts that belong
// to engraving are allowed by kind, each with its reason. The print is
// recorded with the texts and glyphs measured in the real fonts at 600 dpi,
// so that its places are those of the screen and the printed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "document/main_dialogs.h"
#include "draw_test_support.h"
#include "engraving_corpus.h"
#include "library/library_fixture.h"
#include "library/library_store.h"
#include "library/score_drums.h"
#include "measured_canvas.h"
#include "model/measure_layout.h"
#include "model/note_records.h"
#include "model/drum_map.h"
#include "model/print_settings.h"
#include "model/tied_notes.h"
#include "model/units.h"
#include "platform/paged_target.h"
#include "platform/qt/qt_font_faces.h"
#include "render/rest_painter.h"

namespace {

using draw_test::MeasuredCanvas;
using nv::platform::Rect;

enum class Kind {
  Head, Stem, Beam, Rest, Dot, Accidental, Arc, Tuplet, Symbol, Name, Bracket,
  Mark, ChordSymbol, Spanner, Clef, KeySignature, TimeSignature, Text, Ledger, BarNumber,
};

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Head: return "head";
    case Kind::Stem: return "stem";
    case Kind::Beam: return "beam";
    case Kind::Rest: return "rest";
    case Kind::Dot: return "dot";
    case Kind::Accidental: return "accidental";
    case Kind::Arc: return "tie or slur";
    case Kind::Tuplet: return "tuplet number";
    case Kind::Symbol: return "symbols-row item";
    case Kind::Name: return "staff name";
    case Kind::Mark: return "dynamic or term";
    case Kind::ChordSymbol: return "chord symbol";
    case Kind::Spanner: return "hairpin or line";
    case Kind::Clef: return "clef";
    case Kind::KeySignature: return "key signature";
    case Kind::TimeSignature: return "time signature";
    case Kind::Text: return "text";
    case Kind::Ledger: return "ledger line";
    case Kind::BarNumber: return "bar number";
    default: return "bracket";
  }
}

// A chord: the notes of one voice at one place of a row's measure.
struct ChordKey {
  int Row = -1, Measure = -1, Voice = -1, Start = -1;
  auto operator<=>(const ChordKey&) const = default;
};

struct Element {
  Kind What;
  Rect Box;
  ChordKey Chord;  // its chord (heads, stems, dots, accidentals), or the
                   // voice and bar of a beam or rest
  std::string Who = {};
  std::set<ChordKey> Ends = {};  // a tie's or slur's end chords
  bool PlacedClear = false;  // a text the layout places clear of the staff
};

std::string BoxText(const Rect& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

std::string Describe(const Element& e) {
  std::string text = KindName(e.What);
  if (e.Chord.Voice >= 0) text += " of voice " + std::to_string(e.Chord.Voice + 1);
  if (!e.Who.empty()) text += " " + e.Who;
  return text + " box " + BoxText(e.Box);
}

int Bar(const Element& e) {
  if (e.Chord.Measure >= 0) return e.Chord.Measure + 1;
  return e.Ends.empty() ? 0 : e.Ends.begin()->Measure + 1;
}

std::string PitchName(const TECNote& note) {
  static const char* kSteps = "CDEFGAB";
  return std::string(1, kSteps[ek::NoteStep(note.Kind) - 1]) + std::to_string(note.Octave - 1) + " at " +
         std::to_string(note.Start);
}

// What one drawn page holds, from the recording canvas's lines and the
// records the page's drawing stored.
class PageElements {
 public:
  PageElements(TECMusicScore& score, const std::vector<std::string>& lines, int page, int space, int pen)
      : score_(score), space_(space), unit_(std::max(1, space / 6)), pen_(pen) {
    for (const TECDrawnMeasure& drawn : score.PageLayout.DrawnMeasures) staffTops_.insert(drawn.StaffTop);
    Notes(page);
    for (const std::string& line : lines) {
      if (line.starts_with("LineTo ")) StemLine(line);
    }
    for (const std::string& line : lines)
      if (line.starts_with("LineTo ")) LedgerLine(line);
    for (const std::string& line : lines) {
      if (line.starts_with("Polygon")) PolygonLine(line);
      else if (line.starts_with("Arc ")) ArcLine(line);
      else if (line.starts_with("TextOut ")) TextLine(line);
    }
    Symbols(page);
  }

  std::vector<Element> Elements;

 private:
  static bool Drawn(const TECElementBox& b) { return b.Right > b.Left && b.Bottom > b.Top; }

  bool OnPage(int measure, int page) const {
    const TECMeasureLayout* layout = score_.CurrentInstrument()->LayoutAt(measure);
    return layout != nullptr && static_cast<int>(layout->Page) == page;
  }

  void Notes(int page) {
    TECInstrument& staff = *score_.CurrentInstrument();
    for (int r = 0; r < staff.GetRowCount(); ++r)
      for (const auto& measure : staff.GetRow(r)->Measures()) {
        if (!OnPage(measure->Index, page)) continue;
        for (const auto& note : measure->Notes) {
          if (!ek::IsNoteStep(note->Kind) || !Drawn(note->HeadBox())) continue;
          const ChordKey chord{r, measure->Index, note->Voice, note->Start};
          // The head glyph's ink: the stored box reaches a pixel out at its
          // top and left and a pen unit past the glyph at its right and
          // bottom; the glyph keeps a pen unit of bearing at each side.
          const TECElementBox& h = note->HeadBox();
          const Rect head{h.Left + 1 + pen_, h.Top + 1, h.Right - 2 * pen_, h.Bottom - pen_};
          Elements.push_back({Kind::Head, head, chord, PitchName(*note)});
          heads_.push_back({head, chord});
          for (const auto& a : note->Attributes) {
            const TECElementBox& b = a->Box();
            if (!Drawn(b)) continue;
            if (a->Kind == ek::Dot || a->Kind == ek::DoubleDot) {
              // The dot's ink: half a space wide and high, half a pen unit
              // into its box and half a space down, as the printed glyph
              // stands.
              const int x = b.Left + 1 + pen_ / 2;
              const int y = b.Top + 1 + space_ / 2;
              const int width = a->Kind == ek::Dot ? space_ / 2 : space_;
              Elements.push_back({Kind::Dot, {x, y - space_ / 4, x + width, y + space_ / 4}, chord, PitchName(*note)});
            } else if ((a->Kind >= ek::Flat && a->Kind <= ek::Natural) || a->Kind == ek::NaturalFlat ||
                       a->Kind == ek::NaturalSharp) {
              Elements.push_back({Kind::Accidental, {b.Left, b.Top, b.Right, b.Bottom}, chord, PitchName(*note)});
            }
          }
        }
        for (const auto& rest : measure->Rests) {
          if ((rest->Flags & TECRest::Hidden) || !Drawn(rest->Box())) continue;
          // The glyph's ink: the stored box is the taller box hit testing takes.
          const Rect glyph = nv::render::RestGlyphBox(*rest, space_);
          Elements.push_back(
              {Kind::Rest, glyph, {r, measure->Index, rest->Voice, rest->Start}, "at " + std::to_string(rest->Start)});
        }
        for (const auto& item : measure->Items) {
          const ek::KindTraits* traits = ek::TraitsOf(ek::KindHolder::Items, item->Kind);
          if (traits == nullptr || !Drawn(item->Box())) continue;
          const TECElementBox& b = item->Box();
          const Element element{Kind::Tuplet, {b.Left + 1, b.Top + 1, b.Right, b.Bottom}, {r, measure->Index, item->Voice, -1}, ""};
          switch (traits->Family) {
            case ek::KindFamily::Tuplet: Elements.push_back(element); break;
            case ek::KindFamily::Dynamic:
            case ek::KindFamily::Glyph:
            case ek::KindFamily::Pedal:
            case ek::KindFamily::Ornament: Elements.push_back({Kind::Mark, element.Box, {r, measure->Index, -1, -1}}); break;
            case ek::KindFamily::ChordSymbol: Elements.push_back({Kind::ChordSymbol, element.Box, {r, measure->Index, -1, -1}}); break;
            case ek::KindFamily::Line: Elements.push_back({Kind::Spanner, element.Box, {r, measure->Index, -1, -1}}); break;
            case ek::KindFamily::Text: {
              // The lines' bounds: the stored box keeps three pixels round them.
              const auto& text = static_cast<const TECTextBox&>(*item);
              const bool placed = text.Style[4] & TECTextBox::kPlacedClearFlag;
              Elements.push_back({Kind::Text, {b.Left + 3, b.Top + 3, b.Right - 3, b.Bottom - 3}, {r, measure->Index, -1, -1},
                                  "\"" + (text.Lines.empty() ? std::string() : text.Lines.front()) + "\"", {}, placed});
              break;
            }
            default: break;
          }
        }
        // The clef, key and time signature a bar sets; a system's opening
        // clef and key that repeat them keep no box.
        const std::pair<Kind, const TECElement*> header[] = {{Kind::Clef, measure->Clef.get()},
                                                             {Kind::KeySignature, measure->KeySignature.get()},
                                                             {Kind::TimeSignature, measure->TimeSignature.get()}};
        for (const auto& [kind, record] : header)
          if (record != nullptr && Drawn(record->Box())) {
            const TECElementBox& b = record->Box();
            Elements.push_back({kind, {b.Left, b.Top, b.Right, b.Bottom}, {r, measure->Index, -1, -1}});
          }
      }
  }

  void Symbols(int page) {
    TECInstrument& staff = *score_.CurrentInstrument();
    for (int m = 0; m < staff.SymbolsRow().Count(); ++m) {
      const TECSymbolEntry* entry = staff.SymbolsRow().At(m);
      if (entry == nullptr || !OnPage(m, page)) continue;
      for (const auto& item : entry->Items) {
        const bool over = item->Kind == ek::TempoMark || (item->Kind >= ek::SymbolSegno && item->Kind <= ek::SymbolRehearsal);
        if (!Drawn(item->Box())) continue;
        const TECElementBox& b = item->Box();
        if (item->Kind == ek::SymbolVolta) {
          // Its line along the top of its box.
          Elements.push_back({Kind::Symbol, {b.Left + 1, b.Top + 1, b.Right, b.Top + 1 + unit_}, {-1, m, -1, -1}, "volta"});
          continue;
        }
        if (!over) continue;
        Elements.push_back({Kind::Symbol, {b.Left + 1, b.Top + 1, b.Right, b.Bottom}, {-1, m, -1, -1},
                            item->Kind == ek::TempoMark ? "tempo mark" : ""});
      }
    }
  }

  // The chord whose head a point at x and y leaves from: a head that spans
  // x (with a unit to spare) and whose middle lies within a space of y.
  const ChordKey* ChordAt(int x, int y1, int y2) const {
    const ChordKey* best = nullptr;
    int nearest = 0;
    for (const auto& [head, chord] : heads_) {
      if (x < head.left - unit_ || x > head.right + unit_) continue;
      const int middle = (head.top + head.bottom) / 2;
      if (middle < std::min(y1, y2) - space_ || middle > std::max(y1, y2) + space_) continue;
      const int distance = std::min(std::abs(middle - y1), std::abs(middle - y2));
      if (best == nullptr || distance < nearest) {
        best = &chord;
        nearest = distance;
      }
    }
    return best;
  }

  bool IsBarline(int top, int bottom) const {
    const int staffHeight = 4 * space_;
    for (const int t : staffTops_)
      if (std::abs(top - t) <= 1)
        for (const int b : staffTops_)
          if (std::abs(bottom - (b + staffHeight)) <= 1) return true;
    return false;
  }

  void StemLine(const std::string& line) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, width = 1;
    if (std::sscanf(line.c_str(), "LineTo (%d,%d) to (%d,%d) | pen #%*6s w%d", &x1, &y1, &x2, &y2, &width) != 5) return;
    if (x1 != x2 || y1 == y2) return;
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    if (IsBarline(top, bottom)) return;
    const ChordKey* chord = ChordAt(x1, y1, y2);
    if (chord == nullptr) return;
    const int half = std::max(1, width) / 2;
    Elements.push_back({Kind::Stem, {x1 - half, top, x1 - half + std::max(1, width), bottom}, *chord, ""});
    stems_.push_back({x1, y1, y2, *chord});
  }

  std::vector<std::pair<int, int>> Points(const std::string& line) const {
    std::vector<std::pair<int, int>> points;
    std::istringstream in(line.substr(std::string("Polygon").size(), line.find('|') - std::string("Polygon").size()));
    char open = 0, comma = 0, close = 0;
    int x = 0, y = 0;
    while (in >> open >> x >> comma >> y >> close) points.emplace_back(x, y);
    return points;
  }

  // A beam: a parallelogram filled without an outline, in pieces of two
  // units along it so that a sloped beam's pieces follow its slope.
  void PolygonLine(const std::string& line) {
    const auto points = Points(line);
    if (points.empty()) return;
    Rect box{points[0].first, points[0].second, points[0].first, points[0].second};
    for (const auto& [x, y] : points) {
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
    if (line.find(" clear | brush") == std::string::npos || points.size() != 4) {
      // An outlined polygon left of the staves: the straight bracket.
      if (!staffTops_.empty() && line.find(" solid | brush") != std::string::npos)
        Elements.push_back({Kind::Bracket, {box.left, box.top, box.right + 1, box.bottom + 1}, {}, ""});
      return;
    }
    // The voice of the stem that ends nearest it among those that reach it.
    ChordKey owner;
    int nearest = 0;
    for (const Stem& s : stems_) {
      if (s.x < box.left - unit_ || s.x > box.right + unit_) continue;
      if (std::max(s.y1, s.y2) < box.top - unit_ || std::min(s.y1, s.y2) > box.bottom + unit_) continue;
      const int distance = std::min({std::abs(s.y1 - box.top), std::abs(s.y1 - box.bottom), std::abs(s.y2 - box.top),
                                     std::abs(s.y2 - box.bottom)});
      if (owner.Voice < 0 || distance < nearest) {
        owner = {s.chord.Row, s.chord.Measure, s.chord.Voice, -1};
        nearest = distance;
      }
    }
    const auto [ax, ay] = points[0];
    const auto [bx, by] = points[1];
    const int thickness = points[3].second - points[0].second;
    const int step = std::max(2, 2 * unit_);
    for (int x = std::min(ax, bx); x < std::max(ax, bx); x += step) {
      const int end = std::min(x + step, std::max(ax, bx));
      auto yAt = [&](int at) { return bx == ax ? ay : ay + (by - ay) * (at - ax) / (bx - ax); };
      const int y1 = yAt(x);
      const int y2 = yAt(end);
      const int top = std::min({y1, y2, y1 + thickness, y2 + thickness});
      const int bottom = std::max({y1, y2, y1 + thickness, y2 + thickness});
      Elements.push_back({Kind::Beam, {x, top, end, bottom + 1}, owner, ""});
    }
  }

  // A tie or slur: pieces of about half a space along its arc, the pen's
  // width round each; its ends belong to the chords they start from.
  void ArcLine(const std::string& line) {
    int left = 0, top = 0, right = 0, bottom = 0, width = 1;
    double from = 0, sweep = 0;
    if (std::sscanf(line.c_str(), "Arc (%d,%d)-(%d,%d) (%*d,%*d) (%*d,%*d) from %lf sweep %lf | pen #%*6s w%d", &left,
                    &top, &right, &bottom, &from, &sweep, &width) != 7)
      return;
    const double cx = (left + right) / 2.0;
    const double cy = (top + bottom) / 2.0;
    const double rx = (right - left) / 2.0;
    const double ry = (bottom - top) / 2.0;
    const double length = std::abs(sweep) * std::numbers::pi / 180 * std::max(rx, ry);
    const int pieces = std::max(2, static_cast<int>(length / std::max(2, space_ / 2)));
    auto at = [&](int i) {
      const double angle = (from + sweep * i / pieces) * std::numbers::pi / 180;
      return std::pair<int, int>{static_cast<int>(std::lround(cx + rx * std::cos(angle))),
                                 static_cast<int>(std::lround(cy - ry * std::sin(angle)))};
    };
    Element arc{Kind::Arc, {}, {}, "", {}};
    for (const auto& [x, y] : {at(0), at(pieces)})
      for (const Element& e : Elements)
        if ((e.What == Kind::Head || e.What == Kind::Stem) && x >= e.Box.left - space_ && x <= e.Box.right + space_ &&
            y >= e.Box.top - space_ && y <= e.Box.bottom + space_)
          arc.Ends.insert(e.Chord);
    const int pen = std::max(1, width);
    for (int i = 0; i < pieces; ++i) {
      const auto [x1, y1] = at(i);
      const auto [x2, y2] = at(i + 1);
      arc.Box = {std::min(x1, x2) - pen / 2, std::min(y1, y2) - pen / 2, std::max(x1, x2) + (pen + 1) / 2,
                 std::max(y1, y2) + (pen + 1) / 2};
      Elements.push_back(arc);
    }
  }

  // A ledger line: short and level, off the staff lines, reaching over a
  // head that stands on it or beyond it from the staff.
  void LedgerLine(const std::string& line) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (std::sscanf(line.c_str(), "LineTo (%d,%d) to (%d,%d)", &x1, &y1, &x2, &y2) != 4) return;
    if (y1 != y2 || x1 == x2 || std::abs(x2 - x1) > 3 * space_) return;
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    for (const int top : staffTops_)
      if (y1 >= top - 1 && y1 <= top + 4 * space_ + 1) return;
    for (const auto& [head, chord] : heads_) {
      if (head.left < left - unit_ || head.right > right + unit_) continue;
      const int middle = (head.top + head.bottom) / 2;
      const bool beyond = std::any_of(staffTops_.begin(), staffTops_.end(), [&](int top) {
        return (y1 < top && middle <= y1 + space_ / 2 + 1 && middle > top - 8 * space_) ||
               (y1 > top + 4 * space_ && middle >= y1 - space_ / 2 - 1 && middle < top + 12 * space_);
      });
      if (!beyond) continue;
      Elements.push_back({Kind::Ledger, {left, y1, right, y1 + 1}, {chord.Row, chord.Measure, -1, -1}, ""});
      return;
    }
  }

  // Staff names and the brace, by their texts.
  void TextLine(const std::string& line) {
    int x = 0, y = 0, width = 0;
    char text[256] = {};
    if (std::sscanf(line.c_str(), "TextOut (%d,%d) \"%255[^\"]\" width %d", &x, &y, text, &width) != 4) return;
    const std::string shown = text;
    int points = 0;
    const std::size_t font = line.find("| font \"");
    if (font != std::string::npos) std::sscanf(line.c_str() + font, "| font \"%*[^\"]\" %dpt", &points);
    TECInstrument& staff = *score_.CurrentInstrument();
    for (int r = 0; r < staff.GetRowCount(); ++r)
      if (!staff.GetRow(r)->Name().empty() && staff.GetRow(r)->Name() == shown) {
        // The cell of the recording canvas's fixed metrics: the em and a
        // fifth.
        const int height = points * score_.GetResolution() / 72 * 6 / 5;
        Elements.push_back({Kind::Name, {x, y, x + width, y + height}, {}, shown});
      }
    // Bar numbers: digits in their own face, a cell high.
    if (line.find("| font \"Time New Roman\"") != std::string::npos &&
        shown.find_first_not_of("0123456789") == std::string::npos) {
      const int height = points * score_.GetResolution() / 72 * 6 / 5;
      Elements.push_back({Kind::BarNumber, {x, y, x + width, y + std::max(height, space_)}, {}, shown});
    }
    int cell = 0;
    if (shown == "#" && font != std::string::npos &&
        std::sscanf(line.c_str() + font, "| font \"%*[^\"]\" h%d", &cell) == 1) {
      // The brace's cell is half as tall again as the staves it joins.
      Elements.push_back({Kind::Bracket, {x, y, x + width, y + cell * 20 / 31}, {}, "brace"});
    }
  }

  struct Stem {
    int x, y1, y2;
    ChordKey chord;
  };

  TECMusicScore& score_;
  const int space_;
  const int unit_;
  const int pen_;  // the pen unit the page was drawn with
  std::set<int> staffTops_;
  std::vector<std::pair<Rect, ChordKey>> heads_;
  std::vector<Stem> stems_;
};

// Whether two elements' contact belongs to engraving, and why.
const char* AllowedContact(const Element& a, const Element& b) {
  auto is = [&](Kind x, Kind y) { return (a.What == x && b.What == y) || (a.What == y && b.What == x); };
  const bool sameChord = a.Chord == b.Chord && a.Chord.Voice >= 0 && a.Chord.Start >= 0;
  const bool sameVoice = a.Chord.Row == b.Chord.Row && a.Chord.Measure == b.Chord.Measure && a.Chord.Voice == b.Chord.Voice;
  if (is(Kind::Stem, Kind::Head) && sameChord) return "a stem leaves its own chord's heads";
  if ((is(Kind::Accidental, Kind::Head) || is(Kind::Dot, Kind::Head)) && sameChord)
    return "an accidental or dot sits beside its own head";
  if (is(Kind::Dot, Kind::Dot) && sameChord) return "the dots of one chord stand in a column";
  if (is(Kind::Beam, Kind::Stem) && sameVoice) return "a beam joins its own stems";
  if (is(Kind::Beam, Kind::Beam) && sameVoice) return "the beams of one group lie one over the other";
  if (a.What == Kind::Ledger || b.What == Kind::Ledger) {
    const Kind other = a.What == Kind::Ledger ? b.What : a.What;
    if (other == Kind::Head || other == Kind::Stem || other == Kind::Ledger || other == Kind::Accidental)
      return "heads stand on ledger lines, stems and accidentals cross them";
    // A rest keeps clear of other voices' heads, stems and beams only.
    if (other == Kind::Rest) return "another voice's ledger line may cross a rest";
  }
  if (a.What == Kind::Arc || b.What == Kind::Arc) {
    const Element& arc = a.What == Kind::Arc ? a : b;
    const Element& other = a.What == Kind::Arc ? b : a;
    if (other.What == Kind::Arc && a.Ends == b.Ends) return "pieces of one arc";
    if ((other.What == Kind::Head || other.What == Kind::Stem) && arc.Ends.contains(other.Chord))
      return "a tie or slur starts and ends at its own notes";
  }
  return nullptr;
}

// Whether two spans overlap by more than a unit, or a span as thin as a
// line lies on the other: through it or on the same place, not along its
// edge.
bool SpansOverlap(int a1, int a2, int b1, int b2, int unit) {
  const int overlap = std::min(a2, b2) - std::max(a1, b1);
  if (overlap <= 0) return false;
  if (overlap > unit) return true;
  if (b2 - b1 > a2 - a1) {
    std::swap(a1, b1);
    std::swap(a2, b2);
  }
  const bool inside = a1 <= b1 && b2 <= a2;
  const bool alongEdge = (b1 == a1 || b2 == a2) && a2 - a1 > b2 - b1;
  return inside && !alongEdge;
}

// Whether two boxes overlap by more than a unit both across and along.
bool Overlap(const Rect& a, const Rect& b, int unit) {
  return SpansOverlap(a.left, a.right, b.left, b.right, unit) && SpansOverlap(a.top, a.bottom, b.top, b.bottom, unit);
}

struct Collision {
  int Bar;
  std::string Text;
};

std::vector<Collision> Collisions(const std::vector<Element>& elements, int unit) {
  std::vector<Collision> found;
  for (std::size_t i = 0; i < elements.size(); ++i)
    for (std::size_t j = i + 1; j < elements.size(); ++j) {
      const Element& a = elements[i];
      const Element& b = elements[j];
      if (!Overlap(a.Box, b.Box, unit) || AllowedContact(a, b) != nullptr) continue;
      found.push_back({std::max(Bar(a), Bar(b)), Describe(a) + " meets " + Describe(b)});
    }
  return found;
}

// The shipped library's drum styles and drum map, as the program starts
// with them.
const nv::library::LibraryStore& ShippedLibrary() {
  static library_fixture::RecordingUi ui;
  static const auto store = [] {
    auto library = std::make_unique<nv::library::LibraryStore>(LIBRARY_DEFAULTS_DIR, ui);
    library->LoadDrumLibrary();
    library->LoadAllTemplates();
    return library;
  }();
  return *store;
}

std::unique_ptr<TECMusicScore> Opened(const engraving_corpus::Piece& piece) {
  if (piece.OpenedFromMidi()) {
    std::filesystem::path path = std::filesystem::path(RENDER_CORPUS_DIR) / piece.File;
    if (piece.File.empty()) {
      path = midi_fixtures::ScratchFolder() / (std::string(piece.Name) + ".mid");
      midi_fixtures::WriteFile(path, engraving_corpus::WrittenMidi(piece));
    }
    // As File > Open opens a MIDI file: the import dialog's defaults, the
    // library's drum styles and drum map.
    auto score = std::make_unique<TECMusicScore>();
    const nv::document::MidiImportChoices choices;
    score->MidiSeparateSheets = choices.TracksOnSeparateSheets;
    score->MidiImportGrid = choices.QuantizeDuration;
    nv::library::AddDrumLibraryHeads(*score, ShippedLibrary().Drums());
    nv::library::ReadDrumMapInto(*score, ShippedLibrary().LoadDrumMap());
    score->LoadFromFile(path.string());
    return score;
  }
  auto score = layout_test::MakeScore(static_cast<int>(piece.Staves.size()), 1);
  score->SetTimeSignature(4, 4, 0, true);
  score->SetLockUndo(true);
  engraving_corpus::EnterPiece(*score, piece);
  return score;
}

// A 600 dpi A4 printer without margins whose sheets are recorded.
class RecordedPrint : public nv::platform::PagedTarget {
 public:
  bool beginDoc(const nv::platform::Sheet&, nv::platform::Failure&) override { return true; }
  void newPage() override {}
  void endDoc() override {}
  nv::platform::Canvas& canvas() override { return canvas_; }
  MeasuredCanvas canvas_{nv::platform::screenDeviceCaps(4961, 7016, 600, 600)};
};

struct Device {
  const char* Name;
  int Zoom;  // 0: printed at 600 dpi
};
constexpr Device kDevices[] = {{"zoom 100", 100}, {"zoom 200", 200}, {"print 600 dpi", 0}};

// One drawn page: its device, the recorded lines and the staff space.
struct DrawnPage {
  const Device& On;
  int Page;
  std::vector<std::string> Lines;
  int Space;
  int Pen;  // the pen unit the page was drawn with
};

// Draws every page of the score on each device, laid out for it.
template <typename Check>
void ForEachDrawnPage(TECMusicScore& score, Check check) {
  for (const Device& device : kDevices) {
    SCOPED_TRACE(device.Name);
    nv::render::LayoutScore(score, 0, false);
    const int pages = score.CurrentInstrument()->PageCount();
    for (int page = 0; page < pages; ++page) {
      if (device.Zoom > 0) {
        score.SetZoom(device.Zoom);
        score.SetActivePage(page);
        nv::render::LayoutScore(score, page, false);
        MeasuredCanvas canvas(nv::platform::screenDeviceCaps(1600, 2200));
        score.DrawPage(canvas, device.Zoom, device.Zoom);
        check(DrawnPage{device, page, canvas.lines(), StaffSpace(score.GetResolution(), device.Zoom * 100),
                        device.Zoom / 100});
      } else {
        RecordedPrint target;
        TECPrintSettings one;
        one.PageRange = true;
        one.FromPage = one.ToPage = page + 1;
        score.Print(target, one);
        check(DrawnPage{device, page, target.canvas_.lines(), StaffSpace(96, 625 * 100), 625 / 100});
      }
    }
  }
}

class CorpusCollisions : public ::testing::TestWithParam<engraving_corpus::Piece> {};

TEST_P(CorpusCollisions, DifferentElementsKeepClear) {
  ASSERT_TRUE(nv::platform::ensureMusicFontLoaded());
  const engraving_corpus::Piece& piece = GetParam();
  if (piece.Crowded) GTEST_SKIP() << "its pages still put ink on ink";
  auto score = Opened(piece);
  ASSERT_GT(score->CurrentInstrument()->GetRowCount(), 0);
  std::vector<Collision> found;
  const Device* device = nullptr;
  int heads = 0;
  auto report = [&] {
    EXPECT_GT(heads, 0) << device->Name << ": notes were drawn";
    for (const Collision& c : found) ADD_FAILURE() << device->Name << ": " << c.Text;
    found.clear();
    heads = 0;
  };
  ForEachDrawnPage(*score, [&](const DrawnPage& drawn) {
    if (device != &drawn.On && device != nullptr) report();
    device = &drawn.On;
    const PageElements elements(*score, drawn.Lines, drawn.Page, drawn.Space, drawn.Pen);
    for (const Element& e : elements.Elements) heads += e.What == Kind::Head;
    // A text the layout places clear of the staff crosses no staff line of
    // the music.
    int length = 0;
    for (int r = 0; r < score->CurrentInstrument()->GetRowCount(); ++r)
      length = std::max(length, score->CurrentInstrument()->GetRow(r)->MeasureCount());
    for (const Element& e : elements.Elements)
      for (const TECDrawnMeasure& d : score->PageLayout.DrawnMeasures)
        if (e.PlacedClear && d.Measure < length && Overlap(e.Box, {d.StartX, d.StaffTop, d.EndX, d.StaffTop + 4 * drawn.Space + 1}, 0))
          found.push_back({d.Measure + 1, "page " + std::to_string(drawn.Page + 1) + " bar " + std::to_string(d.Measure + 1) +
                                              ": " + Describe(e) + " crosses the staff lines of row " +
                                              std::to_string(d.Row + 1)});
    for (Collision& c : Collisions(elements.Elements, std::max(1, drawn.Space / 6))) {
      c.Text = "page " + std::to_string(drawn.Page + 1) + " bar " + std::to_string(c.Bar) + ": " + c.Text;
      found.push_back(c);
    }
  });
  if (device != nullptr) report();
}

// The clef a row's notes ask for: treble when the median of their pitches
// is middle C or above, bass below; a note a tie carries on counts once.
int ClefOfMedian(TECInstrument& instrument, const TECRow& row) {
  constexpr int kMiddleC = 5 * 7;  // middle C's line: octave 5, step C
  std::vector<int> lines;
  for (const auto& measure : row.Measures()) {
    const int previousLength = measure->Index > 0 ? instrument.MeasureLength(measure->Index - 1) : 0;
    for (const auto& note : measure->Notes)
      if (ek::IsNoteStep(note->Kind) && TiedFrom(*note, previousLength) == nullptr)
        lines.push_back(note->Octave * 7 + ek::NoteStep(note->Kind) - 1);
  }
  if (lines.empty()) return row.GetClef(0);
  std::sort(lines.begin(), lines.end());
  const std::size_t n = lines.size();
  const int twiceMedian = n % 2 ? 2 * lines[n / 2] : lines[n / 2 - 1] + lines[n / 2];
  return twiceMedian >= 2 * kMiddleC ? 1 : 2;
}

// What keeps a page readable beside its ink keeping clear: percussion heads
// within two ledger lines of their staff, and a whole-bar rest in every bar
// a row holds nothing in, within the score's length.
std::vector<std::string> ReadingFaults(TECMusicScore& score, const DrawnPage& drawn) {
  const TECInstrument& instrument = *score.CurrentInstrument();
  const int space = drawn.Space;
  int length = 0;
  for (int r = 0; r < instrument.GetRowCount(); ++r) length = std::max(length, instrument.GetRow(r)->MeasureCount());
  std::vector<Rect> filled;
  for (const std::string& line : drawn.Lines) {
    Rect box{};
    if (std::sscanf(line.c_str(), "FillRect (%d,%d)-(%d,%d)", &box.left, &box.top, &box.right, &box.bottom) == 4)
      filled.push_back(box);
  }
  std::vector<std::string> faults;
  for (const TECDrawnMeasure& d : score.PageLayout.DrawnMeasures) {
    if (d.Measure >= length) continue;
    const TECRow& row = *instrument.GetRow(d.Row);
    const TECMeasure* measure = row.GetMeasure(d.Measure);
    const std::string where =
        "page " + std::to_string(drawn.Page + 1) + " row " + std::to_string(d.Row + 1) + " bar " + std::to_string(d.Measure + 1);
    const int top = d.StaffTop;
    const int bottom = d.StaffTop + 4 * space;
    bool holds = false;
    if (measure != nullptr) {
      for (const auto& rest : measure->Rests) holds |= !(rest->Flags & TECRest::Hidden);
      for (const auto& note : measure->Notes) {
        holds = true;
        const TECElementBox& h = note->HeadBox();
        if (!IsPercussionClef(measure->ClefAt(note->Start)) || h.Bottom <= h.Top) continue;
        // Two ledger lines reach two spaces out; a head may sit on the
        // second or in the space beyond it.
        const int middle = (h.Top + h.Bottom) / 2;
        if (middle < top - 2 * space - space / 2 - space / 4 || middle > bottom + 2 * space + space / 2 + space / 4)
          faults.push_back(where + ": the percussion head " + PitchName(*note) + " lies beyond two ledger lines");
      }
    }
    // A multi-measure rest stands for the bar's rest; marks over it do not.
    const TECSymbolEntry* marks = instrument.SymbolsRow().At(d.Measure);
    const bool multiRest = marks != nullptr && std::any_of(marks->Items.begin(), marks->Items.end(), [](const auto& item) {
      return item->Kind == ek::SymbolMultiRest;
    });
    if (holds || multiRest) continue;
    const bool rest = std::any_of(filled.begin(), filled.end(), [&](const Rect& r) {
      return r.left >= d.OriginX && r.right <= d.EndX && r.top >= top && r.bottom <= bottom;
    });
    if (!rest) faults.push_back(where + ": the row holds nothing and shows no whole-bar rest");
  }
  return faults;
}

// Each row of a piece opened from MIDI stands in the clef its notes ask
// for; each page shows the rests and drums as a reader expects them.
TEST_P(CorpusCollisions, RowsReadAsWritten) {
  ASSERT_TRUE(nv::platform::ensureMusicFontLoaded());
  const engraving_corpus::Piece& piece = GetParam();
  auto score = Opened(piece);
  TECInstrument& instrument = *score->CurrentInstrument();
  ASSERT_GT(instrument.GetRowCount(), 0);
  for (int r = 0; r < instrument.GetRowCount() && piece.OpenedFromMidi(); ++r) {
    const TECRow& row = *instrument.GetRow(r);
    if (IsPercussionClef(row.GetClef(0))) continue;
    EXPECT_EQ(row.GetClef(0), ClefOfMedian(instrument, row)) << "row " << r + 1 << " " << row.Name();
  }
  std::set<std::string> seen;
  ForEachDrawnPage(*score, [&](const DrawnPage& drawn) {
    for (const std::string& fault : ReadingFaults(*score, drawn))
      if (seen.insert(fault).second) ADD_FAILURE() << drawn.On.Name << ": " << fault;
  });
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusCollisions, ::testing::ValuesIn(engraving_corpus::Pieces()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

#include "formats/midi_voice_lines.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

namespace midi_voice_lines {

namespace {

constexpr auto kVoiceCount = static_cast<std::size_t>(kVoices);

// Notes of one start and end: one rhythm, a chord when it holds several.
struct Unit {
  std::int64_t Start = 0;
  std::int64_t End = 0;
  // Its notes in ids[First, First + Count), from high to low.
  std::size_t First = 0;
  std::size_t Count = 0;
  // Other rhythms (starts) sounding beside it at most at once.
  std::size_t Beside = 0;
  // The parts it splits into: its upper notes one by one, the rest as one.
  std::size_t Parts = 1;
  // The voice of notes the row already holds, one unit per voice; -1.
  int Fixed = -1;
  // The units that end where it starts, as a range of the units by end,
  // and those that start where it ends, as a range of the units.
  std::pair<std::size_t, std::size_t> Before;
  std::pair<std::size_t, std::size_t> After;
};

struct Part {
  std::int64_t Start = 0;
  std::int64_t End = 0;
  int Top = 0;
  std::size_t First = 0;
  std::size_t Count = 0;
  std::size_t Rank = 0;
  int Fixed = -1;
  std::size_t Voice = 0;
};

// What the passages of one row share, kept between them so that a long row
// allocates once.
struct Workspace {
  std::vector<std::size_t> Ids;
  std::vector<Unit> Units;
  std::vector<std::size_t> ByEnd;
  std::vector<std::size_t> Active;
  std::vector<Part> Parts;
  std::vector<std::size_t> Order;
  // Starts of the parts of each voice held already, in order.
  std::array<std::vector<std::int64_t>, kVoiceCount> FixedStarts;
  std::array<std::vector<std::size_t>, kVoiceCount> Occupants;
};

// Sorts each run of neighbours that `same` joins by `less`, leaving the
// runs in their order.
template <typename Same, typename Less>
void SortRuns(std::vector<std::size_t>& items, Same same, Less less) {
  for (std::size_t first = 0; first < items.size();) {
    std::size_t last = first + 1;
    while (last < items.size() && same(items[first], items[last])) ++last;
    if (last - first > 1)
      std::sort(items.begin() + static_cast<std::ptrdiff_t>(first), items.begin() + static_cast<std::ptrdiff_t>(last),
                less);
    first = last;
  }
}

// Calls `visit` at each start of the items (sorted by start) with the
// indices of those sounding then: started at or before it, ending after.
template <typename Item, typename Visit>
void ForEachOnset(const std::vector<Item>& items, std::vector<std::size_t>& active, Visit visit) {
  active.clear();
  for (std::size_t i = 0; i < items.size();) {
    const std::int64_t now = items[i].Start;
    std::erase_if(active, [&](std::size_t a) { return items[a].End <= now; });
    for (; i < items.size() && items[i].Start == now; ++i) active.push_back(i);
    visit(active);
  }
}

// For each unit, the units that end where it starts (a range of ws.ByEnd)
// and those that start where it ends (a range of ws.Units), found in one
// walk each: starts and ends are met in order.
void FindNeighbours(Workspace& ws) {
  const std::size_t count = ws.Units.size();
  ws.ByEnd.resize(count);
  std::iota(ws.ByEnd.begin(), ws.ByEnd.end(), std::size_t{0});
  std::stable_sort(ws.ByEnd.begin(), ws.ByEnd.end(),
                   [&](std::size_t a, std::size_t b) { return ws.Units[a].End < ws.Units[b].End; });
  std::size_t first = 0;
  for (Unit& unit : ws.Units) {
    while (first < count && ws.Units[ws.ByEnd[first]].End < unit.Start) ++first;
    std::size_t last = first;
    while (last < count && ws.Units[ws.ByEnd[last]].End == unit.Start) ++last;
    unit.Before = {first, last};
  }
  first = 0;
  for (const std::size_t u : ws.ByEnd) {
    Unit& unit = ws.Units[u];
    while (first < count && ws.Units[first].Start < unit.End) ++first;
    std::size_t last = first;
    while (last < count && ws.Units[last].Start == unit.End) ++last;
    unit.After = {first, last};
  }
}

// A chord splits where its notes part into lines of their own on one side:
// several smaller units end where it starts or start where it ends.
void SplitChords(Workspace& ws, std::size_t lines) {
  FindNeighbours(ws);
  auto room = [&](const Unit& unit) { return std::min(unit.Count, lines - unit.Beside); };
  for (Unit& unit : ws.Units) {
    if (unit.Count < 2 || unit.Fixed >= 0) continue;
    std::size_t before = 0;
    std::size_t after = 0;
    for (std::size_t k = unit.Before.first; k < unit.Before.second; ++k)
      before += ws.Units[ws.ByEnd[k]].Count < unit.Count;
    for (std::size_t k = unit.After.first; k < unit.After.second; ++k) after += ws.Units[k].Count < unit.Count;
    const std::size_t apart = std::max(before, after);
    if (apart >= 2) unit.Parts = std::max<std::size_t>(1, std::min(apart, room(unit)));
  }
  // Chords of as many notes that follow a split chord alone, one to the
  // next, carry its lines on: two parts that move together for a beat.
  auto carry = [&](Unit& unit, const Unit& neighbour) {
    if (unit.Parts == 1 && unit.Fixed < 0 && neighbour.Parts > 1 && neighbour.Count == unit.Count)
      unit.Parts = std::max<std::size_t>(1, std::min(neighbour.Parts, room(unit)));
  };
  for (Unit& unit : ws.Units)
    if (unit.Before.second == unit.Before.first + 1) carry(unit, ws.Units[ws.ByEnd[unit.Before.first]]);
  for (std::size_t u = ws.Units.size(); u-- > 0;)
    if (Unit& unit = ws.Units[u]; unit.After.second == unit.After.first + 1) carry(unit, ws.Units[unit.After.first]);
  // No more parts at once than lines: the most split chord gives way first.
  ForEachOnset(ws.Units, ws.Active, [&](const std::vector<std::size_t>& active) {
    std::size_t sum = 0;
    for (const std::size_t a : active) sum += ws.Units[a].Parts;
    while (sum > lines && sum > active.size()) {
      const std::size_t most = *std::max_element(active.begin(), active.end(), [&](std::size_t a, std::size_t b) {
        return ws.Units[a].Parts < ws.Units[b].Parts;
      });
      --ws.Units[most].Parts;
      --sum;
    }
  });
}

// A part's voice is the most parts that sound above it at once, if free.
void RankParts(Workspace& ws) {
  ForEachOnset(ws.Parts, ws.Active, [&](std::vector<std::size_t>& active) {
    std::sort(active.begin(), active.end(), [&](std::size_t a, std::size_t b) {
      return ws.Parts[a].Top != ws.Parts[b].Top ? ws.Parts[a].Top > ws.Parts[b].Top : a < b;
    });
    for (std::size_t k = 0; k < active.size(); ++k) ws.Parts[active[k]].Rank = std::max(ws.Parts[active[k]].Rank, k);
  });
}

// The parts come in order of their starts. Held notes first, so that the
// others see their voices taken, then from high to low.
void OrderParts(Workspace& ws) {
  ws.Order.resize(ws.Parts.size());
  std::iota(ws.Order.begin(), ws.Order.end(), std::size_t{0});
  SortRuns(ws.Order, [&](std::size_t a, std::size_t b) { return ws.Parts[a].Start == ws.Parts[b].Start; },
           [&](std::size_t a, std::size_t b) {
             const Part& x = ws.Parts[a];
             const Part& y = ws.Parts[b];
             if ((x.Fixed >= 0) != (y.Fixed >= 0)) return x.Fixed >= 0;
             return x.Top != y.Top ? x.Top > y.Top : a < b;
           });
}

// What sounds in each voice as the parts are placed in order of their
// starts: until when, and the parts of one start that sound there now. No
// two parts sounding together share a voice while one is free; the notes
// held keep theirs.
class VoiceBoard {
 public:
  VoiceBoard(Workspace& ws, std::size_t lines) : ws_(ws), lines_(lines) {
    for (auto& starts : ws_.FixedStarts) starts.clear();
    for (const Part& part : ws_.Parts)
      if (part.Fixed >= 0) ws_.FixedStarts[static_cast<std::size_t>(part.Fixed)].push_back(part.Start);
    busyUntil_.fill(ws_.Parts.front().Start);
    for (auto& parts : ws_.Occupants) parts.clear();
  }

  // The voice of the part: its held one, else the first of these tried
  // nearest its rank.
  std::size_t Choose(const Part& part) {
    if (part.Fixed >= 0) return static_cast<std::size_t>(part.Fixed);
    const std::size_t wanted = std::min(part.Rank, lines_ - 1);
    std::size_t voice = JoinHeldChord(part, wanted);
    if (voice == kVoiceCount) voice = Nearest(wanted, [&](std::size_t v) { return Free(v, part); });
    if (voice == kVoiceCount) voice = ShareStart(part, wanted);
    if (voice == kVoiceCount) voice = TakeOverCutChord(part, wanted);
    if (voice == kVoiceCount) voice = MergeVoices(part);
    return voice == kVoiceCount ? wanted : voice;
  }

  void Occupy(std::size_t p, std::size_t voice) {
    if (busyUntil_[voice] <= ws_.Parts[p].Start) ws_.Occupants[voice].clear();
    ws_.Occupants[voice].push_back(p);
    busyUntil_[voice] = std::max(busyUntil_[voice], ws_.Parts[p].End);
    ws_.Parts[p].Voice = voice;
  }

 private:
  std::int64_t From(std::size_t voice) const { return ws_.Parts[ws_.Occupants[voice].front()].Start; }

  bool Sounding(std::size_t voice, std::int64_t now) const {
    return busyUntil_[voice] > now && !ws_.Occupants[voice].empty();
  }

  bool Movable(std::size_t voice, std::int64_t now) const {
    return Sounding(voice, now) && ws_.Parts[ws_.Occupants[voice].front()].Fixed < 0;
  }

  // Whether the part may have the voice to itself: nothing sounds in it
  // then, nor does a held note start in it before the part ends.
  bool Free(std::size_t voice, const Part& part) const {
    if (busyUntil_[voice] > part.Start) return false;
    const auto& starts = ws_.FixedStarts[voice];
    const auto next = std::upper_bound(starts.begin(), starts.end(), part.Start);
    return next == starts.end() || *next >= part.End;
  }

  // The voice nearest the wanted one that passes the test, or kVoiceCount.
  template <typename Test>
  std::size_t Nearest(std::size_t wanted, Test test) const {
    for (std::size_t step = 0; step < lines_; ++step) {
      if (wanted + step < lines_ && test(wanted + step)) return wanted + step;
      if (step > 0 && step <= wanted && test(wanted - step)) return wanted - step;
    }
    return kVoiceCount;
  }

  // Notes of the start and end of notes the row holds join their chord.
  std::size_t JoinHeldChord(const Part& part, std::size_t wanted) const {
    return Nearest(wanted, [&](std::size_t v) {
      if (!Sounding(v, part.Start) || ws_.Parts[ws_.Occupants[v].front()].Fixed < 0) return false;
      return std::any_of(ws_.Occupants[v].begin(), ws_.Occupants[v].end(), [&](std::size_t o) {
        return ws_.Parts[o].Start == part.Start && ws_.Parts[o].End == part.End;
      });
    });
  }

  // Every voice taken: rhythms of one start share a voice, the part's own
  // start first ...
  std::size_t ShareStart(const Part& part, std::size_t wanted) const {
    return Nearest(wanted, [&](std::size_t v) { return Movable(v, part.Start) && From(v) == part.Start; });
  }

  // ... else a voice whose chord is cut where the part starts, as one of
  // its notes ends there, and whose other notes end with the part: the
  // part goes on from the ended note beside their last piece, as a bass
  // moves on under the inner notes while the voice above holds on ...
  std::size_t TakeOverCutChord(const Part& part, std::size_t wanted) const {
    return Nearest(wanted, [&](std::size_t v) {
      if (!Movable(v, part.Start)) return false;
      bool cut = false;
      for (const std::size_t o : ws_.Occupants[v]) {
        const Part& other = ws_.Parts[o];
        if (other.Start != From(v) || (other.End != part.Start && other.End != part.End)) return false;
        cut = cut || other.End == part.Start;
      }
      return cut;
    });
  }

  // ... else two voices of another start become one, freeing the first
  // that can move for the part.
  std::size_t MergeVoices(const Part& part) {
    for (std::size_t v = 0; v < lines_; ++v) {
      if (!Movable(v, part.Start)) continue;
      const std::size_t into =
          Nearest(v, [&](std::size_t w) { return w != v && Movable(w, part.Start) && From(w) == From(v); });
      if (into == kVoiceCount) continue;
      for (const std::size_t moved : ws_.Occupants[v]) {
        ws_.Occupants[into].push_back(moved);
        ws_.Parts[moved].Voice = into;
      }
      busyUntil_[into] = std::max(busyUntil_[into], busyUntil_[v]);
      busyUntil_[v] = part.Start;
      ws_.Occupants[v].clear();
      return v;
    }
    return kVoiceCount;
  }

  Workspace& ws_;
  const std::size_t lines_;
  std::array<std::int64_t, kVoiceCount> busyUntil_{};
};

// Gives each part its voice, and its notes the voice of their part.
void PlaceParts(Workspace& ws, std::size_t lines, std::vector<int>& voices) {
  RankParts(ws);
  OrderParts(ws);
  VoiceBoard board(ws, lines);
  for (const std::size_t p : ws.Order) board.Occupy(p, board.Choose(ws.Parts[p]));
  for (const Part& part : ws.Parts)
    for (std::size_t k = part.First; k < part.First + part.Count; ++k) voices[ws.Ids[k]] = static_cast<int>(part.Voice);
}

// Voices of a passage: notes that sound without a break, each overlapping
// or following one of the others. Notes of one start and end are a chord
// of one voice unless they are lines that move apart around it; the passage
// takes no more voices than the most rhythms sounding at once.
void AssignPassage(const std::vector<Note>& notes, const std::vector<std::size_t>& members, Workspace& ws,
                   std::vector<int>& voices) {
  ws.Ids.assign(members.begin(), members.end());
  // The members come in order of their starts.
  SortRuns(ws.Ids, [&](std::size_t a, std::size_t b) { return notes[a].Start == notes[b].Start; },
           [&](std::size_t a, std::size_t b) {
             const Note& x = notes[a];
             const Note& y = notes[b];
             if (x.End != y.End) return x.End < y.End;
             if (x.Voice != y.Voice) return x.Voice < y.Voice;
             return x.Pitch != y.Pitch ? x.Pitch > y.Pitch : a < b;
           });
  ws.Units.clear();
  for (std::size_t k = 0; k < ws.Ids.size(); ++k) {
    const Note& note = notes[ws.Ids[k]];
    if (ws.Units.empty() || ws.Units.back().Start != note.Start || ws.Units.back().End != note.End ||
        ws.Units.back().Fixed != note.Voice)
      ws.Units.push_back({note.Start, note.End, k, 0, 0, 1, note.Voice, {}, {}});
    ++ws.Units.back().Count;
  }
  if (ws.Units.size() < 2) return;

  // The most rhythms (starts) sounding at once are the lines of the
  // passage; a passage denser than the voices a row holds is left to the
  // placement.
  std::size_t lines = 0;
  ForEachOnset(ws.Units, ws.Active, [&](const std::vector<std::size_t>& active) {
    // The units sounding are in the order of their starts.
    std::size_t rhythms = 0;
    for (std::size_t k = 0; k < active.size(); ++k)
      rhythms += k == 0 || ws.Units[active[k]].Start != ws.Units[active[k - 1]].Start;
    lines = std::max(lines, rhythms);
    for (const std::size_t a : active) ws.Units[a].Beside = std::max(ws.Units[a].Beside, rhythms - 1);
  });
  if (lines > kVoiceCount) {
    for (const std::size_t i : members)
      if (notes[i].Voice < 0) voices[i] = -1;
    return;
  }
  // Voices held already count as lines.
  for (const Unit& unit : ws.Units) lines = std::max(lines, static_cast<std::size_t>(unit.Fixed + 1));

  SplitChords(ws, lines);
  ws.Parts.clear();
  for (const Unit& unit : ws.Units)
    for (std::size_t p = 0; p < unit.Parts; ++p)
      ws.Parts.push_back({unit.Start, unit.End, notes[ws.Ids[unit.First + p]].Pitch, unit.First + p,
                          p + 1 == unit.Parts ? unit.Count - p : 1, 0, unit.Fixed});
  PlaceParts(ws, lines, voices);
}

}  // namespace

std::vector<int> AssignVoices(const std::vector<Note>& notes) {
  std::vector<int> voices(notes.size(), 0);
  for (std::size_t i = 0; i < notes.size(); ++i)
    if (notes[i].Voice >= 0) voices[i] = notes[i].Voice;
  std::vector<std::size_t> order(notes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return notes[a].Start < notes[b].Start; });
  // A rest of the whole row ends a passage; chords that follow one another
  // stay in the passage of the lines around them.
  Workspace ws;
  std::vector<std::size_t> passage;
  std::int64_t end = 0;
  for (const std::size_t i : order) {
    if (!passage.empty() && notes[i].Start > end) {
      AssignPassage(notes, passage, ws, voices);
      passage.clear();
    }
    end = passage.empty() ? notes[i].End : std::max(end, notes[i].End);
    passage.push_back(i);
  }
  if (!passage.empty()) AssignPassage(notes, passage, ws, voices);
  return voices;
}

}  // namespace midi_voice_lines

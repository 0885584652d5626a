#include "formats/midi_voice_lines.h"

#include <algorithm>
#include <array>
#include <numeric>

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

// Units that end where `unit` starts, as a range of ws.ByEnd.
std::pair<std::size_t, std::size_t> Before(const Workspace& ws, const Unit& unit) {
  const auto first = std::partition_point(ws.ByEnd.begin(), ws.ByEnd.end(),
                                          [&](std::size_t u) { return ws.Units[u].End < unit.Start; });
  const auto last =
      std::partition_point(first, ws.ByEnd.end(), [&](std::size_t u) { return ws.Units[u].End == unit.Start; });
  return {static_cast<std::size_t>(first - ws.ByEnd.begin()), static_cast<std::size_t>(last - ws.ByEnd.begin())};
}

// Units that start where `unit` ends, as a range of ws.Units.
std::pair<std::size_t, std::size_t> After(const Workspace& ws, const Unit& unit) {
  const auto first = std::partition_point(ws.Units.begin(), ws.Units.end(),
                                          [&](const Unit& u) { return u.Start < unit.End; });
  const auto last = std::partition_point(first, ws.Units.end(), [&](const Unit& u) { return u.Start == unit.End; });
  return {static_cast<std::size_t>(first - ws.Units.begin()), static_cast<std::size_t>(last - ws.Units.begin())};
}

// A chord splits where its notes part into lines of their own on one side:
// several smaller units end where it starts or start where it ends.
void SplitChords(Workspace& ws, std::size_t lines) {
  ws.ByEnd.resize(ws.Units.size());
  std::iota(ws.ByEnd.begin(), ws.ByEnd.end(), std::size_t{0});
  std::stable_sort(ws.ByEnd.begin(), ws.ByEnd.end(),
                   [&](std::size_t a, std::size_t b) { return ws.Units[a].End < ws.Units[b].End; });
  auto room = [&](const Unit& unit) { return std::min(unit.Count, lines - unit.Beside); };
  for (Unit& unit : ws.Units) {
    if (unit.Count < 2 || unit.Fixed >= 0) continue;
    std::size_t before = 0;
    std::size_t after = 0;
    const auto [b0, b1] = Before(ws, unit);
    for (std::size_t k = b0; k < b1; ++k) before += ws.Units[ws.ByEnd[k]].Count < unit.Count;
    const auto [a0, a1] = After(ws, unit);
    for (std::size_t k = a0; k < a1; ++k) after += ws.Units[k].Count < unit.Count;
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
    if (const auto [b0, b1] = Before(ws, unit); b1 == b0 + 1) carry(unit, ws.Units[ws.ByEnd[b0]]);
  for (std::size_t u = ws.Units.size(); u-- > 0;)
    if (const auto [a0, a1] = After(ws, ws.Units[u]); a1 == a0 + 1) carry(ws.Units[u], ws.Units[a0]);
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

// Gives each part its voice.
void PlaceParts(Workspace& ws, std::size_t lines, std::vector<int>& voices) {
  // A part's voice is the most parts that sound above it at once ...
  ForEachOnset(ws.Parts, ws.Active, [&](std::vector<std::size_t>& active) {
    std::sort(active.begin(), active.end(), [&](std::size_t a, std::size_t b) {
      return ws.Parts[a].Top != ws.Parts[b].Top ? ws.Parts[a].Top > ws.Parts[b].Top : a < b;
    });
    for (std::size_t k = 0; k < active.size(); ++k) ws.Parts[active[k]].Rank = std::max(ws.Parts[active[k]].Rank, k);
  });
  // ... or the nearest voice free while it sounds, so that no two parts
  // sounding together share a voice; the notes held keep theirs.
  for (auto& starts : ws.FixedStarts) starts.clear();
  for (const Part& part : ws.Parts)
    if (part.Fixed >= 0) ws.FixedStarts[static_cast<std::size_t>(part.Fixed)].push_back(part.Start);
  // What sounds in each voice: until when, and the parts of one start
  // that sound there now.
  std::array<std::int64_t, kVoiceCount> busyUntil;
  busyUntil.fill(ws.Parts.front().Start);
  for (auto& parts : ws.Occupants) parts.clear();
  auto from = [&](std::size_t voice) { return ws.Parts[ws.Occupants[voice].front()].Start; };
  auto sounding = [&](std::size_t voice, std::int64_t now) { return busyUntil[voice] > now && !ws.Occupants[voice].empty(); };
  // Whether the part may have the voice to itself: nothing sounds in it
  // then, nor does a held note start in it before the part ends.
  auto free = [&](std::size_t voice, const Part& part) {
    if (busyUntil[voice] > part.Start) return false;
    const auto& starts = ws.FixedStarts[voice];
    const auto next = std::upper_bound(starts.begin(), starts.end(), part.Start);
    return next == starts.end() || *next >= part.End;
  };
  // The voice nearest the wanted one that passes the test, or kVoiceCount.
  auto nearest = [&](std::size_t wanted, auto test) {
    for (std::size_t step = 0; step < lines; ++step) {
      if (wanted + step < lines && test(wanted + step)) return wanted + step;
      if (step > 0 && step <= wanted && test(wanted - step)) return wanted - step;
    }
    return kVoiceCount;
  };
  auto movable = [&](std::size_t voice, std::int64_t now) {
    return sounding(voice, now) && ws.Parts[ws.Occupants[voice].front()].Fixed < 0;
  };
  ws.Order.resize(ws.Parts.size());
  std::iota(ws.Order.begin(), ws.Order.end(), std::size_t{0});
  std::stable_sort(ws.Order.begin(), ws.Order.end(), [&](std::size_t a, std::size_t b) {
    const Part& x = ws.Parts[a];
    const Part& y = ws.Parts[b];
    if (x.Start != y.Start) return x.Start < y.Start;
    // Held notes first, so that the others see their voices taken.
    if ((x.Fixed >= 0) != (y.Fixed >= 0)) return x.Fixed >= 0;
    return x.Top > y.Top;
  });
  for (const std::size_t p : ws.Order) {
    const Part& part = ws.Parts[p];
    std::size_t voice = part.Fixed >= 0 ? static_cast<std::size_t>(part.Fixed) : kVoiceCount;
    if (voice == kVoiceCount) {
      const std::size_t wanted = std::min(part.Rank, lines - 1);
      // Notes of the start and end of notes the row holds join their chord.
      voice = nearest(wanted, [&](std::size_t v) {
        if (!sounding(v, part.Start) || ws.Parts[ws.Occupants[v].front()].Fixed < 0) return false;
        return std::any_of(ws.Occupants[v].begin(), ws.Occupants[v].end(), [&](std::size_t o) {
          return ws.Parts[o].Start == part.Start && ws.Parts[o].End == part.End;
        });
      });
      if (voice == kVoiceCount) voice = nearest(wanted, [&](std::size_t v) { return free(v, part); });
      // Every voice taken: rhythms of one start share a voice, the part's
      // own start first, else two voices of another start become one.
      if (voice == kVoiceCount)
        voice = nearest(wanted, [&](std::size_t v) { return movable(v, part.Start) && from(v) == part.Start; });
      for (std::size_t v = 0; voice == kVoiceCount && v < lines; ++v) {
        if (!movable(v, part.Start)) continue;
        const std::size_t into = nearest(v, [&](std::size_t w) {
          return w != v && movable(w, part.Start) && from(w) == from(v);
        });
        if (into == kVoiceCount) continue;
        for (const std::size_t moved : ws.Occupants[v]) {
          ws.Occupants[into].push_back(moved);
          ws.Parts[moved].Voice = into;
        }
        busyUntil[into] = std::max(busyUntil[into], busyUntil[v]);
        busyUntil[v] = part.Start;
        ws.Occupants[v].clear();
        voice = v;
      }
      if (voice == kVoiceCount) voice = wanted;
    }
    if (busyUntil[voice] <= part.Start) ws.Occupants[voice].clear();
    ws.Occupants[voice].push_back(p);
    busyUntil[voice] = std::max(busyUntil[voice], part.End);
    ws.Parts[p].Voice = voice;
  }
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
  std::sort(ws.Ids.begin(), ws.Ids.end(), [&](std::size_t a, std::size_t b) {
    const Note& x = notes[a];
    const Note& y = notes[b];
    if (x.Start != y.Start) return x.Start < y.Start;
    if (x.End != y.End) return x.End < y.End;
    if (x.Voice != y.Voice) return x.Voice < y.Voice;
    return x.Pitch != y.Pitch ? x.Pitch > y.Pitch : a < b;
  });
  ws.Units.clear();
  for (std::size_t k = 0; k < ws.Ids.size(); ++k) {
    const Note& note = notes[ws.Ids[k]];
    if (ws.Units.empty() || ws.Units.back().Start != note.Start || ws.Units.back().End != note.End ||
        ws.Units.back().Fixed != note.Voice)
      ws.Units.push_back({note.Start, note.End, k, 0, 0, 1, note.Voice});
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

#include "formats/midi_voice_lines.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <utility>

namespace midi_voice_lines {

namespace {

constexpr std::size_t kVoices = 16;

struct Span {
  std::int64_t Start = 0;
  std::int64_t End = 0;
};

// Calls `visit` at each start time with the spans sounding then (start at
// or before it, end after it), until it returns false. Returns whether it
// went through to the end.
template <typename Visit>
bool ForEachOnset(const std::vector<Span>& spans, Visit visit) {
  std::vector<std::size_t> order(spans.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return spans[a].Start < spans[b].Start; });
  std::vector<std::size_t> active;
  for (std::size_t i = 0; i < order.size();) {
    const std::int64_t now = spans[order[i]].Start;
    std::erase_if(active, [&](std::size_t a) { return spans[a].End <= now; });
    for (; i < order.size() && spans[order[i]].Start == now; ++i) active.push_back(order[i]);
    if (!visit(active)) return false;
  }
  return true;
}

// Voices of a passage: notes that sound without a break, each overlapping
// or following one of the others.
void AssignPassage(const std::vector<Note>& notes, const std::vector<std::size_t>& members, std::vector<int>& voices) {
  // Notes of the same start and end sound as one chord.
  std::map<std::pair<std::int64_t, std::int64_t>, std::vector<std::size_t>> byTime;
  for (const std::size_t i : members) byTime[{notes[i].Start, notes[i].End}].push_back(i);
  if (byTime.size() < 2) return;
  std::vector<Span> chordSpans;
  std::vector<std::vector<std::size_t>> chords;
  for (auto& [time, ids] : byTime) {
    std::stable_sort(ids.begin(), ids.end(), [&](std::size_t a, std::size_t b) { return notes[a].Pitch > notes[b].Pitch; });
    chordSpans.push_back({time.first, time.second});
    chords.push_back(std::move(ids));
  }
  // The most chords sounding at once are the lines of the passage; a
  // passage denser than the voices a row holds is left to the placement.
  std::size_t lines = 0;
  std::vector<std::size_t> beside(chords.size(), 0);
  const bool fits = ForEachOnset(chordSpans, [&](const std::vector<std::size_t>& active) {
    lines = std::max(lines, active.size());
    for (const std::size_t a : active) beside[a] = std::max(beside[a], active.size() - 1);
    return active.size() <= kVoices;
  });
  if (!fits) {
    for (const std::size_t i : members) voices[i] = -1;
    return;
  }
  // A chord with lines to spare beside it splits into them: its upper
  // notes one by one, the rest as one chord. Two chorale parts that move
  // together for a beat stay two voices.
  std::vector<Span> partSpans;
  std::vector<std::vector<std::size_t>> parts;
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const std::size_t count = std::min(chords[c].size(), lines - beside[c]);
    for (std::size_t p = 0; p < count; ++p) {
      const auto first = chords[c].begin() + static_cast<std::ptrdiff_t>(p);
      parts.emplace_back(first, p + 1 == count ? chords[c].end() : first + 1);
      partSpans.push_back(chordSpans[c]);
    }
  }
  // A part's voice is the most parts that sound above it at once.
  auto top = [&](std::size_t p) { return notes[parts[p].front()].Pitch; };
  std::vector<std::size_t> rank(parts.size(), 0);
  ForEachOnset(partSpans, [&](const std::vector<std::size_t>& active) {
    std::vector<std::size_t> downwards = active;
    std::sort(downwards.begin(), downwards.end(),
              [&](std::size_t a, std::size_t b) { return top(a) != top(b) ? top(a) > top(b) : a < b; });
    for (std::size_t k = 0; k < downwards.size(); ++k) rank[downwards[k]] = std::max(rank[downwards[k]], k);
    return true;
  });
  for (std::size_t p = 0; p < parts.size(); ++p)
    for (const std::size_t i : parts[p]) voices[i] = static_cast<int>(std::min(rank[p], kVoices - 1));
}

}  // namespace

std::vector<int> AssignVoices(const std::vector<Note>& notes) {
  std::vector<int> voices(notes.size(), 0);
  std::vector<std::size_t> order(notes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return notes[a].Start < notes[b].Start; });
  // A rest of the whole row ends a passage; chords that follow one another
  // stay in the passage of the lines around them.
  std::vector<std::size_t> passage;
  std::int64_t end = 0;
  for (const std::size_t i : order) {
    if (!passage.empty() && notes[i].Start > end) {
      AssignPassage(notes, passage, voices);
      passage.clear();
    }
    end = passage.empty() ? notes[i].End : std::max(end, notes[i].End);
    passage.push_back(i);
  }
  if (!passage.empty()) AssignPassage(notes, passage, voices);
  return voices;
}

}  // namespace midi_voice_lines

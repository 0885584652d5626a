/*
 * Renders a play session as readable text and estimates how much memory it holds. Dump prints the
 * result and start step, then the step order, then the rows' MIDI settings, then each step's
 * length, tempos and every list's events; an unnamed helper formats one event, printing pedal
 * events and note events in different shapes. MemoryBytes adds up reserved vector capacity rather
 * than element counts, walking the rows, the steps, each step's lists and each list's events.
 */
#include "playback/play_session.h"

#include <sstream>

const TECPlayList* TECPlayStep::ListOf(std::uint16_t row) const {
  // Linear search that returns the first list with the row; null when the row has no list at this
  // step.
  for (const TECPlayList& list : Lists)
    if (list.Row == row) return &list;
  return nullptr;
}

TECPlayList* TECPlayStep::ListOf(std::uint16_t row) {
  // Reuses the const search; the result can be written through because this overload is only
  // reached on a non-const step.
  return const_cast<TECPlayList*>(static_cast<const TECPlayStep&>(*this).ListOf(row));
}

namespace {

void DumpEvent(std::ostringstream& out, const TECPlayEvent& e) {
  out << "    " << e.Start << ' ';
  // Pedal events keep their controller value in Velocity and have no duration, so they print a
  // value instead of key, dur and vel.
  if (e.Key == kPedalDown || e.Key == kPedalUp)
    out << (e.Key == kPedalDown ? "pedal-down" : "pedal-up") << " value " << int(e.Velocity);
  else
    out << "key " << int(e.Key) << " dur " << e.Duration << " vel " << int(e.Velocity);
  out << " ch " << int(e.Channel) << " prog " << e.Program;
  if (e.Continuation) out << " cont";
  out << '\n';
}

}  // namespace

std::string PlaySession::Dump() const {
  std::ostringstream out;
  out << "result " << Result << " start " << StartStep << "\norder";
  for (const TECPlayStep& step : Steps) {
    if (step.Lists.empty())
      out << " -";
    else
      out << ' ' << step.Lists.front().Measure;
  }
  out << '\n';
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    const PlayRow& row = Rows[r];
    out << "row " << r << ": instrument " << row.Instrument << " row " << row.Row << " ch " << row.Channel
        << " prog " << row.Program << " vol " << row.Volume << " pan " << row.Pan << (row.Mute ? " mute" : "")
        << '\n';
  }
  for (std::size_t p = 0; p < Steps.size(); ++p) {
    const TECPlayStep& step = Steps[p];
    // "tempo 0" without a change; a change after the measure's start
    // with its tick.
    out << "step " << p << ": length " << step.Length << " tempo";
    // For example, one change of 120 at tick 0 and one of 90 at tick 240 print "tempo 120 90@240".
    if (step.Tempos.empty()) out << " 0";
    for (const TECTempoChange& change : step.Tempos) {
      out << ' ' << change.Tempo;
      if (change.Start != 0) out << '@' << change.Start;
    }
    out << '\n';
    for (const TECPlayList& list : step.Lists) {
      out << "  row " << list.Row << " measure " << list.Measure << '\n';
      for (const TECPlayEvent& event : list.Events) DumpEvent(out, event);
    }
  }
  return out.str();
}

std::size_t PlaySession::MemoryBytes() const {
  std::size_t bytes = sizeof(*this) + Rows.capacity() * sizeof(PlayRow) + Steps.capacity() * sizeof(TECPlayStep);
  for (const TECPlayStep& step : Steps) {
    bytes += step.Lists.capacity() * sizeof(TECPlayList);
    for (const TECPlayList& list : step.Lists) bytes += list.Events.capacity() * sizeof(TECPlayEvent);
  }
  return bytes;
}

#pragma once

class TECMeasure;
class TECNote;

namespace nv::render {

// A stem-up note (or chord) that stands a second from a stem-down note of
// another voice at its tick moves one head width right, with its stem, so
// that the two heads stand side by side instead of on each other.
bool StandsBesideOtherVoice(const TECMeasure& measure, const TECNote& note);

// The room the moved head takes right of its column, base pixels.
inline constexpr int kBesideHeadWidth = 8;

}  // namespace nv::render

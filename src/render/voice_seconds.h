#pragma once

class TECMeasure;
class TECNote;

namespace nv::render {

// How many head widths a note (or chord) stands right of its column, with
// its stem, beside the notes of other voices at its tick: a stem-up note a
// second from a stem-down note of another voice moves one width, so that
// the two heads stand side by side instead of on each other; a stem-down
// note moves one width for every lower-numbered voice whose stem-down notes
// at the tick lie within a stem's length of it, whose stem it would share.
int HeadsBesideOtherVoices(const TECMeasure& measure, const TECNote& note);

// The room a moved head takes right of its column, base pixels.
inline constexpr int kBesideHeadWidth = 8;

}  // namespace nv::render

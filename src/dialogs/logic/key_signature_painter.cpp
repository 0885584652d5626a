/*
 * Draws a key signature face and measures the width such a face needs. PaintKeySignature gives
 * PaintFace a callback that draws staff lines, the sharps or flats at the places key_signature
 * gives, and the key's name under the staff in NameFont. KeySignatureFaceWidth measures every
 * button's name in that same font.
 */
#include "dialogs/logic/key_signature_painter.h"

#include <algorithm>
#include <string>

#include "dialogs/logic/key_signature_map.h"
#include "render/music_font_codes.h"

namespace nv::dialogs {

using nv::platform::Canvas;
using nv::platform::Color;
using nv::platform::Rect;

namespace {

namespace ks = key_signature;

// Room between the name and the face's edges, the pressed look's shift included.
constexpr int kNameMargin = 3;

nv::platform::Font NameFont() {
  nv::platform::Font font;
  font.face = "Arial";
  font.size = 8;
  font.italic = true;
  return font;
}

}  // namespace

void PaintKeySignature(Canvas& canvas, const Rect& box, int tone, FaceLook look) {
  const bool known = ks::PositionOf(tone) >= 0;
  const bool flats = tone > 10;
  // Examples: tone 13 gives 3 flats, tone 5 gives 5 sharps, and a tone PositionOf does not know
  // gives none.
  const int count = !known ? 0 : flats ? tone - 10 : tone;
  const std::string name = ks::NameOf(tone);
  PaintFace(box, look, [&](const Rect& at, Color ink) {
    const int first = at.top + ks::FirstLineOffset(at.height());
    StaffLines(canvas, at, first, 6, ink);
    for (int i = 0; i < count; ++i) {
      const ks::AccidentalPlace place = ks::AccidentalAt(flats, i);
      MusicChar(canvas, at.left + place.x, first + place.y, flats ? nv::render::glyph::Flat : nv::render::glyph::Sharp,
                16, ink);
    }
    if (name.empty()) return;
    // The font is set before measuring so the centring width matches the font the name is drawn
    // in.
    canvas.setFont(NameFont());
    const int width = canvas.textWidth(name);
    FaceText(canvas, at.left + (at.width() - width) / 2, first + 24, name, "Arial", 8, ink, false, true);
  });
}

int KeySignatureFaceWidth(Canvas& canvas) {
  canvas.setFont(NameFont());
  int widest = 0;
  for (int position = 0; position < ks::kButtonCount; ++position)
    widest = std::max(widest, canvas.textWidth(ks::NameOf(ks::CodeAt(position))));
  // The widest name plus kNameMargin on each side. For example, 40 px of text gives 46.
  return widest + 2 * kNameMargin;
}

}  // namespace nv::dialogs

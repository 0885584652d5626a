/*
 * Builds the choice lists for three drop-down palettes (key signatures, clefs and bracket styles)
 * and the palette classes that show them. Each list is a vector of Choice records, each holding
 * the value reported when it is picked, a component name, a hint and either a paint callback or a
 * text caption. Key and clef faces are drawn on demand by the lambdas stored in the choices, which
 * capture only their code or index. The key palette also turns digit keys, with Shift and Alt,
 * into key signature codes and picks them at once.
 */
#include "dialogs/notation_palettes.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include <array>

#include "dialogs/key_signature_face.h"
#include "dialogs/logic/clef_labels.h"
#include "dialogs/logic/key_signature_map.h"
#include "dialogs/music_face.h"
#include "render/music_font_codes.h"

namespace nv::dialogs {
namespace {

namespace glyph = nv::render::glyph;

// The component names of the key buttons, by position.
constexpr std::array<const char*, key_signature::kButtonCount> kKeyButtons = {
    "CBC_dur",  "CBG_dur",  "CBD_dur",   "CBA_dur",   "CBE_dur",  "CBH_dur",   "CBFis_dur", "CBCis_dur",
    "CBF_dur",  "CBB_dur",  "CBEs_dur",  "CBAs_dur",  "CBDes_dur", "CBGes_dur", "CBCes_dur"};

// Walks the button positions in order: each position is turned into a key signature code by
// key_signature::CodeAt, and that code becomes the choice's value, the argument of its hint lookup
// and the code its paint lambda draws.
std::vector<Choice> KeyChoices() {
  std::vector<Choice> choices;
  for (int position = 0; position < key_signature::kButtonCount; ++position) {
    const int code = key_signature::CodeAt(position);
    Choice choice;
    choice.value = code;
    choice.name = QString::fromLatin1(kKeyButtons[position]);
    choice.hint = QString::fromStdString(key_signature::NameOf(code));
    choice.paint = [code](QPainter& painter, const QRect& area) { PaintKeySignatureFace(painter, area, code); };
    // Positions 0 to 7 get cell (0, position); from 8 on they get (1, position − 7), so position 8
    // lands on (1, 1) and position 14 on (1, 7), leaving (1, 0) empty.
    choice.cell = position <= 7 ? QPoint(0, position) : QPoint(1, position - 7);
    choices.push_back(std::move(choice));
  }
  return choices;
}

// The digit of a key, also as the shifted symbols of the usual layout give it.
int DigitOf(const QKeyEvent& event) {
  // Digit keys map directly: Qt::Key_7 gives 7.
  if (event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9) return event.key() - Qt::Key_0;
  // The index of each symbol in this string is the digit printed on the same key, so ')' stands
  // for 0 and '(' for 9.
  static const QString shifted = QStringLiteral(")!@#$%^&*(");
  // An event with no text gives -1, as does a first character that is not in the string. For
  // example, "@" gives 2, while "a" gives -1.
  const int index = event.text().isEmpty() ? -1 : static_cast<int>(shifted.indexOf(event.text().front()));
  return index;
}

// One clef's drawing: the glyph of the music font at size 18 and its extras.
struct ClefDrawing {
  const char* label;
  // A glyph of 0 means the clef has no music font glyph; PaintClefFace then draws only the staff,
  // its own extras and the label.
  std::uint8_t glyph;
  // Vertical offset from the top of the area at which the glyph is drawn.
  int y;
};

// Indexed by clef value: ClefChoices uses each position as the choice's value, and the cases in
// PaintClefFace refer to the same positions, so entries must not be reordered without updating
// both.
constexpr std::array<ClefDrawing, 15> kClefs = {{
    {"Violin", glyph::GClef, 1},
    {"Bass", glyph::FClef, 17},
    {"Alt", glyph::CClef, 16},
    {"Violin octava", glyph::GClef, 1},
    {"Violin octava basso", glyph::GClef, 1},
    {"Bass octava basso", glyph::FClef, 16},
    {"Bariton(Bass)", glyph::FClef, 23},
    {"Tenor", glyph::CClef, 10},
    {"Soprano", glyph::CClef, 28},
    {"Mezzosoprano", glyph::CClef, 22},
    {"Bariton(C)", glyph::CClef, 4},
    {"Violin", glyph::GClef, 1},
    {"Tablature", 0, 0},
    {"Percussion 1", 0, 0},
    {"Percussion 2", 0, 0},
}};

// Draws one clef button face. It draws the staff first, then any extra marks for that index, then
// the main glyph and finally the wrapped label. The index must lie within the 15 entries of
// kClefs.
void PaintClefFace(QPainter& painter, const QRect& area, int index) {
  const int x = area.left();
  const int top = area.top();
  painter.setPen(Qt::black);
  for (int line = 0; line < 5; ++line)
    painter.drawLine(x + 1, top + 18 + line * 6, area.right() - 1, top + 18 + line * 6);
  const QFont music = MusicFont(18);
  QFont octave = MusicFont(11);
  octave.setItalic(true);
  const ClefDrawing& clef = kClefs[index];
  // These extras are keyed by position, not by glyph. They add an octave mark above (3) or below
  // (4, 5), a second G clef (11), the letters T, A and B (12), a hollow box (13) or two thick bars
  // (14).
  switch (index) {
    case 3: DrawMusicChar(painter, octave, {x + 18, top + 4}, glyph::Octave8); break;
    case 4: DrawMusicChar(painter, octave, {x + 18, top + 38}, glyph::Octave8); break;
    case 5: DrawMusicChar(painter, octave, {x + 15, top + 34}, glyph::Octave8); break;
    case 11: DrawMusicChar(painter, music, {x + 11, top + 1}, glyph::GClef); break;
    case 12: {
      painter.setFont(FormFont(QStringLiteral("Arial"), 9, true));
      // The text is positioned by its baseline, so adding the ascent puts each letter's top at the
      // given offset.
      const int ascent = painter.fontMetrics().ascent();
      painter.drawText(x + 3, top + 11 + ascent, QStringLiteral("T"));
      painter.drawText(x + 3, top + 22 + ascent, QStringLiteral("A"));
      painter.drawText(x + 3, top + 32 + ascent, QStringLiteral("B"));
      break;
    }
    case 13:
      painter.fillRect(x + 5, top + 20, 7, 2, Qt::black);
      painter.fillRect(x + 5, top + 40, 7, 2, Qt::black);
      painter.fillRect(x + 5, top + 20, 1, 22, Qt::black);
      painter.fillRect(x + 11, top + 20, 1, 22, Qt::black);
      break;
    case 14:
      painter.fillRect(x + 5, top + 24, 3, 13, Qt::black);
      painter.fillRect(x + 9, top + 24, 3, 13, Qt::black);
      break;
    default: break;
  }
  if (clef.glyph != 0) DrawMusicChar(painter, music, {x + 3, top + clef.y}, clef.glyph);

  const QFont labelFont = FormFont(QStringLiteral("Arial"), 8, false, true);
  painter.setFont(labelFont);
  const QFontMetrics metrics(labelFont);
  const QString label = QString::fromLatin1(clef.label);
  // BreakClefLabel splits the label into lines that fit the area's width, measuring each character
  // with the label font's horizontal advance.
  const auto lines = BreakClefLabel(label.toStdU32String(), area.width(), [&](char32_t c) {
    return metrics.horizontalAdvance(QString::fromUcs4(&c, 1));
  });
  // The first label line starts 28 px above the area's bottom edge, and each further line sits 12
  // px lower. Two lines therefore start at bottom − 27 and bottom − 15.
  int y = area.bottom() + 1 - 28;
  for (const std::u32string& line : lines) {
    painter.drawText(QRect(x, y, area.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdU32String(line));
    y += 12;
  }
}

// One choice per kClefs entry, valued by its index and named "CBClef0" to "CBClef14". Unlike the
// key choices, no cell is set.
std::vector<Choice> ClefChoices() {
  std::vector<Choice> choices;
  for (int index = 0; index < static_cast<int>(kClefs.size()); ++index) {
    Choice choice;
    choice.value = index;
    choice.name = QStringLiteral("CBClef%1").arg(index);
    choice.hint = QString::fromLatin1(kClefs[index].label);
    choice.paint = [index](QPainter& painter, const QRect& area) { PaintClefFace(painter, area, index); };
    choices.push_back(std::move(choice));
  }
  return choices;
}

// These choices carry a text caption instead of a paint callback. Their values 0, 1 and 2 follow
// the order round, square and curly.
std::vector<Choice> BracketChoices() {
  const char* captions[] = {"(  )", "[  ]", "{  }"};
  const char* names[] = {"CBRound", "CBSquare", "CBCurly"};
  std::vector<Choice> choices;
  for (int i = 0; i < 3; ++i) {
    Choice choice;
    choice.value = i;
    choice.name = QString::fromLatin1(names[i]);
    choice.caption = QString::fromLatin1(captions[i]);
    choices.push_back(std::move(choice));
  }
  return choices;
}

}  // namespace

KeySignaturePalette::KeySignaturePalette(QWidget* parent)
    : ChoicePalette(QStringLiteral("FDCChooseTone"), QStringLiteral("Tones"), {115, 428}, KeyChoices(),
                    {2, {51, 52}, {6, 6}}, parent) {}

// A digit, together with Shift and Alt, picks a key signature directly. The palette first marks
// that code as current and then chooses it.
void KeySignaturePalette::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
  const bool alt = event->modifiers().testFlag(Qt::AltModifier);
  const int code = key_signature::CodeForKey(DigitOf(*event), shift, alt);
  // CodeForKey returns a negative code for combinations it does not map (DigitOf gives -1 for keys
  // with no digit). Such keys fall through to the base palette's handling.
  if (code < 0) {
    ChoicePalette::keyPressEvent(event);
    return;
  }
  SetCurrent(code);
  Choose(code);
}

ClefPalette::ClefPalette(QWidget* parent)
    : ChoicePalette(QStringLiteral("FChooseKey"), QStringLiteral("Clefs"), {247, 427}, ClefChoices(),
                    {3, {79, 84}, {5, 3}}, parent) {}

BracketPalette::BracketPalette(QWidget* parent)
    : ChoicePalette(QStringLiteral("FBracketStyles"), QStringLiteral("Bracket style"), {136, 31}, BracketChoices(),
                    {3, {42, 23}, {5, 4}}, parent) {}

}  // namespace nv::dialogs

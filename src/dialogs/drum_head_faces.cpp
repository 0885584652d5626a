/*
 * Builds head painters for the drum map and palette: the returned closure finds a loaded library
 * style for a head and paints it with DrawDrumButton, which calls back PaintDrumStyleElement for
 * each style element. Only text elements draw, one line per font-size step down.
 */
#include "dialogs/drum_head_faces.h"

#include "dialogs/canvas_face.h"
#include "dialogs/logic/drum_button_painter.h"
#include "dialogs/logic/drum_map_cells.h"
#include "library/library_store.h"
#include "library/score_drums.h"
#include "model/element_kinds.h"
#include "model/page_objects.h"

namespace nv::dialogs {

// The elements a drum style holds are texts (a glyph of the music face).
void PaintDrumStyleElement(nv::platform::Canvas& canvas, const TECPageObject& element, nv::platform::Color ink) {
  if (element.Kind != ek::PageText) return;
  const auto& text = static_cast<const TECPageText&>(element);
  int y = text.Y;
  for (const std::string& line : text.Lines) {
    FaceText(canvas, text.X, y, line, text.FontName, text.FontSize, ink);
    y += text.FontSize;
  }
}

DrumHeadPainter LibraryDrumHeads(nv::library::LibraryStore* library) {
  return [library](QPainter& painter, const QRect& area, int head) {
    const nv::library::TECDrumDescription* style = nullptr;
    // The standard head passes a null style on to DrawDrumButton; any other head needs a library
    // and a loaded style, or nothing is painted.
    if (head != drum_map::kStandardHead) {
      style = library != nullptr ? nv::library::LoadedDrumStyle(*library, head) : nullptr;
      if (style == nullptr) return;
    }
    PaintCanvasFace(painter, area, [style](nv::platform::Canvas& canvas, const nv::platform::Rect& box) {
      DrawDrumButton(canvas, box, style, {}, PaintDrumStyleElement);
    });
  };
}

}  // namespace nv::dialogs

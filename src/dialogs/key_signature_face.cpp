/*
 * Puts the canvas-based key signature painter to work on Qt: painting goes through a face canvas
 * over the painter, and the width is measured on a face canvas.
 */
#include "dialogs/key_signature_face.h"

#include "dialogs/canvas_face.h"
#include "dialogs/logic/key_signature_painter.h"

namespace nv::dialogs {

void PaintKeySignatureFace(QPainter& painter, const QRect& area, int code) {
  PaintCanvasFace(painter, area, [code](nv::platform::Canvas& canvas, const nv::platform::Rect& box) {
    PaintKeySignature(canvas, box, code);
  });
}

int KeySignatureFaceWidth() {
  // The inner call is the canvas overload of KeySignatureFaceWidth, not this function again.
  return MeasureOnFaceCanvas([](nv::platform::Canvas& canvas) { return KeySignatureFaceWidth(canvas); });
}

}  // namespace nv::dialogs

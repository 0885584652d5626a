#include "platform/qt/qt_canvas.h"

#include "platform/qt/qt_color.h"
#include "platform/qt/qt_font_faces.h"
#include "platform/qt/qt_picture.h"
#include "platform/vector_registers.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygon>
#include <QThread>
#include <QtGlobal>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>

namespace nv::platform {

namespace {

// The pixels left..right-1 and top..bottom-1 when filled without a pen.
QRect toQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// A one-pixel outline through the pixels left..right-1 and top..bottom-1.
QRect outlineRect(const Rect& r) { return QRect(r.left, r.top, r.width() - 1, r.height() - 1); }

QPolygon toQPolygon(std::span<const Point> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point& p : points) polygon.append(QPoint(p.x, p.y));
  return polygon;
}

// On and off lengths in pixels of the one-pixel styles.
QList<qreal> dashPattern(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return {18, 6};
    case PenStyle::Dot: return {3, 3};
    case PenStyle::DashDot: return {9, 6, 3, 6};
    case PenStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

bool isStyled(const Pen& pen) { return pen.width <= 1 && !dashPattern(pen.style).isEmpty(); }

QPen onePixelPen(const QColor& color) {
  QPen pen(color, 0);
  // A flat cap leaves out a line's last pixel, as GDI does.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

QPen toQPen(const Pen& pen) {
  if (pen.style == PenStyle::Clear) return QPen(Qt::NoPen);
  if (pen.width > 1) {
    return QPen(QBrush(toQColor(pen.color)), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  }
  QPen q = onePixelPen(toQColor(pen.color));
  if (isStyled(pen)) q.setDashPattern(dashPattern(pen.style));
  return q;
}

// Dashes exactly where the styled pen leaves its gaps.
QPen gapPen(const Pen& pen, const QColor& background) {
  const QList<qreal> dashes = dashPattern(pen.style);
  QList<qreal> gaps = dashes.mid(1);
  gaps.append(dashes.first());
  qreal total = 0;
  for (qreal d : dashes) total += d;
  QPen q = onePixelPen(background);
  q.setDashPattern(gaps);
  q.setDashOffset(total - dashes.first());
  return q;
}

QBrush toQBrush(const Brush& brush) {
  if (!brush.pattern.isEmpty()) return QBrush(imageOf(brush.pattern));
  const QColor c = toQColor(brush.color);
  switch (brush.style) {
    case BrushStyle::Solid: return QBrush(c);
    case BrushStyle::Clear: return QBrush(Qt::NoBrush);
    case BrushStyle::Horizontal: return QBrush(c, Qt::HorPattern);
    case BrushStyle::Vertical: return QBrush(c, Qt::VerPattern);
    case BrushStyle::ForwardDiagonal: return QBrush(c, Qt::FDiagPattern);
    case BrushStyle::BackwardDiagonal: return QBrush(c, Qt::BDiagPattern);
    case BrushStyle::Cross: return QBrush(c, Qt::CrossPattern);
    case BrushStyle::DiagonalCross: return QBrush(c, Qt::DiagCrossPattern);
  }
  return QBrush(Qt::NoBrush);
}

// Qt's raster engine draws glyphs from its glyph cache one by one up to this
// em; larger ones it fills as one outline per call, in which overlapping
// glyphs of one run would blend once instead of twice.
int maxCachedGlyphSize() {
  static const int size = [] {
    const int set = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    return set > 0 ? set : 64;
  }();
  return size;
}

// A PDF writer embeds the font unless its OS/2 fsType forbids it (2) or
// allows bitmaps only (0x200); such a font it draws as outlines, one per call.
bool embeddable(const QRawFont& font) {
  const QByteArray os2 = font.fontTable("OS/2");
  if (os2.size() < 10) return true;
  const int fsType = (static_cast<unsigned char>(os2[8]) << 8) | static_cast<unsigned char>(os2[9]);
  return fsType != 2 && (fsType & 0x200) == 0;
}

// Held calls may change places only where they lie two margins, a 75th of
// an inch, apart: on any raster of 75 DPI or finer they cover no common
// pixel.
int heldMargin(const DeviceCaps& caps) {
  return std::max(1, (std::max(caps.dpiX, caps.dpiY) + 149) / 150);
}

// Pixels that a box of glyph ink, off by rounding, can touch.
Rect inkPixels(const QRectF& ink) {
  return {static_cast<int>(std::floor(ink.left())) - 1, static_cast<int>(std::floor(ink.top())) - 1,
          static_cast<int>(std::ceil(ink.right())) + 1, static_cast<int>(std::ceil(ink.bottom())) + 1};
}

// The four one-pixel sides just inside a box, corners once.
std::array<QRect, 4> frameSides(const Rect& r) {
  return {QRect(r.left, r.top, r.width(), 1), QRect(r.left, r.bottom - 1, r.width(), 1),
          QRect(r.left, r.top + 1, 1, r.height() - 2), QRect(r.right - 1, r.top + 1, 1, r.height() - 2)};
}

}  // namespace

QtCanvas::QtCanvas(QPaintDevice& device, const DeviceCaps& caps)
    : Canvas(caps),
      image_(dynamic_cast<QImage*>(&device)),
      qpen_(toQPen(penKey_)),
      qbrush_(toQBrush(brushKey_)),
      heldOrder_(heldMargin(caps)) {
  painter_.begin(&device);
  if (const QPaintEngine* engine = painter_.paintEngine()) {
    raster_ = engine->type() == QPaintEngine::Raster;
    pdf_ = engine->type() == QPaintEngine::Pdf;
  }
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // An opaque colour over any of these formats is the colour itself. An
  // image being painted is never shared (a copy copies its pixels), so its
  // pixels stay where the painter writes them.
  if (image_ != nullptr && raster_ && image_->devicePixelRatio() == 1.0) {
    const QImage::Format format = image_->format();
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied) {
      imagePixels_ = reinterpret_cast<QRgb*>(image_->bits());
      imageStride_ = image_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
      writableBox_ = image_->rect();
    }
  }
  releaseUpperVectorRegisters();
}

QtCanvas::~QtCanvas() {
  drawHeld();
  painter_.end();
  releaseUpperVectorRegisters();
}

// The painter is told of a state change only when it differs from what it
// holds: each change costs a paint engine (a PDF writer above all) a new
// graphics state.
void QtCanvas::usePen(const QPen& pen) {
  if (painter_.pen() != pen) painter_.setPen(pen);
}

void QtCanvas::useBrush(const QBrush& brush) {
  if (painter_.brush() != brush) painter_.setBrush(brush);
}

void QtCanvas::useComposition(QPainter::CompositionMode mode) {
  if (painter_.compositionMode() != mode) painter_.setCompositionMode(mode);
}

const QBrush& QtCanvas::qbrush() {
  if (!(brush() == brushKey_)) {
    brushKey_ = brush();
    qbrush_ = toQBrush(brushKey_);
  }
  return qbrush_;
}

const QPen& QtCanvas::qpen() {
  if (!(pen() == penKey_)) {
    penKey_ = pen();
    qpen_ = toQPen(penKey_);
  }
  return qpen_;
}

void QtCanvas::useGlyphPen(const QColor& color) {
  const QPen& held = painter_.pen();
  if (held.style() != Qt::NoPen && held.brush().style() == Qt::SolidPattern && held.color() == color) return;
  QPen glyphPen = held.style() == Qt::NoPen ? QPen(color) : held;
  glyphPen.setColor(color);
  painter_.setPen(glyphPen);
}

void QtCanvas::paintShape(const std::function<void()>& fill, const std::function<void()>& stroke) {
  const Pen& p = pen();
  const bool penKeepsRun = p.style == PenStyle::Clear || (p.style == PenStyle::Solid && keepsRunUnder(p.color));
  const bool brushKeepsRun = !fill || brush().isClear() || (brush().isSolid() && keepsRunUnder(brush().color));
  if (p.mode == PenMode::Xor || !penKeepsRun || !brushKeepsRun) drawHeld();
  useComposition(p.mode == PenMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                        : QPainter::CompositionMode_SourceOver);
  if (fill) {
    const QBrush& fillBrush = qbrush();
    if (fillBrush.style() != Qt::NoBrush) {
      usePen(noPen_);
      useBrush(fillBrush);
      fill();
    }
  }
  if (p.style != PenStyle::Clear) {
    useBrush(noBrush_);
    if (isStyled(p) && brush().isSolid()) {
      usePen(gapPen(p, toQColor(brush().color)));
      stroke();
    }
    usePen(qpen());
    stroke();
  }
  releaseUpperVectorRegisters();
}

bool QtCanvas::fillAxisLine(Point from, Point to) {
  const Pen& p = pen();
  if (!raster_ || p.mode == PenMode::Xor || p.style != PenStyle::Solid || p.width > 1) return false;
  if (from.x != to.x && from.y != to.y) return false;
  // Qt's one-pixel line along an axis sets the pixels from the lower end up
  // to the higher one, that one left out, and one pixel when both are the
  // same: exactly what this box fill sets.
  const QRect box = from.y == to.y
                        ? QRect(std::min(from.x, to.x), from.y, std::max(std::abs(to.x - from.x), 1), 1)
                        : QRect(from.x, std::min(from.y, to.y), 1, std::abs(to.y - from.y));
  if (!keepsRunUnder(p.color)) drawHeldMeeting({box.left(), box.top(), box.right() + 1, box.bottom() + 1});
  const QRgb color = toQRgb(p.color);
  if (!setImagePixels(box, color)) {
    useComposition(QPainter::CompositionMode_SourceOver);
    painter_.fillRect(box, QColor::fromRgb(color));
  }
  releaseUpperVectorRegisters();
  return true;
}

bool QtCanvas::setImagePixels(const QRect& box, QRgb color) {
  if (imagePixels_ == nullptr || qAlpha(color) != 255) return false;
  // The painter's transform is the viewport origin's shift.
  const Point origin = viewportOrigin();
  const int left = std::max(box.left() + origin.x, writableBox_.left());
  const int right = std::min(box.right() + origin.x, writableBox_.right());
  const int top = std::max(box.top() + origin.y, writableBox_.top());
  const int bottom = std::min(box.bottom() + origin.y, writableBox_.bottom());
  if (left > right) return true;
  QRgb* row = imagePixels_ + top * imageStride_ + left;
  if (left == right) {  // a stem or a barline
    for (int y = top; y <= bottom; ++y, row += imageStride_) *row = color;
    return true;
  }
  for (int y = top; y <= bottom; ++y, row += imageStride_) std::fill(row, row + (right - left + 1), color);
  return true;
}

void QtCanvas::doLine(Point from, Point to) {
  if (fillAxisLine(from, to) || holdLine(from, to)) return;
  paintShape(nullptr, [&] { painter_.drawLine(from.x, from.y, to.x, to.y); });
}

void QtCanvas::doPolyline(std::span<const Point> points) {
  if (points.size() < 2) return;
  const QPolygon polygon = toQPolygon(points);
  paintShape(nullptr, [&] { painter_.drawPolyline(polygon); });
}

void QtCanvas::doPolygon(std::span<const Point> points) {
  if (points.size() < 2) return;
  const QPolygon polygon = toQPolygon(points);
  const auto draw = [&] { painter_.drawPolygon(polygon, Qt::OddEvenFill); };
  paintShape(draw, draw);
}

void QtCanvas::doRectangle(const Rect& box) {
  if (box.isEmpty()) return;
  if (pen().style == PenStyle::Clear) {
    paintShape([&] { painter_.drawRect(outlineRect(box)); }, nullptr);
    return;
  }
  // The fill stays inside the outline, so that no pixel is XORed twice.
  const Rect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  paintShape([&] { if (!inside.isEmpty()) painter_.drawRect(toQRect(inside)); },
             [&] { painter_.drawRect(outlineRect(box)); });
}

void QtCanvas::doRoundRect(const Rect& box, int cornerWidth, int cornerHeight) {
  if (box.isEmpty()) return;
  const auto draw = [&] {
    painter_.drawRoundedRect(outlineRect(box), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
  };
  paintShape(draw, draw);
}

void QtCanvas::doEllipse(const Rect& box) {
  if (box.isEmpty()) return;
  const auto draw = [&] { painter_.drawEllipse(outlineRect(box)); };
  paintShape(draw, draw);
}

void QtCanvas::doArc(ArcKind kind, const Rect& box, Point, Point, const ArcSweep& sweep) {
  if (box.isEmpty()) return;
  // Of the curves Qt strokes on slightly different boxes, this one keeps to
  // the box's pixels and comes closest to those of Ellipse.
  const QRectF ellipse(box.left, box.top, box.width() - 0.5, box.height() - 0.5);
  const double start = parametricDegrees(box, sweep.startDegrees);
  double span = 360.0;
  if (sweep.sweepDegrees < 360.0) {
    span = parametricDegrees(box, sweep.startDegrees + sweep.sweepDegrees) - start;
    if (span <= 0) span += 360.0;
  }
  QPainterPath path;
  if (kind == ArcKind::Pie) {
    path.moveTo(ellipse.center());
    path.arcTo(ellipse, start, span);
    path.closeSubpath();
  } else {
    path.arcMoveTo(ellipse, start);
    path.arcTo(ellipse, start, span);
    if (kind == ArcKind::Chord) path.closeSubpath();
  }
  path.setFillRule(Qt::OddEvenFill);
  const auto draw = [&] { painter_.drawPath(path); };
  paintShape(kind == ArcKind::Arc ? std::function<void()>() : draw, draw);
}

void QtCanvas::doFillRect(const Rect& box) {
  if (box.isEmpty()) return;
  drawHeld();
  useComposition(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(toQRect(box), qbrush());
  releaseUpperVectorRegisters();
}

void QtCanvas::doFrameRect(const Rect& box) {
  if (box.isEmpty()) return;
  drawHeld();
  useComposition(QPainter::CompositionMode_SourceOver);
  const QBrush& sideBrush = qbrush();
  for (const QRect& side : frameSides(box)) {
    if (!side.isEmpty()) painter_.fillRect(side, sideBrush);
  }
  releaseUpperVectorRegisters();
}

void QtCanvas::doFocusRect(const Rect& box) {
  if (box.isEmpty()) return;
  drawHeld();
  useComposition(QPainter::RasterOp_SourceXorDestination);
  // Qt's checker sets the pixels where x + y is odd; shifted by one, the
  // device pixels where x + y is even are inverted.
  const Point origin = viewportOrigin();
  painter_.setBrushOrigin(1 - origin.x, -origin.y);
  const QBrush checker(Qt::white, Qt::Dense4Pattern);
  for (const QRect& side : frameSides(box)) {
    if (!side.isEmpty()) painter_.fillRect(side, checker);
  }
  painter_.setBrushOrigin(-origin.x, -origin.y);
  releaseUpperVectorRegisters();
}

QtCanvas::RealisedFont& QtCanvas::textFont() {
  if (current_ != nullptr && font() == currentFont_) return *current_;
  currentFont_ = font();
  // Only what shapes the glyphs decides which realised font serves.
  Font key = font();
  key.color = colors::black;
  key.escapement = 0;
  key.underline = key.strikeout = false;
  const int em = key.height < 0 ? -key.height : std::abs(pointsToPixels(key.size));
  const auto serves = [&](const std::shared_ptr<RealisedFace>& face) { return face->em == em && face->key == key; };
  for (RealisedFont& realised : fonts_) {
    if (serves(realised.face)) return *(current_ = &realised);
  }
  // A page uses a handful of fonts; zooming through many sizes starts over.
  if (fonts_.size() >= kMaxRealisedFonts) {
    drawHeld();
    fonts_.clear();
  }
  std::vector<std::shared_ptr<RealisedFace>>* shared = sharedFaces();
  std::shared_ptr<RealisedFace> face;
  if (shared != nullptr) {
    const auto found = std::find_if(shared->begin(), shared->end(), serves);
    if (found != shared->end()) face = *found;
  }
  if (face == nullptr) {
    const int pixels = key.height > 0 ? QtTextFont::emForCellHeight(key, key.height) : em;
    face = std::make_shared<RealisedFace>(RealisedFace{key, em, QtTextFont(key, pixels), {}});
    if (shared != nullptr) {
      if (shared->size() >= kMaxRealisedFonts) shared->clear();
      shared->push_back(face);
    }
  }
  const bool batchable = canBatch(face->font);
  fonts_.push_back({std::move(face), batchable});
  return *(current_ = &fonts_.back());
}

std::vector<std::shared_ptr<QtCanvas::RealisedFace>>* QtCanvas::sharedFaces() {
  const QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return nullptr;
  // Made once and never deleted: emptied as each application closes, before
  // it takes its fonts away, so nothing is left for the end of the process,
  // when Qt's font machinery may already be gone.
  static auto* const faces = new std::vector<std::shared_ptr<RealisedFace>>();
  static bool emptiedAtClose = false;
  if (!emptiedAtClose) {
    emptiedAtClose = true;
    qAddPostRoutine([] {
      faces->clear();
      emptiedAtClose = false;
    });
  }
  return faces;
}

const UnshapedText& QtCanvas::laidOut(RealisedFont& realised, std::string_view text) {
  // Single codes (music symbols above all) are laid out once per font.
  if (text.size() != 1) {
    scratchText_ = realised.face->font.layout(textForFace(font().face, text));
    return scratchText_;
  }
  auto [at, added] = realised.face->glyphs.try_emplace(static_cast<unsigned char>(text.front()));
  if (added) at->second = realised.face->font.layout(textForFace(font().face, text));
  return at->second;
}

bool QtCanvas::canBatch(const QtTextFont& font) const {
  if (raster_) return font.qfont().pixelSize() < maxCachedGlyphSize();
  return pdf_ && embeddable(font.raw());
}

QtCanvas::HeldGroup& QtCanvas::heldGroupFor(const QtTextFont* font, QRgb color, const Pen& penKey,
                                             const Rect& box, bool& newPart) {
  std::uint32_t candidates = 0;
  for (int g = 0; g < heldOrder_.groupCount(); ++g) {
    const HeldGroup& group = held_[static_cast<std::size_t>(g)];
    if (group.font == font && (font != nullptr ? group.color == color : group.penKey == penKey)) {
      candidates |= std::uint32_t{1} << g;
    }
  }
  HeldDrawOrder::Placed placed = heldOrder_.add(candidates, box);
  if (placed.group < 0) {
    drawHeld();
    candidates = 0;
    placed = heldOrder_.add(candidates, box);
  }
  newPart = placed.newPart;
  const auto index = static_cast<std::size_t>(placed.group);
  // add() takes one of the candidates or makes a new group.
  if ((candidates & (std::uint32_t{1} << placed.group)) == 0) {
    // Groups are used again, keeping what their lists took.
    if (index == held_.size()) held_.emplace_back();
    HeldGroup& added = held_[index];
    added.glyphs.clear();
    added.positions.clear();
    added.lines.clear();
    added.partStarts.clear();
    added.recentAxisLineCount = 0;
    added.font = font;
    added.color = color;
    if (font == nullptr) {
      added.penKey = penKey;
      added.pen = qpen();
    }
  }
  return held_[index];
}

void QtCanvas::hold(const QtTextFont& font, const UnshapedText& text, const QPointF& origin, QRgb color) {
  const Rect ink = inkPixels(text.ownInk.translated(origin));
  if (raster_) {
    if (run_.font != nullptr && (run_.font != &font || run_.color != color)) drawHeld();
    if (run_.font == nullptr) {
      run_.font = &font;
      run_.color = color;
      run_.glyphs.clear();
      run_.positions.clear();
      runInk_ = ink;
      runTextInks_.clear();
      const auto fullOrEmpty = [](int channel) { return channel == 0 || channel == 255; };
      runStaysUnderItsColour_ = fullOrEmpty(qRed(color)) && fullOrEmpty(qGreen(color)) && fullOrEmpty(qBlue(color));
      runCanvasColor_ = this->font().color;
    } else {
      runInk_ = {std::min(runInk_.left, ink.left), std::min(runInk_.top, ink.top), std::max(runInk_.right, ink.right),
                 std::max(runInk_.bottom, ink.bottom)};
    }
    runTextInks_.push_back(ink);
    run_.glyphs.insert(run_.glyphs.end(), text.ownGlyphs.begin(), text.ownGlyphs.end());
    for (const QPointF& p : text.ownPositions) run_.positions.push_back(origin + p);
    return;
  }
  bool newPart = false;
  HeldGroup& group = heldGroupFor(&font, color, Pen(), ink, newPart);
  group.glyphs.insert(group.glyphs.end(), text.ownGlyphs.begin(), text.ownGlyphs.end());
  // The sums a glyph run drawn at `origin` makes, so that the places match.
  for (const QPointF& p : text.ownPositions) group.positions.push_back(origin + p);
}

bool QtCanvas::holdLine(Point from, Point to) {
  const Pen& p = pen();
  if (!batching() || !pdf_ || p.mode == PenMode::Xor || p.style != PenStyle::Solid) return false;
  // A round cap reaches half the width past the ends.
  const int reach = p.width / 2 + 1;
  const Rect box{std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach, std::max(from.x, to.x) + reach,
                 std::max(from.y, to.y) + reach};
  bool newPart = false;
  HeldGroup& group = heldGroupFor(nullptr, 0, p, box, newPart);
  if (group.lines.empty() || newPart) group.partStarts.push_back(group.lines.size());
  addHeldLine(group, QLine(from.x, from.y, to.x, to.y));
  return true;
}

void QtCanvas::addHeldLine(HeldGroup& group, QLine line) {
  const bool horizontal = line.y1() == line.y2();
  if ((!horizontal && line.x1() != line.x2()) || line.p1() == line.p2()) {
    group.lines.push_back(line);
    return;
  }
  // Along the axis from the lower end to the higher one. Two such segments
  // of one solid pen that share an end cover what the joined segment does
  // (a round cap lies inside it, a flat one adds nothing), and the pen is
  // opaque, so one segment sets the pixels both set.
  if (horizontal ? line.x1() > line.x2() : line.y1() > line.y2()) line = QLine(line.p2(), line.p1());
  auto& recent = group.recentAxisLines;
  std::size_t& count = group.recentAxisLineCount;
  std::size_t found = 0;
  for (; found < count; ++found) {
    QLine& held = group.lines[recent[found]];
    if ((held.y1() == held.y2()) != horizontal) continue;
    if (held.p2() == line.p1()) {
      held.setP2(line.p2());
      break;
    }
    if (held.p1() == line.p2()) {
      held.setP1(line.p1());
      break;
    }
  }
  // The line held or lengthened moves to the front.
  std::size_t index = group.lines.size();
  if (found < count) {
    index = recent[found];
  } else {
    group.lines.push_back(line);
    found = std::min(count, recent.size() - 1);
    count = found + 1;
  }
  std::copy_backward(recent.begin(), recent.begin() + static_cast<std::ptrdiff_t>(found),
                     recent.begin() + static_cast<std::ptrdiff_t>(found) + 1);
  recent[0] = index;
}

void QtCanvas::drawGlyphs(const HeldGroup& group) {
  useGlyphPen(QColor(group.color));
  QGlyphRun run;
  run.setRawFont(group.font->raw());
  run.setRawData(group.glyphs.data(), group.positions.data(), static_cast<int>(group.glyphs.size()));
  painter_.drawGlyphRun(QPointF(0, 0), run);
}

void QtCanvas::drawHeld() {
  if (run_.font != nullptr) {
    useComposition(QPainter::CompositionMode_SourceOver);
    drawGlyphs(run_);
    run_.font = nullptr;
    releaseUpperVectorRegisters();
  }
  if (heldOrder_.empty()) return;
  useComposition(QPainter::CompositionMode_SourceOver);
  for (const int index : heldOrder_.drawOrder()) {
    const HeldGroup& group = held_[static_cast<std::size_t>(index)];
    if (group.font != nullptr) {
      drawGlyphs(group);
      continue;
    }
    useBrush(noBrush_);
    usePen(group.pen);
    for (std::size_t part = 0; part < group.partStarts.size(); ++part) {
      const std::size_t begin = group.partStarts[part];
      const std::size_t end = part + 1 < group.partStarts.size() ? group.partStarts[part + 1] : group.lines.size();
      // A part whose lines all continued earlier ones is empty.
      if (end > begin) painter_.drawLines(group.lines.data() + begin, static_cast<int>(end - begin));
    }
  }
  heldOrder_.clear();
  releaseUpperVectorRegisters();
}

void QtCanvas::drawHeldMeeting(const Rect& box) {
  const int margin = heldMargin(deviceCaps());
  const auto meets = [&](const Rect& ink) {
    return box.left < ink.right + margin && ink.left - margin < box.right && box.top < ink.bottom + margin &&
           ink.top - margin < box.bottom;
  };
  // A run spans its whole system's width while its texts stand apart: a
  // ledger line drawn between two columns' heads meets the run's bounds but
  // neither head.
  const bool runMet =
      run_.font != nullptr && meets(runInk_) && std::any_of(runTextInks_.begin(), runTextInks_.end(), meets);
  if (runMet || !heldOrder_.empty()) drawHeld();
}

bool QtCanvas::keepsRunUnder(Color color) const {
  return run_.font != nullptr && runStaysUnderItsColour_ && color == runCanvasColor_;
}

void QtCanvas::doFlush() { drawHeld(); }

int QtCanvas::doTextOut(Point topLeft, std::string_view text) {
  const Font& f = font();
  RealisedFont& realised = textFont();
  const QtTextFont& tf = realised.face->font;
  const UnshapedText& laid = laidOut(realised, text);
  const QRgb rgb = toQRgb(f.color);
  const bool rotated = f.escapement != 0;
  const bool stretched = tf.stretch() != 1.0;
  // Plain glyphs in the font's own face wait for the next ones.
  if (batching() && realised.batchable && !rotated && !stretched && !f.underline && !f.strikeout &&
      !brush().isSolid() && !laid.ownGlyphs.empty()) {
    hold(tf, laid, QPointF(topLeft.x, topLeft.y + tf.ascent()), rgb);
    return laid.width;
  }
  const QColor color = QColor::fromRgb(rgb);
  drawHeld();
  useComposition(QPainter::CompositionMode_SourceOver);
  // Plain text is drawn at its place; rotated or stretched text moves the
  // painter there and back, with no save and restore of the whole state.
  const QTransform base = painter_.transform();
  QPoint at(topLeft.x, topLeft.y);
  if (rotated || stretched) {
    QTransform moved = base;
    moved.translate(topLeft.x, topLeft.y);
    if (rotated) moved.rotate(-f.escapement / 10.0);
    painter_.setTransform(moved);
    at = QPoint(0, 0);
  }
  if (brush().isSolid())
    painter_.fillRect(QRect(at.x(), at.y(), laid.width, tf.cellHeight()), toQColor(brush().color));
  if (f.underline || f.strikeout) {
    const QFontMetricsF metrics(tf.qfont());
    const int thickness = std::max(1, static_cast<int>(std::lround(metrics.lineWidth())));
    if (f.underline) {
      const int y = tf.ascent() + static_cast<int>(std::lround(metrics.underlinePos()));
      painter_.fillRect(QRect(at.x(), at.y() + y, laid.width, thickness), color);
    }
    if (f.strikeout) {
      const int y = tf.ascent() - static_cast<int>(std::lround(metrics.strikeOutPos()));
      painter_.fillRect(QRect(at.x(), at.y() + y, laid.width, thickness), color);
    }
  }
  useGlyphPen(color);
  if (stretched) painter_.scale(tf.stretch(), 1.0);
  for (const QGlyphRun& run : laid.runs) painter_.drawGlyphRun(QPointF(at.x(), at.y() + tf.ascent()), run);
  if (rotated || stretched) painter_.setTransform(base);
  releaseUpperVectorRegisters();
  return laid.width;
}

Size QtCanvas::doTextExtent(std::string_view text) {
  RealisedFont& realised = textFont();
  return {laidOut(realised, text).width, realised.face->font.cellHeight()};
}

void QtCanvas::doDraw(Point topLeft, const Picture& picture) {
  if (picture.isEmpty()) return;
  drawHeld();
  useComposition(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(QPoint(topLeft.x, topLeft.y), imageOf(picture));
  releaseUpperVectorRegisters();
}

void QtCanvas::doStretchDraw(const Rect& box, const Picture& picture) {
  if (picture.isEmpty() || box.isEmpty()) return;
  drawHeld();
  useComposition(QPainter::CompositionMode_SourceOver);
  painter_.drawImage(toQRect(box), imageOf(picture));
  releaseUpperVectorRegisters();
}

Color QtCanvas::doPixel(Point p) {
  drawHeld();
  // An image of several device pixels per pixel answers with the first.
  const qreal ratio = image_ ? image_->devicePixelRatio() : 1;
  const Point logical = p + viewportOrigin();
  const QPoint device(qFloor(logical.x * ratio), qFloor(logical.y * ratio));
  if (!image_ || !image_->rect().contains(device)) return kInvalidColor;
  const QRgb v = image_->pixel(device);
  return rgb(qRed(v), qGreen(v), qBlue(v));
}

void QtCanvas::doSetPixel(Point p, Color color) {
  drawHeld();
  useComposition(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(QRect(p.x, p.y, 1, 1), toQColor(color));
  releaseUpperVectorRegisters();
}

void QtCanvas::onDeviceStateChanged() {
  drawHeld();
  // The clip is kept in device coordinates, so it is set without the origin.
  painter_.resetTransform();
  if (deviceClip()) {
    painter_.setClipRect(toQRect(*deviceClip()));
  } else {
    painter_.setClipping(false);
  }
  const Point origin = viewportOrigin();
  painter_.setTransform(QTransform::fromTranslate(origin.x, origin.y));
  // Hatches and patterns stay aligned with the device, not the origin.
  painter_.setBrushOrigin(-origin.x, -origin.y);
  if (imagePixels_ != nullptr) writableBox_ = deviceClip() ? image_->rect() & toQRect(*deviceClip()) : image_->rect();
}

DeviceCaps imageDeviceCaps(const QImage& image, int dpiX, int dpiY) {
  return screenDeviceCaps(image.width(), image.height(), dpiX, dpiY);
}

DeviceCaps pagedDeviceCaps(const QPagedPaintDevice& device) {
  const int dpi = device.logicalDpiX();
  const QPageLayout layout = device.pageLayout();
  const QRect full = layout.fullRectPixels(dpi);
  const QRect paint = layout.paintRectPixels(dpi);
  return {device.logicalDpiX(), device.logicalDpiY(), paint.width(), paint.height(), full.width(),
          full.height(),        paint.left() - full.left(), paint.top() - full.top()};
}

}  // namespace nv::platform

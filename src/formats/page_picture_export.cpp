/*
 * Draws a range of the current instrument's pages into one raster surface and writes it as a
 * bitmap, GIF, JPEG or metafile. ExportPicture clamps the range and works out the picture's size,
 * and CheckSize refuses it before any layout or drawing. Each page is then drawn at its own
 * offset, and Encode turns the finished pixels into the chosen format.
 */
#include "formats/page_picture_export.h"

#include <algorithm>
#include <string>

#include "formats/dib_writer.h"
#include "formats/emf_writer.h"
#include "formats/gif_image.h"
#include "formats/jpeg_codec.h"
#include "model/instrument.h"
#include "model/music_score.h"
#include "platform/canvas.h"

using nv::platform::RasterImage;

namespace {

// 64-bit sides, so that width times height cannot overflow while the limits are checked.
struct PictureSize {
  std::int64_t width;
  std::int64_t height;
};

// Only GIF and JPEG have a side limit; bitmaps and metafiles meet only the pixel limit below.
void CheckSize(const PictureSize& size, const PictureExportOptions& options) {
  int limit = 0;
  const char* format = "";
  if (options.Type == PictureExportOptions::Gif) {
    limit = kMaxGifSide;
    format = "GIF";
  } else if (options.Type == PictureExportOptions::Jpeg) {
    limit = kMaxJpegExportSide;
    format = "JPEG";
  }
  const std::string width = std::to_string(size.width);
  const std::string height = std::to_string(size.height);
  if (limit > 0 && (size.width > limit || size.height > limit)) {
    throw EPictureExportError(nv::platform::Failure{
        nv::platform::FailureReason::kPictureOverFormat,
        "The picture would be " + width + " x " + height + " pixels, more than " + format + " allows (" +
            std::to_string(limit) + "). Export fewer pages.",
        {}, {}, {width, height, format, std::to_string(limit)}});
  }
  // The limit is 2^27 = 134,217,728 pixels, so a 10000 x 14000 picture (140,000,000) is refused. A
  // picture that passes has both sides within int range, which the surface cast relies on.
  if (size.width * size.height > kMaxExportPixels) {
    throw EPictureExportError(nv::platform::Failure{
        nv::platform::FailureReason::kPictureTooLarge,
        "The picture would be " + width + " x " + height + " pixels, too large to draw. Export fewer pages.",
        {}, {}, {width, height}});
  }
}

void Encode(ByteStream& stream, const RasterImage& pixels, const PictureExportOptions& options, int dpi) {
  const bool eightBit = options.ColourDepth == 0;
  switch (options.Type) {
    case PictureExportOptions::Gif: {
      TGIFsImage gif;
      // The 8-bit GIF frame holds indices into the fixed palette, and that palette goes with it as
      // the frame's colours.
      if (eightBit) {
        const auto& palette = DibPalette8();
        gif.AddFrame(GifBitmap{pixels.width, pixels.height, 8, DibPalette8Indices(pixels)},
                     std::vector<nv::platform::Color>(palette.begin(), palette.end()));
      } else {
        gif.AddFrame(pixels);
      }
      gif.SaveToStream(stream);
      break;
    }
    case PictureExportOptions::Jpeg: {
      const std::vector<std::uint8_t> jpeg = EncodeJpeg(pixels, options.Quality, eightBit);
      stream.WriteBuffer(jpeg.data(), jpeg.size());
      break;
    }
    case PictureExportOptions::Metafile:
      WriteEmf(stream, pixels, dpi);
      break;
    default:
      WriteBmp(stream, pixels, eightBit ? DibDepth::Palette8 : DibDepth::True32);
      break;
  }
}

}  // namespace

void ExportPicture(TECMusicScore& score, ByteStream& stream, const PictureExportOptions& options,
                   const nv::platform::RasterSurfaceFactory& surfaces) {
  TECInstrument* instrument = score.CurrentInstrument();
  const int pageCount = instrument != nullptr ? instrument->PageCount() : 0;
  // Clamp's upper bound is at least 1, so it stays valid with no pages. With 3 pages, a range of 0
  // to 9 becomes 1 to 3.
  const int first = std::clamp(options.FirstPage, 1, std::max(pageCount, 1));
  const int last = std::clamp(options.LastPage, 1, std::max(pageCount, 1));
  // Clamping can still leave the range inverted; for example, first 3 and last 2 stay as they are.
  if (pageCount < 1 || last < first)
    throw EPictureExportError(nv::platform::Failure{nv::platform::FailureReason::kNoPagesInRange,
                                                    "There are no pages to export in that range.", {}, {}, {}});

  const int pageWidth = score.Page().PixelWidth();
  const int pageHeight = score.Page().PixelHeight();
  const int n = last - first + 1;
  // With TwoUp, 5 pages give 2 page widths by 3 page heights. A single page stays one page wide.
  const PictureSize size{options.TwoUp && n > 1 ? 2 * std::int64_t{pageWidth} : pageWidth,
                         std::int64_t{pageHeight} * (options.TwoUp ? (n + 1) / 2 : n)};
  CheckSize(size, options);

  if (score.GetActivePage() != 0) {
    score.SetActivePage(0);
  } else {
    score.LayoutScore(0, false);
  }
  const int dpi = score.GetResolution();
  std::unique_ptr<nv::platform::RasterSurface> surface =
      surfaces(static_cast<int>(size.width), static_cast<int>(size.height), dpi);
  nv::platform::Canvas& canvas = surface->canvas();
  const nv::platform::Rect page = score.Page().PageRect();
  int y = 0;
  for (int p = first; p <= last; ++p) {
    const int i = p - first;
    score.SetActivePage(p - 1);
    // In TwoUp, odd offsets from the first page go in the right column.
    canvas.setViewportOrigin({options.TwoUp && i % 2 == 1 ? pageWidth : 0, y});
    // The clip and brush are scoped to this page and restored before the next one.
    const int level = canvas.saveDC();
    canvas.intersectClipRect(page);
    // The page's brush only: the screen's background also fills the view
    // beside the page, draws its shadow and clips to the view, which a
    // picture has not got.
    canvas.setBrush(score.Page().Brush());
    canvas.fillRect(page);
    score.DrawPage(canvas, score.GetZoom(), score.GetZoom());
    canvas.restoreDC(level);
    // The row advances after each page in one column, or after each right-hand page in TwoUp. For
    // pages 1 to 3 in TwoUp, pages 1 and 2 sit at y=0 and page 3 at one page height.
    if (p < last && !(options.TwoUp && i % 2 == 0)) y += pageHeight;
  }
  Encode(stream, surface->pixels(), options, dpi);
}

// Matches Encode's switch: any unknown type is a bitmap.
const char* ExportPictureExtension(int type) {
  switch (type) {
    case PictureExportOptions::Gif:
      return ".gif";
    case PictureExportOptions::Jpeg:
      return ".jpg";
    case PictureExportOptions::Metafile:
      return ".emf";
    default:
      return ".bmp";
  }
}

void ExportPdf(TECMusicScore&, ByteStream&) {
  throw EPictureExportError(
      nv::platform::Failure{nv::platform::FailureReason::kPdfUnsupported, "PDF export is not supported", {}, {}, {}});
}

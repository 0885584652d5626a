// Qt's AVX2 fill returns with the upper halves of the AVX registers in use,
// which slows every SSE instruction of ours after it. The canvas and the
// application's event filter hand control back with them released.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <functional>
#include <optional>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_vector_registers.h"

namespace nv::platform {
namespace {

// Whether the upper halves are in use, where the processor tells (XGETBV
// with ECX 1 reads which register states are in use).
std::optional<bool> UpperHalvesInUse() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &eax, &ebx, &ecx, &edx) || (eax & 4) == 0)
    return std::nullopt;
  unsigned low = 0, high = 0;
  asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
  return (low & 4) != 0;
#else
  return std::nullopt;
#endif
}

// Fills the image as the benchmarks and back buffers do; false where that
// leaves nothing in use on this machine, and there is nothing to test.
bool FillLeavesUpperHalvesInUse(QImage& image) {
  image.fill(Qt::white);
  return UpperHalvesInUse().value_or(false);
}

TEST(VectorRegisters, CanvasReleasesThemAfterEachDrawing) {
  const std::pair<const char*, std::function<void(Canvas&)>> drawings[] = {
      {"fill", [](Canvas& c) { c.fillRect({2, 2, 40, 30}); }},
      {"axis line", [](Canvas& c) { c.moveTo(0, 5); c.lineTo(60, 5); }},
      {"rectangle", [](Canvas& c) { c.rectangle(1, 1, 50, 40); }},
      {"frame", [](Canvas& c) { c.frameRect({3, 3, 20, 20}); }},
      {"text", [](Canvas& c) { c.textOut(4, 4, "Allegro"); }},
      {"pixel", [](Canvas& c) { c.setPixel(7, 7, colors::black); }},
  };
  QImage image(64, 48, QImage::Format_RGB32);
  if (!FillLeavesUpperHalvesInUse(image)) GTEST_SKIP() << "Qt's fill leaves the registers released here";
  for (const auto& [name, draw] : drawings) {
    SCOPED_TRACE(name);
    QtCanvas canvas(image, imageDeviceCaps(image, 96, 96));
    ASSERT_TRUE(FillLeavesUpperHalvesInUse(image));
    draw(canvas);
    EXPECT_EQ(UpperHalvesInUse(), false);
    // Ending the painting, which draws what the canvas held back.
    ASSERT_TRUE(FillLeavesUpperHalvesInUse(image));
  }
  EXPECT_EQ(UpperHalvesInUse(), false);
}

TEST(VectorRegisters, ApplicationReleasesThemBeforeEachEvent) {
  installVectorRegisterRelease();
  QImage image(64, 48, QImage::Format_RGB32);
  if (!FillLeavesUpperHalvesInUse(image)) GTEST_SKIP() << "Qt's fill leaves the registers released here";
  QObject receiver;
  QEvent event(QEvent::User);
  QCoreApplication::sendEvent(&receiver, &event);
  EXPECT_EQ(UpperHalvesInUse(), false);
}

}  // namespace
}  // namespace nv::platform

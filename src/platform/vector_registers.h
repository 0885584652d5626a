#pragma once

namespace nv::platform {

// Marks the upper halves of the AVX registers unused (x86 VZEROUPPER), where
// the processor has them; elsewhere it does nothing.
//
// Qt's AVX2 fill, behind QImage::fill and every solid fill of the raster
// engine, returns with those halves still in use. Until something clears
// them, each SSE instruction of code built for plain x86-64 (all of ours)
// waits to merge with them: a save right after a paint took 2.6 times as long
// as one alone, and the page drawing itself a third longer. Call it where
// control comes back from Qt's painting.
void releaseUpperVectorRegisters();

}  // namespace nv::platform

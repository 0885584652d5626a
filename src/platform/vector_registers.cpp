#include "platform/vector_registers.h"

namespace nv::platform {

#if defined(__x86_64__) || defined(__i386__)

void releaseUpperVectorRegisters() {
  // The instruction faults where the processor or the system lacks AVX.
  static const bool hasAvx = __builtin_cpu_supports("avx");
  if (hasAvx) asm volatile("vzeroupper");
}

#else

void releaseUpperVectorRegisters() {}

#endif

}  // namespace nv::platform

// Which twin of each drawing kernel is compiled. On x86-64 (GCC or Clang) the
// rasteriser, the banded recording and the placing of points have kernels
// written for the wider vectors of AVX2, chosen at run time where the
// processor has them, and a few loops written with SSE2, which every x86-64
// processor has. Each has a plain twin in portable C++ that draws the same
// bytes; the plain twins alone are compiled on every other processor and in a
// build configured with -DZX_SIMD=OFF (which defines ZX_NO_SIMD), so that such
// a build holds no AVX instruction.
//
// The test is written ZX_X86_KERNELS() so that a file testing it without
// including this header fails to compile rather than quietly taking the
// plain twins.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(ZX_NO_SIMD)
#define ZX_X86_KERNELS() 1
#else
#define ZX_X86_KERNELS() 0
#endif

#if ZX_X86_KERNELS()
namespace WideKernels {
// Whether the processor has AVX2.
extern const bool g_Available;
// Whether the AVX2 twins run: where the processor has them, unless a test
// asks for the plain twins (RasterDeviceContextTestHooks::UsePlainKernels).
// Written only while nothing draws.
extern bool g_InUse;
}  // namespace WideKernels
#endif

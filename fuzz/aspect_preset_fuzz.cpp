// Reads the aspect line of an arbitrary preset file and parses the bytes as an
// aspect text: whatever is read must be a reduced, usable aspect that survives
// a write and a read, and its pixel sizes must stay within the largest side.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "render/Aspect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::FILE* f = std::tmpfile();
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fflush(f);

  CAspect a;
  a.LoadFromPreset(f);
  const unsigned w = a.GetWidth();
  const unsigned h = a.GetHeight();
  if (w == 0 || h == 0 || CAspect::gcd(w, h) != 1) std::abort();
  if (a.GetRatio() < 0.05 || a.GetRatio() > 20) std::abort();

  std::FILE* out = std::tmpfile();
  if (out != nullptr) {
    a.SaveToPreset(out);
    CAspect back;
    back.LoadFromPreset(out);
    if (back != a) std::abort();
    std::fclose(out);
  }
  std::fclose(f);

  unsigned W = 0, H = 0;
  a.GetSizeForLargestSide(W, H, 4000, 7, 1);
  if (W > 4000 || H > 4000 || (W != 4000 && H != 4000)) std::abort();

  // The same bytes as an aspect text: a parsed pair either sets the aspect or
  // is refused with the aspect unchanged.
  std::string text(reinterpret_cast<const char*>(data), size);
  CAspect b = a;
  if (!b.SetFromString(text.c_str()) && b != a) std::abort();
  if (b.GetWidth() == 0 || b.GetHeight() == 0) std::abort();
  b.GetSizeForLargestSide(W, H, 4294967295u, 7, 3);
  b.GetHeightForWidth(4294967295u);
  b.GetWidthForHeight(4294967295u);
  return 0;
}

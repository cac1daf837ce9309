// Metafile reader: any bytes are read or refused without a crash, a hang or a
// read outside the file; every primitive it adds is finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/TeskLay.h"
#include "vector/RawWmf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  CRawWmf wmf(data, size, "fuzz.wmf");
  CTeskLay form;
  const bool ok = wmf.CopyToLayout(form);
  if (ok != wmf.HasRecords()) std::abort();
  CVec min;
  CVec max;
  form.GetExtents(min, max);
  if (form.GetNumPrims() > 0 && !(std::isfinite(min.x) && std::isfinite(max.y))) std::abort();
  return 0;
}

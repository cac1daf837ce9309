// Reads an arbitrary file as the file that keeps the shape counts of the
// Shapes folder's parts: nothing may crash or hang, and counts read once
// must read the same when written back.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "vector/ShapeCounts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<ShapeCount>> counts = ParseShapeCounts(text);
  if (!counts) return 0;
  if (counts->size() > CShapeCounts::kMaxCounts) std::abort();
  if (ParseShapeCounts(ShapeCountsText(*counts)) != counts) std::abort();
  return 0;
}

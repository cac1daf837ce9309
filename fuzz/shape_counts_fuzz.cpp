// Reads an arbitrary file as the file that keeps the shape counts of the
// Shapes folder's parts: nothing may crash or hang, and counts read once
// must read the same when written back. The input is then the counts file
// of two runs that add counts to it in turn: each count kept is found, the
// file they write holds what was there with their counts merged in (a count
// added again replacing the one before, the oldest dropped past the bound),
// written whole, and a file that is not a counts file is never replaced.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "FuzzChecks.h"
#include "FuzzFiles.h"
#include "vector/ShapeCounts.h"

namespace {

std::string ReadCountsBack(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The counts a run keeps after adding `added` to `kept`, as CShapeCounts
// documents it.
void MergeCounts(std::vector<ShapeCount>& kept, const std::vector<ShapeCount>& added) {
  for (const ShapeCount& count : added) {
    std::erase_if(kept, [&](const ShapeCount& k) { return k.first == count.first; });
    kept.push_back(count);
  }
  if (kept.size() > CShapeCounts::kMaxCounts) {
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(kept.size() - CShapeCounts::kMaxCounts));
  }
}

// The count kept last for the digest.
std::optional<std::size_t> NewestCount(const std::vector<ShapeCount>& counts, const std::string& digest) {
  for (auto it = counts.rbegin(); it != counts.rend(); ++it) {
    if (it->first == digest) return it->second;
  }
  return std::nullopt;
}

std::string DigestOfInput(std::string_view text, std::size_t salt) {
  char digest[33];
  const std::size_t h = std::hash<std::string_view>{}(text);
  const auto mixed = static_cast<unsigned long long>(h) ^ (salt * 0x9E3779B97F4A7C15ULL);
  std::snprintf(digest, sizeof digest, "%016llx%016llx", static_cast<unsigned long long>(h), mixed);
  return digest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::vector<ShapeCount>> counts = ParseShapeCounts(text);
  if (counts) {
    Check(counts->size() <= CShapeCounts::kMaxCounts);
    Check(ParseShapeCounts(ShapeCountsText(*counts)) == counts);
  }

  // The input as the counts file.
  const std::filesystem::path file = FuzzFolder() / "shape-counts";
  std::error_code ec;
  std::filesystem::remove(file, ec);
  WriteFuzzInput("shape-counts", data, size);
  const bool ours = counts.has_value() && size <= CShapeCounts::kMaxFileBytes;

  CShapeCounts run;
  run.SetFile(file);
  if (counts) {
    for (std::size_t i = 0; i < counts->size() && i < 64; ++i) {
      const std::string& digest = (*counts)[i].first;
      Check(run.Find(digest) == (ours ? NewestCount(*counts, digest) : std::nullopt));
    }
  }
  // A count of a digest the file holds, counted again, and new ones; then
  // another run's, then this run's again.
  std::vector<ShapeCount> first;
  if (counts && !counts->empty()) first.emplace_back(counts->front().first, size % 1000);
  first.emplace_back(DigestOfInput(text, 1), size);
  const std::vector<ShapeCount> second = {{DigestOfInput(text, 2), 7}};
  const std::vector<ShapeCount> third = {{DigestOfInput(text, 1), 3}, {DigestOfInput(text, 3), 0}};
  run.Add(first);
  CShapeCounts other;
  other.SetFile(file);
  other.Add(second);
  run.Add(third);

  const std::string written = ReadCountsBack(file);
  if (!ours) {
    // Not a counts file: left as it was, and nothing taken from it.
    Check(written == text);
    Check(!run.Find(DigestOfInput(text, 1)).has_value());
    return 0;
  }
  std::vector<ShapeCount> expected = *counts;
  MergeCounts(expected, first);
  MergeCounts(expected, second);
  MergeCounts(expected, third);
  Check(written == ShapeCountsText(expected));
  Check(run.Find(DigestOfInput(text, 1)) == 3u);
  Check(run.Find(DigestOfInput(text, 2)) == 7u);
  Check(other.Find(DigestOfInput(text, 2)) == 7u);
  return 0;
}

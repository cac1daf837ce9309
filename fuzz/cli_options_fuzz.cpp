// The command-line parser on arbitrary argument lists (the input split at
// NUL bytes): it never crashes, and what it accepts is within the limits
// the rest of the program relies on.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);

  CliArguments parsed;
  std::string error;
  if (!ParseCliArguments(args, parsed, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (parsed.command != CliCommand::Render) return 0;
  const RenderOptions& r = parsed.render;
  // A render may name only the plug-in output, which then is its output file.
  if (r.outputFile.empty() && r.pluginOutput.empty()) std::abort();
  if (r.size > kMaxCliPictureSide || r.width > kMaxCliPictureSide || r.height > kMaxCliPictureSide) std::abort();
  if ((r.width == 0) != (r.height == 0)) std::abort();
  if (r.aaLevel != 0 && r.aaLevel != 1 && r.aaLevel != 2 && r.aaLevel != 4) std::abort();
  if (r.xRepeats < 1 || r.xRepeats > 7 || r.yRepeats < 1 || r.yRepeats > 7) std::abort();
  if (r.tiling < -1 || r.tiling > 3) std::abort();
  return 0;
}

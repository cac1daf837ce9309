// The desktop program's command line, at start-up or handed over by a second
// start: the plug-in switch ("/KL" and an output path) on any text. What it
// accepts names a picture file: a path cut at its extension with ".BMP".
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/core/TolvaneApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  CTolvaneApp app;
  app.ParsePluginCommandLine(line);
  if (!app.IsPluginMode()) return 0;
  const std::string& out = app.GetPluginOutputPath();
  if (out.size() <= 4 || out.compare(out.size() - 4, 4, ".BMP") != 0) std::abort();
  // The path comes from the line itself.
  if (out.size() - 4 > line.size() || line.find(out.substr(0, 1)) == std::string::npos) std::abort();
  return 0;
}

// Reads an arbitrary file as a whole-image preset (and as form, colour-scheme
// and interpretation presets): nothing may crash, hang or grow without bound.
// A record that loads is saved; that file must load again and save to the
// same text.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "model/TeskColScheme.h"
#include "model/TeskInterp.h"
#include "model/TeskLay.h"
#include "model/TriTesk.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::string text;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  std::fclose(f);
  return text;
}

// A private folder for the files of this run.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zx_image_preset_fuzz_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) return std::filesystem::temp_directory_path();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(Folder(), ec);
    });
    return std::filesystem::path(made);
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::filesystem::path input = Folder() / "input.TPR";
  const std::filesystem::path first = Folder() / "first.TPR";
  const std::filesystem::path second = Folder() / "second.TPR";
  std::FILE* f = std::fopen(input.c_str(), "wb");
  if (f == nullptr) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);

  // Each part alone, as its own preset type.
  CreateTeskLayFromPreset(input);
  CreateTeskSchemeFromPreset(input);
  CreateTeskInterpFromPreset(input);

  std::unique_ptr<CTriTesk> image = CreateTriTeskFromPreset(input);
  if (image) {
    image->CheckComponents();
    std::string description;
    image->GetDescription(&description);
    image->SaveToPreset(first);
    std::unique_ptr<CTriTesk> again = CreateTriTeskFromPreset(first);
    if (!again) std::abort();
    again->SaveToPreset(second);
    std::unique_ptr<CTriTesk> third = CreateTriTeskFromPreset(second);
    if (!third) std::abort();
    third->SaveToPreset(input);
    if (ReadAll(input) != ReadAll(second)) std::abort();
  }
  std::error_code ec;
  std::filesystem::remove(input, ec);
  std::filesystem::remove(first, ec);
  std::filesystem::remove(second, ec);
  return 0;
}

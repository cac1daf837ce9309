// Files for fuzz targets whose code under test reads a path: a private
// folder for the run, removed at exit, and the input written into it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline const std::filesystem::path& FuzzFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zx_fuzz_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(FuzzFolder(), ec);
    });
    return std::filesystem::path(made);
  }();
  return folder;
}

// Writes the bytes to a file of that name in the run's folder.
inline std::filesystem::path WriteFuzzInput(const std::string& name, const std::uint8_t* data, size_t size) {
  const std::filesystem::path path = FuzzFolder() / name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}

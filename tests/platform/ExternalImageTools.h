// Runs other programs on our picture files: ImageMagick's identify and
// Python's imaging library. Tests skip when a tool is missing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ExternalImageTools {

inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = ::pclose(p);
  if (status != nullptr) *status = rc;
  return out;
}

inline std::string Quote(const std::string& text) {
  std::string s = "'";
  for (char c : text) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

// A python interpreter that has PIL, or an empty text.
inline const std::string& PythonWithPil() {
  static const std::string found = [] {
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
      int status = -1;
      RunCommand(std::string(candidate) + " -c 'import PIL' 2>/dev/null", &status);
      if (status == 0) return std::string(candidate);
    }
    return std::string();
  }();
  return found;
}

inline bool HasIdentify() {
  static const bool found = [] {
    int status = -1;
    RunCommand("identify -version >/dev/null 2>&1", &status);
    return status == 0;
  }();
  return found;
}

// "FORMAT WIDTH HEIGHT" as identify reports the file's first picture.
inline std::string Identify(const std::filesystem::path& file) {
  return RunCommand("identify -format '%m %w %h\\n' " + Quote(file.string()) + " 2>/dev/null | head -n 1");
}

// Runs a python script with PIL; the file path is sys.argv[1].
inline std::string RunPil(const std::string& script, const std::filesystem::path& file, int* status = nullptr) {
  return RunCommand(PythonWithPil() + " -c " + Quote(script) + " " + Quote(file.string()) + " 2>&1", status);
}

}  // namespace ExternalImageTools

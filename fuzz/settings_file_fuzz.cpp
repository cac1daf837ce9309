// An arbitrary settings file: every kind of setting is read from it, one is
// written into it and must read back. Nothing may crash, hang or take memory
// without bound.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFiles.h"
#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const char* const kBase = "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\";
  const std::filesystem::path file = WriteFuzzInput("Zembrax9.ini", data, size);
  SetSettingsFilePath(file.string());
  std::string text;
  GetRegistryBaseAndSubStringValue(&text, kBase, "LASTDIR", "none");
  GetRegistryBaseAndSubIntValue(kBase, "ASLAYGEN", 4);
  GetRegistryBaseAndSubDoubleValue(kBase, "GAMMA", 1.5);
  GetRegistryBaseAndSubBoolValue(kBase, "TILING", true);
  GetRegistryStringValue(text, "HKEY_CURRENT_USER\\Software\\Halvek Software\\Zembrax9\\AALEVEL\\");
  GetRegistryStringValue(text, "HKEY_LOCAL_MACHINE\\Software\\x\\y");

  // A value written into whatever the file held reads back, unless the file
  // was refused as a whole.
  SetRegistryBaseAndSubIntValue(1234, kBase, "FUZZVALUE");
  const int back = GetRegistryBaseAndSubIntValue(kBase, "FUZZVALUE", 1234);
  if (back != 1234) std::abort();
  SetSettingsFilePath("");
  return 0;
}

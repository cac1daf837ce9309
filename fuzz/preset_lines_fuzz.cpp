// Reads preset value lines of every type from an arbitrary file, then writes
// what was read and reads it back: nothing may crash, hang or grow without
// bound, and a value read once must survive a round trip (a double to its
// last bit).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/PresetLines.h"

namespace {

// A fixed underlying type makes every int a valid value of the enumeration.
enum EFuzzEnum : int { eFuzzA = 0, eFuzzB = 1 };

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File FileWith(const std::uint8_t* data, size_t size) {
  File f(std::tmpfile());
  if (f && size > 0) std::fwrite(data, 1, size, f.get());
  if (f) std::fflush(f.get());
  return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  File in = FileWith(data, size);
  if (!in) return 0;
  static const char* const keys[] = {"m_Value", "m_X", "", "M_VALUE", "m_dValue", "m_iNum", "m_bOn", "m_sName", "m_eFill"};
  File out(std::tmpfile());
  if (!out) return 0;
  for (const char* key : keys) {
    double d = 0;
    int i = 0;
    unsigned u = 0;
    bool b = false;
    std::string s;
    EFuzzEnum e = eFuzzA;
    LoadPreset(in.get(), key, &d);
    LoadPreset(in.get(), key, &i);
    LoadPreset(in.get(), key, &u);
    LoadPreset(in.get(), key, &b);
    LoadPreset(in.get(), key, &s);
    LoadPreset(in.get(), key, &e);
    if (!std::isfinite(d)) std::abort();

    std::rewind(out.get());
    SavePreset(out.get(), "m_d", d);
    SavePreset(out.get(), "m_i", i);
    SavePreset(out.get(), "m_u", u);
    SavePreset(out.get(), "m_b", b);
    SavePreset(out.get(), "m_s", s);
    SavePreset(out.get(), "m_e", &e);
    std::fflush(out.get());
    double d2 = 1;
    int i2 = 1;
    unsigned u2 = 1;
    bool b2 = !b;
    std::string s2;
    EFuzzEnum e2 = eFuzzB;
    LoadPreset(out.get(), "m_d", &d2);
    LoadPreset(out.get(), "m_i", &i2);
    LoadPreset(out.get(), "m_u", &u2);
    LoadPreset(out.get(), "m_b", &b2);
    LoadPreset(out.get(), "m_s", &s2);
    LoadPreset(out.get(), "m_e", &e2);
    if (i2 != i || u2 != u || b2 != b || e2 != e) std::abort();
    if (std::bit_cast<std::uint64_t>(d2) != std::bit_cast<std::uint64_t>(d)) std::abort();
    // A text is kept up to its first line break or NUL.
    if (s.find_first_of(std::string("\r\n\0", 3)) == std::string::npos && s2 != s) std::abort();
  }
  std::string line(reinterpret_cast<const char*>(data), size < 4096 ? size : 4096);
  IsPresetLineForKey(std::string_view("m_Value"), std::string_view(line));
  return 0;
}

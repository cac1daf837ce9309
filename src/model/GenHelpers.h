// What every generator class shares, written once: the (minimum, maximum)
// pair of a parameter with its clamped setter and its midpoint default, the
// writing and reading of members as preset lines in a fixed order, the guard
// for counts and divisors that come from a preset, keyword copying, and the
// maker functions through which the factories build a class by its id.
//
// A generator lists its preset members once, in preset order:
//
//   template <class Self, class F>
//   static void VisitPresetMembers(Self& self, F&& f) {
//     f("m_LayAngle", self.m_LayAngle);
//     f("m_iNumTiles", self.m_iNumTiles, PresetGuard<int>{1, 50});
//   }
//   void SaveToPreset(std::FILE* file) const override { SavePresetMembers(*this, file); }
//   void LoadFromPreset(std::FILE* file) override { LoadPresetMembers(*this, file); }
//
// A member that drives a loop, a division or an allocation carries a guard:
// whatever a preset holds, the loaded value ends inside the guard's bounds.
// An int member stored as an enumeration value is listed with kPresetAsEnum:
//     f("m_eGridType", self.m_eGridType, kPresetAsEnum);
// A list of texts (CSzArray) is written as a count line and one line per
// text under keys made from the member name.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "foundation/SzArray.h"
#include "model/GenUtils.h"

// The one (minimum, maximum) pair of a parameter, shared by its setter, its
// Randomize range and its default.
template <class T>
struct ParamRange {
  T min;
  T max;
  // (min + max) / 2; for integers the quotient is cut to a whole number.
  constexpr T Mid() const { return static_cast<T>((min + max) / 2); }
  T Clamp(T value) const { return GenKeepWithinRange(value, min, max); }
};

// A draw over a whole range, for Randomize: GenRandInt(kNumRange) is
// GenRandInt(kNumRange.min, kNumRange.max), the same single draw.
template <class T>
int GenRandInt(const ParamRange<T>& range) {
  return GenRandInt(static_cast<int>(range.min), static_cast<int>(range.max));
}
template <class T>
double GenRandDouble(const ParamRange<T>& range) {
  return GenRandDouble(static_cast<double>(range.min), static_cast<double>(range.max));
}

// Stores the value clamped into the range: the body of every clamped setter.
template <class T>
void SetClamped(T& member, T value, const ParamRange<T>& range) {
  member = range.Clamp(value);
}

// The value type T of a ParamRange<T> constant.
template <class Range>
struct ParamRangeValue;
template <class T>
struct ParamRangeValue<ParamRange<T>> {
  using type = T;
};
template <class Range>
using ParamRangeValueT = typename ParamRangeValue<std::remove_cvref_t<Range>>::type;

// Declares a clamped parameter in one line, in the public part of a class:
//   ZX_CLAMPED_PARAM(ArcWidth, m_ArcWidth, kArcWidthRange)
// gives the setter SetArcWidth(double), which stores the value clamped into
// kArcWidthRange, the getter GetArcWidth() and the private member m_ArcWidth,
// of the range's type, starting at the range's midpoint. The range constant
// (which several parameters may share) is declared before, and the member's
// preset key and guard stand in the class's VisitPresetMembers list.
// ZX_CLAMPED_PARAM_INIT gives the member another first value.
#define ZX_CLAMPED_PARAM_INIT(Name, member, range, init)                                    \
  void Set##Name(ParamRangeValueT<decltype(range)> value) { SetClamped(member, value, range); } \
  ParamRangeValueT<decltype(range)> Get##Name() const { return member; }                    \
                                                                                           \
 private:                                                                                  \
  ParamRangeValueT<decltype(range)> member = init;                                         \
                                                                                           \
 public:
#define ZX_CLAMPED_PARAM(Name, member, range) ZX_CLAMPED_PARAM_INIT(Name, member, range, range.Mid())

// Declares a parameter stored as given (an enumeration the dialog picks from,
// a switch) in one line, in the public part of a class:
//   ZX_PLAIN_PARAM(GradShad, GradShad, m_eGradShad, GS_RECTANGULAR)
// gives SetGradShad(GradShad), GetGradShad() and the private member
// m_eGradShad starting at GS_RECTANGULAR.
#define ZX_PLAIN_PARAM(Name, Type, member, init)   \
  void Set##Name(Type value) { member = value; }   \
  Type Get##Name() const { return member; }        \
                                                   \
 private:                                          \
  Type member = init;                              \
                                                   \
 public:

// Bounds that a value read from a preset is brought into before it is used.
// By default a value outside them becomes the nearer bound; a guard made by
// PresetGuardOrDefault refuses it and takes the member's default instead.
template <class T>
struct PresetGuard {
  T min;
  T max;
  bool useFallback = false;
  T fallback{};
};

// A guard that refuses a value outside [min, max] and takes the default
// in its place: for counts and divisors, where the nearer bound of an absurd
// value (a count of -1 read as 4294967295) is no better a guess.
template <class T>
constexpr PresetGuard<T> PresetGuardOrDefault(T min, T max, T fallback) {
  return PresetGuard<T>{min, max, true, fallback};
}

// Marks an int member that is written and read as an enumeration value.
struct PresetAsEnum {};
inline constexpr PresetAsEnum kPresetAsEnum{};

// Notes in the log file, never shown, that a preset value was replaced.
template <class T>
void LogGuardedPresetValue(const char* key, T value, T guarded) {
  if constexpr (std::is_floating_point_v<T>) {
    g_Logger.Log(2, "Preset value %s=%f taken as %f\n", key != nullptr ? key : "", static_cast<double>(value),
                 static_cast<double>(guarded));
  } else if constexpr (std::is_signed_v<T>) {
    g_Logger.Log(2, "Preset value %s=%lld taken as %lld\n", key != nullptr ? key : "",
                 static_cast<long long>(value), static_cast<long long>(guarded));
  } else {
    g_Logger.Log(2, "Preset value %s=%llu taken as %llu\n", key != nullptr ? key : "",
                 static_cast<unsigned long long>(value), static_cast<unsigned long long>(guarded));
  }
}

// The guard itself: a value inside [min, max] is returned unchanged, any
// other value (0, negative, absurdly large) becomes the nearer bound. A
// change is noted in the log file, never shown.
template <class T>
T GuardPresetValue(const char* key, T value, T min, T max) {
  if (value >= min && value <= max) return value;
  T guarded = value < min ? min : max;
  LogGuardedPresetValue(key, value, guarded);
  return guarded;
}

template <class T>
T GuardPresetValue(const char* key, T value, const PresetGuard<T>& guard) {
  if (!guard.useFallback) return GuardPresetValue(key, value, guard.min, guard.max);
  if (value >= guard.min && value <= guard.max) return value;
  LogGuardedPresetValue(key, value, guard.fallback);
  return guard.fallback;
}

// Writes one member as its preset line: doubles "%24.12f", integers and
// unsigned values "%d", booleans 0 or 1, enumerations as their int, texts as
// they stand.
class PresetMemberWriter {
 public:
  explicit PresetMemberWriter(std::FILE* file) : m_File(file) {}
  template <class T, class... Guard>
  void operator()(const char* key, const T& value, const Guard&...) const {
    if constexpr (std::is_enum_v<T>) {
      SavePreset(m_File, key, &value);
    } else if constexpr (std::is_same_v<T, CSzArray>) {
      SaveSzArrayToPreset(m_File, key, value);
    } else {
      SavePreset(m_File, key, value);
    }
  }
  void operator()(const char* key, const int& value, const PresetAsEnum&) const {
    SavePresetEnumInt(m_File, key, &value);
  }

 private:
  std::FILE* m_File;
};

// Reads one member back by its key. Values are stored as read (a missing key
// gives 0, false or the empty text with the reader's message); only a member
// with a guard is brought into the guard's bounds. When intsAsUnsigned is set
// (layouts), int members go through the unsigned reader: the same value, and
// its own message for a missing key.
class PresetMemberReader {
 public:
  explicit PresetMemberReader(std::FILE* file, bool intsAsUnsigned = false)
      : m_File(file), m_IntsAsUnsigned(intsAsUnsigned) {}
  template <class T>
  void operator()(const char* key, T& value) const {
    if constexpr (std::is_same_v<T, CSzArray>) {
      LoadSzArrayFromPreset(m_File, key, value);
    } else {
      Read(key, value);
    }
  }
  template <class T>
  void operator()(const char* key, T& value, const PresetGuard<T>& guard) const {
    Read(key, value);
    value = GuardPresetValue(key, value, guard);
  }
  void operator()(const char* key, int& value, const PresetAsEnum&) const { LoadPresetEnumInt(m_File, key, &value); }

 private:
  template <class T>
  void Read(const char* key, T& value) const {
    if constexpr (std::is_same_v<T, int>) {
      if (m_IntsAsUnsigned) {
        unsigned read = 0;
        LoadPreset(m_File, key, &read);
        value = static_cast<int>(read);
        return;
      }
    }
    LoadPreset(m_File, key, &value);
  }

  std::FILE* m_File;
  bool m_IntsAsUnsigned;
};

// Whether a generator class reads its int members with the unsigned reader:
// those that declare kPresetIntsAsUnsigned true (every layout does).
template <class Gen>
constexpr bool PresetIntsAsUnsigned() {
  if constexpr (requires { Gen::kPresetIntsAsUnsigned; }) {
    return Gen::kPresetIntsAsUnsigned;
  } else {
    return false;
  }
}

template <class Gen>
void SavePresetMembers(const Gen& gen, std::FILE* file) {
  Gen::VisitPresetMembers(gen, PresetMemberWriter(file));
}

template <class Gen>
void LoadPresetMembers(Gen& gen, std::FILE* file) {
  Gen::VisitPresetMembers(gen, PresetMemberReader(file, PresetIntsAsUnsigned<Gen>()));
}

// Copies a keyword text into the caller's buffer; a null buffer is left alone.
inline void CopyKeywords(std::string* buffer, const char* text) {
  if (buffer != nullptr) *buffer = text != nullptr ? text : "";
}

// A text that may be missing, for "%s": the empty text in its place.
inline const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

// The maker functions that the factories call to build a class by its id.
// A layout or interpretation source file ends with its maker:
//   ZX_DEFINE_LAYOUT_MAKER(CAsSingleLineLay)
// and the class is registered by its row in the classes list of its folder
// (generators/layouts/LayoutClasses.inc, generators/interps/InterpClasses.inc).
class CAsLayGen;
class CAsIntGen;
using LayGenMaker = std::unique_ptr<CAsLayGen> (*)();
using IntGenMaker = std::unique_ptr<CAsIntGen> (*)();

#define ZX_DEFINE_LAYOUT_MAKER(cls) \
  std::unique_ptr<CAsLayGen> ZxNewLayout_##cls() { return std::make_unique<cls>(); }
#define ZX_DEFINE_INTERP_MAKER(cls) \
  std::unique_ptr<CAsIntGen> ZxNewInterp_##cls() { return std::make_unique<cls>(); }

// The maker registered for a type id, or null when that class is not built.
LayGenMaker FindLayoutMaker(int id);
IntGenMaker FindInterpMaker(int id);
// The type ids of the classes that are built, in the order of their rows:
// what every sweep over the generators loops over.
std::vector<int> BuiltLayoutIds();
std::vector<int> BuiltInterpIds();

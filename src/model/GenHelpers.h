// What every generator class shares, written once: the (minimum, maximum)
// pair of a parameter with its clamped setter and its midpoint default, the
// writing and reading of members as preset lines in a fixed order, the guard
// for counts and divisors that come from a preset, keyword copying, and the
// maker functions through which the factories build a class by its id.
//
// A generator lists its parameters once, in preset order, with ZX_PARAMS
// (below), which makes its VisitPresetMembers: the visitor sees each member
// as f(key, member) or f(key, member, guard), and GenBase saves and loads
// through it.
//
// A member that drives a loop, a division or an allocation carries a guard:
// whatever a preset holds, the loaded value ends inside the guard's bounds.
// An int member stored as an enumeration value is listed with kPresetAsEnum:
//     f("m_eGridType", self.m_eGridType, kPresetAsEnum);
// A list of texts (CSzArray) is written as a count line and one line per
// text under keys made from the member name.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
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

// A random draw over a range of doubles can land one rounding step past its
// top: a guard that stops at the largest value Randomize draws keeps such a
// value as written when it carries this slack (WithDrawSlack), so that every
// picture the program made reads back as it was saved.
inline constexpr double kPresetDrawSlack = 1e-9;

// Bounds that a value read from a preset is brought into before it is used.
// By default a value outside them becomes the nearer bound; a guard made by
// PresetGuardOrDefault refuses it and takes the member's default instead
// (with belowTakesMin, only a value above max: one below min becomes min).
// A guard with slack keeps a value up to slack above max as written, and
// brings a value further out to max itself. A guard of a choice (an int
// stored as an enumeration value) reads its line as an enumeration value.
// With ifMissing, a key that older files lack gives missing, without the
// reader's message. With noNumberTakesFallback (a double's guard with a
// fallback), a text that gives no number at all takes the fallback too.
template <class T>
struct PresetGuard {
  T min;
  T max;
  bool useFallback = false;
  T fallback{};
  T slack{};
  bool asEnum = false;
  bool belowTakesMin = false;
  bool ifMissing = false;
  T missing{};
  bool noNumberTakesFallback = false;

  // The same guard keeping a draw one rounding step past max.
  constexpr PresetGuard WithDrawSlack() const {
    static_assert(std::is_floating_point_v<T>, "the slack of a draw is for doubles");
    PresetGuard guard = *this;
    guard.slack = kPresetDrawSlack;
    return guard;
  }
  // The same guard bringing a value below min to min itself.
  constexpr PresetGuard BelowTakesMin() const {
    PresetGuard guard = *this;
    guard.belowTakesMin = true;
    return guard;
  }
  // The largest value kept as written.
  constexpr T Top() const {
    if constexpr (std::is_floating_point_v<T>) {
      return max + slack;
    } else {
      return max;
    }
  }
  bool Keeps(T value) const { return value >= min && value <= Top(); }
};

// A preset's writer rounds a double to twelve decimals, and a bound may be
// worked out from either spelling of pi (3.14159265359, or pi to the last
// bit, which differ by 6.6e-14 of the value): a value that far from a bound
// is that bound. Half the twelfth decimal, and a tenth of a million-millionth
// of the bound.
inline constexpr double kPresetWriterRounding = 5e-13;
inline constexpr double kPresetPiSpellingGap = 1e-13;

// Whether value is bound as a preset's writer or the other spelling of pi
// gives it; never for whole numbers.
template <class T>
bool IsWrittenBound(T value, T bound) {
  if constexpr (std::is_floating_point_v<T>) {
    const double gap = std::fabs(static_cast<double>(value) - static_cast<double>(bound));
    return gap <= kPresetWriterRounding + kPresetPiSpellingGap * std::fabs(static_cast<double>(bound));
  } else {
    return false;
  }
}

// The bound that a value outside [min, max] stands for when it is within
// the rounding of IsWrittenBound of one; false when it is further out.
template <class T>
bool WrittenBoundOf(T value, T min, T max, T& bound) {
  for (const T b : {min, max}) {
    if (IsWrittenBound(value, b)) {
      bound = b;
      return true;
    }
  }
  return false;
}

// A guard that refuses a value outside [min, max] and takes the default
// in its place: for counts and divisors, where the nearer bound of an absurd
// value (a count of -1 read as 4294967295) is no better a guess.
template <class T>
constexpr PresetGuard<T> PresetGuardOrDefault(T min, T max, T fallback) {
  return PresetGuard<T>{min, max, true, fallback};
}

// Marks an int member without a guard that is written and read as an
// enumeration value (a guarded one carries PresetGuard::asEnum).
struct PresetAsEnum {};
inline constexpr PresetAsEnum kPresetAsEnum{};

// ---------------------------------------------------------------------------
// One line per parameter. A class lists its parameters once, in preset order,
// in the public part of the class:
//
//   ZX_PARAMS(
//       (NumXTiles, m_iNumXTiles, Clamped(2, 8).GuardOrDefault(1, kMaxPresetTiles)),
//       (ASize, m_ASize, Clamped(kSizeRange)),
//       (AShape, m_eAShape, Plain(AB_POINT)),
//       // Degrees, stored as given.
//       (ADegsAngle, m_ADegsAngle, Plain(0.0)))
//
// A line (Name, member, spec) gives the private member, the setter SetName
// (a Clamped parameter is clamped into its range, a Plain one stored as
// given), the getter GetName, the constants kNameParam (the spec) and
// kNameRange (its range, for Randomize and the dialogs), the first value
// (a range's midpoint unless .Init says otherwise) and the member's preset
// line, keyed by the member's name. The list ends with the class's
// VisitPresetMembers, which visits the members in list order.
//
// Specs: Clamped(min, max), Clamped<unsigned>(10, 100), Clamped(kSharedRange)
// or Plain(first value), followed by any of
//   .Init(v)                  another first value;
//   .Guard(min, max), .Guard(kSomeGuard), .Guard()
//                             a preset value outside [min, max] (or the
//                             guard's bounds, or the range) becomes the
//                             nearer bound;
//   .GuardOrDefault(min, max), .GuardOrDefault()
//                             a preset value outside [min, max] (or the
//                             range) is refused and the first value taken
//                             in its place (.GuardOrDefault(min, max, v):
//                             v in its place);
//   .WithDrawSlack()          after a guard of a double whose max is the top
//                             Randomize draws: a value up to kPresetDrawSlack
//                             above max is kept as written, without a note;
//                             one further out is brought to max itself (or
//                             refused, by .GuardOrDefault);
//   .AsEnum()                 an int written and read as an enumeration value
//                             (a choice); with a guard, before or after it
//                             (Plain(1).AsEnum().GuardOrDefault(1, 2)), a
//                             value the choice does not give takes the
//                             fallback, with one note;
//   .NoNumberTakesDefault()   after .GuardOrDefault of a double: a text that
//                             gives no number at all ("nan", "abc", "1e999")
//                             takes the fallback too, with one note (where a
//                             reader that keeps the value, or one that takes
//                             0, would lay out a line 0 wide or moved to
//                             the middle, which is no reading of such a text);
//   .IfMissing()              a key that older files lack: a missing key gives
//                             the first value, without the reader's message.
// Record(first value) is a struct of several preset lines, written and read
// by the VisitPresetRecord(prefix, record, f, first) found beside its type
// (first: the record's first value, which its guards fall back on).
// Two other forms of line:
//   (Name, member, spec, After) the setter then calls the member function After();
//   (member, spec)              the member and its preset line only: the class
//                               writes its own accessors.

struct NoParamRange {};
struct NoPresetGuard {};
// A key an older file may lack; a missing key gives value.
template <class T>
struct PresetIfMissing {
  T value;
};
// A member written and read as a record of several lines.
struct PresetRecord {};
// A guard whose fallback is the parameter's first value.
template <class T>
struct PresetGuardToInit {
  T min;
  T max;
  T slack{};
  bool asEnum = false;
  bool ifMissing = false;
  bool noNumberTakesFallback = false;
};
// The guard of a text: a longer text is cut to maxChars characters, with a
// note.
struct PresetTextGuard {
  std::size_t maxChars;
};
// The guard of a list of texts: an empty list reads as the list fill makes,
// with a note.
struct PresetListGuard {
  void (*fill)(CSzArray&);
};

// What one parameter line says about its value: its type T, its range (or
// NoParamRange), its first value and its preset guard.
template <class T, class RangeT = NoParamRange, class GuardT = NoPresetGuard>
struct ParamSpec {
  using Value = T;
  static constexpr bool kClamped = std::is_same_v<RangeT, ParamRange<T>>;

  RangeT range;
  T init;
  GuardT guard;

  // What the setter stores for value.
  T Stored(T value) const {
    if constexpr (kClamped) {
      return range.Clamp(value);
    } else {
      return value;
    }
  }

  // Whether the line is read as an enumeration value: .AsEnum() before the guard.
  static constexpr bool kAsEnum = std::is_same_v<GuardT, PresetAsEnum>;

  constexpr ParamSpec Init(std::type_identity_t<T> value) const { return {range, value, guard}; }
  constexpr ParamSpec<T, RangeT, PresetGuard<T>> Guard(std::type_identity_t<T> min,
                                                       std::type_identity_t<T> max) const {
    return Guard(PresetGuard<T>{min, max});
  }
  constexpr ParamSpec<T, RangeT, PresetGuard<T>> Guard(const PresetGuard<T>& given) const {
    PresetGuard<T> guarded = given;
    guarded.asEnum = guarded.asEnum || kAsEnum;
    return {range, init, guarded};
  }
  constexpr ParamSpec<T, RangeT, PresetGuardToInit<T>> GuardOrDefault(std::type_identity_t<T> min,
                                                                      std::type_identity_t<T> max) const {
    return {range, init, PresetGuardToInit<T>{min, max, T{}, kAsEnum}};
  }
  // The same with another fallback than the first value.
  constexpr ParamSpec<T, RangeT, PresetGuard<T>> GuardOrDefault(std::type_identity_t<T> min,
                                                                std::type_identity_t<T> max,
                                                                std::type_identity_t<T> fallback) const {
    return Guard(PresetGuardOrDefault<T>(min, max, fallback));
  }
  constexpr ParamSpec WithDrawSlack() const {
    static_assert(std::is_same_v<GuardT, PresetGuard<T>> || std::is_same_v<GuardT, PresetGuardToInit<T>>,
                  "WithDrawSlack() follows a guard");
    static_assert(std::is_floating_point_v<T>, "the slack of a draw is for doubles");
    ParamSpec spec = *this;
    spec.guard.slack = kPresetDrawSlack;
    return spec;
  }
  // The same with the parameter's own range as the bounds.
  constexpr ParamSpec<T, RangeT, PresetGuard<T>> Guard() const {
    static_assert(kClamped, "Guard() without bounds is for a Clamped parameter");
    return Guard(range.min, range.max);
  }
  constexpr ParamSpec<T, RangeT, PresetGuardToInit<T>> GuardOrDefault() const {
    static_assert(kClamped, "GuardOrDefault() without bounds is for a Clamped parameter");
    return GuardOrDefault(range.min, range.max);
  }
  constexpr ParamSpec NoNumberTakesDefault() const {
    static_assert(std::is_same_v<GuardT, PresetGuard<T>> || std::is_same_v<GuardT, PresetGuardToInit<T>>,
                  "NoNumberTakesDefault() follows GuardOrDefault()");
    static_assert(std::is_same_v<T, double>, "NoNumberTakesDefault() is for doubles");
    ParamSpec spec = *this;
    spec.guard.noNumberTakesFallback = true;
    return spec;
  }
  // A key that older files lack gives the first value, without the
  // reader's message; after a guard, a key present is guarded as ever.
  constexpr auto IfMissing() const {
    if constexpr (std::is_same_v<GuardT, NoPresetGuard>) {
      return ParamSpec<T, RangeT, PresetIfMissing<T>>{range, init, PresetIfMissing<T>{init}};
    } else {
      static_assert(std::is_same_v<GuardT, PresetGuard<T>> || std::is_same_v<GuardT, PresetGuardToInit<T>>,
                    "IfMissing() goes with a guard or none");
      ParamSpec spec = *this;
      spec.guard.ifMissing = true;
      return spec;
    }
  }
  // A list of texts that an empty list in a preset would leave with nothing
  // to draw: such a list reads as the one fill makes, with a note.
  constexpr ParamSpec<T, RangeT, PresetListGuard> GuardNotEmpty(void (*fill)(CSzArray&)) const {
    static_assert(std::is_same_v<T, CSzArray>, "GuardNotEmpty() is for a list of texts");
    return {range, init, PresetListGuard{fill}};
  }
  constexpr auto AsEnum() const {
    static_assert(std::is_same_v<T, int>, "AsEnum() is for int members stored as an enumeration value");
    if constexpr (std::is_same_v<GuardT, NoPresetGuard>) {
      return ParamSpec<T, RangeT, PresetAsEnum>{range, init, kPresetAsEnum};
    } else {
      static_assert(std::is_same_v<GuardT, PresetGuard<T>> || std::is_same_v<GuardT, PresetGuardToInit<T>>,
                    "AsEnum() goes with a guard or none");
      ParamSpec spec = *this;
      spec.guard.asEnum = true;
      return spec;
    }
  }
};

// Without a type named, both bounds must be of one type: Clamped(0, 1.0) is
// refused rather than read as a range of whole numbers.
template <class T = void, class Min, class Max>
constexpr auto Clamped(Min min, Max max) {
  static_assert(!std::is_void_v<T> || std::is_same_v<Min, Max>,
                "Clamped(min, max): give both bounds the same type, or name it: Clamped<double>(0, 1)");
  using V = std::conditional_t<std::is_void_v<T>, Min, T>;
  const ParamRange<V> range{static_cast<V>(min), static_cast<V>(max)};
  return ParamSpec<V, ParamRange<V>>{range, range.Mid(), {}};
}
template <class T>
constexpr ParamSpec<T, ParamRange<T>> Clamped(const ParamRange<T>& range) {
  return {range, range.Mid(), {}};
}
template <class T = void, class Init>
constexpr auto Plain(Init init) {
  using V = std::conditional_t<std::is_void_v<T>, Init, T>;
  return ParamSpec<V>{{}, static_cast<V>(init), {}};
}

template <class T>
constexpr ParamSpec<T, NoParamRange, PresetRecord> Record(T init) {
  return {{}, init, {}};
}

template <class Spec>
using ParamValueT = typename std::remove_cvref_t<Spec>::Value;

// Hands one member to a preset visitor with the guard its spec names.
template <class F, class Member, class T, class RangeT, class GuardT>
void VisitParam(F& f, const char* key, Member& member, const ParamSpec<T, RangeT, GuardT>& spec) {
  if constexpr (std::is_same_v<GuardT, NoPresetGuard>) {
    f(key, member);
  } else if constexpr (std::is_same_v<GuardT, PresetRecord>) {
    VisitPresetRecord(key, member, f, spec.init);
  } else if constexpr (std::is_same_v<GuardT, PresetGuardToInit<T>>) {
    PresetGuard<T> guard = PresetGuardOrDefault(spec.guard.min, spec.guard.max, spec.init);
    guard.slack = spec.guard.slack;
    guard.asEnum = spec.guard.asEnum;
    guard.ifMissing = spec.guard.ifMissing;
    guard.noNumberTakesFallback = spec.guard.noNumberTakesFallback;
    guard.missing = spec.init;
    f(key, member, guard);
  } else if constexpr (std::is_same_v<GuardT, PresetGuard<T>>) {
    PresetGuard<T> guard = spec.guard;
    guard.missing = spec.init;
    f(key, member, guard);
  } else {
    f(key, member, spec.guard);
  }
}

// The list machinery: ZX_PP_FOR_EACH(m, a, b, c) is m(a) m(b) m(c), for up
// to 40 items. A chain of distinct macros (rather than a rescanned
// recursion) keeps a compile error in item k to about k notes.
#define ZX_PP_FOR_EACH(m, ...) __VA_OPT__(ZX_PP_FE_1(m, __VA_ARGS__))
#define ZX_PP_FE_1(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_2(m, __VA_ARGS__))
#define ZX_PP_FE_2(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_3(m, __VA_ARGS__))
#define ZX_PP_FE_3(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_4(m, __VA_ARGS__))
#define ZX_PP_FE_4(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_5(m, __VA_ARGS__))
#define ZX_PP_FE_5(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_6(m, __VA_ARGS__))
#define ZX_PP_FE_6(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_7(m, __VA_ARGS__))
#define ZX_PP_FE_7(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_8(m, __VA_ARGS__))
#define ZX_PP_FE_8(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_9(m, __VA_ARGS__))
#define ZX_PP_FE_9(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_10(m, __VA_ARGS__))
#define ZX_PP_FE_10(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_11(m, __VA_ARGS__))
#define ZX_PP_FE_11(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_12(m, __VA_ARGS__))
#define ZX_PP_FE_12(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_13(m, __VA_ARGS__))
#define ZX_PP_FE_13(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_14(m, __VA_ARGS__))
#define ZX_PP_FE_14(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_15(m, __VA_ARGS__))
#define ZX_PP_FE_15(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_16(m, __VA_ARGS__))
#define ZX_PP_FE_16(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_17(m, __VA_ARGS__))
#define ZX_PP_FE_17(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_18(m, __VA_ARGS__))
#define ZX_PP_FE_18(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_19(m, __VA_ARGS__))
#define ZX_PP_FE_19(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_20(m, __VA_ARGS__))
#define ZX_PP_FE_20(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_21(m, __VA_ARGS__))
#define ZX_PP_FE_21(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_22(m, __VA_ARGS__))
#define ZX_PP_FE_22(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_23(m, __VA_ARGS__))
#define ZX_PP_FE_23(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_24(m, __VA_ARGS__))
#define ZX_PP_FE_24(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_25(m, __VA_ARGS__))
#define ZX_PP_FE_25(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_26(m, __VA_ARGS__))
#define ZX_PP_FE_26(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_27(m, __VA_ARGS__))
#define ZX_PP_FE_27(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_28(m, __VA_ARGS__))
#define ZX_PP_FE_28(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_29(m, __VA_ARGS__))
#define ZX_PP_FE_29(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_30(m, __VA_ARGS__))
#define ZX_PP_FE_30(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_31(m, __VA_ARGS__))
#define ZX_PP_FE_31(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_32(m, __VA_ARGS__))
#define ZX_PP_FE_32(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_33(m, __VA_ARGS__))
#define ZX_PP_FE_33(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_34(m, __VA_ARGS__))
#define ZX_PP_FE_34(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_35(m, __VA_ARGS__))
#define ZX_PP_FE_35(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_36(m, __VA_ARGS__))
#define ZX_PP_FE_36(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_37(m, __VA_ARGS__))
#define ZX_PP_FE_37(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_38(m, __VA_ARGS__))
#define ZX_PP_FE_38(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_39(m, __VA_ARGS__))
#define ZX_PP_FE_39(m, a, ...) m(a) __VA_OPT__(ZX_PP_FE_40(m, __VA_ARGS__))
#define ZX_PP_FE_40(m, a, ...) m(a) __VA_OPT__(static_assert(false, "a list of more than 40 items");)
#define ZX_PP_CAT(a, b) ZX_PP_CAT_(a, b)
#define ZX_PP_CAT_(a, b) a##b
// The number of items, 2 to 4, in a parameter line.
#define ZX_PP_COUNT(...) ZX_PP_COUNT_(__VA_ARGS__, 4, 3, 2, 1, )
#define ZX_PP_COUNT_(a, b, c, d, n, ...) n

#define ZX_PARAM_DECL(line) ZX_PP_CAT(ZX_PARAM_DECL_, ZX_PP_COUNT line) line
#define ZX_PARAM_DECL_2(member, spec)                   \
                                                        \
 private:                                               \
  ParamValueT<decltype(spec)> member = (spec).init;     \
                                                        \
 public:
#define ZX_PARAM_DECL_3(Name, member, spec) ZX_PARAM_DECL_4(Name, member, spec, )
#define ZX_PARAM_DECL_4(Name, member, spec, After)                                      \
  static constexpr auto k##Name##Param = spec;                                          \
  static constexpr auto k##Name##Range = k##Name##Param.range;                          \
  void Set##Name(ParamValueT<decltype(k##Name##Param)> value) {                         \
    member = k##Name##Param.Stored(value);                                              \
    ZX_PARAM_CALL_AFTER(After)                                                          \
  }                                                                                     \
  ParamValueT<decltype(k##Name##Param)> Get##Name() const { return member; }           \
                                                                                        \
 private:                                                                               \
  ParamValueT<decltype(k##Name##Param)> member = k##Name##Param.init;                  \
                                                                                        \
 public:

#define ZX_PARAM_CALL_AFTER(...) __VA_OPT__(__VA_ARGS__();)

#define ZX_PARAM_VISIT(line) ZX_PP_CAT(ZX_PARAM_VISIT_, ZX_PP_COUNT line) line
#define ZX_PARAM_VISIT_2(member, spec) VisitParam(f, #member, self.member, spec);
#define ZX_PARAM_VISIT_3(Name, member, spec) VisitParam(f, #member, self.member, k##Name##Param);
#define ZX_PARAM_VISIT_4(Name, member, spec, After) ZX_PARAM_VISIT_3(Name, member, spec)

#define ZX_PARAMS(...)                                  \
  ZX_PP_FOR_EACH(ZX_PARAM_DECL, __VA_ARGS__)            \
  template <class Self, class F>                        \
  static void VisitPresetMembers(Self& self, F&& f) {   \
    ZX_PP_FOR_EACH(ZX_PARAM_VISIT, __VA_ARGS__)         \
  }

// A value as a note shows it: an enumeration as its int (-1, not
// 4294967295), a double as its shortest text.
template <class T>
std::string PresetNoteValueText(T value) {
  if constexpr (std::is_enum_v<T>) {
    return PresetNoteValueText(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    return PresetNoteDoubleText(static_cast<double>(value));
  } else if constexpr (std::is_signed_v<T>) {
    return StrPrintf("%lld", static_cast<long long>(value));
  } else {
    return StrPrintf("%llu", static_cast<unsigned long long>(value));
  }
}

// Notes that a preset value was replaced (NotePresetValueTaken: the log
// file, and the command line's standard error).
template <class T>
void LogGuardedPresetValue(const char* key, T value, T guarded) {
  NotePresetValueTaken(key, PresetNoteValueText(value), PresetNoteValueText(guarded));
}

// The guard itself: a value inside [min, max] is returned unchanged, one of
// the bounds as a writer rounds it is that bound, any other value (0,
// negative, absurdly large) becomes the nearer bound. A change is noted in
// the log file, never shown.
template <class T>
T GuardPresetValue(const char* key, T value, T min, T max) {
  if (value >= min && value <= max) return value;
  T guarded = value < min ? min : max;
  if (WrittenBoundOf(value, min, max, guarded)) return guarded;
  LogGuardedPresetValue(key, value, guarded);
  return guarded;
}

// The value the guard takes for one it does not keep.
template <class T>
T PresetGuardTaken(T value, const PresetGuard<T>& guard) {
  if (guard.useFallback && !(guard.belowTakesMin && value < guard.min)) return guard.fallback;
  return value < guard.min ? guard.min : guard.max;
}

// A value the guard does not keep that is one of its bounds as a writer
// rounds it is that bound, without a note.
template <class T>
bool KeptAsWrittenBound(T& value, const PresetGuard<T>& guard) {
  if (guard.Keeps(value)) return true;
  return WrittenBoundOf(value, guard.min, guard.max, value);
}

template <class T>
T GuardPresetValue(const char* key, T value, const PresetGuard<T>& guard) {
  if (KeptAsWrittenBound(value, guard)) return value;
  const T guarded = PresetGuardTaken(value, guard);
  LogGuardedPresetValue(key, value, guarded);
  return guarded;
}

// The same for a value read from the text a preset line holds: the note
// quotes that text.
template <class T>
T GuardPresetValue(const char* key, T value, const PresetGuard<T>& guard, std::string_view text) {
  if (KeptAsWrittenBound(value, guard)) return value;
  const T guarded = PresetGuardTaken(value, guard);
  NotePresetValueTaken(key, text, PresetNoteValueText(guarded));
  return guarded;
}

// Writes one member as its preset line: doubles as SavePreset writes them
// (twelve decimals, or the digits an exact read-back needs), integers and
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

// A number's text without the blanks around it.
inline std::string_view TrimmedNumberText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Whether the text starts, after blanks and one sign, with a number that is
// finite as a double: "nan", "inf", "1e400" and "abc" are not.
inline bool IsFiniteNumberText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return ec == std::errc() && std::isfinite(value);
}

// Reads one member back by its key. Values are stored as read (a missing key
// gives 0, false or the empty text with the reader's message); a value that
// no setter, dialog or Randomize gives leaves the member as it was, its
// first value in a generator made to read the preset, with one note: a whole
// number whose text is none, a double that is not a finite number. A switch
// is read as LoadPreset reads it: on when its text starts with a whole
// number above 0 ("2", "1.0"), with a note for any text other than 0 or 1.
// A member with a guard is then brought into the guard's bounds, the note
// quoting the preset's text. When intsAsUnsigned is set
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
    if constexpr (std::is_same_v<T, double>) {
      if (guard.noNumberTakesFallback && guard.useFallback && NoNumberTakesFallback(key, value, guard)) return;
    }
    const PresetValueNoteHold oneNote;
    std::string text;
    const bool found = FindPresetValueText(m_File, key, text);
    if (!found && guard.ifMissing) {
      value = guard.missing;
      return;
    }
    bool read = false;
    if constexpr (std::is_same_v<T, int>) {
      if (guard.asEnum) {
        LoadPresetEnumInt(m_File, key, &value);
        read = true;
      }
    }
    if (!read && !Read(key, value)) return;
    // A number is quoted without the blanks the writer puts before it; a
    // missing key is noted as the value it gave.
    value = GuardPresetValue(key, value, guard, found ? TrimmedNumberText(text) : PresetNoteValueText(value));
  }
  void operator()(const char* key, int& value, const PresetAsEnum&) const { LoadPresetEnumInt(m_File, key, &value); }
  void operator()(const char* key, std::string& value, const PresetTextGuard& guard) const {
    Read(key, value);
    if (const std::string read = value; CutToUtf8Chars(value, guard.maxChars)) NotePresetValueTaken(key, read, value);
  }
  void operator()(const char* key, CSzArray& value, const PresetListGuard& guard) const {
    LoadSzArrayFromPreset(m_File, key, value);
    if (value.GetCount() > 0) return;
    guard.fill(value);
    NotePresetValueTaken((std::string(key) + "_Count").c_str(), "0", StrPrintf("%d", value.GetCount()));
  }
  template <class T>
  void operator()(const char* key, T& value, const PresetIfMissing<T>& missing) const {
    std::string text;
    if (!FindPresetValueText(m_File, key, text)) {
      value = missing.value;
    } else {
      Read(key, value);
    }
  }

 private:
  // A line whose text gives no number at all: the guard's fallback, noted.
  bool NoNumberTakesFallback(const char* key, double& value, const PresetGuard<double>& guard) const {
    std::string text;
    double read = 0.0;
    if (!FindPresetValueText(m_File, key, text) || ReadPresetDoubleText(text, read) != PresetDoubleReading::None) {
      return false;
    }
    value = guard.fallback;
    NotePresetValueTaken(key, text, PresetNoteDoubleText(guard.fallback));
    return true;
  }

  // Reads the value; false when a value no setter gives was refused (and
  // noted), the member keeping the value it had.
  template <class T>
  bool Read(const char* key, T& value) const {
    if constexpr (std::is_floating_point_v<T>) {
      std::string text;
      if (FindPresetValueText(m_File, key, text) && !IsFiniteNumberText(text)) {
        NotePresetValueTaken(key, text, PresetNoteDoubleText(static_cast<double>(value)));
        return false;
      }
      LoadPreset(m_File, key, &value);
      return true;
    } else {
      ReadAsWritten(key, value);
      return true;
    }
  }

  template <class T>
  void ReadAsWritten(const char* key, T& value) const {
    if constexpr (std::is_same_v<T, int>) {
      if (m_IntsAsUnsigned) {
        // A damaged number leaves the member as it was.
        auto read = static_cast<unsigned>(value);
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

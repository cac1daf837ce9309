// Small pieces that several generator classes share and that only they use:
// bounded counts for drawing loops, a random segment about a point, the
// setter and random pick of a fill mode that must draw something, and
// clamped parameters whose setter rebuilds the class's own state.
#pragma once

#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenHelpers.h"

// A count from a real value, for loops that a form or a preset could make
// huge: x truncated towards zero; `below` when x is under `least` or not a
// number, `most` when x is `most` or more. No draw.
inline unsigned BoundedCount(double x, double least, unsigned below, unsigned most) {
  if (!(x >= least)) return below;
  if (x >= most) return most;
  return static_cast<unsigned>(x);
}

// The ends of a segment of the given length centred on p, turned by an
// angle drawn in [-pi, pi]: one draw.
inline void RandomSegmentAbout(const CVec& p, double length, CVec& start, CVec& end) {
  const double angle = GenRandDouble(-g_Pi, g_Pi);
  CVec from(-length / 2, 0, 0);
  CVec to(length / 2, 0, 0);
  from.Rotate(angle);
  to.Rotate(angle);
  start = p + from;
  end = p + to;
}

// GetRandomOutFill drawn again until it is not "None": one draw or more.
inline OutFill GetRandomVisibleOutFill() {
  OutFill e = OF_NONE;
  do {
    e = GetRandomOutFill();
  } while (e == OF_NONE);
  return e;
}

// The setter of a class that always draws something: e is stored unless it
// is "None", which is refused with a log line naming the class.
inline void SetVisibleOutFill(OutFill& member, OutFill e, const char* className) {
  if (e == OF_NONE) {
    g_Logger.Log(0, "%s::SetOutFill error: %d", className, static_cast<int>(e));
    return;
  }
  member = e;
}

// A clamped parameter that other state is built from: as ZX_CLAMPED_PARAM,
// but the setter then calls the class's member function After().
#define ZX_CLAMPED_PARAM_THEN(Name, member, range, After)                \
  void Set##Name(ParamRangeValueT<decltype(range)> value) {              \
    SetClamped(member, value, range);                                    \
    After();                                                             \
  }                                                                      \
  ParamRangeValueT<decltype(range)> Get##Name() const { return member; } \
                                                                         \
 private:                                                                \
  ParamRangeValueT<decltype(range)> member = range.Mid();                \
                                                                         \
 public:

// The checks the fuzz targets make of what they read: a failed one stops the
// run, where libFuzzer reports it, naming the file and line of the check.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/Vec.h"

inline void Check(bool ok, int line = __builtin_LINE(), const char* file = __builtin_FILE()) {
  if (ok) return;
  std::fprintf(stderr, "%s: the check at line %d failed\n", file, line);
  std::abort();
}

inline bool Finite(const CVec& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

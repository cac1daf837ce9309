// The tops of an interpretation's preset guards, as preset lines: every
// member that carries a guard at the largest value its guard lets through,
// so that a sweep can load them all together.
#pragma once

#include <string>
#include <vector>

namespace guard_tops {

// "key=value" for every guarded number of the interpretation with this type
// id, in preset order, the value the top of its guard written to the last
// digit; the records and lines a class reads beside its member list are
// included. Empty for a type that is not built.
std::vector<std::string> InterpGuardTopLines(int id);

// One guard of a generator: the key of its preset line, its bounds and
// whether the member holds whole numbers.
struct GuardBounds {
  std::string key;
  double min = 0;
  double max = 0;
  bool whole = false;
  // A text member (a name), listed without bounds: its line holds no number
  // even when its text looks like one.
  bool text = false;
};

// The guards of the layout, interpretation or colour scheme with this type
// id, and its text members, in preset order, those a class applies beside its member list
// included where they have fixed bounds. Empty for a type without guards.
std::vector<GuardBounds> LayoutGuardBounds(int id);
std::vector<GuardBounds> InterpGuardBounds(int id);
std::vector<GuardBounds> SchemeGuardBounds(int id);

}  // namespace guard_tops

// The tops of an interpretation's preset guards, as preset lines: every
// member that carries a guard at the largest value its guard lets through,
// so that a sweep can load them all together.
#pragma once

#include <string>
#include <vector>

namespace guard_tops {

// "key=value" for every guarded number of the interpretation with this type
// id, in preset order, the value the top of its guard written to the last
// digit; the records of its member list included. Empty for a type that is not built.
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
  // The guard's largest bound itself, without the slack of a draw above it
  // (max is the largest value kept).
  double maxBound = 0;
};

// The guards of the layout, interpretation or colour scheme with this type
// id, and its text members, in preset order, the records of its member list
// included. Empty for a type without guards.
std::vector<GuardBounds> LayoutGuardBounds(int id);
std::vector<GuardBounds> InterpGuardBounds(int id);
std::vector<GuardBounds> SchemeGuardBounds(int id);

// The key of every member of the list of the layout or interpretation with
// this type id, records' lines included (a list of texts by its stem), in
// preset order. Empty for a type that is not built.
std::vector<std::string> LayoutListKeys(int id);
std::vector<std::string> InterpListKeys(int id);

}  // namespace guard_tops

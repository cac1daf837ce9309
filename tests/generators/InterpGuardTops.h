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

}  // namespace guard_tops

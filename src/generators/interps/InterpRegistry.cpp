// The factory's view of the interpretation classes that are built: their makers, by
// type id, from the rows of InterpClasses.inc.
#include <memory>
#include <vector>

#include "generators/GenRegistryRows.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

#define ZX_INTERP(id, cls) std::unique_ptr<CAsIntGen> ZxNewInterp_##cls();
#include "generators/interps/InterpClasses.inc"
#undef ZX_INTERP

namespace {

// A dummy first row keeps the array valid while no class is listed.
const GenRegistryRow<IntGenMaker> kInterpRows[] = {
    {0, nullptr},
#define ZX_INTERP(id, cls) {id, &ZxNewInterp_##cls},
#include "generators/interps/InterpClasses.inc"
#undef ZX_INTERP
};

}  // namespace

IntGenMaker FindInterpMaker(int id) { return FindRegistryMaker(kInterpRows, id); }

std::vector<int> BuiltInterpIds() { return BuiltRegistryIds(kInterpRows); }

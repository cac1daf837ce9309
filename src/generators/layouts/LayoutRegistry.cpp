// The factory's view of the layout classes that are built: their makers, by
// type id, from the rows of LayoutClasses.inc.
#include <memory>
#include <vector>

#include "generators/GenRegistryRows.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

#define ZX_LAYOUT(id, cls) std::unique_ptr<CAsLayGen> ZxNewLayout_##cls();
#include "generators/layouts/LayoutClasses.inc"
#undef ZX_LAYOUT

namespace {

// A dummy first row keeps the array valid while no class is listed.
const GenRegistryRow<LayGenMaker> kLayoutRows[] = {
    {0, nullptr},
#define ZX_LAYOUT(id, cls) {id, &ZxNewLayout_##cls},
#include "generators/layouts/LayoutClasses.inc"
#undef ZX_LAYOUT
};

}  // namespace

LayGenMaker FindLayoutMaker(int id) { return FindRegistryMaker(kLayoutRows, id); }

std::vector<int> BuiltLayoutIds() { return BuiltRegistryIds(kLayoutRows); }

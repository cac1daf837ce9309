// The factory's view of the interpretation classes that are built: their makers, by
// type id, from the rows of InterpClasses.inc.
#include <array>
#include <memory>
#include <vector>

#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

#define ZX_INTERP(id, cls) std::unique_ptr<CAsIntGen> ZxNewInterp_##cls();
#include "generators/interps/InterpClasses.inc"
#undef ZX_INTERP

namespace {

struct InterpRow {
  int id;
  IntGenMaker maker;
};

// A dummy first row keeps the array valid while no class is listed.
const InterpRow kInterpRows[] = {
    {0, nullptr},
#define ZX_INTERP(id, cls) {id, &ZxNewInterp_##cls},
#include "generators/interps/InterpClasses.inc"
#undef ZX_INTERP
};

}  // namespace

IntGenMaker FindInterpMaker(int id) {
  if (id <= 0) return nullptr;
  for (const InterpRow& row : kInterpRows) {
    if (row.id == id) return row.maker;
  }
  return nullptr;
}

std::vector<int> BuiltInterpIds() {
  std::vector<int> ids;
  for (const InterpRow& row : kInterpRows) {
    if (row.id > 0 && row.maker != nullptr) ids.push_back(row.id);
  }
  return ids;
}

// The factory's view of the layout classes that are built: their makers, by
// type id, from the rows of LayoutClasses.inc.
#include <array>
#include <memory>
#include <vector>

#include "model/AsGenerator.h"
#include "model/GenHelpers.h"

#define ZX_LAYOUT(id, cls) std::unique_ptr<CAsLayGen> ZxNewLayout_##cls();
#include "generators/layouts/LayoutClasses.inc"
#undef ZX_LAYOUT

namespace {

struct LayoutRow {
  int id;
  LayGenMaker maker;
};

// A dummy first row keeps the array valid while no class is listed.
const LayoutRow kLayoutRows[] = {
    {0, nullptr},
#define ZX_LAYOUT(id, cls) {id, &ZxNewLayout_##cls},
#include "generators/layouts/LayoutClasses.inc"
#undef ZX_LAYOUT
};

}  // namespace

LayGenMaker FindLayoutMaker(int id) {
  if (id <= 0) return nullptr;
  for (const LayoutRow& row : kLayoutRows) {
    if (row.id == id) return row.maker;
  }
  return nullptr;
}

std::vector<int> BuiltLayoutIds() {
  std::vector<int> ids;
  for (const LayoutRow& row : kLayoutRows) {
    if (row.id > 0 && row.maker != nullptr) ids.push_back(row.id);
  }
  return ids;
}

/*
 * Expands the two dialog lists twice under different meanings of ZX_DIALOG, first as declarations
 * of the spec functions, then as their addresses in one table per family. Lookups and the full
 * listing call these functions and hand out the addresses of the specs they return, so each must
 * return an object that outlives the call. The families stay in separate tables because their id
 * ranges overlap.
 */
#include "dialogs/frame/DialogRegistry.h"

#include "dialogs/frame/DialogSpec.h"

#define ZX_DIALOG(function) const DialogSpec& function();
#include "dialogs/interps/InterpDialogs.inc"
#include "dialogs/layouts/LayoutDialogs.inc"
#undef ZX_DIALOG

namespace {

using SpecFn = const DialogSpec& (*)();

const std::vector<SpecFn>& LayoutFns() {
#define ZX_DIALOG(function) &function,
  static const std::vector<SpecFn> fns = {
#include "dialogs/layouts/LayoutDialogs.inc"
  };
#undef ZX_DIALOG
  return fns;
}

const std::vector<SpecFn>& InterpFns() {
#define ZX_DIALOG(function) &function,
  static const std::vector<SpecFn> fns = {
#include "dialogs/interps/InterpDialogs.inc"
  };
#undef ZX_DIALOG
  return fns;
}

// Stops at the first match, so of two rows with one id the earlier wins.
const DialogSpec* Find(const std::vector<SpecFn>& fns, int id) {
  for (SpecFn fn : fns) {
    const DialogSpec& spec = fn();
    if (spec.typeId == id) return &spec;
  }
  return nullptr;
}

std::vector<const DialogSpec*> SortedById(const std::vector<SpecFn>& fns) {
  std::vector<const DialogSpec*> out;
  for (SpecFn fn : fns) out.push_back(&fn());
  // Insertion by id: a short list, and the order must not depend on the rows' order.
  for (std::size_t i = 1; i < out.size(); ++i) {
    // Equal ids are not swapped and keep their row order.
    for (std::size_t j = i; j > 0 && out[j - 1]->typeId > out[j]->typeId; --j) std::swap(out[j - 1], out[j]);
  }
  return out;
}

}  // namespace

const DialogSpec* FindLayoutDialogSpec(int layId) { return Find(LayoutFns(), layId); }
const DialogSpec* FindInterpDialogSpec(int intId) { return Find(InterpFns(), intId); }

std::vector<const DialogSpec*> AllDialogSpecs() {
  std::vector<const DialogSpec*> all = SortedById(LayoutFns());
  for (const DialogSpec* spec : SortedById(InterpFns())) all.push_back(spec);
  return all;
}

/*
 * Pairs each combo box's filler with its reader in a ComboFns, so that callers can fill and read a
 * box without knowing its kind. ByText turns the value into its description before filling, while
 * ByValue passes it on unchanged. Each accessor builds its ComboFns once and hands out the same
 * object.
 */
#include "dialogs/frame/ComboBindings.h"

#include <QComboBox>

#include "dialogs/controls/Combos.h"
#include "model/Enums.h"

// Fillers that take the text of the value.
ComboFns ByText(void (*populate)(QComboBox*, const char*), const char* (*desc)(int), int (*read)(const QComboBox*),
                bool sorted) {
  ComboFns f;
  f.sorted = sorted;
  f.fill = [populate, desc, sorted](QComboBox& box, int value) {
    // Set before filling, so the flag is already in place when the items arrive.
    SetComboSorted(&box, sorted);
    populate(&box, desc(value));
  };
  f.read = [read](QComboBox& box) { return read(&box); };
  return f;
}

// Fillers that take the value.
ComboFns ByValue(void (*populate)(QComboBox*, int), int (*read)(const QComboBox*), bool sorted) {
  ComboFns f;
  f.sorted = sorted;
  f.fill = [populate, sorted](QComboBox& box, int value) {
    SetComboSorted(&box, sorted);
    populate(&box, value);
  };
  f.read = [read](QComboBox& box) { return read(&box); };
  return f;
}

const ComboFns& PolyDrawCombo() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const ComboFns f = ByValue(PopulatePolyDrawCombo, GetPolyDrawFromCb, true);
  return f;
}
const ComboFns& ABShapeCombo() {
  static const ComboFns f = ByText(PopulateABShapeCombo, GetABShapeDesc, GetABShapeFromCb, false);
  return f;
}
const ComboFns& GradShadCombo() {
  static const ComboFns f = ByText(PopulateGradShadCombo, GetGradShadDesc, GetGradShadFromCb, true);
  return f;
}
const ComboFns& BreakupTypeCombo() {
  static const ComboFns f = ByValue(PopulateBreakupTypeCombo, GetBreakupTypeFromCb, true);
  return f;
}
const ComboFns& SILineTypeCombo() {
  static const ComboFns f = ByValue(PopulateSILineTypeCombo, GetSILineTypeFromCb, true);
  return f;
}

const ComboFns& SimShapeCombo() {
  static const ComboFns f = ByText(InitSimShapeCombo, GetSimShapeDesc, GetSimShapeFromCb, false);
  return f;
}

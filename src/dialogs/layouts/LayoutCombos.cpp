/*
 * Supplies the fill and read functions that let a dialog table show an enumeration in a combo box.
 * Each accessor builds its ComboFns on the first call and returns a reference to that one object.
 * ByDescList makes them from a count and two text conversions, while ByText and ByValue wrap
 * ready-made combo functions.
 */
#include "dialogs/layouts/LayoutCombos.h"

#include <QComboBox>
#include <string>

#include "dialogs/controls/Combos.h"
#include "dialogs/frame/ComboBindings.h"
#include "model/Enums.h"

namespace {

// The texts of values 0..count-1 in value order, the value's text selected
// when it is one of them. Read back from the selected text.
template <class Enum>
ComboFns ByDescList(int count, const char* (*desc)(int), Enum (*fromDesc)(std::string_view)) {
  ComboFns f;
  // Captured by value because the function runs long after ByDescList has returned; references to
  // its parameters would dangle.
  f.fill = [count, desc](QComboBox& box, int value) {
    // Sorting goes off before the texts are added, or they would not stay in value order.
    SetComboSorted(&box, false);
    box.clear();
    for (int v = 0; v < count; ++v) ComboAddString(&box, desc(v));
    // The range test also keeps desc from being called with a value it has no text for: with a
    // count of 5, value 5 is skipped.
    if (value >= 0 && value < count) ComboSelectString(&box, desc(value));
  };
  f.read = [fromDesc](QComboBox& box) {
    std::string text;
    // With nothing selected, fromDesc still picks the result, so the fallback value is its
    // decision.
    if (!ComboGetSelectedText(&box, text)) return static_cast<int>(fromDesc(""));
    return static_cast<int>(fromDesc(text));
  };
  return f;
}

}  // namespace

const ComboFns& SymmCombo() {
  // The last argument is true for the sorted lists and false for those in value order.
  static const ComboFns f = ByText(InitSymmCombo, GetSymmDesc, GetSymmFromCb, true);
  return f;
}
const ComboFns& ShapenessCombo() {
  static const ComboFns f = ByText(InitShapenessCombo, GetShapenessDesc, GetShapenessFromCb, false);
  return f;
}
const ComboFns& KiteHeadCombo() {
  // The count must follow the enumeration: a sixth head would be neither listed nor selected while
  // this says 5.
  static const ComboFns f = ByDescList(5, GetKiteHeadDesc, GetKiteHeadFromDesc);
  return f;
}
const ComboFns& TriangleTypeCombo() {
  static const ComboFns f = ByDescList(4, GetTriangleTypeDesc, GetTriangleTypeFromDesc);
  return f;
}
const ComboFns& RoseWindowDecorCombo() {
  static const ComboFns f = ByValue(PopulateRoseWindowDecorCombo, GetRoseWindowDecorFromCb, false);
  return f;
}
const ComboFns& ClockDirCombo() {
  static const ComboFns f = ByText(InitClockDirCombo, GetClockDirDesc, GetClockDirFromCb, false);
  return f;
}
const ComboFns& WpItemCombo() {
  static const ComboFns f = ByValue(PopulateWpItemCombo, GetWpItemFromCb, true);
  return f;
}

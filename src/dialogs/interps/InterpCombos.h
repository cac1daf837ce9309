// The combo functions of the interpretation dialogs that their own tables
// name: lists a dialog fills and reads itself, and the shared lists with the
// dialog's own first and last entries.
#pragma once

#include "dialogs/frame/ComboBindings.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/frame/DialogSpec.h"
#include "model/Enums.h"

// A list the dialog fills itself: every text of the enumeration in value
// order, unsorted, the current value's text selected (an unlisted value shows
// the description's error and selects the first text). Read back by text;
// with nothing selected the message box shows noSelection and the value is
// fallback.
ComboFns OwnEnumCombo(std::span<const EnumRow> (*rows)(), const char* (*desc)(int), int (*fromText)(std::string_view),
                      const char* noSelection, int fallback);

template <class E, E (*FromDesc)(std::string_view)>
int EnumFromText(std::string_view text) {
  return static_cast<int>(FromDesc(text));
}

// "Outlined" .. "Random" (first 1, last 4) or .. "Outlined and Filled"
// (last 3); unsorted.
const ComboFns& OutFillCombo(int first, int last);
// The Arabesque dialog's own lists.
const ComboFns& ArabTypeCombo();
const ComboFns& ArabCurveCombo();
const ComboFns& DecorCombo();
// The seven star types; sorted.
const ComboFns& StarTypeCombo();
// "Inner", "Outer", "Both", "Randomly"; unsorted.
const ComboFns& SidednessCombo();
// "Horizontal", "Vertical"; unsorted.
const ComboFns& HorVerCombo();
// "Alternate", "Graded"; unsorted.
const ComboFns& WarpColCombo();
// "No", "Always", "Random", "Horizontal", "Vertical"; unsorted.
const ComboFns& InnerShapePresenceCombo();
// The four abstract leaves, filled by value; sorted.
const ComboFns& AbstractLeafCombo();
// "Graded", "Random"; unsorted.
const ComboFns& ColorModeCombo();
// The Flying Leap dialog's own list: "Clockwise", "Anti-Clockwise", "Random".
const ComboFns& SpiralDirectionCombo();
// A fixed list exchanged by position: the texts in value order, the item
// at the value selected (the first for a value outside), the selected
// position read back (0 with nothing selected).
ComboFns PositionCombo(std::vector<std::string> texts, bool sorted);
// "Random", "Follows Form", "Fixed"; unsorted.
const ComboFns& AngOrientCombo();

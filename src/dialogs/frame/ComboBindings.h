// The combo functions of each enumeration, as the dialog tables name them.
#pragma once

#include "dialogs/frame/DialogSpec.h"

class QComboBox;

// Combo functions over a filler that takes the text of the value (the list
// emptied, every text added, the value's text selected) and a reader.
ComboFns ByText(void (*populate)(QComboBox*, const char*), const char* (*desc)(int), int (*read)(const QComboBox*),
                bool sorted);
// The same over a filler that takes the value itself.
ComboFns ByValue(void (*populate)(QComboBox*, int), int (*read)(const QComboBox*), bool sorted);

// "Draw as lines", "Draw as closed shape"; sorted.
const ComboFns& PolyDrawCombo();
// The six A B tile contents, in enumeration order.
const ComboFns& ABShapeCombo();
// "Random Shading", "Disk Shading", "Rectangular Shading"; sorted.
const ComboFns& GradShadCombo();
// "Break from center", "Break in stripes"; sorted.
const ComboFns& BreakupTypeCombo();
// The five line types; sorted.
const ComboFns& SILineTypeCombo();
// "Diamond", "Square", "Disk"; in value order.
const ComboFns& SimShapeCombo();

// The combo functions of each enumeration, as the dialog tables name them.
#pragma once

#include "dialogs/frame/DialogSpec.h"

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

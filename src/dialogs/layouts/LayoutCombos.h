// The combo functions of the enumerations that only form dialogs show.
#pragma once

#include "dialogs/frame/ComboBindings.h"

#include "dialogs/frame/DialogSpec.h"

// "Left Right Symmetry", "Top Bottom Symmetry", "Both", "No Symmetry"; sorted.
const ComboFns& SymmCombo();
// "Single Lines", "Closed shape"; in value order.
const ComboFns& ShapenessCombo();
// The five kite heads in value order; a value outside them selects nothing.
const ComboFns& KiteHeadCombo();
// The four triangle types in value order; a value outside them selects nothing.
const ComboFns& TriangleTypeCombo();
// The five rose window decorations in value order.
const ComboFns& RoseWindowDecorCombo();
// "Clockwise", "Anti-Clockwise", "Random"; in value order.
const ComboFns& ClockDirCombo();
// "Line", "Dots", "Ellipse", "Diamond", "Rectangle", "Cross"; sorted.
const ComboFns& WpItemCombo();

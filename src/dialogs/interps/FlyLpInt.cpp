// "Flying Leap Interpretation": the line of disks (radius, spacing), the
// circle spirals (turns, direction) and the variation. Values reach the
// generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/FlyInt.h"

// Sets out the dialog's controls, some of them under a group title, and binds them to the
// generator's getters and setters. The result is built at the first call and shared by all later
// ones.
const DialogSpec& FlyLpInt() {
  using I = CAsFlyInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CFlyLpInt", "Flying Leap Interpretation");
    d.nullMessage = "Bad interp. pointer in Flying Leap dialog...";
    d.pairNoRepaint = 1;
    d.maxChars = 11;
    // Takes the control by value and returns it with its group set, so an entry can be wrapped
    // where it stands in the list.
    const auto in = [](const char* group, ControlSpec c) {
      c.group = group;
      return c;
    };
    ControlSpec turns = T::DblPair(1244, 1243, "Turns", &I::GetSpiralTurns, &I::SetSpiralTurns, I::kSpiralTurnsRange);
    turns.maxChars = 22;
    // Entries belong together through an equal group text, so the title must be spelled alike in
    // both. The variation is left without a group.
    d.controls = {
        in("Line Of Disks",
           T::DblPair(1239, 1240, "Radius", &I::GetDiskRadius, &I::SetDiskRadius, I::kDiskRadiusRange, "%6.4f")),
        in("Line Of Disks",
           T::DblPair(1242, 1241, "Spacing", &I::GetDiskSpacing, &I::SetDiskSpacing, I::kDiskSpacingRange)),
        in("Circle Spirals", turns),
        in("Circle Spirals", T::Combo(1245, "Direction", &I::GetSpiralDirection, &I::SetSpiralDirection,
                                      SpiralDirectionCombo(), {"Clockwise", "Anti-Clockwise", "Random"})),
        T::DblPair(1039, 1040, "Variation", &I::GetIntVariation, &I::SetIntVariation, I::kIntVariationRange),
    };
    return d;
  }();
  return spec;
}

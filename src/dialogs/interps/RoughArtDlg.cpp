// "Polygonal Art Interpretation": for dots, lines and fills an orientation,
// an angle, a shape size and a number of sides. Values reach the generator
// in OK; F1 opens the help contents. A group's angle is disabled while its
// orientation is "Random".
#include <array>

#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/RoughArtInt.h"

// Describes three parallel groups, for dots, lines and fills, each made of an orientation list and
// pairs for angle, size and number of sides. The groups share the ranges for angle, size and
// sides, so changing one range affects all three. The change handler treats the groups alike, and
// the table is built once and returned as a constant.
const DialogSpec& RoughArtDlg() {
  using I = CRoughArtInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CRoughArtDlg", "Polygonal Art Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CRoughArtDlg)";
    d.help = HelpKind::Contents;
    // Takes the entry by value and returns the changed copy, so the limit can be set inside the
    // list without a named local for each entry. "Line Shape Size" is the one pair not passed
    // through it.
    const auto limited = [](ControlSpec c) {
      c.maxChars = 10;
      return c;
    };
    // The texts follow the order of the entries in AngOrientCombo, which all three lists use.
    const std::vector<std::string> orientations = {"Random", "Follows Form", "Fixed"};
    d.controls = {
        T::Combo(1473, "Dot Settings", &I::GetDotAngOrient, &I::SetDotAngOrient, AngOrientCombo(), orientations),
        limited(T::DblPair(1000, 1001, "Dot Angle", &I::GetDotAngDegs, &I::SetDotAngDegs, I::kAngDegsRange, "%6.4f")),
        limited(T::DblPair(1008, 1009, "Dot Shape Size", &I::GetDotSize, &I::SetDotSize, I::kSizeRange, "%6.4f")),
        limited(T::IntPair(1015, 1014, "Num Shape Sides ", &I::GetDotNumSides, &I::SetDotNumSides, I::kNumSidesRange)),
        T::Combo(1471, "Line Settings", &I::GetLineAngOrient, &I::SetLineAngOrient, AngOrientCombo(), orientations),
        limited(T::DblPair(1013, 1472, "Line Shape Angle", &I::GetLineAngDegs, &I::SetLineAngDegs, I::kAngDegsRange,
                           "%6.2f")),
        T::DblPair(1006, 1007, "Line Shape Size", &I::GetLineWidth, &I::SetLineWidth, I::kSizeRange, "%6.4f"),
        limited(
            T::IntPair(1017, 1016, "Num Shape Sides ", &I::GetLineNumSides, &I::SetLineNumSides, I::kNumSidesRange)),
        T::Combo(1469, "Fill Settings", &I::GetFillAngOrient, &I::SetFillAngOrient, AngOrientCombo(), orientations),
        limited(T::DblPair(1012, 1470, "Fill Shape Angle", &I::GetFillAngDegs, &I::SetFillAngDegs, I::kAngDegsRange,
                           "%6.2f")),
        limited(
            T::DblPair(1011, 1010, "Fill Shape Size", &I::GetFillRadius, &I::SetFillRadius, I::kSizeRange, "%6.4f")),
        limited(
            T::IntPair(1019, 1018, "Num Shape Sides ", &I::GetFillNumSides, &I::SetFillNumSides, I::kNumSidesRange)),
    };
    d.onChange = [](SettingsDialog& dlg) {
      // Each triple holds a group's list, angle edit and angle slider. The pairs above name the
      // slider first, so the fill angle, created with 1012 and 1470, appears here as 1470 and
      // 1012.
      for (const auto& [list, edit, slider] : {std::array<int, 3>{1469, 1470, 1012}, std::array<int, 3>{1471, 1472, 1013},
                                               std::array<int, 3>{1473, 1001, 1000}}) {
        // "Follows Form" keeps the angle enabled as well as "Fixed"; only "Random" disables it.
        const bool fixedOrFollowing = dlg.ControlValue(list) != AO_RANDOM;
        dlg.EnableControl(edit, fixedOrFollowing);
        dlg.EnableControl(slider, fixedOrFollowing);
      }
    };
    return d;
  }();
  return spec;
}

// "Flames Interpretation Settings": density, flame height and width, outline
// width, size variation and the side of the flames. Values reach the
// generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/FlamesInt.h"

// Describes the controls once, in a static that later calls return unchanged. The numeric entries
// take their ranges from the generator class, and the side of the flames uses the list binding
// shared with other dialogs.
const DialogSpec& FlamDlg() {
  using I = CAsFlamesInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CFlamDlg", "Flames Interpretation Settings");
    d.nullMessage = "CFlamDlg::m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    // The spec carries a limit of 22 characters, while the density and the outline width are given
    // 10 of their own. These two must be complete before the list copies them.
    d.maxChars = 22;
    ControlSpec density =
        T::IntPair(1097, 1096, "Density", &I::GetFlameDensity, &I::SetFlameDensity, I::kFlameDensityRange);
    density.maxChars = 10;
    ControlSpec outline = T::DblPair(1243, 1244, "(out)Line Width", &I::GetOutlineWidth, &I::SetOutlineWidth,
                                     I::kOutlineWidthRange, "%6.4f");
    outline.maxChars = 10;
    // Height and width share kFlameSizeRange, so a new limit for one is a new limit for the other.
    d.controls = {
        density,
        T::DblPair(1302, 1043, "Flame Height", &I::GetFlameHeight, &I::SetFlameHeight, I::kFlameSizeRange, "%6.4f"),
        T::DblPair(1041, 1042, "Flame Width", &I::GetFlameWidth, &I::SetFlameWidth, I::kFlameSizeRange, "%6.4f"),
        outline,
        T::DblPair(1295, 1294, "Flame Size Variation", &I::GetFlameSizeVar, &I::SetFlameSizeVar,
                   I::kFlameSizeVarRange),
        T::Combo(1303, "Flame \"sidedness\"", &I::GetSidedness, &I::SetSidedness, SidednessCombo(),
                 {"Inner", "Outer", "Both", "Randomly"}),
    };
    return d;
  }();
  return spec;
}

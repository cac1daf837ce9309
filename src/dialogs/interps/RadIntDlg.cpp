// "Radiance Interpretation": density, ray width, inner and outer radius, the
// side of the rays and the colouring. Values reach the generator in OK; no
// help. Rays only outside the shape need no inner radius, so its controls
// are disabled then.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/RadianceInt.h"

const DialogSpec& RadIntDlg() {
  using I = CAsRadianceInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CRadIntDlg", "Radiance Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    d.maxChars = 32767;  // the edits have no limit of their own
    d.controls = {
        T::IntPair(1336, 1335, "Density", &I::GetIntDensity, &I::SetIntDensity, I::kIntDensityRange),
        T::DblPair(1083, 1084, "Ray Width", &I::GetRayWidth, &I::SetRayWidth, I::kRayWidthRange, "%6.4f"),
        T::DblPair(1080, 1079, "Inner Radius", &I::GetInnerRad, &I::SetInnerRad, I::kInnerRadRange, "%6.4f"),
        T::DblPair(1082, 1081, "Outer Radius", &I::GetOuterRad, &I::SetOuterRad, I::kOuterRadRange, "%6.4f"),
        T::Combo(1303, "Ray \"sidedness\"", &I::GetSidedness, &I::SetSidedness, SidednessCombo(),
                 {"Inner", "Outer", "Both", "Randomly"}),
        T::Combo(1304, "Coloring mode", &I::GetColorMode, &I::SetColorMode, ColorModeCombo(), {"Graded", "Random"}),
    };
    d.onChange = [](SettingsDialog& dlg) {
      const bool inner = dlg.ControlValue(1303) != SD_OUTER;
      dlg.EnableControl(1079, inner);
      dlg.EnableControl(1080, inner);
    };
    return d;
  }();
  return spec;
}

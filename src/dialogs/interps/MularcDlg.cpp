// "Grass": arc size in degrees, arc radius and density (percentages), line
// thickness and variability. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/MultiArcsInt.h"

const DialogSpec& MularcDlg() {
  using I = CAsMultiArcsInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CMularcDlg", "Grass");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    d.maxChars = 33;
    ControlSpec thickness = T::DblPair(1374, 1373, "Line Thickness", &I::GetThicknessPcent, &I::SetThicknessPcent,
                                       I::kThicknessRange, "%6.5f");
    thickness.maxChars = 32767;  // no limit of its own
    d.controls = {
        T::DblPair(1370, 1369, "Arc Size (degrees)", &I::GetIntArcSizeDegs, &I::SetIntArcSizeDegs, I::kArcSizeRange,
                   "%6.2f"),
        T::DblPair(1372, 1371, "Arc radius", &I::GetIntArcRadiusPcent, &I::SetIntArcRadiusPcent, I::kArcRadiusRange,
                   "%6.2f"),
        T::DblPair(1097, 1096, "Density", &I::GetIntArcDensityPcent, &I::SetIntArcDensityPcent, I::kArcDensityRange,
                   "%6.2f"),
        thickness,
        T::DblPair(1039, 1040, "Variability", &I::GetIntVariability, &I::SetIntVariability, I::kVariabilityRange,
                   "%6.5f"),
    };
    return d;
  }();
  return spec;
}

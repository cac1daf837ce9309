// "Graded Grains Interpretation": grain sizes at the start and the end,
// density, variability, outline/fill (no "Random") and the grain shape.
// Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/GradedGrainsInt.h"

const DialogSpec& GrainsDlg() {
  using I = CAsGradedGrainsInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CGrainsDlg", "Graded Grains Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    d.maxChars = 32767;  // the edits have no limit of their own
    d.controls = {
        T::DblPair(1334, 1333, "Start Grain Size", &I::GetStartGrainSize, &I::SetStartGrainSize, I::kGrainSizeRange,
                   "%6.5f"),
        T::DblPair(1331, 1332, "End Grain Size", &I::GetEndGrainSize, &I::SetEndGrainSize, I::kGrainSizeRange,
                   "%6.5f"),
        T::IntPair(1336, 1335, "Density", &I::GetDensity, &I::SetDensity, I::kDensityRange),
        T::DblPair(1039, 1040, "Variability", &I::GetGrainVar, &I::SetGrainVar, I::kGrainVarRange, "%6.2f"),
        T::Combo(1235, "Filling/Outline:", &I::GetOutFill, &I::SetOutFill,
                 OutFillCombo(OF_OUTLINED, OF_OUTLINED_AND_FILLED), {"Outlined", "Filled", "Outlined and Filled"}),
        T::Combo(1236, "Grain Shape", &I::GetShape, &I::SetShape, SimShapeCombo(), {"Diamond", "Square", "Disk"}),
    };
    return d;
  }();
  return spec;
}

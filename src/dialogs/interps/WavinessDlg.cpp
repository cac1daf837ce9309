// "Waviness Interpretation": line and shape frequencies and amplitudes,
// outline width and shading. Values reach the generator in OK; no help.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/WavinessInt.h"

// Describes the dialog for CWavinessInt in one table, built on the first call and then shared as a
// const object. Every row names its accessors, and the numeric rows also name the range constant
// of the generator class that bounds them.
const DialogSpec& WavinessDlg() {
  using I = CWavinessInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CWavinessDlg", "Waviness Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CWavinessDlg)";
    // The outline width has one more decimal than the other decimal rows: 0.00012 appears as
    // 0.00012 with "%7.5f" but as 0.0001 with "%6.4f".
    d.controls = {
        T::DblPair(1000, 1001, "LineFreq", &I::GetLineFreq, &I::SetLineFreq, I::kLineFreqRange, "%6.4f"),
        T::IntPair(1002, 1003, "ShapeFreq", &I::GetShapeFreq, &I::SetShapeFreq, I::kShapeFreqRange),
        T::DblPair(1004, 1005, "LineAmp", &I::GetLineAmp, &I::SetLineAmp, I::kLineAmpRange, "%6.4f"),
        T::DblPair(1006, 1007, "ShapeAmp", &I::GetShapeAmp, &I::SetShapeAmp, I::kShapeAmpRange, "%6.4f"),
        T::DblPair(1008, 1009, "OutlineWidth", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%7.5f"),
        T::Combo(1487, "Shape Shading", &I::GetGradShad, &I::SetGradShad, GradShadCombo(),
                 {"Random Shading", "Disk Shading", "Rectangular Shading"}),
    };
    return d;
  }();
  return spec;
}

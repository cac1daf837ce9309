// "Ostrevant Interpretation": rings, two line widths and a shading. Values
// reach the generator in OK; no help.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/OstrevantInt.h"

// Returns a table, created on first use, that joins three number pairs and one list to the
// generator. The list takes its behaviour from the shared GradShadCombo, while its texts are given
// here.
const DialogSpec& OstrevantDlg() {
  using I = COstrevantInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("COstrevantDlg", "Ostrevant Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(COstrevantDlg)";
    // The two width pairs have separate ranges although their format is the same, so a change to
    // one range leaves the other width alone.
    d.controls = {
        T::IntPair(1006, 1007, "Number of rings", &I::GetNumRings, &I::SetNumRings, I::kNumRingsRange),
        T::DblPair(1000, 1001, "ShapeLineWidth", &I::GetShapeLineWidth, &I::SetShapeLineWidth,
                   I::kShapeLineWidthRange, "%6.4f"),
        T::DblPair(1002, 1003, "LineLineWidth", &I::GetLineLineWidth, &I::SetLineLineWidth, I::kLineLineWidthRange,
                   "%6.4f"),
        T::Combo(1487, "Shape Shading", &I::GetGradShad, &I::SetGradShad, GradShadCombo(),
                 {"Random Shading", "Disk Shading", "Rectangular Shading"}),
    };
    return d;
  }();
  return spec;
}

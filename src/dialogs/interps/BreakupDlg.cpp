// "Breakup Interpretation": breaks, their variability, two widths and a
// breakup type. Values reach the generator in OK; no help (whatever the
// dialog's own text says).
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/BreakupInt.h"

const DialogSpec& BreakupDlg() {
  using I = CBreakupInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CBreakupDlg", "Breakup Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CBreakupDlg)";
    ControlSpec breaks =
        T::IntPair(1009, 1008, "Number of breaks", &I::GetNumBreaks, &I::SetNumBreaks, I::kNumBreaksRange);
    breaks.maxChars = 10;
    d.controls = {
        breaks,
        T::DblPair(1002, 1003, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::DblPair(1004, 1005, "Variability", &I::GetVar, &I::SetVar, I::kVarRange, "%6.4f"),
        T::DblPair(1006, 1007, "Line Width", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f"),
        T::Combo(1486, "Breakup Type", &I::GetBreakupType, &I::SetBreakupType, BreakupTypeCombo(),
                 {"Break from center", "Break in stripes"}),
    };
    return d;
  }();
  return spec;
}

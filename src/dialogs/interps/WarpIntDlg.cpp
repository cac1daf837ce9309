// "Warp Print Interpretation": thread width, length and its variability, the
// threads' direction and colouring. Values reach the generator in OK; no
// help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/WarpPrintInt.h"

// Describes the dialog for CAsWarpPrintInt: three decimal rows and two combo boxes, each bound to
// a getter and setter. The lambda builds the table on the first call, and the static keeps it for
// later callers.
const DialogSpec& WarpIntDlg() {
  using I = CAsWarpPrintInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CWarpIntDlg", "Warp Print Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    ControlSpec length = T::DblPair(1351, 1350, "Thread Length", &I::GetIntLineLength, &I::SetIntLineLength,
                                    I::kIntLineLengthRange, "%6.2f");
    // Set on the named row before the list copies it; a change made after the list is built would
    // be lost.
    length.maxChars = 10;
    ControlSpec variability = T::DblPair(1353, 1352, "Thread Length Variability", &I::GetIntLineLengthVar,
                                         &I::SetIntLineLengthVar, I::kIntLineLengthVarRange, "%6.2f");
    variability.maxChars = 10;
    // The decimal rows use "%6.2f", so a value of 0.254 is written as 0.25 and the third decimal
    // is not visible.
    d.controls = {
        T::DblPair(1243, 1244, "Thread Width", &I::GetIntLineWidth, &I::SetIntLineWidth, I::kIntLineWidthRange,
                   "%6.2f"),
        length,
        variability,
        T::Combo(1354, "Thread Direction", &I::GetWarpDir, &I::SetWarpDir, HorVerCombo(), {"Horizontal", "Vertical"}),
        T::Combo(1355, "Thread Coloring", &I::GetWarpCol, &I::SetWarpCol, WarpColCombo(), {"Alternate", "Graded"}),
    };
    return d;
  }();
  return spec;
}

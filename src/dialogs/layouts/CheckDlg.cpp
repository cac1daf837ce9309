// "Check Form": wobbled squares on alternate cells or on every cell.
// Transfers at once and again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/ChequerLay.h"

// Describes the dialog for CAsCheckLay: two counts that share one range, two decimal rows and a
// pair of radio buttons. The table is built on the first call and shared afterwards.
const DialogSpec& CheckDlg() {
  using L = CAsCheckLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CCheckDlg", "Check Form");
    d.nullMessage = "m_pLayout==NULL in OnInitCheckDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    ControlSpec wobble = T::DblPair(1056, 1057, "Wobblyness", &L::GetLayWobble, &L::SetLayWobble, L::kLayWobbleRange,
                                    "%6.2f");
    // The row's own limit of 23 stands against the dialog's 10, and must be set before the list
    // copies the row.
    wobble.maxChars = 23;
    ControlSpec breakage = T::DblPair(1058, 1059, "Breakage", &L::GetLayBreakage, &L::SetLayBreakage,
                                      L::kLayBreakageRange, "%6.2f");
    breakage.maxChars = 23;
    // The radio lists match by position: button 1101 is captioned "Grid" and stands for the value
    // 1.
    d.controls = {
        T::IntPair(1061, 1062, "Horizontal", &L::GetNumXSquares, &L::SetNumXSquares, L::kNumSquaresRange),
        T::IntPair(1064, 1063, "Vertical", &L::GetNumYSquares, &L::SetNumYSquares, L::kNumSquaresRange),
        wobble,
        breakage,
        T::Radio("Type", {1100, 1101}, {"Check", "Grid"}, {0, 1}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

// "Trellis Form": both diagonals of every cell, some left out. Transfers at
// once and again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/TrellisLay.h"

// Fills the description of this form in a lambda that runs at the first call only; each call
// returns a reference to the same constant object.
const DialogSpec& TrellDlg() {
  using L = CAsTrellisLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CTrellDlg", "Trellis Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    // This row and the next are built ahead of the list so that their own limits, 22 and 24
    // characters, can be set on them.
    ControlSpec wobble = T::DblPair(1056, 1057, "Variability", &L::GetLayWobble, &L::SetLayWobble, L::kLayWobbleRange,
                                    "%6.2f");
    wobble.maxChars = 22;
    ControlSpec breakage = T::DblPair(1058, 1059, "Breakage", &L::GetLayBreakage, &L::SetLayBreakage,
                                      L::kLayBreakageRange, "%6.2f");
    breakage.maxChars = 24;
    // The list copies the two prepared rows, so their limits must be set before this point; a
    // later change to wobble or breakage would not reach the table.
    d.controls = {
        T::IntPair(1061, 1062, "Horizontal spaces", &L::GetXSpaces, &L::SetXSpaces, L::kXSpacesRange),
        T::IntPair(1064, 1063, "Vertical spaces", &L::GetYSpaces, &L::SetYSpaces, L::kYSpacesRange),
        wobble,
        breakage,
    };
    return d;
  }();
  return spec;
}

// "Regular Dots Form": dots on a grid or a diamond lattice. Transfers at once
// and again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RegularDotsLay.h"

const DialogSpec& RegDotsDlg() {
  using L = CAsRegularDotsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRegDotsDlg", "Regular Dots Form");
    d.nullMessage = "m_pLayout==NULL in OnInitRegDotsDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    // Built ahead of the list because it needs a maxChars of its own, 12 beside the dialog's 10.
    // The braces below copy it, so a change made after them would not reach the table.
    ControlSpec wobble = T::DblPair(1056, 1057, "Wobblyness", &L::GetLayWobble, &L::SetLayWobble, L::kLayWobbleRange,
                                    "%6.2f");
    wobble.maxChars = 12;
    // The lists given to Radio go together by position: 1102 is "Grid" with style 1, 1103 is
    // "Diamond" with style 2. Reorder them only together.
    d.controls = {
        T::IntPair(1061, 1062, "Horizontal", &L::GetNumXDots, &L::SetNumXDots, L::kNumDotsRange),
        T::IntPair(1064, 1063, "Vertical", &L::GetNumYDots, &L::SetNumYDots, L::kNumDotsRange),
        wobble,
        T::Radio("", {1102, 1103}, {"Grid", "Diamond"}, {1, 2}, &L::GetStyle, &L::SetStyle),
    };
    return d;
  }();
  return spec;
}

// "Dotted Trellis Form": half-diagonals through the cell centres, with or
// without dots. Transfers at once and again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/TrellisLay.h"

// Assembles the trellis form's settings and control list once and hands out the same constant
// object from then on. Two entries need a character limit of their own, so they are made as local
// variables, adjusted, and then copied into the list with the rest.
const DialogSpec& DotTrelD() {
  using L = CAsDottedTrellisLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    // This fills the whole spec, so it must stay ahead of the single settings below, which it
    // would otherwise wipe out.
    DialogSpec d = LayoutDialogHead<L>("CDotTrelD", "Dotted Trellis Form");
    d.nullMessage = "CDotTrellD::m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    // Kept in a variable because its limit differs from the form's. The list below copies it, so a
    // change made after that point would not reach the dialog.
    ControlSpec wobble = T::DblPair(1056, 1057, "Variation", &L::GetLayWobble, &L::SetLayWobble, L::kLayWobbleRange,
                                    "%6.2f");
    wobble.maxChars = 100;
    ControlSpec breakage = T::DblPair(1058, 1059, "Breakage", &L::GetLayBreakage, &L::SetLayBreakage,
                                      L::kLayBreakageRange, "%6.2f");
    breakage.maxChars = 11;
    // The four counts and lengths keep the form's limit of 10 characters, while Variation takes
    // 100 and Breakage 11. In the last text the ampersand marks D as the shortcut key and is not
    // shown.
    d.controls = {
        T::IntPair(1061, 1062, "Horizontal spaces", &L::GetNumHTiles, &L::SetNumHTiles, L::kNumHTilesRange),
        T::IntPair(1064, 1063, "Vertical spaces", &L::GetNumVTiles, &L::SetNumVTiles, L::kNumVTilesRange),
        T::IntPair(1060, 1065, "Falling Length (%)", &L::GetFallingLength, &L::SetFallingLength,
                   L::kFallingLengthRange),
        T::IntPair(1066, 1067, "Rising Length (%)", &L::GetRisingLength, &L::SetRisingLength, L::kRisingLengthRange),
        wobble,
        breakage,
        T::Check(1032, "Has &Dots", &L::GetHasDots, &L::SetHasDots),
    };
    return d;
  }();
  return spec;
}

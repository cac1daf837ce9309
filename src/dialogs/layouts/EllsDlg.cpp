// "Random Ellipses Form": ellipses scattered at random. Transfers at once and
// again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RandomEllipsesLay.h"

// Holds the random ellipses form as one constant table, made on the first call and returned by
// reference. Both radii are bound to the same range constant, so widening it for one widens it for
// the other.
const DialogSpec& EllsDlg() {
  using L = CAsRandomEllipsesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CEllsDlg", "Random Ellipses Form");
    d.nullMessage = "Random ellipses dialog with bad pointer";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 11;
    // Built ahead of the list so that its limit can be lowered to 10 characters, against 11 for
    // the rest of the form.
    ControlSpec count = T::IntPair(1139, 1138, "Number of Ellipses", &L::GetNumEllipses, &L::SetNumEllipses,
                                   L::kNumEllipsesRange);
    count.maxChars = 10;
    // The radii show three decimals and the variability two: 0.256 reads 0.256 as a radius but
    // 0.26 as a variability.
    d.controls = {
        count,
        T::DblPair(1267, 1266, "Horizontal Radius", &L::GetXRadius, &L::SetXRadius, L::kRadiusRange, "%5.3f"),
        T::DblPair(1143, 1142, "Vertical Radius", &L::GetYRadius, &L::SetYRadius, L::kRadiusRange, "%5.3f"),
        T::DblPair(1039, 1040, "Variability", &L::GetLayVariability, &L::SetLayVariability, L::kLayVariabilityRange,
                   "%6.2f"),
    };
    return d;
  }();
  return spec;
}

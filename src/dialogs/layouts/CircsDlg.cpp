// "Random Circles Form": circles scattered at random. Transfers at once and
// again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RandomCirclesLay.h"

// Describes the dialog for CAsRandomCirclesLay as one count and two decimal rows, each bound to
// accessors and a range of that class. It is built on the first call, and later calls return the
// same const object.
const DialogSpec& CircsDlg() {
  using L = CAsRandomCirclesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CCircsDlg", "Random Circles Form");
    d.nullMessage = "Random circles dialog with bad pointer";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 22;
    ControlSpec count = T::IntPair(1139, 1138, "Number of Circles", &L::GetNumCircles, &L::SetNumCircles,
                                   L::kNumCirclesRange);
    // The count gets a tighter limit than the dialog's 22, set before the row is copied into the
    // list.
    count.maxChars = 10;
    d.controls = {
        count,
        T::DblPair(1141, 1140, "Average Radius", &L::GetLayAvgRadius, &L::SetLayAvgRadius, L::kLayAvgRadiusRange,
                   "%6.2f"),
        T::DblPair(1039, 1040, "Variability", &L::GetLayVariability, &L::SetLayVariability, L::kLayVariabilityRange,
                   "%6.2f"),
    };
    return d;
  }();
  return spec;
}

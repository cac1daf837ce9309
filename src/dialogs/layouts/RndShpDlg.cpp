// "Random Shapes Form": shapes scattered at random. Transfers at once and
// again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RndShpLayGen.h"

// Builds the table on the first call and hands out that same object from then on; the layout is
// reached only through the getters and setters named in it.
const DialogSpec& RndShpDlg() {
  using L = CAsRndShpLayGen;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRndShpDlg", "Random Shapes Form");
    d.nullMessage = "Bad pointer in CRndShpDlg";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 12;
    // The count has a maxChars of 10 while the dialog's is 12. It has to be set before the list
    // below is built, since the list takes a copy of count.
    ControlSpec count = T::IntPair(1033, 1032, "Number of shapes", &L::GetNumShapes, &L::SetNumShapes,
                                   L::kNumShapesRange);
    count.maxChars = 10;
    d.controls = {
        count,
        T::DblPair(1035, 1034, "Average size of shapes", &L::GetLayAvgSize, &L::SetLayAvgSize, L::kLayAvgSizeRange,
                   "%6.2f"),
        T::DblPair(1037, 1036, "Size variation", &L::GetLayVariation, &L::SetLayVariation, L::kLayVariationRange,
                   "%6.2f"),
    };
    return d;
  }();
  return spec;
}

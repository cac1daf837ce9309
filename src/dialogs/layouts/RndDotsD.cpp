// "Random Dots Form": dots scattered at random. Transfers at once and again
// at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RandDotsGen.h"

const DialogSpec& RndDotsD() {
  using L = CRandDotsGen;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRndDotsD", "Random Dots Form");
    d.nullMessage = "Bad pointer in CRndDots";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    d.controls = {
        T::IntPair(1033, 1032, "Number of dots", &L::GetLayNumDots, &L::SetLayNumDots, L::kLayNumDotsRange),
    };
    return d;
  }();
  return spec;
}

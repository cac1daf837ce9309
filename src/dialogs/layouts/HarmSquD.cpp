// "Harmonic Squares Form": a chain of connected squares. Transfers at once;
// OK does not transfer again; the edits take any number of characters.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/HarmonicSquaresLay.h"

const DialogSpec& HarmSquD() {
  using L = CAsHarmonicSquaresLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CHarmSquD", "Harmonic Squares Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 23;
    d.maxChars = 32767;  // no limit of the dialog's own
    d.controls = {
        T::IntPair(1355, 1356, "Number of squares", &L::GetNumSquares, &L::SetNumSquares, L::kNumSquaresRange),
        T::IntPair(1359, 1360, "Tailback", &L::GetTailBack, &L::SetTailBack, L::kTailBackRange),
        T::DblPair(1357, 1358, "Area Overlap", &L::GetAreaOverlap, &L::SetAreaOverlap, L::kAreaOverlapRange, "%6.4f"),
        T::DblPair(1059, 1058, "Size", &L::GetLaySize, &L::SetLaySize, L::kLaySizeRange, "%6.4f"),
    };
    return d;
  }();
  return spec;
}

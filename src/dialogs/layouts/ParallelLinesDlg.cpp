// "Parallel Lines Form": parallel lines at an angle. Transfers at paint; no
// help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/ParallelLinesLay.h"

// The lambda runs once, on the first call, and later calls return the same object. The accessors
// are passed as member pointers tied to no particular layout, so one table serves any
// CParallelLinesLay.
const DialogSpec& ParallelLinesDlg() {
  using L = CParallelLinesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CParallelLinesDlg", "Parallel Lines Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CParallelLinesDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    d.maxChars = 12;
    // Under printf rules "%6.4f" writes 0.5 as 0.5000 and 45 as 45.0000, which takes seven
    // characters.
    d.controls = {
        T::IntPair(1006, 1007, "Number of Lines", &L::GetNumLines, &L::SetNumLines, L::kNumLinesRange),
        T::DblPair(1000, 1001, "Angle", &L::GetDegsAngle, &L::SetDegsAngle, L::kDegsAngleRange, "%6.4f"),
        T::DblPair(1002, 1003, "Line Size", &L::GetLineSize, &L::SetLineSize, L::kLineSizeRange, "%6.4f"),
        T::DblPair(1004, 1005, "Variation", &L::GetVariation, &L::SetVariation, L::kVariationRange, "%6.4f"),
    };
    return d;
  }();
  return spec;
}

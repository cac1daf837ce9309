// "Standard Stripes": vertical or horizontal stripes, evenly spaced or not.
// Transfers at once and again at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/StripesLay.h"

const DialogSpec& StrpsDlg() {
  using L = CAsStripesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CStrpsDlg", "Standard Stripes");
    d.nullMessage = "m_pLayout==NULL in OnInitStripesDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    d.controls = {
        // "Vertical" for the value 1, "Horizontal" for any other.
        T::Radio("Orientation", {1162, 1163}, {"&Vertical", "&Horizontal"}, {1, 0}, &L::GetLayVHOrient,
                 &L::SetLayVHOrient),
        T::IntPair(1160, 1159, "Number of stripes", &L::GetNumStripes, &L::SetNumStripes, L::kNumStripesRange),
        T::Check(1161, "Evenly spaced", &L::GetEvenSpacing, &L::SetEvenSpacing),
    };
    return d;
  }();
  return spec;
}

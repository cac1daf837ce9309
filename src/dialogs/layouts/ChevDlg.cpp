// "Chevrons Form": chevrons on a grid or a diamond lattice. Transfers at once
// and again at OK; no help; the angle is kept in radians and shown in
// degrees.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/ChevronsLay.h"

const DialogSpec& ChevDlg() {
  using L = CAsChevronsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CChevDlg", "Chevrons Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CChevDlg)";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 22;
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        limit(T::IntPair(1061, 1062, "Horizontal", &L::GetNumHoriz, &L::SetNumHoriz, L::kNumRange), 10),
        limit(T::IntPair(1064, 1063, "Vertical", &L::GetNumVert, &L::SetNumVert, L::kNumRange), 10),
        T::DblPair(1056, 1057, "Wobblyness", &L::GetLayVariation, &L::SetLayVariation, L::kLayVariationRange,
                   "%6.2f"),
        T::DblPair(1041, 1042, "Width", &L::GetLayWidth, &L::SetLayWidth, L::kLayWidthRange, "%6.2f"),
        limit(T::RadiansAsDegrees(1090, 1091, "Angle", &L::GetLayAngle, &L::SetLayAngle, L::kLayAngleRange.min,
                                  L::kLayAngleRange.max, "%6.2f"),
              11),
        T::Radio("", {1102, 1103}, {"Grid", "Diamond"}, {1, 2}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

// "Gridded Shapes Form": shapes on a grid or a diamond lattice, with size and
// angle variations. Transfers at once and again at OK; F1 opens the help
// contents; the angle is kept in radians and shown in degrees. Two pairs
// share each label, as in a group box of two.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/GriddedShapesLay.h"

const DialogSpec& RegShpDlg() {
  using L = CAsGriddedShapesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRegShpDlg", "Gridded Shapes Form");
    d.nullMessage = "m_pLayout==NULL in OnInitRegShpsDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        T::IntPair(1061, 1062, "Number of shapes in X and Y", &L::GetNumX, &L::SetNumX, L::kNumRange),
        T::IntPair(1064, 1063, "", &L::GetNumY, &L::SetNumY, L::kNumRange),
        limit(T::DblPair(1059, 1058, "Size and Size Variation", &L::GetLaySize, &L::SetLaySize, L::kLaySizeRange,
                         "%5.3f"),
              11),
        limit(T::DblPair(1056, 1057, "", &L::GetLaySizeWobble, &L::SetLaySizeWobble, L::kLaySizeWobbleRange, "%5.3f"),
              11),
        limit(T::RadiansAsDegrees(1090, 1091, "Angle and Angle Variation", &L::GetLayAngle, &L::SetLayAngle,
                                  L::kLayAngleRange.min, L::kLayAngleRange.max, "%6.1f"),
              11),
        T::DblPair(1065, 1060, "", &L::GetLayAngleWobble, &L::SetLayAngleWobble, L::kLayAngleWobbleRange, "%5.3f"),
        T::Radio("", {1102, 1103}, {"Grid", "Diamond"}, {1, 2}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

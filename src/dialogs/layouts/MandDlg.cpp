// "Mandala Form Settings": rings of circles, triangle pairs and points.
// Transfers at once and again at OK; no help. The arm width and thickness
// have no control and keep their values.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/MandLay.h"

const DialogSpec& MandDlg() {
  using L = CAsMandLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CMandDlg", "Mandala Form Settings");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        T::IntPair(1139, 1138, "Circles", &L::GetNumCircles, &L::SetNumCircles, L::kNumCirclesRange),
        T::IntPair(1141, 1140, "Triangle Pairs", &L::GetNumTriangles, &L::SetNumTriangles, L::kNumTrianglesRange),
        T::DblPair(1143, 1142, "Size", &L::GetLayFullWidth, &L::SetLayFullWidth, L::kLayFullWidthRange, "%6.2f"),
        limit(T::DblPair(1145, 1144, "Inner size", &L::GetInnerWidthRatio, &L::SetInnerWidthRatio,
                         L::kInnerWidthRatioRange, "%6.2f"),
              11),
        T::IntPair(1147, 1146, "Num. Points", &L::GetNumPoints, &L::SetNumPoints, L::kNumPointsRange),
        limit(T::DblPair(1149, 1148, "Points Radius", &L::GetPointsRadius, &L::SetPointsRadius,
                         L::kPointsRadiusRange, "%6.2f"),
              22),
    };
    return d;
  }();
  return spec;
}

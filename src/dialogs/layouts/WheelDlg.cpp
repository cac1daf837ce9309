// "Spoked Wheel Form": spokes and circles of a wheel. Transfers at once and
// again at OK; OK refuses a wheel with neither spokes nor circles; no
// "Sample" button, so the image's seed stays. The radii are independent.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/WheelLay.h"

const DialogSpec& WheelDlg() {
  using L = CAsWheelLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CWheelDlg", "Spoked Wheel Form");
    d.nullMessage = "NULL pointer in Wheel dialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.hasSample = false;
    d.maxChars = 10;
    ControlSpec inner = T::DblPair(1080, 1079, "Inner Radius", &L::GetInnerRadius, &L::SetInnerRadius,
                                   L::kRadiusRange, "%6.2f");
    inner.maxChars = 12;
    ControlSpec outer = T::DblPair(1082, 1081, "Outer Radius", &L::GetRadius, &L::SetRadius, L::kRadiusRange,
                                   "%6.2f");
    outer.maxChars = 22;
    d.controls = {
        T::IntPair(1078, 1077, "Number of spokes", &L::GetNumSpokes, &L::SetNumSpokes, L::kNumSpokesRange),
        T::IntPair(1139, 1138, "Number of circles", &L::GetNumCircles, &L::SetNumCircles, L::kNumCirclesRange),
        inner,
        outer,
    };
    d.okCheck = T::OkCheck([](const L& lay) {
      return lay.GetNumSpokes() == 0 && lay.GetNumCircles() == 0
                 ? std::string("Either the spokes or the circles (or both)\nhave to be more than zero!")
                 : std::string();
    });
    return d;
  }();
  return spec;
}

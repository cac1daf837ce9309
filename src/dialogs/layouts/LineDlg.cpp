// "Single Line Form Settings": one straight line. Transfers at once and again
// at OK; no "Sample" button, so the image's seed stays; the angle is kept in
// radians and shown in degrees.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/SingleLineLay.h"

const DialogSpec& LineDlg() {
  using L = CAsSingleLineLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CLineDlg", "Single Line Form Settings");
    d.nullMessage = "Single line dialog without a layout";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.hasSample = false;
    d.maxChars = 33;
    d.controls = {
        T::DblPair(1041, 1042, "Length", &L::GetLayLength, &L::SetLayLength, L::kLayLengthRange, "%5.3f"),
        T::RadiansAsDegrees(1090, 1091, "Angle", &L::GetLayAngle, &L::SetLayAngle, L::kLayAngleRange.min,
                            L::kLayAngleRange.max, "%5.3f"),
    };
    return d;
  }();
  return spec;
}

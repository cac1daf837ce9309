// "Regular Polygon Form": one regular polygon. Transfers at once and again at
// OK; no "Sample" button, so the image's seed stays; the angle is kept in
// radians (wrapped into one turn by the generator) and shown in degrees.
#include "dialogs/frame/DialogSpec.h"
#include "foundation/Constants.h"
#include "generators/layouts/RegPolyGen.h"

const DialogSpec& RegPolyDlg() {
  using L = CRegPolyGen;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRegPolyDlg", "Regular Polygon Form");
    d.nullMessage = "Bad m_pLayout for reg poly dlg";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.hasSample = false;
    d.maxChars = 10;
    ControlSpec radius = T::DblPair(1073, 1072, "Outer radius", &L::GetLayRadius, &L::SetLayRadius,
                                    L::kLayRadiusRange, "%5.3f");
    radius.maxChars = 12;
    ControlSpec angle = T::RadiansAsDegrees(1090, 1091, "Angle", &L::GetLayRadsAngle, &L::SetLayRadsAngle, -g_Pi,
                                            g_Pi, "%5.3f");
    angle.maxChars = 23;
    angle.wraps = true;
    d.controls = {
        T::IntPair(1098, 1099, "Number of sides", &L::GetLayNumSides, &L::SetLayNumSides, L::kLayNumSidesRange),
        radius,
        angle,
    };
    return d;
  }();
  return spec;
}

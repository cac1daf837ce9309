// "Grid Of Polygons Form": one regular polygon per grid cell. Transfers at
// once and again at OK; no "Sample" button, so the image's seed stays; the
// angle is kept in radians and shown in degrees.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/GridOfPolygonsLay.h"

const DialogSpec& GosDlg() {
  using L = CAsLayGOP;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CGosDlg", "Grid Of Polygons Form");
    d.nullMessage = "m_pLayout==NULL in OnInitGOSDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.hasSample = false;
    d.maxChars = 10;
    ControlSpec radius = T::DblPair(1073, 1072, "Radius", &L::GetLayRadius, &L::SetLayRadius, L::kLayRadiusRange,
                                    "%8.4f");
    radius.maxChars = 34;
    ControlSpec angle = T::RadiansAsDegrees(1090, 1091, "Angle", &L::GetLayAngle, &L::SetLayAngle,
                                            L::kLayAngleRange.min, L::kLayAngleRange.max, "%6.2f");
    angle.maxChars = 23;
    d.controls = {
        T::IntPair(1061, 1062, "Horizontal", &L::GetNumXShapes, &L::SetNumXShapes, L::kNumShapesRange),
        T::IntPair(1064, 1063, "Vertical", &L::GetNumYShapes, &L::SetNumYShapes, L::kNumShapesRange),
        T::IntPair(1098, 1099, "Number of sides", &L::GetNumSides, &L::SetNumSides, L::kNumSidesRange),
        radius,
        angle,
        T::Radio("", {1100, 1101}, {"Check", "Grid"}, {0, 1}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

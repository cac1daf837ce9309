// "Stars Form Settings": stars on a square or diamond grid. Transfers at
// once; OK does not transfer again; the edits take any number of characters;
// the angle is kept in radians and shown in degrees.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/StarsLay.h"

const DialogSpec& StarsLayD() {
  using L = CAsStarsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CStarsLayD", "Stars Form Settings");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 99;
    d.maxChars = 32767;  // no limit of the dialog's own
    d.controls = {
        T::IntPair(1338, 1337, "Stars (horiz.)", &L::GetNumXStars, &L::SetNumXStars, L::kNumStarsRange),
        T::IntPair(1340, 1339, "Stars (vert.)", &L::GetNumYStars, &L::SetNumYStars, L::kNumStarsRange),
        T::IntPair(1147, 1146, "Number of points", &L::GetNumPoints, &L::SetNumPoints, L::kNumPointsRange),
        T::DblPair(1342, 1341, "Inner Radius", &L::GetInnerRad, &L::SetInnerRad, L::kInnerRadRange, "%6.4f"),
        T::DblPair(1344, 1343, "Outer Radius", &L::GetOuterRad, &L::SetOuterRad, L::kOuterRadRange, "%6.4f"),
        T::DblPair(1295, 1294, "Size Variability", &L::GetLaySizeVar, &L::SetLaySizeVar, L::kLaySizeVarRange),
        T::DblPair(1401, 1403, "Position Variability", &L::GetLayPosVar, &L::SetLayPosVar, L::kLayPosVarRange),
        T::DblPair(1094, 1095, "Angle Variability", &L::GetLayAngleVar, &L::SetLayAngleVar, L::kLayAngleVarRange),
        T::RadiansAsDegrees(1090, 1091, "Angle", &L::GetLayAngle, &L::SetLayAngle, L::kLayAngleRange.min,
                            L::kLayAngleRange.max, "%5.1f"),
        T::Radio("", {1102, 1103}, {"Square Grid", "Diamond Grid"}, {L::kSquareGrid, L::kDiamondGrid},
                 &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

// "Grid of Ellipses Form": an ellipse per grid tile. Transfers at once; OK
// does not transfer again; the angle is kept and shown in degrees.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/GridOfEllipsesLay.h"

// Describes the ellipse grid form as a table that is built once and then shared by all calls.
// Every control passes through a small helper that gives it its own character limit, so there is
// no limit for the form as a whole here. The two space counts share one range, and so do the two
// axes.
const DialogSpec& GridellsDlg() {
  using L = CAsGridofEllsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CGridellsDlg", "Grid of Ellipses Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 99;
    // Works on a copy and returns it, so the limit travels with the entry into the list.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    // The limits differ from control to control, from 10 for the angle to 19 for its variation. An
    // entry added without limit() would fall back on whatever LayoutDialogHead put in the spec, as
    // this table sets no maxChars for the form.
    d.controls = {
        limit(T::IntPair(1061, 1062, "Horizontal", &L::GetXSpaces, &L::SetXSpaces, L::kSpacesRange), 14),
        limit(T::IntPair(1064, 1063, "Vertical", &L::GetYSpaces, &L::SetYSpaces, L::kSpacesRange), 14),
        limit(T::DblPair(1347, 1346, "First Axis", &L::GetXRadiusPcent, &L::SetXRadiusPcent, L::kRadiusPcentRange,
                         "%6.2f"),
              15),
        limit(T::DblPair(1351, 1350, "Second Axis", &L::GetYRadiusPcent, &L::SetYRadiusPcent, L::kRadiusPcentRange,
                         "%6.2f"),
              12),
        limit(T::DblPair(1348, 1349, "Size Variation", &L::GetLayRadiusVar, &L::SetLayRadiusVar,
                         L::kLayRadiusVarRange, "%6.2f"),
              14),
        limit(T::DblPair(1353, 1352, "Angle", &L::GetLayDegsAngle, &L::SetLayDegsAngle, L::kLayDegsAngleRange,
                         "%6.2f"),
              10),
        limit(T::DblPair(1355, 1354, "Angle Variation", &L::GetLayDegsAngleVar, &L::SetLayDegsAngleVar,
                         L::kLayDegsAngleVarRange, "%6.2f"),
              19),
    };
    return d;
  }();
  return spec;
}

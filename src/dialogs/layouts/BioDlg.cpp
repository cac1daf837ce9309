// "Biological Growth Form Settings": branching growth. Transfers at once and
// again at OK; the branching angle is kept in radians and shown in degrees.
// The number of growths and the preferred angle have no control.
#include "dialogs/frame/DialogSpec.h"
#include "foundation/Format.h"
#include "generators/layouts/BioGrowthLay.h"

const DialogSpec& BioDlg() {
  using L = CAsBioGrowthLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CBioDlg", "Biological Growth Form Settings");
    d.nullMessage = StrPrintf("Bad Layout Pointer in Bio Dialog:%p", static_cast<const void*>(nullptr));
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
        T::IntPair(1087, 1086, "Branches", &L::GetNumBranches, &L::SetNumBranches, L::kNumBranchesRange),
        T::IntPair(1096, 1097, "Levels", &L::GetMaxRecurse, &L::SetMaxRecurse, L::kMaxRecurseRange),
        limit(T::DblPair(1089, 1088, "Branch Length", &L::GetLayLength, &L::SetLayLength, L::kLayLengthRange,
                         "%6.2f"),
              33),
        limit(T::RadiansAsDegrees(1090, 1091, "Branching Angle", &L::GetBranchingAngle, &L::SetBranchingAngle,
                                  L::kBranchingAngleRange.min, L::kBranchingAngleRange.max, "%6.2f"),
              23),
        limit(T::DblPair(1094, 1095, "Angular Variation", &L::GetLayAngularVar, &L::SetLayAngularVar,
                         L::kLayAngularVarRange, "%6.2f"),
              23),
        limit(T::DblPair(1092, 1093, "Length Variation", &L::GetLayLengthVar, &L::SetLayLengthVar,
                         L::kLayLengthVarRange, "%6.2f"),
              34),
    };
    return d;
  }();
  return spec;
}

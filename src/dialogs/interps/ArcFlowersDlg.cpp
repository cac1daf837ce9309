// "Floral Interpretation": branches with leaves and flowers. Transfers at
// OK; F1 opens the help contents. The petal and the leaf are chosen from
// their catalogue categories, each with a preview of the shape. "Branch
// Bulge" serves arc and curve branches only, "Curviness" curve branches
// only; a disabled pair still hands its value over at OK.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "generators/interps/ArcFlowersInt.h"

const DialogSpec& ArcFlowersDlg() {
  using I = CAsArcFlowersInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CArcFlowersDlg", "Floral Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CArcFlowersDlg)";
    d.help = HelpKind::Contents;
    d.maxChars = 12;
    auto limit = [](ControlSpec c) {
      c.maxChars = 10;
      return c;
    };
    ControlSpec branches = T::Radio("Branch Type", {1482, 1483, 1484},
                                    {"Arc Branches", "Ellipse Branches", "Curve Branches"},
                                    {I::kArcBranches, I::kEllipseBranches, I::kCurveBranches}, &I::GetBranchType,
                                    &I::SetBranchType);
    // A type from a damaged preset checks no button and goes back to the
    // setter unchanged, which refuses it and keeps it.
    branches.unlistedIndex = ControlSpec::kNoButton;
    branches.keepUnlisted = true;
    d.controls = {
        T::IntPair(1146, 1147, "Number of Petals", &I::GetNumPetals, &I::SetNumPetals, I::kNumPetalsRange),
        T::IntPair(1036, 1037, "Leaf Density", &I::GetLeafDensity, &I::SetLeafDensity, I::kDensityRange),
        limit(T::IntPair(1017, 1016, "Flower Density", &I::GetFlowerDensity, &I::SetFlowerDensity, I::kDensityRange)),
        T::DblPair(1000, 1001, "Branch Segment Length", &I::GetArcLength, &I::SetArcLength, I::kArcLengthRange,
                   "%6.4f"),
        T::DblPair(1002, 1003, "Branch Bulge", &I::GetArcBulge, &I::SetArcBulge, I::kArcBulgeRange, "%6.4f"),
        T::DblPair(1004, 1005, "Branch Width", &I::GetArcWidth, &I::SetArcWidth, I::kArcWidthRange, "%6.4f"),
        T::DblPair(1006, 1007, "FlowerInnerRadius", &I::GetFlowerInnerRadius, &I::SetFlowerInnerRadius,
                   I::kFlowerRadiusRange, "%6.4f"),
        T::DblPair(1008, 1009, "FlowerOuterRadius", &I::GetFlowerOuterRadius, &I::SetFlowerOuterRadius,
                   I::kFlowerRadiusRange, "%6.4f"),
        T::DblPair(1010, 1011, "Leaf Length", &I::GetLeafLength, &I::SetLeafLength, I::kLeafLengthRange, "%6.4f"),
        limit(T::DblPair(1013, 1012, "Curviness", &I::GetCurviness, &I::SetCurviness, I::kCurvinessRange, "%6.4f")),
        T::DblPair(1014, 1015, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::ShapeCombo(1417, 1418, "Petal Shape", I::kPetalCategory, &I::GetPetalShape, &I::SetPetalShape),
        T::ShapeCombo(1419, 1420, "Leaf Shape", I::kLeafCategory, &I::GetLeafShape, &I::SetLeafShape),
        branches,
    };
    d.onChange = [](SettingsDialog& dlg) {
      const int type = dlg.ControlValue(1482);
      const bool bulge = type == I::kArcBranches || type == I::kCurveBranches;
      const bool curve = type == I::kCurveBranches;
      dlg.EnableControl(1002, bulge);
      dlg.EnableControl(1003, bulge);
      dlg.EnableControl(1013, curve);
      dlg.EnableControl(1012, curve);
    };
    return d;
  }();
  return spec;
}

// "GridOfShapes Form": catalogue shapes on a grid, in every cell or in
// alternate cells, each drawn from a list of catalogue shapes that the
// "Shape List..." button edits. Transfers at paint; F1 opens the help
// contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/GridOfShapesLay.h"

const DialogSpec& GridOfShapesDlg() {
  using L = CGridOfShapesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CGridOfShapesDlg", "GridOfShapes Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 33;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    ControlSpec vPosVar = T::DblPair(1002, 1003, "VPosVar", &L::GetVPosVar, &L::SetVPosVar, L::kPosVarRange, "%6.4f");
    vPosVar.maxChars = 32767;  // no limit of its own
    // A grid type of neither kind is reported and shows, and becomes, a
    // shape in every cell.
    ControlSpec gridType = T::Radio("", {1445, 1446}, {"Square", "Chequer"}, {L::kSquare, L::kChequer},
                                    &L::GetGridType, &L::SetGridType);
    gridType.unlistedIndex = 0;
    gridType.unlistedLog = "!!!";
    d.controls = {
        T::IntPair(1008, 1009, "NumXShapes", &L::GetNumXShapes, &L::SetNumXShapes, L::kNumShapesRange),
        T::IntPair(1010, 1011, "NumYShapes", &L::GetNumYShapes, &L::SetNumYShapes, L::kNumShapesRange),
        T::DblPair(1000, 1001, "HPosVar", &L::GetHPosVar, &L::SetHPosVar, L::kPosVarRange, "%6.4f"),
        vPosVar,
        T::DblPair(1004, 1005, "Angle", &L::GetAngle, &L::SetAngle, L::kAngleRange, "%6.2f"),
        T::DblPair(1006, 1007, "AngleVar", &L::GetAngleVar, &L::SetAngleVar, L::kAngleVarRange, "%6.4f"),
        T::DblPair(1035, 1034, "Shape Size", &L::GetShapeSize, &L::SetShapeSize, L::kShapeSizeRange, "%6.4f"),
        T::DblPair(1037, 1036, "Shape Size Variation", &L::GetShapeSizeVar, &L::SetShapeSizeVar,
                   L::kShapeSizeVarRange, "%6.4f"),
        gridType,
        T::ShapeList(1447, "Shape List...", &L::GetShapeList, &L::SetShapeList),
    };
    return d;
  }();
  return spec;
}

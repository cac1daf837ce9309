// "GradientShapes Interpretation": gradient-filled catalogue shapes on the
// points and along the lines of a form. Transfers at OK; F1 opens the help
// contents. Its two buttons edit the dialog's copies of the dot-shape and
// line-shape lists in the shape list dialog; the copies reach the generator
// at OK.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/GradientShapesInt.h"

// Binds the density, the widths, angles and sizes, and two shape lists to the generator's getters
// and setters. Point and line settings run in parallel, each with its own accessors but with
// common range constants. The spec is created by the first call and is constant afterwards; the
// copies being edited therefore cannot live in it.
const DialogSpec& GradientShapesDlg() {
  using I = CGradientShapesInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CGradientShapesDlg", "GradientShapes Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CGradientShapesDlg)";
    d.help = HelpKind::Contents;
    d.maxChars = 12;
    // The lambda below has an empty capture list and can use this name only because it is a
    // compile-time constant. A value worked out at run time would have to be captured.
    constexpr int kSizeChars = 10;
    // Works on its own copy of the control and returns it, which lets the four shape size entries
    // be limited inside the list.
    auto limit = [](ControlSpec c) {
      c.maxChars = kSizeChars;
      return c;
    };
    // Several entries share a range: kOutlineWidthRange serves the point, line and fill outlines,
    // and kAngleRange both angles. Changing one of these constants moves every control that names
    // it. The angles use a format with one decimal, so 12.34 is written as 12.3, while their
    // variations use four.
    d.controls = {
        T::IntPair(1016, 1017, "Line Density", &I::GetLineDensity, &I::SetLineDensity, I::kLineDensityRange),
        T::DblPair(1000, 1001, "Point Outline Width", &I::GetPntOutlineWidth, &I::SetPntOutlineWidth,
                   I::kOutlineWidthRange, "%6.4f"),
        T::DblPair(1002, 1003, "Line Outline Width", &I::GetLineOutlineWidth, &I::SetLineOutlineWidth,
                   I::kOutlineWidthRange, "%6.4f"),
        T::DblPair(1004, 1005, "Fill Outline Width", &I::GetFillOutlineWidth, &I::SetFillOutlineWidth,
                   I::kOutlineWidthRange, "%6.4f"),
        T::DblPair(1006, 1007, "Point Angle", &I::GetPntAngle, &I::SetPntAngle, I::kAngleRange, "%6.1f"),
        T::DblPair(1008, 1009, "Point Angle Var", &I::GetPntAngleVar, &I::SetPntAngleVar, I::kAngleVarRange, "%6.4f"),
        T::DblPair(1010, 1011, "Line Angle", &I::GetLineAngle, &I::SetLineAngle, I::kAngleRange, "%6.1f"),
        T::DblPair(1012, 1013, "Line Angle Varation", &I::GetLineAngleVar, &I::SetLineAngleVar, I::kAngleVarRange,
                   "%6.4f"),
        limit(T::DblPair(1019, 1014, "Point Shape Size", &I::GetPointShapeSize, &I::SetPointShapeSize,
                         I::kShapeSizeRange, "%6.4f")),
        limit(T::DblPair(1015, 1018, "Point Shape Size Variation", &I::GetPointShapeSizeVar, &I::SetPointShapeSizeVar,
                         I::kShapeSizeVarRange, "%6.4f")),
        limit(T::DblPair(1021, 1020, "Line Shape Size", &I::GetLineShapeSize, &I::SetLineShapeSize, I::kShapeSizeRange,
                         "%6.4f")),
        limit(T::DblPair(1023, 1022, "Line Shape Size Variation", &I::GetLineShapeSizeVar, &I::SetLineShapeSizeVar,
                         I::kShapeSizeVarRange, "%6.4f")),
        T::ShapeList(1425, "Edit Dot Shapes...", &I::GetPointShapeList, &I::SetPointShapeList),
        T::ShapeList(1426, "Edit Line Shapes...", &I::GetLineShapeList, &I::SetLineShapeList),
    };
    return d;
  }();
  return spec;
}

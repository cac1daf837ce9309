// "Wrigglies Interpretation": length, density, angle, line width, wriggliness,
// variations and dot diameter. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/WriggliesInt.h"

// Describes the dialog for CWriggliesInt as eight decimal rows, each with its accessors, range and
// number format. The table is made on the first call and the same const object is returned
// afterwards.
const DialogSpec& WriggliesDlg() {
  using I = CWriggliesInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CWriggliesDlg", "Wrigglies Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CWriggliesDlg)";
    // Takes the row by value and returns the changed copy, so a limit can be set inside the list
    // without a named variable.
    const auto limited = [](ControlSpec c) {
      c.maxChars = 10;
      return c;
    };
    // The first three rows are not wrapped and keep the limit DblPair gives them. The angle is a
    // plain decimal row, so this table converts no units.
    d.controls = {
        T::DblPair(1000, 1001, "Length", &I::GetLength, &I::SetLength, I::kLengthRange, "%6.4f"),
        T::DblPair(1002, 1003, "Density", &I::GetDensity, &I::SetDensity, I::kDensityRange, "%6.4f"),
        T::DblPair(1004, 1005, "Angle", &I::GetDegsAngle, &I::SetDegsAngle, I::kDegsAngleRange, "%6.4f"),
        limited(T::DblPair(1243, 1244, "Line Width", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%7.5f")),
        limited(T::DblPair(1009, 1008, "Wriggliness", &I::GetWriggliness, &I::SetWriggliness, I::kWrigglinessRange,
                           "%6.4f")),
        limited(T::DblPair(1402, 1411, "Angle Variation", &I::GetAngleVar, &I::SetAngleVar, I::kAngleVarRange,
                           "%6.4f")),
        limited(T::DblPair(1246, 1245, "Line Width Variation", &I::GetLineWidthVar, &I::SetLineWidthVar,
                           I::kLineWidthVarRange, "%6.4f")),
        limited(T::DblPair(1007, 1006, "Dot Diameter", &I::GetDotDiam, &I::SetDotDiam, I::kDotDiamRange, "%6.4f")),
    };
    return d;
  }();
  return spec;
}

// "Standard Interpretation": line width, dot radius and two check boxes.
// Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/StdInt.h"

// Describes the dialog for CAsStdInt as a table built on the first call and shared by later ones:
// two numeric rows with ranges, then two check boxes bound to a getter and setter each.
const DialogSpec& StdIntDlg() {
  using I = CAsStdInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CStdIntDlg", "Standard Interpretation");
    d.nullMessage = "Bad m_pInterp";
    d.pairNoRepaint = 1;
    ControlSpec lineWidth =
        T::DblPair(1041, 1042, "Line Width", &I::GetIntThickness, &I::SetIntThickness, I::kIntThicknessRange, "%6.4f");
    // Only this row gets its own limit; the dot radius row stays as DblPair makes it.
    lineWidth.maxChars = 19;
    d.controls = {
        lineWidth,
        T::DblPair(1073, 1072, "Dot Radius", &I::GetIntDotRadius, &I::SetIntDotRadius, I::kIntDotRadiusRange,
                   "%6.4f"),
        T::Check(1032, "Shapes and circles are &filled", &I::GetFilled, &I::SetFilled),
        T::Check(1033, "&Same color for all objects", &I::GetSameCol, &I::SetSameCol),
    };
    return d;
  }();
  return spec;
}

// "Circle/Disk Interpretation Settings": outline/fill, outline width, radius
// and circles within circles. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/CircInt.h"

// Describes the dialog as data: each entry joins control ids and a label to a getter and setter of
// the generator class, with the numeric limits taken from that class too. The description is built
// on the first call and the same static object is returned from then on.
const DialogSpec& CircIntDlg() {
  using I = CAsCircInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CCircIntDlg", "Circle/Disk Interpretation Settings");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CCircIntDlg)";
    d.pairNoRepaint = 1;
    // Both edits are finished before the list below is built, because the list stores copies. A
    // limit set on either variable after that point would not reach the dialog.
    ControlSpec outline =
        T::DblPair(1243, 1244, "Outline Width", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f");
    outline.maxChars = 11;
    ControlSpec radius = T::DblPair(1073, 1072, "Radius", &I::GetRadius, &I::SetRadius, I::kRadiusRange, "%6.4f");
    radius.maxChars = 11;
    d.controls = {
        T::Combo(1235, "Filling/Outline:", &I::GetOutFill, &I::SetOutFill, OutFillCombo(OF_OUTLINED, OF_RANDOM),
                 {"Outlined", "Filled", "Outlined and Filled", "Random"}),
        outline,
        radius,
        T::PlainInt(1139, 1138, "Circles within circles", &I::GetCircsPerCirc, &I::SetCircsPerCirc,
                    I::kCircsPerCircRange, IntEdit::Unsigned, 0, 1000),
    };
    return d;
  }();
  return spec;
}

// "Procreate Interpretation": number and scale of children, line and outline
// widths, dot radius and the outline/fill. Values reach the generator in OK;
// F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/ProcreateInt.h"

const DialogSpec& ProDlg() {
  using I = CAsProcreateInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CProDlg", "Procreate Interpretation");
    d.nullMessage = "NULL pointer in Procreation dialog";
    d.help = HelpKind::Contents;
    d.pairNoRepaint = 1;
    d.maxChars = 11;
    // The child count: an edit whose focus loss clamps to its slider's range.
    d.controls = {
        T::PlainInt(1271, 1270, "Number of Children", &I::GetNumChildren, &I::SetNumChildren, I::kNumChildrenRange,
                    IntEdit::Unsigned, 0, 10000),
        T::DblPair(1269, 1268, "Scale of Children", &I::GetChildScale, &I::SetChildScale, I::kChildScaleRange,
                   "%6.2f"),
        T::DblPair(1041, 1042, "Line Width", &I::GetIntBigRectWidth, &I::SetIntBigRectWidth, I::kIntBigRectWidthRange,
                   "%6.2f"),
        T::DblPair(1273, 1272, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::DblPair(1275, 1274, "Dot Circle Radius", &I::GetDotCircRad, &I::SetDotCircRad, I::kDotCircRadRange,
                   "%6.4f"),
        T::Combo(1235, "Filling/Outline:", &I::GetOutFill, &I::SetOutFill, OutFillCombo(OF_OUTLINED, OF_RANDOM),
                 {"Outlined", "Filled", "Outlined and Filled", "Random"}),
    };
    return d;
  }();
  return spec;
}

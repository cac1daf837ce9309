// "In Lines Out Lines": the inner, middle and outer widths and the outer
// line width, each independent of the others. Values reach the generator in
// OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/InLinesOutLinesInt.h"

const DialogSpec& IlolDlg() {
  using I = CAsInLinesOutLinesInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CIlolDlg", "In Lines Out Lines");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    d.maxChars = 33;
    ControlSpec inner = T::DblPair(1376, 1375, "Inner Width", &I::GetIntInnerWidthPcent, &I::SetIntInnerWidthPcent,
                                   I::kWidthPcentRange, "%6.2f");
    inner.maxChars = 22;
    d.controls = {
        inner,
        T::DblPair(1378, 1377, "Middle Width", &I::GetIntMiddleWidthPcent, &I::SetIntMiddleWidthPcent,
                   I::kWidthPcentRange, "%6.2f"),
        T::DblPair(1380, 1379, "Outer Width", &I::GetIntOuterWidthPcent, &I::SetIntOuterWidthPcent,
                   I::kWidthPcentRange, "%6.2f"),
        T::DblPair(1382, 1381, "Outer Line Width", &I::GetIntOutlineWidthPcent, &I::SetIntOutlineWidthPcent,
                   I::kOutlineWidthPcentRange, "%6.2f"),
    };
    return d;
  }();
  return spec;
}

// "Paisley Interpretation": the offsets of the outer and inner shapes, which
// reach the generator in OK, and the three shape records (outer shapes,
// shapes along lines, inner shapes), each edited in the shape chooser and
// written as soon as the chooser ends with OK. F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/PaisleyInt.h"

const DialogSpec& PaisleyDlg() {
  using I = CPaisleyInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CPaisleyDlg", "Paisley Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CPaisleyDlg)";
    d.pairNoRepaint = 0;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    d.controls = {
        T::DblPair(1462, 1464, "Outer Shape Offset", &I::GetOutShpOffset, &I::SetOutShpOffset, I::kOffsetRange,
                   "%6.4f"),
        T::DblPair(1463, 1229, "Inner Shape Offset", &I::GetInShpOffset, &I::SetInShpOffset, I::kOffsetRange,
                   "%6.4f"),
        T::ShapeRecord(1459, "Outer Shape...", &I::GetOutShpData, &I::SetOutShpData),
        T::ShapeRecord(1460, "Line Shape...", &I::GetLineShpData, &I::SetLineShpData),
        T::ShapeRecord(1461, "Inner Shape...", &I::GetInShpData, &I::SetInShpData),
    };
    return d;
  }();
  return spec;
}

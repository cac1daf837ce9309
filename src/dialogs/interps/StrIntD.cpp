// "String Art Interpretation": number of lines, upper and lower widths, line
// width and the outline/fill (no "Random"). Values reach the generator in OK;
// no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/StringArtInt.h"

const DialogSpec& StrIntD() {
  using I = CAsStringArtInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CStrIntD", "String Art Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    d.maxChars = 32767;  // the edits have no limit of their own but the first
    ControlSpec lines =
        T::IntPair(1068, 1069, "Number of lines", &I::GetIntNumLines, &I::SetIntNumLines, I::kIntNumLinesRange);
    lines.maxChars = 10;
    d.controls = {
        lines,
        T::IntPair(1071, 1070, "Upper Width", &I::GetUpperOffset, &I::SetUpperOffset, I::kOffsetRange),
        T::IntPair(1073, 1072, "Lower Width", &I::GetLowerOffset, &I::SetLowerOffset, I::kOffsetRange),
        T::DblPair(1075, 1074, "Line width", &I::GetLineWidthPcent, &I::SetLineWidthPcent, I::kLineWidthPcentRange,
                   "%6.3f"),
        T::Combo(1235, "Filling/Outline:", &I::GetOutFill, &I::SetOutFill,
                 OutFillCombo(OF_OUTLINED, OF_OUTLINED_AND_FILLED), {"Outlined", "Filled", "Outlined and Filled"}),
    };
    return d;
  }();
  return spec;
}

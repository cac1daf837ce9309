// "Clumps Interpretation": clump size, its variation and the outline size (a
// percentage). Values reach the generator in OK; F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/ClumpsInt.h"

const DialogSpec& ClumpsDlg() {
  using I = CAsClumpsInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CClumpsDlg", "Clumps Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.help = HelpKind::Contents;
    d.pairNoRepaint = 1;
    d.maxChars = 22;
    ControlSpec outline = T::DblPair(1042, 1041, "Outline Size ", &I::GetOutlineSizePcent, &I::SetOutlineSizePcent,
                                     I::kOutlineSizePcentRange);
    outline.maxChars = 10;
    d.controls = {
        T::DblPair(1404, 1403, "Clump size", &I::GetAvgClumpSize, &I::SetAvgClumpSize, I::kAvgClumpSizeRange),
        T::DblPair(1039, 1040, "Variation", &I::GetClumpsSizeVar, &I::SetClumpsSizeVar, I::kClumpsSizeVarRange),
        outline,
    };
    return d;
  }();
  return spec;
}

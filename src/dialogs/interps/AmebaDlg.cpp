// "Ameba Interpretation": dot size, twig length and width, branch width,
// twig density and variability. Values reach the generator in OK; F1 opens
// the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/AmebaInt.h"

const DialogSpec& AmebaDlg() {
  using I = CAmebaInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CAmebaDlg", "Ameba Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CAmebaDlg)";
    d.help = HelpKind::Contents;
    d.controls = {
        T::DblPair(1000, 1001, "DotSize", &I::GetDotSize, &I::SetDotSize, I::kDotSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "TwigLength", &I::GetTwigLength, &I::SetTwigLength, I::kTwigLengthRange, "%6.4f"),
        T::DblPair(1004, 1005, "TwigWidth", &I::GetTwigWidth, &I::SetTwigWidth, I::kTwigWidthRange, "%6.4f"),
        T::DblPair(1006, 1007, "BranchWidth", &I::GetBranchWidth, &I::SetBranchWidth, I::kBranchWidthRange, "%6.4f"),
        T::DblPair(1008, 1009, "TwigDensity", &I::GetTwigDensity, &I::SetTwigDensity, I::kTwigDensityRange, "%6.4f"),
        T::DblPair(1010, 1011, "AmebaVar", &I::GetAmebaVar, &I::SetAmebaVar, I::kAmebaVarRange, "%6.4f"),
    };
    return d;
  }();
  return spec;
}

// "Diamond Bar Interpretation": bar width, diamond size and the diamonds'
// angle as three radio buttons. Values reach the generator in OK; no help.
// An angle type no button stands for is kept until a button is clicked.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/DiamondInt.h"

const DialogSpec& DiaBarDlg() {
  using I = CAsDiamondInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CDiaBarDlg", "Diamond Bar Interpretation");
    d.nullMessage = "Bad m_pInterp";
    d.pairNoRepaint = 1;
    ControlSpec bars =
        T::DblPair(1041, 1042, "Width of bars", &I::GetBarWidth, &I::SetBarWidth, I::kBarWidthRange, "%5.3f");
    bars.maxChars = 33;
    ControlSpec size =
        T::DblPair(1043, 1044, "Size of diamonds", &I::GetDiaSize, &I::SetDiaSize, I::kDiaSizeRange, "%5.3f");
    size.maxChars = 23;
    ControlSpec angle = T::Radio("Diamond Angles", {1090, 1091, 1092}, {"&Fixed", "&Random", "F&ollow Form"},
                                 {AO_FIXED, AO_RANDOM, AO_FOLLOWS_FORM}, &I::GetAngType, &I::SetAngType);
    angle.unlistedIndex = 1;
    angle.unlistedLog = "Bad AngType DiaDlg:";
    angle.keepUnlisted = true;
    d.controls = {bars, size, angle};
    return d;
  }();
  return spec;
}

// "Ribbons Interpertation Settings": the length of one wave of the ribbon and
// its width at the middle. Values reach the generator in OK; F1 opens the
// help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/RibbonInt.h"

const DialogSpec& RibbonsDlg() {
  using I = CAsRibbonInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CRibbonsDlg", "Ribbons Interpertation Settings");
    d.nullMessage = "Bad m_pInterp for ribbons dialog";
    d.help = HelpKind::Contents;
    d.pairNoRepaint = 1;
    ControlSpec length = T::DblPair(1041, 1042, "Length of single wave of ribbon", &I::GetIntLength, &I::SetIntLength,
                                    I::kLengthRange, "%5.3f");
    length.maxChars = 100;
    ControlSpec width = T::DblPair(1043, 1044, "Width of ribbon at middle of wave", &I::GetIntFatness,
                                   &I::SetIntFatness, I::kFatnessRange, "%5.3f");
    width.maxChars = 23;
    d.controls = {length, width};
    return d;
  }();
  return spec;
}

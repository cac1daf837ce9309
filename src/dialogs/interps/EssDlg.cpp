// "Ess Disk Interpertation Settings": the lighting of the disks, the ess
// length and the line width. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/EssDiskInt.h"

const DialogSpec& EssDlg() {
  using I = CAsEssDiskInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CEssDlg", "Ess Disk Interpertation Settings");
    d.nullMessage = "Bad m_pInterp";
    d.pairNoRepaint = 1;
    d.maxChars = 23;
    d.controls = {
        // The list has no label of its own; it stands above the length.
        T::Combo(1132, "", &I::GetVBrush, &I::SetVBrush, PositionCombo({"Center Lit", "Side Lit"}, true),
                 {"Center Lit", "Side Lit"}),
        T::DblPair(1041, 1042, "Length", &I::GetEssLength, &I::SetEssLength, I::kEssLengthRange, "%5.3f"),
        T::DblPair(1043, 1044, "Line Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
    };
    return d;
  }();
  return spec;
}

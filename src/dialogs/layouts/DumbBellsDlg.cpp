// "DumbBells Form": a lattice of dumbbells. Transfers at paint; F1 opens the
// help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/DumbBellsLay.h"

// Describes the dumbbell form as a constant table, built on the first call and reused afterwards.
// Numbers go through pairs of controls bound to a getter, a setter and a range, and the lattice
// type goes through two radio buttons bound to the generator's own constants.
const DialogSpec& DumbBellsDlg() {
  using L = CDumbBellsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CDumbBellsDlg", "DumbBells Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 1;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    // The radio entry matches its three lists by position: button 1102 is "Grid" and stands for
    // kGrid, button 1103 is "Diamond" and stands for kDiamond. A new lattice type needs an id, a
    // text and a value at the same place in each list.
    d.controls = {
        T::IntPair(1061, 1062, "XSpaces", &L::GetXSpaces, &L::SetXSpaces, L::kXSpacesRange),
        T::IntPair(1064, 1063, "YSpaces", &L::GetYSpaces, &L::SetYSpaces, L::kYSpacesRange),
        T::DblPair(1000, 1001, "DiskSize", &L::GetDiskSize, &L::SetDiskSize, L::kDiskSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "PoleLen", &L::GetPoleLen, &L::SetPoleLen, L::kPoleLenRange, "%6.4f"),
        T::DblPair(1401, 1403, "PosVar", &L::GetLayPosVar, &L::SetLayPosVar, L::kLayPosVarRange, "%6.4f"),
        T::DblPair(1090, 1091, "Angle", &L::GetLayAngle, &L::SetLayAngle, L::kLayAngleRange, "%6.4f"),
        T::DblPair(1402, 1411, "AngleVar", &L::GetLayAngleVar, &L::SetLayAngleVar, L::kLayAngleVarRange, "%6.4f"),
        T::Radio("", {1102, 1103}, {"Grid", "Diamond"}, {L::kGrid, L::kDiamond}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

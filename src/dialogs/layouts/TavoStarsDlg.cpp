// "Tavo Stars Form": a grid of many-armed stars. Transfers at paint; F1 opens
// the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/TavoStarsLay.h"

// Describes the form as data: a local static is filled by a lambda at the first call, and later
// calls return the same object without running it again.
const DialogSpec& TavoStarsDlg() {
  using L = CAsTavoStarsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    // This has to come first, as it creates the whole description; the assignments below then
    // replace single fields of it.
    DialogSpec d = LayoutDialogHead<L>("CTavoStarsDlg", "Tavo Stars Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 1;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    // Both star counts share one range, so a change of kStarsRange moves the limits of both rows.
    d.controls = {
        T::IntPair(1410, 1409, "Stars Horizontally", &L::GetHStars, &L::SetHStars, L::kStarsRange),
        T::IntPair(1412, 1411, "Stars Vertically", &L::GetVStars, &L::SetVStars, L::kStarsRange),
        T::IntPair(1414, 1413, "Arms Per Star", &L::GetNumArms, &L::SetNumArms, L::kNumArmsRange),
        T::DblPair(1416, 1415, "Arm Length %", &L::GetArmLenPcent, &L::SetArmLenPcent, L::kArmLenPcentRange, "%6.2f"),
        T::DblPair(1056, 1057, "Position Wobble", &L::GetLayWobble, &L::SetLayWobble, L::kLayWobbleRange, "%6.2f"),
    };
    return d;
  }();
  return spec;
}

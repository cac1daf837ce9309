// "BrickWall Form": rows of bricks. Transfers at paint; no help.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/BrickWallLay.h"

// Describes the dialog for CBrickWallLay: two counts, a variability and a combo box for the way
// bricks are drawn. The table is built once, on the first call, and shared by later ones.
const DialogSpec& BrickWallDlg() {
  using L = CBrickWallLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CBrickWallDlg", "BrickWall Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CBrickWallDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    // Set for the dialog as a whole; unlike in some sibling dialogs, no row here sets a limit of
    // its own.
    d.maxChars = 12;
    d.controls = {
        T::IntPair(1002, 1003, "Horizontal Bricks", &L::GetNumHBricks, &L::SetNumHBricks, L::kNumHBricksRange),
        T::IntPair(1004, 1005, "Vertical Bricks", &L::GetNumVBricks, &L::SetNumVBricks, L::kNumVBricksRange),
        T::DblPair(1000, 1001, "Variability", &L::GetVar, &L::SetVar, L::kVarRange, "%6.4f"),
        T::Combo(1486, "Draw bricks as ...", &L::GetPolyDraw, &L::SetPolyDraw, PolyDrawCombo(),
                 {"Draw as lines", "Draw as closed shape"}),
    };
    return d;
  }();
  return spec;
}

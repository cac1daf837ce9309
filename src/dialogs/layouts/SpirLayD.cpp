// "Spirals Form Settings": spirals on a square or diamond grid. Transfers at
// once; OK does not transfer again; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/SpiralsLay.h"

// The table is made on the first call and shared by all later ones. transferAtOk is not assigned
// here, so it keeps what LayoutDialogHead gave it.
const DialogSpec& SpirLayD() {
  using L = CAsSpiralsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CSpirLayD", "Spirals Form Settings");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    // The three DblPair entries name no text format and so use that function's default. The texts
    // of the direction combo have to suit ClockDirCombo(). In the Radio, 1102 goes with grid type
    // 1 and 1103 with 2, matched by position.
    d.controls = {
        T::IntPair(1325, 1326, "Spirals (horiz.)", &L::GetNumHSpirals, &L::SetNumHSpirals, L::kNumSpiralsRange),
        T::IntPair(1328, 1327, "Spirals (vert.)", &L::GetNumVSpirals, &L::SetNumVSpirals, L::kNumSpiralsRange),
        T::IntPair(1075, 1074, "Number of segments", &L::GetNumSegments, &L::SetNumSegments, L::kNumSegmentsRange),
        T::DblPair(1039, 1040, "Variability", &L::GetLayVariability, &L::SetLayVariability, L::kLayVariabilityRange),
        T::DblPair(1073, 1072, "Radius", &L::GetRadius, &L::SetRadius, L::kRadiusRange),
        T::DblPair(1077, 1076, "Number of turns", &L::GetTurns, &L::SetTurns, L::kTurnsRange),
        T::Combo(1245, "Direction", &L::GetSpiralDir, &L::SetSpiralDir, ClockDirCombo(),
                 {"Clockwise", "Anti-Clockwise", "Random"}),
        T::Radio("", {1102, 1103}, {"Square Grid", "Diamond Grid"}, {1, 2}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

// "Order From Chaos": a symmetric scatter of lines, points and circles.
// Transfers at once; OK does not transfer again and refuses a form without
// objects.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/OrderChaosLay.h"

// Describes the dialog for CAsOrderChaosLay: numeric rows, a symmetry choice and a check that runs
// on OK. The table is built on the first call and then shared, and the check receives the layout
// as an argument instead of capturing one.
const DialogSpec& ChaosOrderDlg() {
  using L = CAsOrderChaosLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CChaosOrderDlg", "Order From Chaos");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 1;
    d.maxChars = 33;
    // Returns a changed copy of the row, which lets three rows carry limits other than the
    // dialog's 33.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        limit(T::IntPair(1068, 1069, "Number of lines", &L::GetNumLines, &L::SetNumLines, L::kNumItemsRange), 22),
        T::IntPair(1147, 1146, "Number of points", &L::GetNumPoints, &L::SetNumPoints, L::kNumItemsRange),
        T::IntPair(1360, 1359, "Number of circles", &L::GetNumCircles, &L::SetNumCircles, L::kNumItemsRange),
        T::DblPair(1390, 1389, "Average Circle Size", &L::GetAvgCircleSizePcent, &L::SetAvgCircleSizePcent,
                   L::kAvgSizePcentRange, "%6.2f"),
        limit(T::DblPair(1397, 1396, "Average Line Size", &L::GetAvgLineSizePcent, &L::SetAvgLineSizePcent,
                         L::kAvgSizePcentRange, "%6.2f"),
              10),
        limit(T::DblPair(1039, 1040, "Variation", &L::GetLayVariation, &L::SetLayVariation, L::kLayVariationRange,
                         "%6.2f"),
              22),
        T::Combo(1391, "Symmetry:", &L::GetSymmetry, &L::SetSymmetry, SymmCombo(),
                 {"Left Right Symmetry", "Top Bottom Symmetry", "Both", "No Symmetry"}),
    };
    // An empty string accepts the form, and other text refuses it. The check reads the layout and
    // not the controls, so it relies on the values having been transferred already.
    d.okCheck = T::OkCheck([](const L& lay) {
      // The sum works as a test only while no count is negative: 0, 0 and 1 pass, but -1, 1 and 0
      // would be refused.
      return lay.GetNumLines() + lay.GetNumPoints() + lay.GetNumCircles() == 0
                 ? std::string("I need at least one object.\nYou have set them all to 0!")
                 : std::string();
    });
    return d;
  }();
  return spec;
}

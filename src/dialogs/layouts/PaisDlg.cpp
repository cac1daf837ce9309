// "Paisley Form Settings": a grid of teardrops. Transfers at once and again
// at OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/PaisleyLay.h"

// Describes the paisley form in a table that is built on the first call and shared afterwards. The
// texts differ from the accessor names: "Height" is bound to the drop's length, the top width to
// its start width and the bottom width to its end width.
const DialogSpec& PaisDlg() {
  using L = CAsPaisleyLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CPaisDlg", "Paisley Form Settings");
    d.nullMessage = "Paisley dialog with bad pointer";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    // Applies to the height and the two widths, the only entries below without a limit of their
    // own.
    d.maxChars = 22;
    // Changes and returns its own copy, which lets an entry be limited in place inside the list.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    // Horizontal Drops takes 10 characters and Variability 33, while 32767 leaves Vertical Drops
    // practically unlimited.
    d.controls = {
        limit(T::IntPair(1135, 1134, "Horizontal Drops", &L::GetNumHDrops, &L::SetNumHDrops, L::kNumHDropsRange), 10),
        limit(T::IntPair(1143, 1142, "Vertical Drops", &L::GetNumVDrops, &L::SetNumVDrops, L::kNumVDropsRange),
              32767),
        T::DblPair(1141, 1140, "Height", &L::GetLayLength, &L::SetLayLength, L::kLayLengthRange, "%6.4f"),
        limit(T::DblPair(1039, 1040, "Variability", &L::GetLayVariability, &L::SetLayVariability,
                         L::kLayVariabilityRange, "%5.3f"),
              33),
        T::DblPair(1137, 1136, "Drop Top Width", &L::GetLayStartWidth, &L::SetLayStartWidth, L::kLayStartWidthRange,
                   "%6.2f"),
        T::DblPair(1139, 1138, "Drop Bottom Width", &L::GetLayEndWidth, &L::SetLayEndWidth, L::kLayEndWidthRange,
                   "%6.2f"),
    };
    return d;
  }();
  return spec;
}

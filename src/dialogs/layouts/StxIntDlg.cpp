// "Sticks Form Settings": sticks scattered at random (a form dialog despite
// its class name). Transfers at paint; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RndStxLayGen.h"

// Builds the table of this form on the first call and returns the same constant object ever after,
// so a caller may keep the reference. Each row ties two control numbers to a getter, a setter and
// a range of the generator class.
const DialogSpec& StxIntDlg() {
  using L = CAsRndStxLayGen;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CStxIntDlg", "Sticks Form Settings");
    d.nullMessage = "Bad pointer in CStxIntDlg";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    d.maxChars = 10;
    // Works on a copy of the row, so the result has to be used: 32 characters for the length, 11
    // for the variation, beside the dialog's 10.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        limit(T::DblPair(1041, 1042, "Nominal length", &L::GetLayLength, &L::SetLayLength, L::kLayLengthRange,
                         "%6.4f"),
              32),
        T::IntPair(1040, 1039, "Number of sticks", &L::GetNumStix, &L::SetNumStix, L::kNumStixRange),
        limit(T::DblPair(1075, 1074, "Variation", &L::GetStixVariation, &L::SetStixVariation, L::kStixVariationRange,
                         "%6.4f"),
              11),
        T::DblPair(1259, 1258, "Space between sticks", &L::GetStixOverlap, &L::SetStixOverlap, L::kStixOverlapRange,
                   "%6.4f"),
    };
    return d;
  }();
  return spec;
}

// "Flying Leap Form": leaps, circles and dotted arcs. Transfers at paint and
// once more at OK; OK refuses a form without objects; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/FlyLeapGen.h"

// Describes the leap form once, on the first call, and returns the same table later. The controls
// write counts, radii and variations into the generator, and a check at OK then asks the generator
// whether anything is left to draw. Circles and dotted arcs share one range for their radii and
// another for the variations.
const DialogSpec& LeapLayDlg() {
  using L = CFlyLeapGen;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CLeapLayDlg", "Flying Leap Form");
    d.nullMessage = "m_pLayout == NULL";
    d.timing = TransferTiming::AtPaint;
    d.transferAtOk = true;
    d.initialSeed = 0;
    d.maxChars = 10;
    // The ids follow no order that could stand in for the list: the pair 1059, 1058 belongs to the
    // arcs and 1056, 1057 to the leaps. Match controls by id and text when changing an entry.
    d.controls = {
        T::IntPair(1052, 1054, "Number of dots in dotted arc", &L::GetNumDots, &L::SetNumDots, L::kNumDotsRange),
        T::IntPair(1059, 1058, "Number of dotted arcs", &L::GetNumDotStrings, &L::SetNumDotStrings,
                   L::kNumDotStringsRange),
        T::IntPair(1053, 1055, "Number of circles", &L::GetNumCircles, &L::SetNumCircles, L::kNumCirclesRange),
        T::IntPair(1056, 1057, "Number of leaps", &L::GetNumLeaps, &L::SetNumLeaps, L::kNumLeapsRange),
        T::DblPair(1402, 1401, "Circle radius", &L::GetCircleRadius, &L::SetCircleRadius, L::kRadiusRange, "%6.2f"),
        T::DblPair(1067, 1066, "Circle radius radius variation", &L::GetCircleRadiusVar, &L::SetCircleRadiusVar,
                   L::kRadiusVarRange, "%6.2f"),
        T::DblPair(1061, 1060, "Dotted arc radius", &L::GetDotStringRadius, &L::SetDotStringRadius, L::kRadiusRange,
                   "%6.2f"),
        T::DblPair(1063, 1062, "Dotted arc radius variation", &L::GetDotStringRadiusVar, &L::SetDotStringRadiusVar,
                   L::kRadiusVarRange, "%6.2f"),
    };
    // An empty string lets OK go through; any other text refuses it and gives the reason. The
    // check reads the generator and not the controls, so it judges only values that have already
    // been transferred.
    d.okCheck = T::OkCheck([](const L& lay) {
      return lay.HasObjects() ? std::string()
                              : std::string("There are no objects in the layout,\nincrease one of the sliders");
    });
    return d;
  }();
  return spec;
}

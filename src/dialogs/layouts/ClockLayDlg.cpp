// "Clock Face Form": a clock face with hands. Transfers at once; OK does not
// transfer again; no "Sample" button, so the image's seed stays.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/ClockLay.h"

// Builds the clock form's table on the first call and returns that same object on later calls.
// Each entry ties control ids to a getter, a setter and a range of the generator, so the dialog
// needs no code of its own per value. Both hand lengths share one range, and so do the circle,
// frame and hour point radii, so a change to either constant moves several controls at once.
const DialogSpec& ClockLayDlg() {
  using L = CAsClockLay;
  using T = DialogTable<L>;
  // The language runs this lambda once, even when first calls coincide, so callers get a reference
  // to one finished table.
  static const DialogSpec spec = [] {
    // The head has to come first: it creates the whole spec, and the lines below overwrite single
    // settings in it.
    DialogSpec d = LayoutDialogHead<L>("CClockLayDlg", "Clock Face Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 33;
    d.hasSample = false;
    // No entry below replaces this limit, so 22 stands for the whole form.
    d.maxChars = 22;
    d.controls = {
        T::IntPair(1066, 1065, "Hours", &L::GetHours, &L::SetHours, L::kHoursRange),
        T::IntPair(1396, 1395, "Minutes", &L::GetMinutes, &L::SetMinutes, L::kMinutesRange),
        T::DblPair(1398, 1397, "Hours Hand Length", &L::GetHoursHandRadius, &L::SetHoursHandRadius,
                   L::kHandRadiusRange, "%6.2f"),
        T::DblPair(1400, 1399, "Minutes Hand Length", &L::GetMinutesHandRadius, &L::SetMinutesHandRadius,
                   L::kHandRadiusRange, "%6.2f"),
        T::DblPair(1402, 1401, "Circle Radius", &L::GetCircleRadius, &L::SetCircleRadius, L::kFaceRadiusRange,
                   "%6.2f"),
        T::DblPair(1067, 1060, "Frame Radius", &L::GetFrameRadius, &L::SetFrameRadius, L::kFaceRadiusRange, "%6.2f"),
        T::DblPair(1149, 1148, "Hours Points Radius", &L::GetHoursPointsRadius, &L::SetHoursPointsRadius,
                   L::kFaceRadiusRange, "%6.2f"),
        T::Combo(1405, "Hours Points Shape", &L::GetHoursPointsShape, &L::SetHoursPointsShape, SimShapeCombo(),
                 {"Diamond", "Square", "Disk"}),
    };
    return d;
  }();
  return spec;
}

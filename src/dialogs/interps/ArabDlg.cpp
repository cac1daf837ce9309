// "Arabesque Interpretation Settings": curve, type, outline/fill and
// decoration lists and five sizes. Values reach the generator in OK; no help.
// The line width matters only when something is outlined or ribbed, so its
// controls are enabled only then.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/ArabesqueInt.h"

const DialogSpec& ArabDlg() {
  using I = CAsArabesqueInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CArabDlg", "Arabesque Interpretation Settings");
    d.nullMessage = "Bad interp. pointer in Arab dialog...";
    d.pairNoRepaint = 1;
    d.maxChars = 22;
    d.controls = {
        T::Combo(1232, "Shape Settings", &I::GetCurve, &I::SetCurve, ArabCurveCombo(),
                 {"Internal", "External", "Random"}),
        // Both lists under the one "Shape Settings" label.
        T::Combo(1231, "", &I::GetType, &I::SetType, ArabTypeCombo(), {"Crescent", "Ess", "Random"}),
        T::Combo(1235, "Filling/Outline:", &I::GetOutFill, &I::SetOutFill, OutFillCombo(OF_OUTLINED, OF_RANDOM),
                 {"Outlined", "Filled", "Outlined and Filled", "Random"}),
        T::Combo(1236, "Decoration:", &I::GetDecor, &I::SetDecor, DecorCombo(),
                 {"No Decoration", "Ribbed", "Disked", "Random"}),
        T::DblPair(1237, 1238, "Max Length", &I::GetArabMaxLen, &I::SetArabMaxLen, I::kArabMaxLenRange, "%6.2f"),
        T::DblPair(1041, 1042, "Fatness", &I::GetCurveWidth, &I::SetCurveWidth, I::kCurveWidthRange, "%6.2f"),
        T::DblPair(1243, 1244, "(out)Line Width", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f"),
        T::DblPair(1241, 1242, "Big Bulge", &I::GetLargeCurveDepth, &I::SetLargeCurveDepth, I::kLargeCurveDepthRange,
                   "%6.2f"),
        T::DblPair(1043, 1044, "Small Bulge", &I::GetSmallCurveDepth, &I::SetSmallCurveDepth,
                   I::kSmallCurveDepthRange, "%6.2f"),
    };
    d.onChange = [](SettingsDialog& dlg) {
      const int outFill = dlg.ControlValue(1235);
      const bool lined = outFill == OF_OUTLINED || outFill == OF_OUTLINED_AND_FILLED || outFill == OF_RANDOM ||
                         dlg.ControlValue(1236) == DC_RIBBED;
      dlg.EnableControl(1243, lined);
      dlg.EnableControl(1244, lined);
    };
    return d;
  }();
  return spec;
}

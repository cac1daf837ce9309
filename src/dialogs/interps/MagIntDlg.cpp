// "Colorful Magnetism": the field's divisions, the angle and length
// influences, line width and influence distance. Values reach the generator
// in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/MagnetismInt.h"

// Describes a dialog made up solely of number pairs, each joining two control numbers to a getter,
// a setter and a range of the generator class. The table is built once and then shared as a
// constant. No entry depends on another, so there is neither a change handler nor a check at OK.
const DialogSpec& MagIntDlg() {
  using I = CAsMagnetismInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CMagIntDlg", "Colorful Magnetism");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    // The general text limit for this dialog; the two division counts and the influence distance
    // carry their own limits, the other three pairs do not.
    d.maxChars = 22;
    ControlSpec xDivs = T::IntPair(1389, 1390, "Horizontal divisions", &I::GetXDivs, &I::SetXDivs, I::kDivsRange);
    xDivs.maxChars = 10;
    ControlSpec yDivs = T::IntPair(1076, 1077, "Vertical Divisions", &I::GetYDivs, &I::SetYDivs, I::kDivsRange);
    yDivs.maxChars = 10;
    ControlSpec influence = T::DblPair(1386, 1385, "Influence", &I::GetInfluenceDist, &I::SetInfluenceDist,
                                       I::kInfluenceDistRange, "%6.3f");
    influence.maxChars = 20;
    // The list copies the locals, so their limits have to be in place by now.
    d.controls = {
        xDivs,
        yDivs,
        T::DblPair(1388, 1387, "Angle Influence", &I::GetAngleStrength, &I::SetAngleStrength,
                   I::kAngleStrengthRange, "%6.3f"),
        T::DblPair(1384, 1383, "Length Influence", &I::GetSizeStrength, &I::SetSizeStrength, I::kSizeStrengthRange,
                   "%6.3f"),
        T::DblPair(1075, 1074, "Line Width", &I::GetLineWidthPcent, &I::SetLineWidthPcent, I::kLineWidthPcentRange,
                   "%6.3f"),
        influence,
    };
    return d;
  }();
  return spec;
}

// "Radial Dot and Lines Interpretation": decoration frequency, sizes, offset,
// variability, the sides of dots and lines and a fill check box. Values
// reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/RadialDotsDashesInt.h"

// Lists the controls of the dialog and binds each to a getter and setter of the generator class,
// which also supplies the numeric ranges. The list is made on the first call and kept in a static,
// so the reference returned stays valid until the program ends.
const DialogSpec& DotsDashesDlg() {
  using I = CRadialDotsDashesInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CDotsDashesDlg", "Radial Dot and Lines Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CDotsDashesDlg)";
    // The two side lists use one and the same SidednessCombo() object. That works because its
    // functions are handed the combo box on each call; what keeps dots and lines apart is the
    // control id and the getter and setter given here.
    d.controls = {
        T::IntPair(1010, 1011, "DecorationFreq", &I::GetDecorationFreq, &I::SetDecorationFreq,
                   I::kDecorationFreqRange),
        T::DblPair(1000, 1001, "DotSize", &I::GetDotSize, &I::SetDotSize, I::kDotSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "LineWidth", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f"),
        T::DblPair(1004, 1005, "OffsetDelta", &I::GetOffsetDelta, &I::SetOffsetDelta, I::kOffsetDeltaRange, "%6.4f"),
        T::DblPair(1008, 1009, "Variability", &I::GetVariability, &I::SetVariability, I::kVariabilityRange, "%6.4f"),
        T::Combo(1303, "Dot \"sidedness\"", &I::GetDotSidedness, &I::SetDotSidedness, SidednessCombo(),
                 {"Inner", "Outer", "Both", "Randomly"}),
        T::Combo(1304, "Line \"sidedness\"", &I::GetLineSidedness, &I::SetLineSidedness, SidednessCombo(),
                 {"Inner", "Outer", "Both", "Randomly"}),
        T::Check(1500, "Shapes are filled", &I::GetHasFill, &I::SetHasFill),
    };
    return d;
  }();
  return spec;
}

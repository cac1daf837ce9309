// "Psychedelic Interpretation": smoothing, line curving, dots, widths,
// variability and line fill density. Values reach the generator in OK; F1
// opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/PsychedelicInt.h"

// Supplies the constant description of a dialog with nine fractional number pairs, built when it
// is first asked for. The entries are independent, and values pass between control and generator
// through the named getter and setter, with no conversion in this table.
const DialogSpec& PsychedelicDlg() {
  using I = CPsychedelicInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CPsychedelicDlg", "Psychedelic Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CPsychedelicDlg)";
    d.help = HelpKind::Contents;
    // The label speaks of density, but the value read and written is LineFillLen, within that
    // value's range. This pair is a local of its own because it alone carries a text limit, which
    // must be set before the list below copies it.
    ControlSpec fill = T::DblPair(1019, 1018, "Line Fill Density", &I::GetLineFillLen, &I::SetLineFillLen,
                                  I::kLineFillLenRange, "%6.4f");
    fill.maxChars = 10;
    d.controls = {
        T::DblPair(1000, 1001, "Smoothing", &I::GetSmoothing, &I::SetSmoothing, I::kSmoothingRange, "%6.4f"),
        T::DblPair(1002, 1003, "Line Curving Size", &I::GetLineCurvingMag, &I::SetLineCurvingMag,
                   I::kLineCurvingMagRange, "%6.4f"),
        T::DblPair(1004, 1005, "Dot Size", &I::GetDotFillSize, &I::SetDotFillSize, I::kDotFillSizeRange, "%6.4f"),
        T::DblPair(1006, 1007, "Dot Density", &I::GetDotFillDensity, &I::SetDotFillDensity, I::kDotFillDensityRange,
                   "%6.4f"),
        T::DblPair(1008, 1009, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::DblPair(1010, 1011, "Variability", &I::GetPsycheVar, &I::SetPsycheVar, I::kPsycheVarRange, "%6.4f"),
        T::DblPair(1012, 1013, "Line Curving Frequency", &I::GetLineCurveFreq, &I::SetLineCurveFreq,
                   I::kLineCurveFreqRange, "%6.4f"),
        T::DblPair(1016, 1017, "Line Width", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f"),
        fill,
    };
    return d;
  }();
  return spec;
}

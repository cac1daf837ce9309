// "Sparkz Settings": density, spark length, its variation, width and
// borders. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/SparkzInt.h"

const DialogSpec& SparkzDlg() {
  using I = CAsSparkzInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CSparkzDlg", "Sparkz Settings");
    d.nullMessage = "Bad Sparkz m_pInterp";
    d.pairNoRepaint = 1;
    d.maxChars = 23;
    ControlSpec length =
        T::DblPair(1089, 1088, "Length", &I::GetIntLength, &I::SetIntLength, I::kIntLengthRange, "%6.4f");
    length.maxChars = 34;
    // The density: an edit whose focus loss clamps to its slider's range.
    d.controls = {
        T::PlainInt(1097, 1096, "Density", &I::GetIntDensity, &I::SetIntDensity, I::kIntDensityRange,
                    IntEdit::Signed, -1000, 1000),
        length,
        T::DblPair(1092, 1093, "Length Variation", &I::GetIntLenVar, &I::SetIntLenVar, I::kIntLenVarRange, "%6.4f"),
        T::DblPair(1041, 1042, "Width", &I::GetIntWidth, &I::SetIntWidth, I::kIntWidthRange, "%6.4f"),
        T::Check(1039, "Shapes have borders", &I::GetHasBorders, &I::SetHasBorders),
    };
    return d;
  }();
  return spec;
}

// "Folen (A) Interpretation": petals, flowers per shape, flower diameter,
// branch width, two outline widths, variability and whether flowers are
// outlined. Values reach the generator in OK; no help. The outline widths
// are enabled only while "&Outlined" is checked.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Format.h"
#include "generators/interps/FolenAInt.h"

const DialogSpec& FoDlg() {
  using I = CAsFolenAInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CFoDlg", "Folen (A) Interpretation");
    d.nullMessage = StrPrintf("Bad Interp Pointer in Folen (A) Dialog:%p", static_cast<const void*>(nullptr));
    d.pairNoRepaint = 1;
    d.maxChars = 22;
    ControlSpec diameter = T::DblPair(1145, 1144, "Flower Diameter", &I::GetIntFlowerDiameter,
                                      &I::SetIntFlowerDiameter, I::kIntFlowerDiameterRange, "%6.4f");
    diameter.maxChars = 33;
    // The whole numbers: an edit whose focus loss clamps to its slider's
    // range.
    d.controls = {
        T::PlainInt(1146, 1147, "Number of Petals", &I::GetNumPetals, &I::SetNumPetals, I::kNumPetalsRange,
                    IntEdit::Signed, -1000, 1000),
        T::PlainInt(1149, 1148, "Max. Flowers Per Shape", &I::GetNumFlowersPerShape, &I::SetNumFlowersPerShape,
                    I::kNumFlowersPerShapeRange, IntEdit::Unsigned, 0, 1000),
        diameter,
        T::DblPair(1041, 1042, "Branch Width", &I::GetBranchWidth, &I::SetBranchWidth, I::kBranchWidthRange, "%6.4f"),
        T::DblPair(1045, 1044, "Petal Outline Width", &I::GetPetalOutlineWidth, &I::SetPetalOutlineWidth,
                   I::kOutlineWidthRange, "%6.4f"),
        T::DblPair(1047, 1046, "Shape Outline Width", &I::GetShapeOutlineWidth, &I::SetShapeOutlineWidth,
                   I::kOutlineWidthRange, "%6.4f"),
        T::DblPair(1039, 1040, "Variability", &I::GetIntVariability, &I::SetIntVariability, I::kIntVariabilityRange,
                   "%6.2f"),
        T::Check(1043, "&Outlined", &I::GetOutlined, &I::SetOutlined),
    };
    d.onChange = [](SettingsDialog& dlg) {
      const bool outlined = dlg.ControlValue(1043) != 0;
      for (const int id : {1044, 1045, 1046, 1047}) dlg.EnableControl(id, outlined);
    };
    return d;
  }();
  return spec;
}

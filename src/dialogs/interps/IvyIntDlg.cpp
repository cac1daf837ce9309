// "Graphic Leaves Settings": leaf size, density, outline width, size
// variation and branch width, which reach the generator in OK, and the leaf
// shape, which the shape selector writes as soon as it ends with OK (a
// "LEAVES" shape, or mixed leaves). No help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/IvyInt.h"

const DialogSpec& IvyIntDlg() {
  using I = CAsIvyInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CIvyIntDlg", "Graphic Leaves Settings");
    d.nullMessage = "NULL pointer in Ivy dialog";
    d.pairNoRepaint = 1;
    ControlSpec size = T::DblPair(1034, 1035, "Leaf Size", &I::GetLeafSize, &I::SetLeafSize, I::kLeafSizeRange, "%6.4f");
    size.maxChars = 23;
    ControlSpec outline = T::DblPair(1043, 1038, "Leaf Outline Width", &I::GetLeafLineWidth, &I::SetLeafLineWidth,
                                     I::kLeafLineWidthRange, "%0.5f");
    outline.maxChars = 10;
    d.controls = {
        size,
        T::PlainInt(1036, 1037, "Leaf Density", &I::GetIntLeafDensity, &I::SetIntLeafDensity, I::kIntLeafDensityRange,
                    IntEdit::Signed, 0, 100),
        outline,
        T::DblPair(1039, 1040, "Size Variation", &I::GetLeafSizeVariation, &I::SetLeafSizeVariation,
                   I::kLeafSizeVariationRange, "%6.2f"),
        T::DblPair(1041, 1042, "Branch Width", &I::GetBranchWidth, &I::SetBranchWidth, I::kBranchWidthRange, "%0.5f"),
        T::ShapeOfCategory(1300, "Choose Leaf (Leaves)...", I::kLeafCategory, &I::GetLeafName, &I::SetLeafName),
    };
    return d;
  }();
  return spec;
}

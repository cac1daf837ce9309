// "Abstract Floral Interpretation": leaves, outline detail, dots, widths,
// centre size, flower radius, leaf type and shading. Values reach the
// generator in OK; no help.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/AbstractFloralInt.h"

// Describes the settings dialog for CAbstractFloralInt as a table and returns the same object on
// each call. Each control entry joins its ids and label to a getter and setter of the generator
// class, and the number pairs also carry a range. No generator is touched here: the entries hold
// member pointers that are applied later, to whichever generator the dialog is run for.
const DialogSpec& AbstractFloralDlg() {
  using I = CAbstractFloralInt;
  using T = DialogTable<I>;
  // The lambda runs on the first call and its result lives until the program ends, so callers may
  // keep the reference.
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CAbstractFloralDlg", "Abstract Floral Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CAbstractFloralDlg)";
    // Built ahead of the list, like the radius below, because its maxChars has to be set before
    // the entry is copied into d.controls.
    ControlSpec detail = T::IntPair(1006, 1007, "Outline Detail", &I::GetOutlineDetail, &I::SetOutlineDetail,
                                    I::kOutlineDetailRange);
    detail.maxChars = 10;
    ControlSpec radius = T::DblPair(1010, 1011, "Flower Radius", &I::GetFlowerRadius, &I::SetFlowerRadius,
                                    I::kFlowerRadiusRange, "%6.4f");
    radius.maxChars = 10;
    d.controls = {
        T::IntPair(1008, 1009, "Leaves Per Shape", &I::GetLeavesPerShape, &I::SetLeavesPerShape,
                   I::kLeavesPerShapeRange),
        detail,
        T::IntPair(1012, 1013, "Dots Per Line", &I::GetDotsPerLine, &I::SetDotsPerLine, I::kDotsPerLineRange),
        T::DblPair(1000, 1001, "Leaf Width", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f"),
        T::DblPair(1002, 1003, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::DblPair(1004, 1005, "Center Size Pcent", &I::GetCenterSizePcent, &I::SetCenterSizePcent,
                   I::kCenterSizePcentRange, "%6.4f"),
        radius,
        T::Combo(1486, "Leaf Type", &I::GetAbstractLeaf, &I::SetAbstractLeaf, AbstractLeafCombo(),
                 {"Whole Leaf", "Leaf Top Half", "Leaf Bottom Half", "Random Leaf"}),
        T::Combo(1487, "Shape Shading", &I::GetGradShad, &I::SetGradShad, GradShadCombo(),
                 {"Random Shading", "Disk Shading", "Rectangular Shading"}),
    };
    return d;
  }();
  return spec;
}

// "Gradient Triangles Interpretation": triangle sizes, offset, wobble,
// outline and a shading. Values reach the generator in OK; F1 opens the help
// contents.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/GradiTrigInt.h"

const DialogSpec& GradiTrigDlg() {
  using I = CGradiTrigInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CGradiTrigDlg", "Gradient Triangles Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CGradiTrigDlg)";
    d.help = HelpKind::Contents;
    ControlSpec outline = T::DblPair(1243, 1244, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth,
                                     I::kOutlineWidthRange, "%6.4f");
    outline.maxChars = 10;
    d.controls = {
        T::DblPair(1000, 1001, "Length", &I::GetLength, &I::SetLength, I::kLengthRange, "%6.4f"),
        // The control labelled "Height" edits the width member.
        T::DblPair(1002, 1003, "Height", &I::GetWidth, &I::SetWidth, I::kWidthRange, "%6.4f"),
        T::DblPair(1004, 1005, "Vertical Center Offset", &I::GetCenterYOffset, &I::SetCenterYOffset,
                   I::kCenterYOffsetRange, "%6.4f"),
        T::DblPair(1006, 1007, "SizeWobble", &I::GetSizeWobble, &I::SetSizeWobble, I::kSizeWobbleRange, "%6.4f"),
        outline,
        T::Combo(1481, "Shading ", &I::GetGradShad, &I::SetGradShad, GradShadCombo(),
                 {"Random Shading", "Disk Shading", "Rectangular Shading"}),
    };
    return d;
  }();
  return spec;
}

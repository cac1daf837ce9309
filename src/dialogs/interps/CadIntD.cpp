// "Curves And Circles Interpretation": number of disks, disk radius, outline
// width and the two curve depths (percentages). Values reach the generator
// in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/CrescentsAndDisksInt.h"

const DialogSpec& CadIntD() {
  using I = CAsCrescentsAndDisksInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CCadIntD", "Curves And Circles Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog";
    d.pairNoRepaint = 1;
    d.maxChars = 10;
    d.controls = {
        T::IntPair(1330, 1329, "Number of lines", &I::GetNumDisks, &I::SetNumDisks, I::kNumDisksRange),
        T::DblPair(1239, 1240, "Disk radius", &I::GetDiskRadius, &I::SetDiskRadius, I::kDiskRadiusRange, "%5.3f"),
        T::DblPair(1241, 1242, "Outline width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%5.3f"),
        T::DblPair(1243, 1244, "1st Curve depth", &I::GetTopCurvePcent, &I::SetTopCurvePcent, I::kCurvePcentRange,
                   "%5.3f"),
        T::DblPair(1245, 1246, "2nd Curve Depth", &I::GetBottomCurvePcent, &I::SetBottomCurvePcent,
                   I::kCurvePcentRange, "%5.3f"),
    };
    return d;
  }();
  return spec;
}

// "Celtic Circles Form": a ring of circles with connecting lines. Transfers
// at once; no "Sample" button, so the image's seed stays; OK refuses a form
// with neither circles nor lines.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/CelticCirclesLay.h"

const DialogSpec& CelCircsDlg() {
  using L = CAsCelticCirclesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CCelCircsDlg", "Celtic Circles Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 1;
    d.hasSample = false;
    d.maxChars = 22;
    ControlSpec count = T::IntPair(1360, 1359, "Number of Circles", &L::GetLayNumCircles, &L::SetLayNumCircles,
                                   L::kLayNumCirclesRange);
    count.maxChars = 33;
    d.controls = {
        count,
        T::DblPair(1356, 1355, "Outer Radius %", &L::GetLayOuterRadius, &L::SetLayOuterRadius,
                   L::kLayOuterRadiusRange, "%6.2f"),
        T::DblPair(1358, 1357, "Inner Radius %", &L::GetLayInnerRadius, &L::SetLayInnerRadius,
                   L::kLayInnerRadiusRange, "%6.2f"),
        T::Check(1361, "Show Circles", &L::GetLayCircles, &L::SetLayCircles),
        T::Check(1362, "Show Lines", &L::GetLayLines, &L::SetLayLines),
    };
    d.okCheck = T::OkCheck([](const L& lay) {
      return !lay.GetLayCircles() && !lay.GetLayLines() ? std::string("Either lines or circles or both\nmust be on")
                                                        : std::string();
    });
    return d;
  }();
  return spec;
}

// "Rose Window Form": rings of decorated segments. Transfers at paint; no
// "Sample" button, so the image's seed stays; no help. The three radii are
// independent of each other.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/RoseWindowLay.h"

// The spec is filled in once, on the first call. LayoutDialogHead supplies the starting DialogSpec
// and the assignments then adjust it, so the head has to come first.
const DialogSpec& RoseWindowDlg() {
  using L = CRoseWindowLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRoseWindowDlg", "Rose Window Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CRoseWindowDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    d.hasSample = false;
    d.maxChars = 12;
    ControlSpec outerSegs = T::IntPair(1009, 1008, "Outer Segments", &L::GetNumOuterSegs, &L::SetNumOuterSegs,
                                       L::kNumSegsRange);
    outerSegs.maxChars = 10;
    // Both shape combos use this one list together with the same RoseWindowDecorCombo(), so a
    // changed text shows up for the inner and the outer shape alike, and the texts have to keep
    // suiting that combo description.
    const std::vector<std::string> decor = {"Quadrilateral", "Semi-Circle", "Inverted Semi-Circle", "Circle",
                                            "Diamond"};
    // The two segment counts share kNumSegsRange and the three radii share kRadiusRange, so
    // altering either range in the generator affects several controls here.
    d.controls = {
        T::IntPair(1006, 1007, "Inner Segments", &L::GetNumInnerSegs, &L::SetNumInnerSegs, L::kNumSegsRange),
        outerSegs,
        T::DblPair(1000, 1001, "Inner Radius", &L::GetInnerRadius, &L::SetInnerRadius, L::kRadiusRange, "%6.4f"),
        T::DblPair(1002, 1003, "Middle Radius", &L::GetMiddleRadius, &L::SetMiddleRadius, L::kRadiusRange, "%6.4f"),
        T::DblPair(1004, 1005, "Outer Radius", &L::GetOuterRadius, &L::SetOuterRadius, L::kRadiusRange, "%6.4f"),
        T::Combo(1486, "Inner Shape", &L::GetDecorInner, &L::SetDecorInner, RoseWindowDecorCombo(), decor),
        T::Combo(1487, "Outer Shape", &L::GetDecorOuter, &L::SetDecorOuter, RoseWindowDecorCombo(), decor),
    };
    return d;
  }();
  return spec;
}

// "Kites Form": kites with tails. Transfers at paint; "Sample" steps through
// a ring of 30 seeds whose slot 0 is the image's; F1 opens the help contents.
// The kite shape is written when the user picks one, not by the transfer.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/KitesLay.h"

const DialogSpec& KitesDlg() {
  using L = CKitesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CKitesDlg", "Kites Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CKitesDlg)";
    d.timing = TransferTiming::AtPaint;
    d.seed = SeedKind::Ring;
    d.help = HelpKind::Contents;
    d.maxChars = 12;
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    ControlSpec head = T::Combo(1483, "Kite Shape", &L::GetKiteHead, &L::SetKiteHead, KiteHeadCombo(),
                                {"Triangle", "Ellipse", "Diamond", "Dot", "None"});
    head.writesOnSelect = true;
    d.controls = {
        T::IntPair(1004, 1005, "Number of Kites", &L::GetNumKites, &L::SetNumKites, L::kNumKitesRange),
        T::IntPair(1006, 1007, "Number of Tail Segments", &L::GetNumTailSegs, &L::SetNumTailSegs,
                   L::kNumTailSegsRange),
        T::DblPair(1000, 1001, "Head Width", &L::GetHeadWidth, &L::SetHeadWidth, L::kHeadWidthRange, "%6.4f"),
        T::DblPair(1002, 1003, "Head Length", &L::GetHeadLength, &L::SetHeadLength, L::kHeadLengthRange, "%6.4f"),
        limit(T::DblPair(1009, 1008, "Tail Length", &L::GetTailLength, &L::SetTailLength, L::kTailLengthRange,
                         "%6.4f"),
              32767),
        limit(T::DblPair(1011, 1010, "Variation", &L::GetVariation, &L::SetVariation, L::kVariationRange, "%6.4f"),
              20),
        limit(T::DblPair(1090, 1012, "Angle", &L::GetDegsAngle, &L::SetDegsAngle, L::kDegsAngleRange, "%6.4f"), 20),
        head,
    };
    return d;
  }();
  return spec;
}

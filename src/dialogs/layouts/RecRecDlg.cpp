// "Crazy Paving Form": rectangles split again and again. Transfers at paint;
// F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/RecRecLay.h"

// Returns a reference to a static built on the first call, so callers may keep it, but nothing
// specific to one layout can go into it.
const DialogSpec& RecRecDlg() {
  using L = CRecRecLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRecRecDlg", "Crazy Paving Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CRecRecDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 1;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    // Four decimals are written, so a value of 0.00004 would read 0.0000.
    d.controls = {
        T::DblPair(1485, 1484, "Minimum size", &L::GetMinSize, &L::SetMinSize, L::kMinSizeRange, "%6.4f"),
        T::DblPair(1039, 1040, "Variation", &L::GetVar, &L::SetVar, L::kVarRange, "%6.4f"),
        T::DblPair(1042, 1041, "Coverage", &L::GetCoverage, &L::SetCoverage, L::kCoverageRange, "%6.4f"),
    };
    return d;
  }();
  return spec;
}

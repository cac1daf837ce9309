// "Komposition Layout": triangles and lines over a grid of cells. Transfers
// at paint; "Sample" steps through a ring of 30 seeds whose slot 0 is the
// image's; OK refuses a form with neither triangles nor lines.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/KompositionLay.h"

const DialogSpec& KompositionDlg() {
  using L = CKompositionLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CKompositionDlg", "Komposition Layout");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CKompositionDlg)";
    d.timing = TransferTiming::AtPaint;
    d.seed = SeedKind::Ring;
    d.maxChars = 12;
    d.controls = {
        T::IntPair(1004, 1005, "NumHCells", &L::GetNumHCells, &L::SetNumHCells, L::kNumCellsRange),
        T::IntPair(1006, 1007, "NumVCells", &L::GetNumVCells, &L::SetNumVCells, L::kNumCellsRange),
        T::IntPair(1008, 1009, "NumTriangles", &L::GetNumTriangles, &L::SetNumTriangles, L::kNumItemsRange),
        // The form's lines are drawn as rectangles.
        T::IntPair(1010, 1011, "NumRectangles", &L::GetNumLines, &L::SetNumLines, L::kNumItemsRange),
    };
    d.okCheck = T::OkCheck([](const L& lay) {
      return lay.GetNumTriangles() + lay.GetNumLines() == 0 ? std::string("Please choose at least 1 triangle or 1 line")
                                                            : std::string();
    });
    return d;
  }();
  return spec;
}

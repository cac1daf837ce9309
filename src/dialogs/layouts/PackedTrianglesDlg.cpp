// "Packed Triangles Layout": triangles packed without overlap. Transfers at
// paint; "Sample" steps through a ring of 30 seeds whose slot 0 is the
// image's; no help. The triangle type is written when the user picks one,
// not by the transfer.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/PackedTrianglesLay.h"

const DialogSpec& PackedTrianglesDlg() {
  using L = CPackedTrianglesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CPackedTrianglesDlg", "Packed Triangles Layout");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CPackedTrianglesDlg)";
    d.timing = TransferTiming::AtPaint;
    d.seed = SeedKind::Ring;
    d.maxChars = 12;
    ControlSpec type = T::Combo(1486, "", &L::GetTriangleType, &L::SetTriangleType, TriangleTypeCombo(),
                                {"Equilateral", "Isoceles", "Scalene", "Mixed"});
    type.writesOnSelect = true;
    d.controls = {
        T::IntPair(1004, 1005, "NumTriangles", &L::GetNumTriangles, &L::SetNumTriangles, L::kNumTrianglesRange),
        T::DblPair(1000, 1001, "Size", &L::GetSize, &L::SetSize, L::kSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "Variation", &L::GetVariation, &L::SetVariation, L::kVariationRange, "%6.4f"),
        type,
    };
    return d;
  }();
  return spec;
}

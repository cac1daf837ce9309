// "Regular Triangles Form Settings": rows of triangles drawn as lines or as
// closed shapes. Transfers at once and again at OK; no help. A new choice of
// the triangle kind is written and previewed at once like every other change.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/LayoutCombos.h"
#include "generators/layouts/RegTrigsLay.h"

const DialogSpec& RegTrigD() {
  using L = CAsRegTrigsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CRegTrigD", "Regular Triangles Form Settings");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 12;
    d.maxChars = 10;
    ControlSpec variability = T::DblPair(1037, 1036, "Variability", &L::GetLayVariation, &L::SetLayVariation,
                                         L::kLayVariationRange, "%5.3f");
    variability.maxChars = 11;
    d.controls = {
        T::Combo(1313, "Triangle is:", &L::GetShapeness, &L::SetShapeness, ShapenessCombo(),
                 {"Single Lines", "Closed shape"}),
        T::IntPair(1315, 1314, "Number of rows", &L::GetNumTrigRows, &L::SetNumTrigRows, L::kNumTrigRowsRange),
        T::IntPair(1141, 1140, "Number of triangles horizontally", &L::GetNumBaseTrigs, &L::SetNumBaseTrigs,
                   L::kNumBaseTrigsRange),
        variability,
    };
    return d;
  }();
  return spec;
}

// "ComplexPaisely Form": a grid of big and a grid of small paisley drops.
// Transfers at paint and once more at OK; "Sample" draws seeds up to 31000;
// F1 opens its help topic. Its two buttons open the drop details of a grid
// on a copy of that grid's record, which goes back into the generator (and
// the preview) only when the details end with OK.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/layouts/PaisleyDetailsDlg.h"
#include "foundation/MessageBox.h"
#include "generators/layouts/ComplexPaiselyLay.h"

namespace {

using L = CComplexPaiselyLay;

// Opens the details on the big or the small grid's drops; true after OK.
bool EditDrops(QWidget* parent, L* lay, CTearDropData (L::*get)() const, void (L::*set)(CTearDropData)) {
  if (lay == nullptr) return false;
  CPaisleyDetailsDlg details(parent);
  details.m_TearDropData = (lay->*get)();
  if (details.DoModal() != IDOK) return false;
  (lay->*set)(details.m_TearDropData);
  return true;
}

}  // namespace

const DialogSpec& ComplexPaiselyDlg() {
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CComplexPaiselyDlg", "ComplexPaisely Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CComplexPaiselyDlg)";
    d.timing = TransferTiming::AtPaint;
    d.transferAtOk = true;
    d.initialSeed = 3;
    d.sampleSeed = [] { return RandIntAlt(0, 31000); };
    d.maxChars = 12;
    d.help = HelpKind::Topic;
    d.helpTopic = "IDD_COMPLEXPAISELY_DLG";
    d.controls = {
        T::IntPair(1020, 1021, "BigXObjects", &L::GetBigXObjects, &L::SetBigXObjects, L::kBigXObjectsRange),
        T::IntPair(1022, 1023, "BigYObjects", &L::GetBigYObjects, &L::SetBigYObjects, L::kBigYObjectsRange),
        T::IntPair(1024, 1025, "SmallXObjects", &L::GetSmallXObjects, &L::SetSmallXObjects, L::kSmallXObjectsRange),
        T::IntPair(1026, 1027, "SmallYObjects", &L::GetSmallYObjects, &L::SetSmallYObjects, L::kSmallYObjectsRange),
        T::DblPair(1000, 1001, "BigSize", &L::GetBigSize, &L::SetBigSize, L::kBigSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "SmallSize", &L::GetSmallSize, &L::SetSmallSize, L::kSmallSizeRange, "%6.4f"),
        T::DblPair(1004, 1005, "BigSizeVar", &L::GetBigSizeVar, &L::SetBigSizeVar, L::kBigSizeVarRange, "%6.4f"),
        T::DblPair(1006, 1007, "SmallSizeVar", &L::GetSmallSizeVar, &L::SetSmallSizeVar, L::kSmallSizeVarRange,
                   "%6.4f"),
        T::DblPair(1008, 1009, "BigAngle", &L::GetBigAngle, &L::SetBigAngle, L::kBigAngleRange, "%6.4f"),
        T::DblPair(1010, 1011, "SmallAngle", &L::GetSmallAngle, &L::SetSmallAngle, L::kSmallAngleRange, "%6.4f"),
        T::DblPair(1012, 1013, "BigAngleVar", &L::GetBigAngleVar, &L::SetBigAngleVar, L::kBigAngleVarRange, "%6.4f"),
        T::DblPair(1014, 1015, "SmallAngleVar", &L::GetSmallAngleVar, &L::SetSmallAngleVar, L::kSmallAngleVarRange,
                   "%6.4f"),
        T::DblPair(1016, 1017, "BigPosVar", &L::GetBigPosVar, &L::SetBigPosVar, L::kBigPosVarRange, "%6.4f"),
        T::DblPair(1018, 1019, "SmallPosVar", &L::GetSmallPosVar, &L::SetSmallPosVar, L::kSmallPosVarRange, "%6.4f"),
        T::Button(1047, "Big Drop Settings",
                  [](QWidget* parent, L* lay) {
                    return EditDrops(parent, lay, &L::GetBigTearDropData, &L::SetBigTearDropData);
                  }),
        T::Button(1048, "Small Drop Settings",
                  [](QWidget* parent, L* lay) {
                    return EditDrops(parent, lay, &L::GetSmallTearDropData, &L::SetSmallTearDropData);
                  }),
    };
    return d;
  }();
  return spec;
}

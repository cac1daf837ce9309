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

using Lay = CComplexPaiselyLay;

// Opens the details on the big or the small grid's drops; true after OK.
bool EditDrops(QWidget* parent, Lay* lay, CTearDropData (Lay::*get)() const, void (Lay::*set)(CTearDropData)) {
  if (lay == nullptr) return false;
  CPaisleyDetailsDlg details(parent);
  details.m_TearDropData = (lay->*get)();
  if (details.DoModal() != IDOK) return false;
  (lay->*set)(details.m_TearDropData);
  return true;
}

}  // namespace

const DialogSpec& ComplexPaiselyDlg() {
  using T = DialogTable<Lay>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<Lay>("CComplexPaiselyDlg", "ComplexPaisely Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CComplexPaiselyDlg)";
    d.timing = TransferTiming::AtPaint;
    d.transferAtOk = true;
    d.initialSeed = 3;
    d.sampleSeed = [] { return RandIntAlt(0, 31000); };
    d.maxChars = 12;
    d.help = HelpKind::Topic;
    d.helpTopic = "IDD_COMPLEXPAISELY_DLG";
    d.controls = {
        T::IntPair(1020, 1021, "BigXObjects", &Lay::GetBigXObjects, &Lay::SetBigXObjects, Lay::kBigXObjectsRange),
        T::IntPair(1022, 1023, "BigYObjects", &Lay::GetBigYObjects, &Lay::SetBigYObjects, Lay::kBigYObjectsRange),
        T::IntPair(1024, 1025, "SmallXObjects", &Lay::GetSmallXObjects, &Lay::SetSmallXObjects, Lay::kSmallXObjectsRange),
        T::IntPair(1026, 1027, "SmallYObjects", &Lay::GetSmallYObjects, &Lay::SetSmallYObjects, Lay::kSmallYObjectsRange),
        T::DblPair(1000, 1001, "BigSize", &Lay::GetBigSize, &Lay::SetBigSize, Lay::kBigSizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "SmallSize", &Lay::GetSmallSize, &Lay::SetSmallSize, Lay::kSmallSizeRange, "%6.4f"),
        T::DblPair(1004, 1005, "BigSizeVar", &Lay::GetBigSizeVar, &Lay::SetBigSizeVar, Lay::kBigSizeVarRange, "%6.4f"),
        T::DblPair(1006, 1007, "SmallSizeVar", &Lay::GetSmallSizeVar, &Lay::SetSmallSizeVar, Lay::kSmallSizeVarRange,
                   "%6.4f"),
        T::DblPair(1008, 1009, "BigAngle", &Lay::GetBigAngle, &Lay::SetBigAngle, Lay::kBigAngleRange, "%6.4f"),
        T::DblPair(1010, 1011, "SmallAngle", &Lay::GetSmallAngle, &Lay::SetSmallAngle, Lay::kSmallAngleRange, "%6.4f"),
        T::DblPair(1012, 1013, "BigAngleVar", &Lay::GetBigAngleVar, &Lay::SetBigAngleVar, Lay::kBigAngleVarRange, "%6.4f"),
        T::DblPair(1014, 1015, "SmallAngleVar", &Lay::GetSmallAngleVar, &Lay::SetSmallAngleVar, Lay::kSmallAngleVarRange,
                   "%6.4f"),
        T::DblPair(1016, 1017, "BigPosVar", &Lay::GetBigPosVar, &Lay::SetBigPosVar, Lay::kBigPosVarRange, "%6.4f"),
        T::DblPair(1018, 1019, "SmallPosVar", &Lay::GetSmallPosVar, &Lay::SetSmallPosVar, Lay::kSmallPosVarRange, "%6.4f"),
        T::Button(1047, "Big Drop Settings",
                  [](QWidget* parent, Lay* lay) {
                    return EditDrops(parent, lay, &Lay::GetBigTearDropData, &Lay::SetBigTearDropData);
                  }),
        T::Button(1048, "Small Drop Settings",
                  [](QWidget* parent, Lay* lay) {
                    return EditDrops(parent, lay, &Lay::GetSmallTearDropData, &Lay::SetSmallTearDropData);
                  }),
    };
    return d;
  }();
  return spec;
}

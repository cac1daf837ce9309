// "Stick People Layout": stick figures on a square or diamond grid. Transfers
// at paint; "Sample" steps through a ring of 30 seeds whose slot 0 is the
// image's; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/StickPeopleLay.h"

// Built on the first call and then reused; it holds no state of a running dialog, only the
// description of one.
const DialogSpec& StickPeopleDlg() {
  using L = CStickPeopleLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CStickPeopleDlg", "Stick People Layout");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CStickPeopleDlg)";
    d.timing = TransferTiming::AtPaint;
    // Chooses the kind of seed instead of assigning initialSeed, which therefore stays as
    // LayoutDialogHead set it.
    d.seed = SeedKind::Ring;
    d.maxChars = 12;
    // DegsAngle goes through DblPair without any conversion, so the edit shows the very number the
    // generator holds, to four decimals: 22.5 reads 22.5000. The entries of the Radio pair up by
    // position, 1102 with grid type 1 and 1103 with 2, so a swap in one list needs the same swap
    // in the others.
    d.controls = {
        T::IntPair(1016, 1017, "NumXPeople", &L::GetNumXPeople, &L::SetNumXPeople, L::kNumXPeopleRange),
        T::IntPair(1018, 1019, "NumYPeople", &L::GetNumYPeople, &L::SetNumYPeople, L::kNumYPeopleRange),
        T::DblPair(1000, 1001, "PosVar", &L::GetPosVar, &L::SetPosVar, L::kPosVarRange, "%6.4f"),
        T::DblPair(1002, 1003, "SizeVar", &L::GetSizeVar, &L::SetSizeVar, L::kSizeVarRange, "%6.4f"),
        T::DblPair(1004, 1005, "AngleVar", &L::GetAngleVar, &L::SetAngleVar, L::kAngleVarRange, "%6.4f"),
        T::DblPair(1006, 1007, "Size", &L::GetSize, &L::SetSize, L::kSizeRange, "%6.4f"),
        T::DblPair(1008, 1009, "DegsAngle", &L::GetDegsAngle, &L::SetDegsAngle, L::kDegsAngleRange, "%6.4f"),
        T::DblPair(1010, 1011, "Vivacity", &L::GetVivacity, &L::SetVivacity, L::kVivacityRange, "%6.4f"),
        T::DblPair(1012, 1013, "GirlsVsBoysPcent", &L::GetGirlsVsBoysPcent, &L::SetGirlsVsBoysPcent,
                   L::kGirlsVsBoysPcentRange, "%6.4f"),
        T::DblPair(1014, 1015, "HeadSize", &L::GetHeadSize, &L::SetHeadSize, L::kHeadSizeRange, "%6.4f"),
        T::Radio("", {1102, 1103}, {"Square Grid", "Diamond Grid"}, {1, 2}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

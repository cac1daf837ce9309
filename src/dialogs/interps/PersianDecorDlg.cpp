// "Persian Decor Interpretation": protuberances, the two outline widths,
// disks, variability and the central line's width. Values reach the
// generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/PersianDecorInt.h"

// Creates, once, a flat table of nine fractional number pairs and returns it as a constant. Each
// pair has its own range constant and shows four decimals, and none enables, disables or checks
// another, so an entry can be changed without touching the rest.
const DialogSpec& PersianDecorDlg() {
  using I = CPersianDecorInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CPersianDecorDlg", "Persian Decor Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CPersianDecorDlg)";
    // Labels and accessors do not match word for word: "Main Outline Width" goes to OutlineWidth,
    // while "Central Width" goes to MainLineWidth. The disk outline pair also has its numbers in
    // falling order, 1017 then 1016.
    d.controls = {
        T::DblPair(1000, 1001, "Protruberance Frequency", &I::GetProtubeFreq, &I::SetProtubeFreq, I::kProtubeFreqRange,
                   "%6.4f"),
        T::DblPair(1002, 1003, "Main Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::DblPair(1017, 1016, "Disk Outline Width", &I::GetDiskOutlineWidth, &I::SetDiskOutlineWidth,
                   I::kDiskOutlineWidthRange, "%6.4f"),
        T::DblPair(1004, 1005, "Protruberance Width Percent", &I::GetProtubeWidthPcent, &I::SetProtubeWidthPcent,
                   I::kProtubeWidthPcentRange, "%6.4f"),
        T::DblPair(1006, 1007, "Protruberance Length Percent", &I::GetProtubeLengthPcent, &I::SetProtubeLengthPcent,
                   I::kProtubeLengthPcentRange, "%6.4f"),
        T::DblPair(1008, 1009, "Disk Frequency", &I::GetDiskFreq, &I::SetDiskFreq, I::kDiskFreqRange, "%6.4f"),
        T::DblPair(1010, 1011, "Disk Size", &I::GetDiskSizePcent, &I::SetDiskSizePcent, I::kDiskSizePcentRange,
                   "%6.4f"),
        T::DblPair(1012, 1013, "Variability", &I::GetVariability, &I::SetVariability, I::kVariabilityRange, "%6.4f"),
        T::DblPair(1014, 1015, "Central Width", &I::GetMainLineWidth, &I::SetMainLineWidth, I::kMainLineWidthRange,
                   "%6.4f"),
    };
    return d;
  }();
  return spec;
}

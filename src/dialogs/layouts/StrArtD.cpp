// "String Art Form": lines strung between two moving points. Transfers at
// once; OK does not transfer again; no "Sample" button, so the image's seed
// stays.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/StringArtLay.h"

// One table, built on the first call, serves each opening of the dialog; the values themselves
// stay in the layout and are reached through the member pointers.
const DialogSpec& StrArtD() {
  using L = CAsStringArtLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CStrArtD", "String Art Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 12;
    d.hasSample = false;
    d.maxChars = 10;
    // A and B have the same four settings, a frequency and a radius in each direction, with shared
    // ranges, so any value allowed for one is allowed for the other. The leading numbers follow no
    // fixed order: 1068 comes before 1069, but 1318 before 1317. Their position in the call
    // matters, so do not sort them.
    d.controls = {
        T::IntPair(1068, 1069, "Number of lines", &L::GetLayNumLines, &L::SetLayNumLines, L::kLayNumLinesRange),
        T::DblPair(1318, 1317, "Horizontal Frequency A", &L::GetHFreqA, &L::SetHFreqA, L::kFreqRange),
        T::DblPair(1320, 1319, "Horizontal Frequency B", &L::GetHFreqB, &L::SetHFreqB, L::kFreqRange),
        T::DblPair(1325, 1326, "Vertical Frequency A", &L::GetVFreqA, &L::SetVFreqA, L::kFreqRange),
        T::DblPair(1327, 1328, "Vertical Frequency B", &L::GetVFreqB, &L::SetVFreqB, L::kFreqRange),
        T::DblPair(1322, 1321, "Horizontal Radius A", &L::GetHRadiusA, &L::SetHRadiusA, L::kRadiusRange),
        T::DblPair(1324, 1323, "Horizontal Radius B", &L::GetHRadiusB, &L::SetHRadiusB, L::kRadiusRange),
        T::DblPair(1060, 1065, "Vertical Radius A", &L::GetVRadiusA, &L::SetVRadiusA, L::kRadiusRange),
        T::DblPair(1066, 1067, "Vertical Radius B", &L::GetVRadiusB, &L::SetVRadiusB, L::kRadiusRange),
    };
    return d;
  }();
  return spec;
}

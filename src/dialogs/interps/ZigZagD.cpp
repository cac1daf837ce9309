// "Zig Zag Settings": number of zigs, maximum length, peak height, width and
// the two line widths. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/ZigZagInt.h"

const DialogSpec& ZigZagD() {
  using I = CAsZigZagInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CZigZagD", "Zig Zag Settings");
    d.nullMessage = "Bad interp. pointer in ZigZag dialog...";
    d.pairNoRepaint = 1;
    d.maxChars = 10;
    // The zig count: an edit whose focus loss clamps to its slider's range.
    d.controls = {
        T::PlainInt(1247, 1246, "Number of Zigs", &I::GetIntNumZigs, &I::SetIntNumZigs, I::kNumZigsRange,
                    IntEdit::Unsigned, 0, 10000),
        T::DblPair(1237, 1238, "Max Length", &I::GetIntMaxLength, &I::SetIntMaxLength, I::kMaxLengthRange, "%6.2f"),
        T::DblPair(1248, 1249, "Peak Height", &I::GetPeak, &I::SetPeak, I::kPeakRange, "%6.2f"),
        T::DblPair(1041, 1042, "Width", &I::GetWidth, &I::SetWidth, I::kWidthRange, "%6.2f"),
        T::DblPair(1239, 1240, "Outline Width", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%8.4f"),
        T::DblPair(1250, 1251, "Center Line Width", &I::GetCenterLineWidth, &I::SetCenterLineWidth,
                   I::kCenterLineWidthRange, "%8.4f"),
    };
    return d;
  }();
  return spec;
}

// "Serpentine Form": wavy traces of dots and of lines. Transfers at paint;
// F1 opens the help contents; OK refuses a form with nothing to draw.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/SerpentineLay.h"

const DialogSpec& SerpLayDlg() {
  using L = CSerpentineLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CSerpLayDlg", "Serpentine Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 1;
    d.maxChars = 10;
    d.help = HelpKind::Contents;
    d.controls = {
        T::IntPair(1012, 1013, "Dot Density", &L::GetDotDensity, &L::SetDotDensity, L::kDensityRange),
        T::IntPair(1014, 1015, "Num Dot Traces", &L::GetNumDotTraces, &L::SetNumDotTraces, L::kNumTracesRange),
        T::IntPair(1016, 1017, "Line Density", &L::GetLineDensity, &L::SetLineDensity, L::kDensityRange),
        T::IntPair(1018, 1019, "Num Line Traces", &L::GetNumLineTraces, &L::SetNumLineTraces, L::kNumTracesRange),
        T::DblPair(1000, 1001, "Dot Frequency", &L::GetDotFreq, &L::SetDotFreq, L::kFreqRange, "%6.4f"),
        T::DblPair(1002, 1003, "Dot Wave Amplitude", &L::GetDotAmpli, &L::SetDotAmpli, L::kAmpliRange, "%6.4f"),
        T::DblPair(1004, 1005, "Line Frequency", &L::GetLineFreq, &L::SetLineFreq, L::kFreqRange, "%6.4f"),
        T::DblPair(1006, 1007, "Line Wave Amplitude", &L::GetLineAmpli, &L::SetLineAmpli, L::kAmpliRange, "%6.4f"),
        T::DblPair(1008, 1009, "DotTraceStart", &L::GetDotTraceStart, &L::SetDotTraceStart, L::kTraceStartRange,
                   "%6.4f"),
        T::DblPair(1010, 1011, "LineTraceStart", &L::GetLineTraceStart, &L::SetLineTraceStart, L::kTraceStartRange,
                   "%6.4f"),
    };
    // By the test Randomize draws by: points along traces of density 1 count
    // as items but lay out no shape.
    d.okCheck = T::OkCheck([](const L& lay) {
      return lay.DrawsSomething() ? std::string() : std::string("Nothing to draw, increase densities\nand or traces");
    });
    return d;
  }();
  return spec;
}

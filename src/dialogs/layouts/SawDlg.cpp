// "Sticks And Waves": vertical sticks and horizontal waves. Transfers at once
// and again at OK; OK refuses a form with neither sticks nor waves; no help.
// "Top Wobble" moves the sticks' ends, "Bottom Wobble" their starts.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/SticksAndWavesLay.h"

// The first call builds the table, including the check for OK, and each call returns that same
// object.
const DialogSpec& SawDlg() {
  using L = CAsSticksAndWavesLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CSawDlg", "Sticks And Waves");
    d.nullMessage = "NULL pointer in Saw dialog";
    d.timing = TransferTiming::AtOnce;
    d.transferAtOk = true;
    d.pairNoRepaint = 1;
    d.initialSeed = 0;
    d.maxChars = 10;
    // Takes the control by value, changes the copy and returns it, so a factory call can be
    // wrapped in place inside the list. Controls that are not wrapped leave the dialog's maxChars
    // of 10 to apply.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    d.controls = {
        T::IntPair(1066, 1065, "Number of vertical sticks", &L::GetNumSticks, &L::SetNumSticks, L::kNumSticksRange),
        T::IntPair(1068, 1067, "Number of waves", &L::GetNumWaves, &L::SetNumWaves, L::kNumWavesRange),
        limit(T::DblPair(1070, 1069, "Up Down Wavyness", &L::GetUpDownWavyness, &L::SetUpDownWavyness,
                         L::kUpDownWavynessRange, "%6.4f"),
              20),
        limit(T::DblPair(1078, 1077, "Wave Freq", &L::GetWaveFreq, &L::SetWaveFreq, L::kWaveFreqRange, "%6.4f"), 22),
        T::DblPair(1037, 1036, "Variation", &L::GetVariation, &L::SetVariation, L::kVariationRange, "%6.4f"),
        limit(T::DblPair(1071, 1072, "Wave horizon", &L::GetHorizon, &L::SetHorizon, L::kHorizonRange, "%6.2f"), 21),
        limit(T::DblPair(1074, 1073, "Top Wobble", &L::GetEndWobble, &L::SetEndWobble, L::kWobbleRange, "%6.2f"), 12),
        limit(T::DblPair(1076, 1075, "Bottom Wobble", &L::GetStartWobble, &L::SetStartWobble, L::kWobbleRange,
                         "%6.2f"),
              13),
    };
    // An empty string lets OK go through; any other text is the reason for refusing. Adding the
    // counts tests both at once: 0 sticks and 3 waves give 3 and pass, 0 and 0 give the message.
    // This relies on neither count being negative, as -1 and 1 would also add up to 0.
    d.okCheck = T::OkCheck([](const L& lay) {
      return lay.GetNumSticks() + lay.GetNumWaves() == 0
                 ? std::string("Sorry sunshine. One or both of the sticks\nor waves sliders should be more than 0")
                 : std::string();
    });
    return d;
  }();
  return spec;
}

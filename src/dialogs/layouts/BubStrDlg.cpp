// "Bubble Streams Form": vertical streams of circles. Transfers at once; OK
// does not transfer again; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/BubbleStreamLay.h"

// Describes the dialog for CAsBubbleStreamLay as two whole-number rows and two decimal rows, built
// on the first call and returned as one shared const object.
const DialogSpec& BubStrDlg() {
  using L = CAsBubbleStreamLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CBubStrDlg", "Bubble Streams Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog";
    // The transferAtOk field is not set here, so it keeps the value it has from LayoutDialogHead.
    d.timing = TransferTiming::AtOnce;
    d.pairNoRepaint = 1;
    d.initialSeed = 33;
    d.maxChars = 22;
    // Id pairs do not always ascend, as in 1368, 1367; their order is part of the row.
    d.controls = {
        T::IntPair(1368, 1367, "Number of Bubbles per Stream", &L::GetNumBubbles, &L::SetNumBubbles,
                   L::kNumBubblesRange),
        T::IntPair(1366, 1365, "Number of Streams", &L::GetNumStreams, &L::SetNumStreams, L::kNumStreamsRange),
        T::DblPair(1364, 1363, "Bubble Diameter", &L::GetLayDiameterPcent, &L::SetLayDiameterPcent,
                   L::kLayDiameterPcentRange, "%6.2f"),
        T::DblPair(1039, 1040, "Wobble", &L::GetLayVariability, &L::SetLayVariability, L::kLayVariabilityRange,
                   "%6.2f"),
    };
    return d;
  }();
  return spec;
}

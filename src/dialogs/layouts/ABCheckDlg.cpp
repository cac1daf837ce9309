// "A B Check Form": a chequer of two kinds of tile. Transfers at paint; F1
// opens the topic "HID_AB_CHECK". The form draws no random numbers, so its
// "Sample" button has no handler.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/ABCheckLay.h"

const DialogSpec& ABCheckDlg() {
  using L = CABCheckLay;
  using T = DialogTable<L>;
  // The angles are stored unclamped; the dialog shows one turn.
  constexpr double kMinDegs = 0.0;
  constexpr double kMaxDegs = 360.0;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CABCheckDlg", "A B Check Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CABCheckDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    d.maxChars = 10;
    d.sampleHandler = false;
    d.help = HelpKind::Topic;
    d.helpTopic = "HID_AB_CHECK";
    const std::vector<std::string> shapes = {"Nothing", "Point", "Vertical Lines", "Horizontal Lines", "Circle",
                                             "Square"};
    ControlSpec xTiles = T::IntPair(1000, 1001, "Number of X Tiles", &L::GetNumXTiles, &L::SetNumXTiles,
                                    L::kNumTilesRange);
    ControlSpec yTiles = T::IntPair(1002, 1003, "Number of Y Tiles", &L::GetNumYTiles, &L::SetNumYTiles,
                                    L::kNumTilesRange);
    xTiles.maxChars = 12;
    yTiles.maxChars = 12;
    d.controls = {
        xTiles,
        yTiles,
        T::Combo(1471, "Contents of A Tiles", &L::GetAShape, &L::SetAShape, ABShapeCombo(), shapes),
        T::DblPair(1005, 1004, "A Tile Size", &L::GetASize, &L::SetASize, L::kSizeRange),
        T::DblPair(1009, 1008, "A Tile Angle", &L::GetADegsAngle, &L::SetADegsAngle, kMinDegs, kMaxDegs),
        T::Combo(1472, "Contents of B Tiles", &L::GetBShape, &L::SetBShape, ABShapeCombo(), shapes),
        T::DblPair(1007, 1006, "B Tile Size", &L::GetBSize, &L::SetBSize, L::kSizeRange),
        T::DblPair(1011, 1010, "B Tile Angle", &L::GetBDegsAngle, &L::SetBDegsAngle, kMinDegs, kMaxDegs),
    };
    return d;
  }();
  return spec;
}

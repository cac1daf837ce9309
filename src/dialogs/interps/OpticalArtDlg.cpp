// "Optical Art Interpretation": tile counts, polygon size and angle, the two
// forces and the outline width. Values reach the generator in OK; no help.
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/OpticalArtInt.h"

// Ties two whole-number pairs and five fractional pairs to the generator's getters, setters and
// ranges, in a table that is built once and returned by reference. The X and Y tile counts share
// one range; the remaining pairs each have their own.
const DialogSpec& OpticalArtDlg() {
  using I = COpticalArtInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("COpticalArtDlg", "Optical Art Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(COpticalArtDlg)";
    // The control numbers run downwards here, 1013 before 1012, unlike the other pairs of this
    // dialog. The position of the argument decides the role of a control, not the size of its
    // number.
    ControlSpec outline = T::DblPair(1013, 1012, "Outline Width", &I::GetOpLineWidth, &I::SetOpLineWidth,
                                     I::kOpLineWidthRange, "%6.4f");
    outline.maxChars = 10;
    d.controls = {
        T::IntPair(1008, 1009, "NumOpXTiles", &I::GetNumOpXTiles, &I::SetNumOpXTiles, I::kTilesRange),
        T::IntPair(1010, 1011, "NumOpYTiles", &I::GetNumOpYTiles, &I::SetNumOpYTiles, I::kTilesRange),
        T::DblPair(1000, 1001, "OpPolySize", &I::GetOpPolySize, &I::SetOpPolySize, I::kOpPolySizeRange, "%6.4f"),
        T::DblPair(1002, 1003, "OpForce", &I::GetOpForce, &I::SetOpForce, I::kOpForceRange, "%6.4f"),
        T::DblPair(1004, 1005, "OpPolyAngle", &I::GetOpPolyAngle, &I::SetOpPolyAngle, I::kOpPolyAngleRange, "%6.4f"),
        T::DblPair(1006, 1007, "OpAngleForce", &I::GetOpAngleForce, &I::SetOpAngleForce, I::kOpAngleForceRange,
                   "%6.4f"),
        outline,
    };
    return d;
  }();
  return spec;
}

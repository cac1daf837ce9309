// "Constellation Interpretation": star density, variability, sizes, widths,
// margin and the star type. Values reach the generator in OK; no help. OK
// asks before closing on stars that would be invisible.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/ConstellationInt.h"

// Builds, once, a table of controls bound to the generator's getters and setters, and adds a check
// that is run at OK. The check gets a constant generator object, so it can read the star type and
// outline width but cannot correct them; it only supplies the text of a question.
const DialogSpec& ConstellationDlg() {
  using I = CConstellationInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CConstellationDlg", "Constellation Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CConstellationDlg)";
    // Each range comes from the generator class except that of the variability, which is written
    // out here. A change to the generator's own variability limit therefore does not move this
    // control.
    d.controls = {
        T::IntPair(1008, 1009, "Star Density", &I::GetLineStarDensity, &I::SetLineStarDensity,
                   I::kLineStarDensityRange),
        // The generator accepts more variability than the dialog offers.
        T::DblPair(1010, 1011, "Variability", &I::GetVariability, &I::SetVariability, 0.0, 0.5, "%6.2f"),
        T::DblPair(1000, 1001, "Star Size", &I::GetStarSize, &I::SetStarSize, I::kStarSizeRange, "%6.4f"),
        T::DblPair(1015, 1014, "Connectiing Line Width", &I::GetConnectingLineWidth, &I::SetConnectingLineWidth,
                   I::kConnectingLineWidthRange, "%6.4f"),
        T::DblPair(1002, 1003, "Star Outline Width", &I::GetStarOutlineWidth, &I::SetStarOutlineWidth,
                   I::kStarOutlineWidthRange, "%7.5f"),
        T::DblPair(1006, 1007, "Margin Size", &I::GetMarginSize, &I::SetMarginSize, I::kMarginSizeRange, "%6.4f"),
        T::Combo(1486, "Star Type", &I::GetStarType, &I::SetStarType, StarTypeCombo(),
                 {"Spherical Star", "Empty 4 Pointed Star", "Empty 5 Pointed Star", "Empty 6 Pointed Star",
                  "Filled 4 Pointed Star", "Filled 5 Pointed Star", "Filled 6 Pointed Star"}),
    };
    // The text returned is the question put to the user. An empty string means there is nothing to
    // ask.
    d.okQuestion = T::OkCheck([](const I& in) -> std::string {
      const StarType type = in.GetStarType();
      const bool empty = type == ST_EMPTY_4 || type == ST_EMPTY_5 || type == ST_EMPTY_6;
      // Both conditions must hold, and the width is compared exactly. ST_EMPTY_5 with a width of
      // 0.0 brings up the question, ST_EMPTY_5 with 0.00001 does not, and a filled or spherical
      // star never does, whatever its outline.
      if (empty && in.GetStarOutlineWidth() == 0.0) {
        return "You have empty stars with a zero star outline width,\nthe stars will be invisible! Carry on anyway?";
      }
      return "";
    });
    return d;
  }();
  return spec;
}

// "Mirrored Zee Interpretation": density, separation, sizes, variability,
// the inner figure, two outline widths and the outer and inner fills. Values
// reach the generator in OK; no help. OK refuses when neither fill is
// active.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/MirroredZeeInt.h"

// Sets up a constant table on the first call, mostly pairs of controls for fractional numbers,
// followed by two lists that choose how the outer and inner figures are drawn. The pairs are
// independent of each other, but the two lists are judged together by okCheck, which needs at
// least one of them to be something other than "None".
const DialogSpec& MirroredZeeDlg() {
  using I = CMirroredZeeInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CMirroredZeeDlg", "Mirrored Zee Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CMirroredZeeDlg)";
    // Both lists use these five texts, which stand in the order of the values OF_NONE to OF_RANDOM
    // given to OutFillCombo below. Dialogs that start at OF_OUTLINED have four texts, without
    // "None"; the range and the texts have to be changed together.
    const std::vector<std::string> fills = {"None", "Outlined", "Filled", "Outlined and Filled", "Random"};
    d.controls = {
        T::DblPair(1000, 1001, "Density", &I::GetDensityAlongLine, &I::SetDensityAlongLine, I::kDensityAlongLineRange, "%8.5f"),
        T::DblPair(1002, 1003, "Line Separation", &I::GetLineSeparation, &I::SetLineSeparation, I::kLineSeparationRange,
                   "%8.5f"),
        T::DblPair(1004, 1005, "Width Percent", &I::GetWidthPcent, &I::SetWidthPcent, I::kSizePcentRange, "%8.5f"),
        T::DblPair(1006, 1007, "Height Percent", &I::GetHeightPcent, &I::SetHeightPcent, I::kSizePcentRange, "%8.5f"),
        T::DblPair(1008, 1009, "Variability", &I::GetVariabilityPcent, &I::SetVariabilityPcent, I::kVariabilityPcentRange,
                   "%8.5f"),
        T::DblPair(1010, 1011, "Inner Width", &I::GetInnerWidth, &I::SetInnerWidth, I::kInnerRange, "%8.5f"),
        T::DblPair(1012, 1013, "Inner Height", &I::GetInnerHeight, &I::SetInnerHeight, I::kInnerRange, "%8.5f"),
        T::DblPair(1014, 1015, "Outer Outline Width", &I::GetOuterOutlineWidth, &I::SetOuterOutlineWidth,
                   I::kOutlineWidthRange, "%8.5f"),
        T::DblPair(1016, 1017, "Inner Outline Width", &I::GetInnerOutlineWidth, &I::SetInnerOutlineWidth,
                   I::kOutlineWidthRange, "%8.5f"),
        T::Combo(1486, "Outer Fill Etc...", &I::GetOuterFillType, &I::SetOuterFillType,
                 OutFillCombo(OF_NONE, OF_RANDOM), fills),
        T::Combo(1487, "Inner Fill Etc...", &I::GetInnerFillType, &I::SetInnerFillType,
                 OutFillCombo(OF_NONE, OF_RANDOM), fills),
    };
    // The check only reads, through a const reference, and an empty string means there is no
    // objection.
    d.okCheck = T::OkCheck([](const I& in) -> std::string {
      // Only the pair "None" and "None" is refused. Outer "None" with inner "Filled" passes, and
      // "Random" counts as active whatever it later picks.
      if (in.GetOuterFillType() == OF_NONE && in.GetInnerFillType() == OF_NONE) {
        return "At least one of the fills must be active";
      }
      return "";
    });
    return d;
  }();
  return spec;
}

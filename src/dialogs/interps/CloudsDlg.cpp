// "Seeds Interpretation": height, bubbliness, base length, outline width,
// inner shape size and when inner shapes appear. Values reach the generator
// in OK; F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "dialogs/interps/InterpCombos.h"
#include "generators/interps/CloudsInt.h"

// Ties five number pairs and one list to the getters and setters of the generator class. The
// lambda runs once, on the first call; later calls return the same constant object, so nothing
// that varies from one opening of the dialog to the next may be put into it.
const DialogSpec& CloudsDlg() {
  using I = CCloudsInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CCloudsDlg", "Seeds Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CCloudsDlg)";
    d.help = HelpKind::Contents;
    // Three edits are built as named variables so that each can be given its limit of 10 before it
    // is copied into the list.
    ControlSpec baseLen = T::DblPair(1303, 1044, "Cloud base length", &I::GetIntBaseLen, &I::SetIntBaseLen,
                                     I::kIntBaseLenRange, "%6.4f");
    baseLen.maxChars = 10;
    ControlSpec outline = T::DblPair(1005, 1004, "Outline width", &I::GetOutlineWidth, &I::SetOutlineWidth,
                                     I::kOutlineWidthRange, "%6.4f");
    outline.maxChars = 10;
    ControlSpec inner = T::DblPair(1007, 1006, "Inner Shape Size", &I::Get2ndrySize, &I::Set2ndrySize,
                                   I::k2ndrySizeRange, "%6.4f");
    inner.maxChars = 10;
    // The order here is the order of the entries in the spec, not of the variables above. The
    // presence list comes from the shared unsorted binding, which is filled with the text of the
    // current value.
    d.controls = {
        T::DblPair(1302, 1043, "Height", &I::GetIntHeight, &I::SetIntHeight, I::kIntHeightRange, "%6.4f"),
        T::DblPair(1002, 1003, "Bubbliness", &I::GetBubbliness, &I::SetBubbliness, I::kBubblinessRange, "%6.4f"),
        baseLen,
        outline,
        inner,
        T::Combo(1486, "Inner Shape Presence", &I::GetInnerShapePresence, &I::SetInnerShapePresence,
                 InnerShapePresenceCombo(), {"No", "Always", "Random", "Horizontal", "Vertical"}),
    };
    return d;
  }();
  return spec;
}

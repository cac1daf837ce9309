// "Velmora Interpretation": near and inner disks, widths, variability, a
// line type and a shading. Values reach the generator in OK; no help. The
// near-disk distance row exists but is not shown.
#include "dialogs/frame/ComboBindings.h"
#include "dialogs/frame/DialogSpec.h"
#include "generators/interps/VelmoraInt.h"

// Describes the dialog for CVelmoraInt as rows that pair control ids with accessors and ranges.
// The table is built on the first call, and later calls get the same const object. Two counts come
// first, then the decimal rows, then two combo boxes whose value bindings come from shared helper
// functions.
const DialogSpec& VelmoraIntDlg() {
  using I = CVelmoraInt;
  using T = DialogTable<I>;
  static const DialogSpec spec = [] {
    DialogSpec d = InterpDialogHead<I>("CVelmoraIntDlg", "Velmora Interpretation");
    d.nullMessage = "m_pInterp==NULL in OnInitDialog(CVelmoraIntDlg)";
    ControlSpec distance = T::DblPair(1010, 1011, "NearDiskDistance", &I::GetNearDiskDistance,
                                      &I::SetNearDiskDistance, I::kNearDiskDistanceRange, "%6.2f");
    // The row is still added to the list with its accessors and range, so showing it again needs
    // only this flag.
    distance.hidden = true;
    // A combo row takes its value binding and its captions as separate arguments, so a new choice
    // must be considered in both.
    d.controls = {
        T::IntPair(1006, 1007, "NumNearDisks", &I::GetNumNearDisks, &I::SetNumNearDisks, I::kNumNearDisksRange),
        T::IntPair(1008, 1009, "NumInnerDisks", &I::GetNumInnerDisks, &I::SetNumInnerDisks, I::kNumInnerDisksRange),
        distance,
        T::DblPair(1000, 1001, "OutlineWidth", &I::GetOutlineWidth, &I::SetOutlineWidth, I::kOutlineWidthRange,
                   "%6.4f"),
        T::DblPair(1002, 1003, "Variability", &I::GetVariability, &I::SetVariability, I::kVariabilityRange, "%6.4f"),
        T::DblPair(1004, 1005, "LineWidth", &I::GetLineWidth, &I::SetLineWidth, I::kLineWidthRange, "%6.4f"),
        T::Combo(1486, "Line Type", &I::GetLineType, &I::SetLineType, SILineTypeCombo(),
                 {"Simple Line", "Arc Line", "Curved Line", "Ladder", "Random"}),
        T::Combo(1487, "Shape Shading", &I::GetGradShad, &I::SetGradShad, GradShadCombo(),
                 {"Random Shading", "Disk Shading", "Rectangular Shading"}),
    };
    return d;
  }();
  return spec;
}

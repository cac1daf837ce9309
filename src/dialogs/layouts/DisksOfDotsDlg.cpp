// "DisksOfDots Form": packed disks of dots with radial lines. Transfers at
// paint; "Sample" steps through a ring of 30 seeds whose slot 0 is the
// image's; F1 opens the help contents.
#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/DisksOfDotsLay.h"

// Describes the form as data: general settings first, then a list in which each entry binds
// control ids to the generator's accessors. The spec is built once, on the first call, and shared
// by later ones. Inner and outer dot density use the same range constant, so their limits cannot
// drift apart.
const DialogSpec& DisksOfDotsDlg() {
  using L = CDisksOfDotsLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CDisksOfDotsDlg", "DisksOfDots Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CDisksOfDotsDlg)";
    d.timing = TransferTiming::AtPaint;
    // A ring takes its seeds from its own slots, so this table sets neither an initialSeed nor a
    // sampleSeed.
    d.seed = SeedKind::Ring;
    d.help = HelpKind::Contents;
    // The form's limit for controls that bring none; the entries wrapped in limit() below carry
    // their own.
    d.maxChars = 12;
    // Takes the control by value and returns the changed copy, so an entry can be built and
    // limited inside the list without a named variable.
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    // The two ids of a pair are told apart by position, not by size: 1018, 1019 rises while 1021,
    // 1020 falls. Sorting them would swap the two controls. The radial line count and length
    // accept 10 characters, the other pairs the form's 12.
    d.controls = {
        T::IntPair(1018, 1019, "Number of Disks", &L::GetNumLayDisks, &L::SetNumLayDisks, L::kNumLayDisksRange),
        limit(T::IntPair(1021, 1020, "Number of Radial Lines", &L::GetNumRadialLines, &L::SetNumRadialLines,
                         L::kNumRadialLinesRange),
              10),
        T::DblPair(1000, 1001, "Radius of Disks", &L::GetLayDiskRadii, &L::SetLayDiskRadii, L::kLayDiskRadiiRange,
                   "%6.4f"),
        T::DblPair(1002, 1003, "Radius Variability", &L::GetLayDiskVar, &L::SetLayDiskVar, L::kLayDiskVarRange,
                   "%6.4f"),
        T::DblPair(1008, 1009, "Inner Dot Density", &L::GetInnerDotDensity, &L::SetInnerDotDensity,
                   L::kDotDensityRange, "%6.4f"),
        T::DblPair(1010, 1011, "Outer Dot Density", &L::GetOuterDotDensity, &L::SetOuterDotDensity,
                   L::kDotDensityRange, "%6.4f"),
        T::DblPair(1016, 1017, "Disk Overlap or Margin", &L::GetDiskOverlap, &L::SetDiskOverlap,
                   L::kDiskOverlapRange, "%6.4f"),
        limit(T::DblPair(1023, 1022, "Radial Line Length", &L::GetLayLineLen, &L::SetLayLineLen, L::kLayLineLenRange,
                         "%6.4f"),
              10),
        T::Check(1032, "Has dots", &L::GetLayHasDots, &L::SetLayHasDots),
        T::Check(1033, "Has visible disks", &L::GetLayHasDisks, &L::SetLayHasDisks),
    };
    return d;
  }();
  return spec;
}

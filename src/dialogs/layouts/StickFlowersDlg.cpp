// "Stick Flowers Form": flowers of a stick and disks on a square or diamond
// grid. Transfers at paint; F1 opens the help contents. "Sample" takes the
// new seed from the clock (milliseconds since the program started), not from
// the random stream.
#include <chrono>

#include "dialogs/frame/DialogSpec.h"
#include "generators/layouts/StickFlowersLay.h"

namespace {

// Set during the program's static initialization, so it is the zero point for ClockTicks. A steady
// clock does not jump when the system time is changed, which keeps the elapsed time from going
// negative.
const auto g_ProgramStart = std::chrono::steady_clock::now();

int ClockTicks() {
  const auto elapsed = std::chrono::steady_clock::now() - g_ProgramStart;
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  // The remainder is taken in long long before the cast, so the result lies between 0 and
  // 2147483646 and fits an int. 90500 ms gives 90500; after 2147483647 ms, nearly 25 days, the
  // count starts again at 0. Two calls within the same millisecond return the same number.
  return static_cast<int>(ms % 2147483647LL);
}

}  // namespace

const DialogSpec& StickFlowersDlg() {
  using L = CStickFlowersLay;
  using T = DialogTable<L>;
  static const DialogSpec spec = [] {
    DialogSpec d = LayoutDialogHead<L>("CStickFlowersDlg", "Stick Flowers Form");
    d.nullMessage = "m_pLayout==NULL in OnInitDialog(CStickFlowersDlg)";
    d.timing = TransferTiming::AtPaint;
    d.initialSeed = 0;
    d.maxChars = 12;
    d.help = HelpKind::Contents;
    // Stores the function itself, not a number, so the clock is read when a seed is asked for and
    // not when this table is built.
    d.sampleSeed = ClockTicks;
    auto limit = [](ControlSpec c, int chars) {
      c.maxChars = chars;
      return c;
    };
    // The stick angle and its variation go through DblPair, not RadiansAsDegrees, so they are
    // shown in the generator's own unit.
    d.controls = {
        T::IntPair(1012, 1013, "LayNumDots", &L::GetLayNumDots, &L::SetLayNumDots, L::kLayNumDotsRange),
        T::IntPair(1014, 1015, "LayNumDisks", &L::GetLayNumDisks, &L::SetLayNumDisks, L::kLayNumDisksRange),
        limit(T::IntPair(1017, 1016, "Number Horizontally", &L::GetLayNumHoriz, &L::SetLayNumHoriz,
                         L::kLayNumHorizRange),
              10),
        limit(T::IntPair(1019, 1018, "Number Vertically", &L::GetLayNumVerti, &L::SetLayNumVerti,
                         L::kLayNumVertiRange),
              10),
        T::DblPair(1000, 1001, "StickLen", &L::GetStickLen, &L::SetStickLen, L::kStickLenRange, "%6.4f"),
        T::DblPair(1002, 1003, "StickLenVar", &L::GetStickLenVar, &L::SetStickLenVar, L::kStickLenVarRange, "%6.4f"),
        T::DblPair(1004, 1005, "StickAngle", &L::GetStickAngle, &L::SetStickAngle, L::kStickAngleRange, "%6.4f"),
        T::DblPair(1006, 1007, "StrickAngleVar", &L::GetStickAngleVar, &L::SetStickAngleVar, L::kStickAngleVarRange,
                   "%6.4f"),
        T::DblPair(1008, 1009, "StickDiskRad", &L::GetStickDiskRad, &L::SetStickDiskRad, L::kStickDiskRadRange,
                   "%6.4f"),
        T::DblPair(1010, 1011, "StickDiskRadVar", &L::GetStickDiskRadVar, &L::SetStickDiskRadVar,
                   L::kStickDiskRadVarRange, "%6.4f"),
        T::Radio("", {1102, 1103}, {"Square Grid", "Diamond Grid"}, {1, 2}, &L::GetGridType, &L::SetGridType),
    };
    return d;
  }();
  return spec;
}

// Tests only: ZX_UI_TEST_HOLD="HELD_FD,RELEASE_FD,POINT" holds the desktop
// program the first time it reaches the point, so that a test acts while the
// program is there, on a machine of any speed:
//   drawing        the start of the first drawing, on the drawing thread
//   stuck drawing  the same, for a drawing that does not stop when asked
//   sweep          the start of the sweep of Temp, on its thread
// One byte is written to HELD_FD, and the program waits until RELEASE_FD
// gives a byte or its end. A held drawing (but a stuck one) also goes on
// once it is asked to stop (the abort flag), as a drawing would at its next
// step.
#pragma once

class CTolvaneApp;

// Reads the variable; for the point "drawing" the app's drawing is wrapped.
void InstallTestHold(CTolvaneApp& app);
// Holds here when the installed point is this one, the first time only.
void HoldForTest(const char* point);

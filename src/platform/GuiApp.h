// Fonts need a running GUI application object. Programs without a window
// (the command line, tests) get one on the off-screen platform, so that text
// can be drawn with no display.
#pragma once

// True when a GUI application object exists afterwards: the one the program
// made, or one created here on the off-screen platform when there was none.
// False when a non-GUI application object already exists, or when the GUI
// library cannot be loaded (see GuiModule.h). Safe to call from any thread
// and any number of times.
bool EnsureGuiApplication();

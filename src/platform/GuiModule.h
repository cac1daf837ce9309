// What the platform takes from Qt's GUI library: the GUI application object
// and text. That library brings 26 more with it, half the libraries of a
// command-line run and about half its start-up, while most pictures never
// draw text; so it is reached only through this module
// (guimodule/GuiModule.cpp), built as a library of its own and loaded the
// first time a program asks for the application object or draws text (see
// GuiApp.cpp). A program that links the module's source itself uses that one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Text rendered as RasterDeviceContext::TextOut draws it: the part of its
// cell that lies on the surface, [left, right) x [top, bottom), and that part
// rendered in white on black, as rows of RGB32 pixels `right - left` wide.
struct GuiTextCell {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  std::vector<std::uint32_t> pixels;
};

struct GuiModuleFunctions {
  // The GuiApp.h contract of EnsureGuiApplication.
  bool (*ensureApplication)();
  // `text` (UTF-8, else Latin-1) in the program's one font with its cell's
  // top left corner at (x, y), cut to a surface of width x height. False when
  // no pixel of the cell is on the surface or the rendering failed; the
  // application object must exist.
  bool (*renderText)(const std::string& text, int x, int y, int width, int height, GuiTextCell& cell);
};

// The module's entry point, looked up by this name once it is loaded.
extern "C" const GuiModuleFunctions* ZxGuiModuleFunctions();

// The module's functions: the linked ones, else those of the loaded module;
// null when it cannot be loaded (said once through the logger).
const GuiModuleFunctions* GuiModule();

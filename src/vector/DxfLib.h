// The small functions the whole DXF library shares: its message boxes, its
// silent trace, the debugger output and the extension test.
//
// A drawing may be read on the drawing thread, and a damaged file can raise
// many conditions at once. While a DxfMessageScope is alive on a thread (a read
// opens one), only the first library message reaches the user through the
// message sink; every later one becomes a log line. Outside a scope every
// message goes to the sink.
#pragma once

#include <string>

#include "foundation/Format.h"

// An OK box captioned "DxfMsg" with no icon.
int DxfMsg(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
// An OK box captioned "DxfMsg" with an icon (0, 16, 32, 48 or 64; any other
// first reports the bad icon and then uses the exclamation icon).
int DxfAlert(unsigned icon, const char* format, ...) ZX_PRINTF_FORMAT(2, 3);
// The library's trace of conditions it handles itself: shows nothing.
void DxfTrace(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
// Text meant for a debugger; nothing is shown.
void DxfDebugOut(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
// True when ext has 3 characters, the path is longer than 4, the character 4
// from the end is '.' and the last 3 equal ext ignoring case.
bool DxfHasExtension(const std::string& path, const std::string& ext);

class DxfMessageScope {
 public:
  DxfMessageScope();
  // A quiet scope shows nothing: every library message while it is alive
  // (in inner scopes too) becomes a log line, for a caller that says the
  // failure in its own words.
  struct Quiet {};
  explicit DxfMessageScope(Quiet);
  ~DxfMessageScope();
  DxfMessageScope(const DxfMessageScope&) = delete;
  DxfMessageScope& operator=(const DxfMessageScope&) = delete;

  // Messages that reached the user, and messages that were only logged (an
  // inner scope counts into the outermost one).
  int Shown() const { return m_Shown; }
  int Logged() const { return m_Logged; }

 private:
  friend int DxfShowGated(unsigned icon, std::string text);
  DxfMessageScope* m_pOuter;
  bool m_bQuiet = false;
  int m_Shown = 0;
  int m_Logged = 0;
};

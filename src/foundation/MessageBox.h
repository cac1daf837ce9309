// Message boxes. The program raises them from any thread; what shows them is a
// sink installed by the front end: the desktop program shows a modal box, the
// command line prints to stderr and answers as a box with no user would, and
// tests record the texts and script the answers. Nothing here ever blocks a test.
#pragma once

#include <string>
#include <vector>

#include "foundation/Format.h"

// Button results, as the program compares them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Icons of WalertBox / DxfWalertBox.
constexpr unsigned MB_ICONNONE = 0;
constexpr unsigned MB_ICONSTOP = 16;
constexpr unsigned MB_ICONQUESTION = 32;
constexpr unsigned MB_ICONEXCLAMATION = 48;
constexpr unsigned MB_ICONINFORMATION = 64;

enum class MsgButtons { Ok, YesNo, YesNoCancel };

struct MessageRequest {
  std::string caption;
  std::string text;
  MsgButtons buttons = MsgButtons::Ok;
  unsigned icon = MB_ICONNONE;
  bool taskModal = true;
  // The names of files the text holds, each as it is: a text said on one
  // line keeps them whole (see OneLine), so that a tab or a line break in a
  // name is shown as part of it rather than taken for the text's layout.
  std::vector<std::string> names{};
  // A box about the picture cache alone, never about the work asked for
  // (the picture is drawn again when its cache file is missing): a front
  // end that says only what its work did leaves it out.
  bool aboutCache = false;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows the box and returns the button pressed (IDOK, IDYES, IDNO or IDCANCEL).
  virtual int Show(const MessageRequest& request) = 0;
};

// Prints "caption: text" to stderr as one line, made so by OneLine and
// terminal-safe by TerminalSafe (foundation/TerminalText.h), and answers
// with the default button (OK, or Yes for questions).
class StderrMessageSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override;
};

// Installs the sink that shows every box from now on; nullptr restores the
// stderr sink. The sink must outlive its use. Returns the previous sink.
MessageSink* SetMessageSink(MessageSink* sink);
MessageSink* GetMessageSink();

// Sends one box to the current sink. Safe from any thread.
int ShowMessage(const MessageRequest& request);

extern const char* const g_ProgramName;  // "Zembrax"

int MsgBox(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
int YesNoBox(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
int YesNoCancelBox(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);
int WalertBox(unsigned icon, const char* format, ...) ZX_PRINTF_FORMAT(2, 3);
// Adds the text of the calling thread's last system error (errno).
void SysErrorBox(const char* caption, const char* format, ...) ZX_PRINTF_FORMAT(2, 3);
// The same captioned with the program's name, for a text that names files:
// the box keeps them (MessageRequest::names). The caller reads errno into
// `systemError` before it builds the text, which may change errno.
void SysErrorNamingBox(int systemError, const std::string& text, std::vector<std::string> names);
// A box captioned "DxfMsg", used by the vector code and the index checks of vectors.
int DxfWalertBox(unsigned icon, const char* format, ...) ZX_PRINTF_FORMAT(2, 3);
// An OK box captioned "KMB".
int PrintfMsgBox(const char* format, ...) ZX_PRINTF_FORMAT(1, 2);

// Shows an already formatted text in an OK box: a '%' in it is never taken as a conversion.
int MsgBoxText(const std::string& text);
// The same with an icon, for a text that holds the names of files: the box
// keeps them (MessageRequest::names).
int NamingBox(unsigned icon, std::string text, std::vector<std::string> names);

// Operating-system facts. No Windows version is ever current here, so the
// three version tests answer false.
bool IsWin98OrMe();
bool IsNT4OrLater();
bool IsWinXPOrLater();
// Memory is managed by the C++ runtime; there is no heap to compact.
void CompactHeapIfLowMemory(unsigned bytes);

// Opens a web page in the user's browser through the opener the front end
// installs. The opener returns a value above 32 on success, 2 or 3 when the
// page cannot be found, anything else on another failure; without an opener
// every call fails. Failures show a box. Returns the opener's result.
using WebPageOpener = int (*)(const std::string& address);
WebPageOpener SetWebPageOpener(WebPageOpener opener);
int OpenWebPage(void* ownerWindow, const char* address);

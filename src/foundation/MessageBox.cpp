/*
 * Turns printf-style calls into a MessageRequest and hands it to the current sink on the calling
 * thread; the sink's return value goes back to callers that want the button. Text is formatted in
 * full before the sink sees it. The sink and the web page opener are atomic pointers, so either
 * can be replaced while other threads raise boxes.
 */
#include "foundation/MessageBox.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "foundation/TerminalText.h"

const char* const g_ProgramName = "Zembrax";

namespace {

StderrMessageSink g_StderrSink;
// Null means that no sink is installed; GetMessageSink then gives the stderr sink. The pointer is
// not owned here.
std::atomic<MessageSink*> g_Sink{nullptr};

// Icons are compared as whole values, not as bits: 17 is refused although it contains MB_ICONSTOP.
bool IsValidIcon(unsigned icon) {
  return icon == MB_ICONNONE || icon == MB_ICONSTOP || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION ||
         icon == MB_ICONINFORMATION;
}

int Show(const char* caption, std::string text, MsgButtons buttons, unsigned icon, bool taskModal = true) {
  MessageRequest request;
  request.caption = caption;
  request.text = std::move(text);
  request.buttons = buttons;
  request.icon = icon;
  request.taskModal = taskModal;
  return ShowMessage(request);
}

}  // namespace

int StderrMessageSink::Show(const MessageRequest& request) {
  // Static, so one lock serves all instances and lines from several threads do not mix.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  PrintTerminalLine(request.caption, OneLine(request.text, request.names));
  std::fflush(stderr);
  return request.buttons == MsgButtons::Ok ? IDOK : IDYES;
}

// Gives back the raw pointer: null stands for the stderr sink, and passing the result in again
// restores what was there before.
MessageSink* SetMessageSink(MessageSink* sink) { return g_Sink.exchange(sink); }

MessageSink* GetMessageSink() {
  // Loaded once, so the pointer tested is the pointer returned even if another thread changes the
  // sink in between.
  MessageSink* sink = g_Sink.load();
  return sink != nullptr ? sink : &g_StderrSink;
}

int ShowMessage(const MessageRequest& request) { return GetMessageSink()->Show(request); }

int MsgBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return Show(g_ProgramName, std::move(text), MsgButtons::Ok, MB_ICONNONE);
}

int MsgBoxText(const std::string& text) { return Show(g_ProgramName, text, MsgButtons::Ok, MB_ICONNONE); }

int NamingBox(unsigned icon, std::string text, std::vector<std::string> names) {
  // Filled in here because Show has no parameter for names; the buttons stay at Ok and taskModal
  // at true, the defaults of MessageRequest.
  MessageRequest request;
  request.caption = g_ProgramName;
  request.text = std::move(text);
  request.icon = icon;
  request.names = std::move(names);
  return ShowMessage(request);
}

int YesNoBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return Show(g_ProgramName, std::move(text), MsgButtons::YesNo, MB_ICONNONE);
}

int YesNoCancelBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return Show(g_ProgramName, std::move(text), MsgButtons::YesNoCancel, MB_ICONNONE);
}

int WalertBox(unsigned icon, const char* format, ...) {
  // A bad icon raises a box of its own first, then the caller's text follows with the exclamation
  // icon. The inner call passes a valid icon, so the recursion stops after one level.
  if (!IsValidIcon(icon)) {
    WalertBox(MB_ICONEXCLAMATION, "Bad icon in WalertBox:%d", static_cast<int>(icon));
    icon = MB_ICONEXCLAMATION;
  }
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return Show(g_ProgramName, std::move(text), MsgButtons::Ok, icon);
}

int DxfWalertBox(unsigned icon, const char* format, ...) {
  if (!IsValidIcon(icon)) {
    DxfWalertBox(MB_ICONEXCLAMATION, "Bad icon in DxfWalertBox:%d", static_cast<int>(icon));
    icon = MB_ICONEXCLAMATION;
  }
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return Show("DxfMsg", std::move(text), MsgButtons::Ok, icon);
}

int PrintfMsgBox(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return Show("KMB", std::move(text), MsgButtons::Ok, MB_ICONNONE);
}

namespace {

// The box of a system error: the text, then the system's words for the error.
MessageRequest SysErrorRequest(const char* caption, const std::string& text, int systemError) {
  MessageRequest request;
  // A std::string must not be built from a null pointer, so a null caption becomes an empty one.
  request.caption = caption != nullptr ? caption : "";
  request.text = text + " \n " + std::strerror(systemError);
  request.icon = MB_ICONINFORMATION;
  request.taskModal = false;
  return request;
}

}  // namespace

void SysErrorBox(const char* caption, const char* format, ...) {
  // Read before anything else, since formatting the text may change errno.
  const int err = errno;
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  ShowMessage(SysErrorRequest(caption, text, err));
}

void SysErrorNamingBox(int systemError, const std::string& text, std::vector<std::string> names) {
  MessageRequest request = SysErrorRequest(g_ProgramName, text, systemError);
  request.names = std::move(names);
  ShowMessage(request);
}

bool IsWin98OrMe() { return false; }
bool IsNT4OrLater() { return false; }
bool IsWinXPOrLater() { return false; }
void CompactHeapIfLowMemory(unsigned) {}

namespace {
std::atomic<WebPageOpener> g_WebPageOpener{nullptr};
constexpr const char* kSupportLine = "Please contact technical support at the Halvek Software web site.";
}  // namespace

WebPageOpener SetWebPageOpener(WebPageOpener opener) { return g_WebPageOpener.exchange(opener); }

int OpenWebPage(void*, const char* address) {
  std::string target = address != nullptr ? address : "";
  WebPageOpener opener = g_WebPageOpener.load();
  // Without an opener the result is 0, which takes the general failure message below. A null
  // address reaches the opener as an empty string.
  int result = opener != nullptr ? opener(target) : 0;
  // 33 returns without a box, while 32 still counts as a failure; 2 shows the address in the
  // message and 5 does not.
  if (result > 32) return result;
  if (result == 2 || result == 3)
    MsgBox("Could not find the web page:\n%s\n%s", target.c_str(), kSupportLine);
  else
    MsgBox("Could not show the web page:\n%s", kSupportLine);
  return result;
}

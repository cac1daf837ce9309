/*
 * Shows the library's messages, at most one box per outermost scope, and logs the rest. The two
 * message functions format their text and hand it to DxfShowGated, which follows the scopes from
 * t_pScope outwards and counts on the outermost. A scope links itself in when built and puts the
 * former one back when destroyed, so scopes must end in reverse order on the thread that made
 * them.
 */
#include "vector/DxfLib.h"

#include <cstdarg>

#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace {

thread_local DxfMessageScope* t_pScope = nullptr;

// Boxes format into at most 520 characters.
constexpr size_t kMaxBoxText = 519;

bool IsKnownIcon(unsigned icon) {
  return icon == MB_ICONNONE || icon == MB_ICONSTOP || icon == MB_ICONQUESTION || icon == MB_ICONEXCLAMATION ||
         icon == MB_ICONINFORMATION;
}

}  // namespace

int DxfShowGated(unsigned icon, std::string text) {
  if (text.size() > kMaxBoxText) text.resize(kMaxBoxText);
  // Nested scopes (a write inside a read, say) share the outermost one's budget.
  DxfMessageScope* scope = t_pScope;
  bool quiet = scope != nullptr && scope->m_bQuiet;
  // One quiet scope anywhere in the chain silences the message, even when the outermost is not
  // quiet.
  while (scope != nullptr && scope->m_pOuter != nullptr) {
    scope = scope->m_pOuter;
    quiet = quiet || scope->m_bQuiet;
  }
  if (scope != nullptr && (quiet || scope->m_Shown > 0)) {
    ++scope->m_Logged;
    g_Logger.LogText(2, "DxfMsg: " + text);
    return IDOK;
  }
  if (scope != nullptr) ++scope->m_Shown;
  // The text is already formatted: pass it through "%s" so a '%' in a name stays.
  return DxfWalertBox(icon, "%s", text.c_str());
}

DxfMessageScope::DxfMessageScope() : m_pOuter(t_pScope) { t_pScope = this; }
DxfMessageScope::DxfMessageScope(Quiet) : m_pOuter(t_pScope), m_bQuiet(true) { t_pScope = this; }
DxfMessageScope::~DxfMessageScope() { t_pScope = m_pOuter; }

int DxfMsg(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return DxfShowGated(MB_ICONNONE, std::move(text));
}

int DxfAlert(unsigned icon, const char* format, ...) {
  if (!IsKnownIcon(icon)) {
    // This report takes a scope's one box: with icon 5 in a fresh scope that is not quiet, it is
    // shown and the caller's own message is then only logged.
    DxfShowGated(MB_ICONEXCLAMATION, StrPrintf("Bad icon in DxfWalertBox:%d", static_cast<int>(icon)));
    icon = MB_ICONEXCLAMATION;
  }
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  return DxfShowGated(icon, std::move(text));
}

void DxfTrace(const char*, ...) {}

void DxfDebugOut(const char*, ...) {}

bool DxfHasExtension(const std::string& path, const std::string& ext) {
  // "a.dxf" with ext "dxf" passes; a bare ".dxf" has only 4 characters and fails.
  if (ext.size() != 3 || path.size() <= 4) return false;
  if (path[path.size() - 4] != '.') return false;
  return EqualsNoCase(path.substr(path.size() - 3), ext);
}

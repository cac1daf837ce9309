/*
 * Writes messages with a time stamp to a log file and brings errors to the user in boxes. Log and
 * LogLastError format their text and hand it to LogText, where the level decides: 0 shows a box at
 * once, 1 is kept until ShowDeferredError, and other levels only reach the file. Until SetToFile
 * names a file nothing is written, but errors are still shown or kept. The logger's mutex guards
 * its members, while the box counters belong to each thread and need no lock.
 */
#include "foundation/Logger.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "foundation/MessageBox.h"
#include "foundation/ShownErrors.h"

CLogger g_Logger;

namespace {

// The CLogBoxHold objects alive on this thread.
thread_local int t_BoxHolds = 0;
// The level-0 errors shown in boxes on this thread.
thread_local int t_ErrorsShown = 0;

std::string LocalTimeText(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (localtime_r(&now, &tm) == nullptr) return std::string();
  char buf[64];
  // strftime returns 0 when the text does not fit, which gives an empty string.
  size_t n = std::strftime(buf, sizeof buf, format, &tm);
  return std::string(buf, n);
}

}  // namespace

CLogger::CLogger() = default;

void CLogger::Log(int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  LogText(level, text);
}

void CLogger::LogText(int level, const std::string& text, const std::vector<std::string>& names) {
  std::FILE* file = nullptr;
  std::string openFailure;
  std::string fileName;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    // After one failed open the file is not tried again, so the user sees that error once and not
    // for each message.
    if (!m_FileName.empty() && !m_bOpenFailed) {
      // Opened and closed for each message, under the lock, so messages of several threads do not
      // mix.
      file = std::fopen(m_FileName.c_str(), "a+");
      if (file == nullptr) {
        openFailure = StrPrintf("Could not open log file:%s\nFile error : %s\n", m_FileName.c_str(), std::strerror(errno));
        fileName = m_FileName;
        m_bOpenFailed = true;
      }
    }
    if (level == 1) {
      // Only the latest deferred error is kept; a newer one replaces it.
      m_PendingError = text;
      m_PendingNames = names;
      m_bErrorPending = true;
    }
    if (file != nullptr) {
      if (level == 0 || level == 1) std::fputs("\nERROR:\n", file);
      std::string stamp = LocalTimeText("[%d/%m/%y %H:%M:%S]:");
      std::fputs(stamp.c_str(), file);
      // Written by length, so percent signs and null bytes in the text do no harm.
      std::fwrite(text.data(), 1, text.size(), file);
      if (text.empty() || text.back() != '\n') std::fputc('\n', file);
      std::fclose(file);
    }
  }
  // Boxes are shown outside the lock: a box may wait for the user, and the
  // thread that answers it may want to log.
  // The log's errors show the stop sign.
  if (!openFailure.empty()) NamingBox(MB_ICONSTOP, openFailure, {fileName});
  // While a hold is alive on this thread the error still goes to the file, but is neither shown
  // nor counted.
  if (level == 0 && t_BoxHolds == 0) {
    ++t_ErrorsShown;
    NamingBox(MB_ICONSTOP, text, names);
  }
}

// The count only grows, so two readings tell whether an error was shown between them.
int ErrorsShownOnThisThread() { return t_ErrorsShown; }

// Holds nest, as they are counted. The counter is per thread, so a hold must end on the thread
// that made it.
CLogBoxHold::CLogBoxHold(bool active) : m_bActive(active) {
  if (m_bActive) ++t_BoxHolds;
}

CLogBoxHold::~CLogBoxHold() {
  if (m_bActive) --t_BoxHolds;
}

void CLogger::LogLastError(int level, const char* functionName, const char* format, ...) {
  // Taken first, since the formatting below may change errno.
  int err = errno;
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  LogText(level, StrPrintf("%s %s \n    Errnum=%d, Error=%s\n", functionName != nullptr ? functionName : "", text.c_str(),
                           err, std::strerror(err)));
}

void CLogger::ShowDeferredError() {
  std::string text;
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_bErrorPending) return;
    // Cleared before the box is shown, so an error deferred while the box waits stays pending for
    // the next call.
    m_bErrorPending = false;
    text = m_PendingError;
    names = m_PendingNames;
  }
  NamingBox(MB_ICONSTOP, "There was an error:\n" + text, std::move(names));
}

bool CLogger::IsErrorPending() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_bErrorPending;
}

void CLogger::SetToFile(const char* name, bool truncate) {
  if (name == nullptr) {
    WalertBox(MB_ICONSTOP, "CLogger::SetToFile, no file specified");
    return;
  }
  std::string current;
  {
    std::lock_guard<std::mutex> lock(m_Mutex);
    current = m_FileName;
    // Tested and set under one lock, so of two threads only one can claim the file; a later call
    // is refused and the first name stays.
    if (current.empty()) m_FileName = name;
  }
  if (!current.empty()) {
    NamingBox(MB_ICONSTOP, StrPrintf("CLogger::SetToFile, but <%s> is being used", current.c_str()), {current});
    return;
  }
  std::FILE* file = std::fopen(name, truncate ? "w" : "a+");
  if (file == nullptr) {
    NamingBox(MB_ICONSTOP, StrPrintf("Non riesco ad aprire il file\n<%s>", name), {name});
    return;
  }
  std::string when = LocalTimeText("Date: %d-%m-%Y %H:%M");
  std::fprintf(file, "CLogger::SetToFile (%s) on %s.\n", name, when.c_str());
  std::fclose(file);
}

std::string CLogger::GetFileName() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  return m_FileName;
}

std::string CLogger::GetPendingErrorText() const {
  std::lock_guard<std::mutex> lock(m_Mutex);
  // Stays available after ShowDeferredError, which clears the flag but not the text.
  return m_PendingError;
}

// Leaves the file on disk and the threads' box counters as they are.
void CLogger::ResetForTest() {
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_FileName.clear();
  m_PendingError.clear();
  m_PendingNames.clear();
  m_bErrorPending = false;
  m_bOpenFailed = false;
}

// The program's one channel for diagnostics and for errors that must reach the
// user. Level 0 shows a message box at once, level 1 keeps the error to be
// shown later, any other level only writes to the log file. When a file is
// set, every call appends one dated line to it. Safe to call from any thread.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "foundation/Format.h"

class CLogger {
 public:
  CLogger();
  CLogger(const CLogger&) = delete;
  CLogger& operator=(const CLogger&) = delete;

  void Log(int level, const char* format, ...) ZX_PRINTF_FORMAT(3, 4);
  // Logs a finished text: a '%' in it is never taken as a conversion. The
  // names of files (or other names a person chose) the text holds go with
  // its box, which keeps them whole (NamingBox).
  void LogText(int level, const std::string& text, const std::vector<std::string>& names = {});
  // Adds the calling thread's last system error (errno) and its text.
  void LogLastError(int level, const char* functionName, const char* format, ...) ZX_PRINTF_FORMAT(4, 5);
  void ShowDeferredError();
  bool IsErrorPending() const;
  void SetToFile(const char* name, bool truncate);

  // For tests and the shell.
  std::string GetFileName() const;
  std::string GetPendingErrorText() const;
  // Forgets the file and the pending error, as a new logger (tests only).
  void ResetForTest();

 private:
  mutable std::mutex m_Mutex;
  std::string m_FileName;
  std::string m_PendingError;
  std::vector<std::string> m_PendingNames;
  bool m_bErrorPending = false;
  bool m_bOpenFailed = false;
};

extern CLogger g_Logger;

// While one is alive on a thread (and active), that thread's level-0 messages
// are written to the log, as errors, but show no box: the code that holds them
// says what went wrong in one message of its own. Other threads are not held.
class CLogBoxHold {
 public:
  explicit CLogBoxHold(bool active = true);
  ~CLogBoxHold();
  CLogBoxHold(const CLogBoxHold&) = delete;
  CLogBoxHold& operator=(const CLogBoxHold&) = delete;

 private:
  bool m_bActive;
};

// A printf-style trace that produces no output.
inline void DebugTrace(const char*, ...) {}

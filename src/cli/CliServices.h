// What the command line provides to the engine in place of the desktop
// program: a message sink that keeps the engine's messages for the one-line
// error report, and the interrupt handling that sets the abort flag. The
// settings and the data folders are the application core's.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "foundation/MessageBox.h"

// Keeps every message box the engine raises; nothing is shown by itself.
class CliMessageSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override;
  // The texts so far, each made one line (line breaks and tabs become
  // blanks, runs of blanks one blank).
  std::vector<std::string> TakeMessages();
  // Notes of the run that are never the reason of a failure (a preset value
  // refused or changed on reading), each kept once.
  void AddNote(const std::string& note);
  std::vector<std::string> TakeNotes();

 private:
  std::mutex m_Mutex;
  std::vector<std::string> m_Messages;
  std::vector<std::string> m_Notes;
};

// One line out of a multi-line text.
std::string OneLine(const std::string& text);

// Ctrl-C and termination requests set the abort flag and are remembered; a
// second Ctrl-C ends the program at once. A signal that was ignored when the
// program started (a background job's Ctrl-C) stays ignored.
void InstallInterruptHandlers();
bool WasInterrupted();

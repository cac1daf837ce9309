// What the command line provides to the engine in place of the desktop
// program: a message sink that keeps the engine's messages for the one-line
// error report, and the interrupt handling that sets the abort flag. The
// settings and the data folders are the application core's.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MessageBox.h"
#include "foundation/TerminalText.h"

// Keeps every message box the engine raises but those about the picture
// cache alone (MessageRequest::aboutCache), which it drops; nothing is shown
// by itself.
class CliMessageSink : public MessageSink {
 public:
  int Show(const MessageRequest& request) override;
  // The texts so far, each made one line by OneLine, the file names the
  // box names kept as they are.
  std::vector<std::string> TakeMessages();
  // Notes of the run that are never the reason of a failure (a preset value
  // refused or changed on reading), each kept once and as it stands: a tab
  // or a line break in a preset's text is part of what the note names, and
  // SayLine shows it as \x09 or \x0A on the note's one line.
  void AddNote(const std::string& note);
  std::vector<std::string> TakeNotes();

 private:
  std::mutex m_Mutex;
  std::vector<std::string> m_Messages;
  std::vector<std::string> m_Notes;
};

// One line of the program on stderr, "zembrax-cli: TEXT", its text made
// terminal-safe (see TerminalSafe): every note, error and "wrote" line goes
// through here.
void SayLine(const std::string& text);

// Ctrl-C (SIGINT), a termination request (SIGTERM) and a closed terminal
// (SIGHUP) set the abort flag and are remembered, the first one's signal
// deciding the exit code; a second of the same signal ends the program at
// once. A signal that was ignored when the program started (a background
// job's Ctrl-C, a run started with nohup) stays ignored.
void InstallInterruptHandlers();
bool WasInterrupted();
// Set by the first of those signals and never reset: a file the run is
// writing stops being written when it is set (see WriteImageFile).
const std::atomic<bool>& InterruptFlag();
// 128 + the number of the signal that interrupted the run (130 for Ctrl-C),
// as shells report a program ended by a signal.
int InterruptedExitCode();
// The end of a run that a signal interrupted, once it has cleaned up: the
// program ends by that very signal (its default action restored), so that
// a shell running it in a script or a loop stops too, as it does for any
// program a Ctrl-C ends; the shell shows 128 + the signal's number. Returns
// when no signal came, with the caught signals' default action restored: one
// that comes later, while the program exits, still ends it by that signal.
void EndByInterruptSignal();

// What the command line provides to the engine in place of the desktop
// program: a message sink that keeps the engine's messages for the one-line
// error report, the program's data folders under the XDG data folder, the
// interrupt handling that sets the abort flag, and the preferences of the
// settings file that give the defaults.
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

 private:
  std::mutex m_Mutex;
  std::vector<std::string> m_Messages;
};

// One line out of a multi-line text.
std::string OneLine(const std::string& text);

// Makes the program's data folder ("Halvek Software/Zembrax9" under the XDG
// data folder) with its Temp and Schemes folders and hands them to the
// engine, and adds the shapes of its Shapes folder to the shape catalogue.
// False with a reason when a folder cannot be had.
bool SetUpDataFolders(std::string& error);

// Ctrl-C and termination requests set the abort flag and are remembered; a
// second Ctrl-C ends the program at once.
void InstallInterruptHandlers();
bool WasInterrupted();

// The defaults of the settings file, checked as the desktop program checks
// them when it reads them.
struct CliPreferences {
  int layoutId = 4;
  int interpId = 4;
  int schemeId = 1;
  unsigned imageWidth = 500;
  unsigned imageHeight = 500;
  int aaLevel = 2;
  int tiling = 1;
};
CliPreferences ReadCliPreferences();

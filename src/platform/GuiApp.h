// Fonts need a running GUI application object, which Qt wants made on the
// program's main thread and kept for the life of the program. A desktop
// program makes its own before it draws anything. A program without a window
// (the command line, tests) gets one on the off-screen platform the first
// time it draws text, so that text can be drawn with no display: made at once
// when the main thread asks, and by the main thread when another thread asks,
// while a GuiApplicationHost says that the main thread serves such requests.
#pragma once

#include <chrono>

// True when a GUI application object exists afterwards: the one the program
// made, or one created on the off-screen platform when there was none.
// False when a non-GUI application object already exists, when the GUI
// library cannot be loaded (see GuiModule.h), or when another thread than
// the main one asks and the main thread makes no object for it (no host, the
// host went away, or the abort flag was raised while it waited: a drawing
// never waits for ever for its text). Safe to call from any thread and any
// number of times.
bool EnsureGuiApplication();

// The main thread's side: while one lives, a thread that needs the object
// asks the main thread and waits until Serve makes it. Made on the main
// thread only, one at a time; the main thread's waits for such threads go
// through Serve. Ending it answers a request still waiting with no object.
class GuiApplicationHost {
 public:
  GuiApplicationHost();
  ~GuiApplicationHost();
  GuiApplicationHost(const GuiApplicationHost&) = delete;
  GuiApplicationHost& operator=(const GuiApplicationHost&) = delete;

  // On the main thread while a host lives: makes the object for a request
  // that is waiting, else waits until one comes (and makes it), Wake is
  // called or the time is up.
  static void Serve(std::chrono::milliseconds timeout);
  // From any thread: ends the wait of a Serve in progress, or the next one,
  // so that the main thread looks again at what it waits for.
  static void Wake();
};

// From now on Qt's own messages go to the program's log; a fatal one is also
// written to stderr, prefixed with `program`, and ends the program.
void SendQtMessagesToLog(const char* program);

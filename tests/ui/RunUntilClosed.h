// The desktop program's loop in a test, bounded so that a program that runs
// on fails instead of hanging the test.
#pragma once

#include <QCoreApplication>
#include <QTimer>

#include "app/ui/MainFrame.h"

// Runs the window's loop as the program does until the main window has
// closed, and gives the loop's status in *result; false when the program
// still ran after a minute (then the loop was ended and *result is 1).
inline bool RunUntilClosedWithin(CMainFrame& frame, int* result) {
  bool ranOn = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&ranOn] {
    ranOn = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(60000);
  *result = frame.RunUntilClosed();
  return !ranOn;
}

// The GUI application object: made on the main thread when another thread
// asks, never waited for without end, and Qt's messages in the log. The
// object lives as long as its process, so the tests that need none to exist
// yet run in a process of their own (a death test that exits).
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AppServices.h"
#include "foundation/Logger.h"
#include "platform/GuiApp.h"

namespace {

// In a fresh process: another thread asks, the main thread serves until the
// answer is there. Exits 0 when the object was made, on the main thread.
[[noreturn]] void AskFromAnotherThread() {
  GuiApplicationHost host;
  std::atomic<bool> answered{false};
  bool made = false;
  std::thread drawing([&] {
    made = EnsureGuiApplication();
    answered.store(true);
    GuiApplicationHost::Wake();
  });
  while (!answered.load()) GuiApplicationHost::Serve(std::chrono::milliseconds(1000));
  drawing.join();
  if (!made) std::_Exit(1);
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || !app->inherits("QGuiApplication")) std::_Exit(2);
  if (app->thread() != QThread::currentThread()) std::_Exit(3);
  // Later requests are answered at once, from any thread.
  bool again = false;
  std::thread([&] { again = EnsureGuiApplication(); }).join();
  std::_Exit(again ? 0 : 4);
}

// In a fresh process: requests the main thread does not serve end without
// the object: with no host, with a host that goes away, and when the
// drawing is stopped (the abort flag) while the main thread waits for it.
[[noreturn]] void AskWithoutAnAnswer() {
  bool made = true;
  std::thread([&] { made = EnsureGuiApplication(); }).join();
  if (made) std::_Exit(1);
  {
    auto host = std::make_unique<GuiApplicationHost>();
    made = true;
    std::thread drawing([&] { made = EnsureGuiApplication(); });
    host.reset();
    drawing.join();
    if (made) std::_Exit(2);
  }
  GuiApplicationHost host;
  made = true;
  std::thread drawing([&] { made = EnsureGuiApplication(); });
  g_bAbort.store(true);
  drawing.join();
  g_bAbort.store(false);
  if (made) std::_Exit(3);
  std::_Exit(QCoreApplication::instance() == nullptr ? 0 : 4);
}

// Qt's warnings in the process of a death test.
std::string& QtWarnings() {
  static std::string text;
  return text;
}

// In a fresh process: the host is made on the main thread, then a drawing
// thread touches Qt before the main thread does anything more with it. Qt
// takes the first thread that touches it for its main thread; it must still
// be the one that made the host, so that the object is made there without
// Qt's warning of an application made on another thread. Exits 0 when so.
[[noreturn]] void TouchQtFromAnotherThreadFirst() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
    QtWarnings() += text.toStdString() + "\n";
  });
  GuiApplicationHost host;
  // The drawing thread lives on while the object is made (a thread that has
  // ended gives Qt's main thread back).
  std::atomic<int> step{0};
  QThread* drawingThread = nullptr;
  std::thread drawing([&] {
    drawingThread = QThread::currentThread();
    step.store(1);
    while (step.load() != 2) std::this_thread::yield();
  });
  while (step.load() != 1) std::this_thread::yield();
  const bool made = EnsureGuiApplication();
  step.store(2);
  drawing.join();
  if (drawingThread == nullptr) std::_Exit(1);
  if (!made) std::_Exit(2);
  if (QtWarnings().find("not created in the main() thread") != std::string::npos) std::_Exit(3);
  std::_Exit(QCoreApplication::instance()->thread() == QThread::currentThread() ? 0 : 4);
}

TEST(GuiApplication, TheHostKeepsQtsMainThreadWhenADrawingThreadTouchesQtFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(TouchQtFromAnotherThreadFirst(), ::testing::ExitedWithCode(0), "");
}

TEST(GuiApplication, AnotherThreadsRequestIsMadeOnTheMainThread) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AskFromAnotherThread(), ::testing::ExitedWithCode(0), "");
}

TEST(GuiApplication, ARequestThatIsNotServedEndsWithoutTheObject) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AskWithoutAnAnswer(), ::testing::ExitedWithCode(0), "");
}

// Qt's fatal message ends the program with one line on stderr, made safe as
// every other line: its line breaks and the controls of a name escaped.
TEST(GuiApplication, AFatalMessageIsSaidOnOneSafeLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        SendQtMessagesToLog("zx-test");
        qFatal("%s", "could not connect to display\n/t/a\x1B]0;X\x07");
      },
      "zx-test: could not connect to display /t/a\\\\x1B]0;X\\\\x07\n");
}

TEST(GuiApplication, QtMessagesGoToTheLog) {
  TempDir dir;
  const std::string log = (dir / "log.txt").string();
  g_Logger.SetToFile(log.c_str(), true);
  SendQtMessagesToLog("zx-test");
  qWarning("a warning about %d fonts", 7);
  qCritical("a critical message");
  qInstallMessageHandler(nullptr);
  const std::string text = ReadFileBytes(log);
  EXPECT_NE(text.find("Qt, warning: a warning about 7 fonts"), std::string::npos) << text;
  EXPECT_NE(text.find("Qt, critical: a critical message"), std::string::npos) << text;
  g_Logger.ResetForTest();
}

}  // namespace

// A signal while the program starts, before its main window is made: the box
// the start shows is answered as closed and said on stderr, and so is every
// later one, none waiting for an answer.
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "app/ui/MainFrame.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/SessionEnd.h"
#include "app/ui/UiMessageSink.h"
#include "dialogs/frame/DialogRunner.h"
#include "ui/UiTestApp.h"

namespace {

TEST(StartEnd, ASignalWhileABoxOfTheStartWaitsAnswersItAndEveryLaterBox) {
  UiTestApp();
  CSessionEnd sessionEnd;
  QObject::connect(&sessionEnd, &CSessionEnd::EndRequested, [](const QString& why) { CMainFrame::EndStart(why); });
  sessionEnd.Watch();
  SetModalHook({});  // real boxes, with loops of their own
  MessageRequest leftOut;
  leftOut.caption = "Zembrax";
  leftOut.text = "The shape file 'odd\nname.DXF' is left out of the shape catalogue.\n";
  leftOut.names = {"odd\nname.DXF"};
  MessageRequest question;
  question.caption = "Zembrax";
  question.text = "Go on?";
  question.buttons = MsgButtons::YesNo;
  // The signal comes from within the box's loop.
  QTimer::singleShot(0, [] { std::raise(SIGTERM); });
  ::testing::internal::CaptureStderr();
  const int first = CUiMessageSink::ShowMessageBox(leftOut, nullptr);
  const int second = CUiMessageSink::ShowMessageBox(question, nullptr);
  const std::string said = ::testing::internal::GetCapturedStderr();
  SetModalHook({});
  SetDialogRunner(nullptr);
  EXPECT_TRUE(sessionEnd.IsEnding());
  EXPECT_EQ(first, IDOK);
  EXPECT_EQ(second, IDCANCEL) << "a later box is answered as closed, not shown";
  // Each on a line of its own (Qt may say things of its own around them).
  EXPECT_NE(said.find("Zembrax: The shape file 'odd\\x0Aname.DXF' is left out of the shape catalogue.\n"
                      "Zembrax: Go on?\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

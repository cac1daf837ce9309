// The desktop program's life: one running program that later starts hand
// their command line to, while its main window shows, and the end of the
// program with its main window, whatever boxes the close shows.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <thread>

#include "app/ui/SingleInstance.h"
#include "app/ui/UiMessageSink.h"
#include "dialogs/frame/DialogRunner.h"
#include "model/TriTesk.h"
#include "app/ui/MainDialogBar.h"
#include "ui/UiFixture.h"

namespace fs = std::filesystem;
using ui_test::UiFixture;

namespace {

// The command lines received, printable.
std::vector<std::string> Texts(const QStringList& lines) {
  std::vector<std::string> texts;
  for (const QString& line : lines) texts.push_back(line.toStdString());
  return texts;
}

// A later start on a thread of its own, as another process would be: it
// blocks until the first has answered, while the test's thread runs the
// first's events.
class LaterStart {
 public:
  LaterStart(const QString& folder, const QString& commandLine)
      : m_Thread([this, folder, commandLine] {
          CSingleInstance later(folder);
          runsItsOwn = later.Start(commandLine);
          isFirst = later.IsFirst();
          done = true;
        }) {}
  ~LaterStart() { m_Thread.join(); }
  // Runs the window thread's events until the start has decided (bounded
  // only so that a broken hand-over fails instead of hanging).
  bool Wait() { return QTest::qWaitFor([this] { return done.load(); }, 60000); }

  std::atomic<bool> done{false};
  std::atomic<bool> runsItsOwn{false};
  std::atomic<bool> isFirst{false};

 private:
  std::thread m_Thread;
};

}  // namespace

TEST(SingleInstance, ALaterStartHandsItsCommandLineToTheFirstThatServesAndEnds) {
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QStringList received;
  {
    CSingleInstance first(folder.path());
    ASSERT_TRUE(first.Start("first"));
    EXPECT_TRUE(first.IsFirst());
    QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const QString& line) { received << line; });
    first.Serve();
    LaterStart later(folder.path(), "/KL /tmp/out.tga");
    ASSERT_TRUE(later.Wait());
    EXPECT_FALSE(later.runsItsOwn) << "the first took it: this start ends";
    EXPECT_EQ(Texts(received), std::vector<std::string>{"/KL /tmp/out.tga"});
  }
  // The first has ended: the next start is the first again.
  CSingleInstance again(folder.path());
  EXPECT_TRUE(again.Start(""));
  EXPECT_TRUE(again.IsFirst());
}

// A first still starting holds a hand-over until its window shows; once its
// window has closed it takes none, and the start runs a program of its own:
// the first again, since the closed one let the lock go.
TEST(SingleInstance, AHandOverWaitsForTheFirstsWindowAndIsRefusedOnceItHasClosed) {
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QStringList received;
  CSingleInstance first(folder.path());
  ASSERT_TRUE(first.Start(""));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const QString& line) { received << line; });
  {
    LaterStart early(folder.path(), "/tmp/early.tpr");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.WaitingCount() == 1; }, 60000));
    EXPECT_FALSE(early.done) << "no answer before the window shows";
    EXPECT_TRUE(received.isEmpty());
    first.Serve();
    ASSERT_TRUE(early.Wait());
    EXPECT_FALSE(early.runsItsOwn);
    EXPECT_EQ(Texts(received), std::vector<std::string>{"/tmp/early.tpr"});
  }
  first.Stop();
  EXPECT_FALSE(first.IsFirst());
  {
    LaterStart late(folder.path(), "/tmp/late.tpr");
    ASSERT_TRUE(late.Wait());
    EXPECT_TRUE(late.runsItsOwn) << "a closed program takes nothing";
    EXPECT_TRUE(late.isFirst);
  }
  EXPECT_EQ(Texts(received), std::vector<std::string>{"/tmp/early.tpr"});

  // A hand-over waiting while the first closes is not taken either.
  CSingleInstance closing(folder.path());
  ASSERT_TRUE(closing.Start(""));
  QObject::connect(&closing, &CSingleInstance::CommandLineReceived, [&](const QString& line) { received << line; });
  {
    LaterStart waiting(folder.path(), "/tmp/waiting.tpr");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.WaitingCount() == 1; }, 60000));
    closing.Stop();
    ASSERT_TRUE(waiting.Wait());
    EXPECT_TRUE(waiting.runsItsOwn);
    EXPECT_TRUE(waiting.isFirst);
  }
  closing.Serve();
  QCoreApplication::processEvents();
  EXPECT_EQ(Texts(received), std::vector<std::string>{"/tmp/early.tpr"});
}

TEST(SingleInstance, ACommandLineNamesItsFileAbsolutely) {
  const struct {
    QStringList arguments;
    QString expected;
  } cases[] = {
      {{"zembrax"}, ""},
      {{"zembrax", "good.tpr"}, "/home/p/good.tpr"},
      {{"zembrax", "./q/../good.tpr"}, "/home/p/good.tpr"},
      {{"zembrax", "../good.tpr"}, "/home/good.tpr"},
      {{"zembrax", "my", "good.tpr"}, "/home/p/my good.tpr"},
      {{"zembrax", "/srv/good.tpr"}, "/srv/good.tpr"},
      {{"zembrax", "/KL", "/tmp/out.tga"}, "/KL /tmp/out.tga"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSingleInstance::CommandLineOf(c.arguments, "/home/p").toStdString(), c.expected.toStdString())
        << c.arguments.join(' ').toStdString();
}

// The program itself, started in another folder with a relative name while
// a first runs: the first gets the name as the start meant it.
TEST(SingleInstance, TheProgramHandsOverARelativeNameAbsolute) {
#ifndef ZX_DESKTOP_PATH
  GTEST_SKIP() << "the desktop program is not built";
#else
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString runtime = folder.filePath("run");
  const QString home = folder.filePath("home");
  const QString presets = folder.filePath("p");
  for (const QString& made : {runtime, home, presets}) ASSERT_TRUE(QDir().mkpath(made));
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QStringList received;
  CSingleInstance first(runtime);
  ASSERT_TRUE(first.Start(""));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const QString& line) { received << line; });
  first.Serve();

  QProcess later;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", runtime);
  environment.insert("HOME", home);
  environment.insert("XDG_CONFIG_HOME", home + "/config");
  environment.insert("XDG_DATA_HOME", home + "/data");
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  later.setProcessEnvironment(environment);
  later.setWorkingDirectory(presets);
  later.start(ZX_DESKTOP_PATH, {"good.tpr"});
  ASSERT_TRUE(later.waitForStarted());
  const bool ended = QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 60000);
  if (!ended) {
    later.kill();
    later.waitForFinished();
  }
  ASSERT_TRUE(ended) << "the later start runs on";
  EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
  EXPECT_EQ(Texts(received), std::vector<std::string>{QDir(presets).filePath("good.tpr").toStdString()});
#endif
}

namespace {

using LifeCycle = UiFixture;

// Runs the settings dialogs for real, with a loop of their own, and works
// them from inside that loop.
class ExecRunner : public DialogRunner {
 public:
  explicit ExecRunner(std::function<void(QDialog&)> inLoop) : m_InLoop(std::move(inLoop)) {
    m_Previous = SetDialogRunner(this);
  }
  ~ExecRunner() override { SetDialogRunner(m_Previous); }
  int Run(QDialog& dialog) override {
    QTimer::singleShot(0, &dialog, [this, &dialog] { m_InLoop(dialog); });
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
  }

 private:
  std::function<void(QDialog&)> m_InLoop;
  DialogRunner* m_Previous;
};

}  // namespace

// A preset handed over while a form settings dialog is open opens once the
// dialog has closed: its OK puts the edited form into the sequence it was
// opened from, and the main bar then follows the new sequence.
TEST_F(LifeCycle, APresetHandedOverWhileASettingsDialogIsOpenOpensAfterIt) {
  CTriTeskDoc* earlier = NewSequence();
  ASSERT_NE(earlier, nullptr);
  const std::string preset = (m_Dir / "good.tpr").string();
  ASSERT_TRUE(earlier->SavePreset(preset));
  const int presetSeed = earlier->GetCurrentTesk()->GetLayRandSeed();
  CTriTeskDoc* edited = NewSequence();
  ASSERT_NE(edited, earlier);
  ASSERT_NE(edited->GetCurrentTesk()->GetLayRandSeed(), presetSeed);

  int windowsDuringTheDialog = 0;
  int waitingDuringTheDialog = 0;
  ExecRunner runner([&](QDialog& dialog) {
    m_Frame->OnSecondStart(QString::fromStdString(preset));
    // Once the frame's own zero timer has run (timers of one time run in
    // the order they were started), the dialog is pressed OK.
    QTimer::singleShot(0, &dialog, [&] {
      windowsDuringTheDialog = static_cast<int>(m_Frame->DocFrames().size());
      waitingDuringTheDialog = m_Frame->HandedOverWaiting();
      dialog.accept();
    });
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kChangeFormSettings));
  EXPECT_EQ(windowsDuringTheDialog, 2) << "nothing opens behind the dialog";
  EXPECT_EQ(waitingDuringTheDialog, 1);
  ASSERT_TRUE(m_App->GetDrawingThread().IsThreadRunning()) << ::testing::PrintToString(Messages().Texts());
  WaitForHandOver();
  EXPECT_EQ(edited->GetSequenceSize(), 2u) << "OK applies to the sequence the dialog was opened from";

  ASSERT_TRUE(QTest::qWaitFor([&] { return m_Frame->DocFrames().size() == 3; }, 60000));
  if (m_App->GetDrawingThread().IsThreadRunning()) WaitForHandOver();
  CTriTeskDoc* opened = Doc();
  ASSERT_NE(opened, edited);
  ASSERT_NE(opened, earlier);
  EXPECT_EQ(opened->GetSequenceSize(), 1u);
  EXPECT_EQ(edited->GetSequenceSize(), 2u);
  EXPECT_EQ(opened->GetCurrentTesk()->GetLayRandSeed(), presetSeed);
  ASSERT_NE(m_Frame->MainBar()->GetOwnTriTesk(), nullptr);
  EXPECT_EQ(m_Frame->MainBar()->GetOwnTriTesk()->GetLayRandSeed(), presetSeed) << "the bar follows the new sequence";
  EXPECT_EQ(m_Frame->HandedOverWaiting(), 0);
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

namespace {

// Deleted later, it shows a box: a window that closes with the main window
// and goes after it.
class BoxWhenDeleted : public QObject {
 public:
  explicit BoxWhenDeleted(QWidget* owner, int* shown) : m_Owner(owner), m_Shown(shown) {}
  ~BoxWhenDeleted() override {
    ++*m_Shown;
    CUiMessageSink::ShowMessageBox(MessageRequest{"Zembrax", "deleted after the main window", MsgButtons::Ok}, m_Owner);
  }

 private:
  QPointer<QWidget> m_Owner;
  int* m_Shown;
};

}  // namespace

// The main window closes while its documents' clean-up shows boxes, and
// after it another window's does: the program's loop ends once they are
// answered, and it does not wait for Qt to judge the last window closed.
TEST_F(LifeCycle, TheProgramEndsWithItsMainWindowWhateverBoxesTheCloseShows) {
  NewSequence();
  NewSequence();
  SetModalHook({});  // real boxes, with loops of their own
  int documentBoxes = 0;
  bool windowShownWithTheBoxes = true;
  for (CDocFrame* frame : m_Frame->DocFrames()) {
    QObject::connect(frame, &QObject::destroyed, m_Frame.get(), [this, &documentBoxes, &windowShownWithTheBoxes] {
      ++documentBoxes;
      windowShownWithTheBoxes = windowShownWithTheBoxes && m_Frame->isVisible();
      CUiMessageSink::ShowMessageBox(
          MessageRequest{"Zembrax", "RemoveDocCacheFiles,Cache image for doc does not exist", MsgButtons::Ok},
          m_Frame.get());
    });
  }
  int laterBoxes = 0;
  QObject::connect(m_Frame.get(), &CMainFrame::Closing, m_Frame.get(),
                   [this, &laterBoxes] { (new BoxWhenDeleted(m_Frame.get(), &laterBoxes))->deleteLater(); });

  // Every box is answered as soon as it shows.
  int answered = 0;
  QTimer answer;
  answer.setInterval(1);
  QObject::connect(&answer, &QTimer::timeout, [&answered] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
      ++answered;
      box->button(QMessageBox::Ok)->click();
    }
  });
  answer.start();
  // Bounded only so that a program that runs on fails instead of hanging.
  bool ranOn = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&ranOn] {
    ranOn = true;
    QCoreApplication::exit(1);
  });
  watchdog.start(60000);
  QTimer::singleShot(0, m_Frame.get(), [this] { m_Frame->Trigger(cmd::kExit); });
  const int result = m_Frame->RunUntilClosed();
  answer.stop();

  EXPECT_FALSE(ranOn);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
  EXPECT_EQ(documentBoxes, 2);
  EXPECT_TRUE(windowShownWithTheBoxes) << "the documents' boxes show over the main window";
  EXPECT_EQ(laterBoxes, 1);
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

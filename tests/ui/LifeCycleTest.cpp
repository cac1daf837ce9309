// The desktop program's life: one running program on each display that
// later starts hand their command line to, while its main window shows; the
// files handed over opening in turn; and the end of the program with its
// main window, whatever boxes the close shows, at Exit, at a signal and at
// the end of the session.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/ui/SessionEnd.h"
#include "app/ui/SingleInstance.h"
#include "app/ui/UiMessageSink.h"
#include "dialogs/frame/DialogRunner.h"
#include "model/TriTesk.h"
#include "app/ui/MainDialogBar.h"
#include "ui/RunUntilClosed.h"
#include "ui/UiFixture.h"

namespace fs = std::filesystem;
using ui_test::UiFixture;

namespace {

// A folder under `root` whose path is at least `length` characters long,
// made.
QString LongFolder(const QString& root, int length) {
  QString folder = root;
  while (folder.size() < length) folder += '/' + QString(std::min<qsizetype>(60, length - folder.size()), 'r');
  EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
  return folder;
}

// A folder under `root` whose path is exactly `length` characters long, made
// (empty when `root` is too long for it).
QString FolderOfLength(const QString& root, int length) {
  QString folder = root;
  while (folder.size() < length) {
    const qsizetype left = length - folder.size();
    if (left == 1) return QString();
    qsizetype step = std::min<qsizetype>(60, left - 1);
    // Never one character left over: a step is a slash and a name.
    if (left - 1 - step == 1) --step;
    folder += '/' + QString(step, 'r');
  }
  if (folder.size() != length || !QDir().mkpath(folder)) return QString();
  return folder;
}

// The name of the socket of this user on the display "xcb-_0".
QString SocketName() { return QStringLiteral("zembrax-%1-xcb-_0.socket").arg(::getuid()); }

// The lines said on stderr that this start runs on its own.
std::vector<std::string> OnItsOwnLines(const std::string& stderrText) {
  std::vector<std::string> lines;
  std::string::size_type at = 0;
  while (at < stderrText.size()) {
    const auto end = stderrText.find('\n', at);
    const std::string line = stderrText.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (line.find("Zembrax runs on its own") != std::string::npos) lines.push_back(line);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// A later start on a thread of its own, as another process would be: it
// blocks until the first has answered, while the test's thread runs the
// first's events.
class LaterStart {
 public:
  LaterStart(const QString& folder, const std::string& commandLine, const QString& display = QString())
      : m_Thread([this, folder, commandLine, display] {
          CSingleInstance later(folder, display);
          runsItsOwn = later.Start(commandLine);
          isFirst = later.IsFirst();
          refused = later.Refused();
          done = true;
        }) {}
  ~LaterStart() { m_Thread.join(); }
  // Runs the window thread's events until the start has decided (bounded
  // only so that a broken hand-over fails instead of hanging).
  bool Wait() { return QTest::qWaitFor([this] { return done.load(); }, 60000); }

  std::atomic<bool> done{false};
  std::atomic<bool> runsItsOwn{false};
  std::atomic<bool> isFirst{false};
  std::atomic<bool> refused{false};

 private:
  std::thread m_Thread;
};

}  // namespace

TEST(SingleInstance, ALaterStartHandsItsCommandLineToTheFirstThatServesAndEnds) {
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::vector<std::string> received;
  {
    CSingleInstance first(folder.path());
    ASSERT_TRUE(first.Start("first"));
    EXPECT_TRUE(first.IsFirst());
    QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
    first.Serve();
    LaterStart later(folder.path(), "/KL /tmp/out.tga");
    ASSERT_TRUE(later.Wait());
    EXPECT_FALSE(later.runsItsOwn) << "the first took it: this start ends";
    EXPECT_EQ(received, std::vector<std::string>{"/KL /tmp/out.tga"});
  }
  // The first has ended: the next start is the first again.
  CSingleInstance again(folder.path());
  EXPECT_TRUE(again.Start(""));
  EXPECT_TRUE(again.IsFirst());
}

// A socket's own path holds at most 106 bytes as Qt takes it; a runtime
// folder whose path is longer, by a byte or by far, holds the socket all the
// same, under the name of the user and the display, and loses it as the
// first closes.
TEST(SingleInstance, AHandOverWorksWhateverTheLengthOfTheRuntimeFolder) {
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  std::vector<QString> folders;
  for (const int length : {40, 81, 300}) folders.push_back(LongFolder(root.filePath("long"), length));
  // Each length of the socket's own path about the largest that fits.
  for (int length = 100; length <= 110; ++length) {
    folders.push_back(
        FolderOfLength(root.filePath(QString::number(length)), length - 1 - static_cast<int>(SocketName().size())));
    ASSERT_FALSE(folders.back().isEmpty()) << "the temporary folder is too long for a socket path of " << length;
  }
  for (const QString& folder : folders) {
    const int length = static_cast<int>(QFile::encodeName(folder + '/' + SocketName()).size());
    std::vector<std::string> received;
    {
      CSingleInstance first(folder, "xcb-_0");
      ASSERT_TRUE(first.Start(""));
      QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
      first.Serve();
      EXPECT_EQ(QFileInfo(first.SocketPath()).path().toStdString(), folder.toStdString());
      EXPECT_EQ(QFileInfo(first.SocketPath()).fileName().toStdString(), SocketName().toStdString());
      EXPECT_TRUE(QFileInfo::exists(first.SocketPath())) << "no socket at a path of " << length << " bytes";
      LaterStart later(folder, "/tmp/long.tpr", "xcb-_0");
      ASSERT_TRUE(later.Wait());
      EXPECT_FALSE(later.runsItsOwn) << "the first took it at a socket path of " << length << " bytes";
      EXPECT_EQ(received, std::vector<std::string>{"/tmp/long.tpr"}) << length;
      first.Stop();
      EXPECT_FALSE(QFileInfo::exists(first.SocketPath())) << "the socket goes with the first: " << length;
    }
    CSingleInstance again(folder, "xcb-_0");
    EXPECT_TRUE(again.Start(""));
    EXPECT_TRUE(again.IsFirst());
  }
}

namespace {

// Qt gives no runtime folder while this lives: XDG_RUNTIME_DIR names a file,
// and the folder Qt would make instead in the temporary folder (`temp`
// here) is taken by a file too.
class NoRuntimeFolder {
 public:
  explicit NoRuntimeFolder(const QString& root)
      : m_Temp(root + "/temp"), m_Runtime(qgetenv("XDG_RUNTIME_DIR")), m_TmpDir(qgetenv("TMPDIR")) {
    QDir().mkpath(m_Temp);
    const passwd* user = ::getpwuid(::geteuid());
    for (const QString& file : {root + "/runtime-file", m_Temp + "/runtime-" + QString::fromLocal8Bit(user->pw_name)}) {
      QFile made(file);
      made.open(QIODevice::WriteOnly);
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + "/runtime-file"));
    qputenv("TMPDIR", QFile::encodeName(m_Temp));
  }
  ~NoRuntimeFolder() {
    Restore("XDG_RUNTIME_DIR", m_Runtime);
    Restore("TMPDIR", m_TmpDir);
  }
  // The folder the program makes for itself.
  QString OwnFolder() const { return m_Temp + QStringLiteral("/zembrax-%1").arg(::geteuid()); }

 private:
  static void Restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  QString m_Temp;
  QByteArray m_Runtime;
  QByteArray m_TmpDir;
};

}  // namespace

// Where Qt gives no runtime folder, the lock and the socket live in a folder
// of the program's own in the temporary folder, made with mode 0700, not in
// the temporary folder that every user shares. One there already that is
// open to others, a link or a file is not used: the start runs a program of
// its own and says why in one line.
TEST(SingleInstance, WithoutARuntimeFolderTheSocketLivesInAFolderOfTheProgramsOwn) {
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const NoRuntimeFolder noRuntime(root.path());
  ASSERT_TRUE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
  const QString own = noRuntime.OwnFolder();
  {
    std::vector<std::string> received;
    CSingleInstance first(QString(), "xcb-_0");
    ASSERT_TRUE(first.Start(""));
    EXPECT_TRUE(first.IsFirst());
    QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
    first.Serve();
    EXPECT_EQ(QFileInfo(first.SocketPath()).path().toStdString(), own.toStdString());
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(own).constData(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());
    LaterStart later(QString(), "/tmp/own.tpr", "xcb-_0");
    ASSERT_TRUE(later.Wait());
    EXPECT_FALSE(later.runsItsOwn);
    EXPECT_EQ(received, std::vector<std::string>{"/tmp/own.tpr"});
  }
  // The folder stays, and the next start uses it again.
  {
    CSingleInstance again(QString(), "xcb-_0");
    EXPECT_TRUE(again.Start(""));
    EXPECT_TRUE(again.IsFirst());
  }

  const QString elsewhere = root.filePath("elsewhere");
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  QFile::setPermissions(elsewhere, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const struct {
    const char* what;
    std::function<void()> make;
    const char* said;
  } unsafe[] = {
      {"a folder open to others", [&] { ::chmod(QFile::encodeName(own).constData(), 0755); }, "(mode 0755)"},
      {"a folder open to its group", [&] { ::chmod(QFile::encodeName(own).constData(), 0730); }, "(mode 0730)"},
      {"a link to a folder",
       [&] {
         QDir(own).removeRecursively();
         QFile::link(elsewhere, own);
       },
       "is a link or a file"},
      {"a file",
       [&] {
         QDir().rmdir(own);
         QFile made(own);
         made.open(QIODevice::WriteOnly);
       },
       "is a link or a file"},
  };
  for (const auto& c : unsafe) {
    QFile::remove(own);
    QDir(own).removeRecursively();
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0) << c.what;
    c.make();
    ::testing::internal::CaptureStderr();
    std::vector<std::string> lines{"/tmp/one.tpr"};
    bool runsItsOwn = false;
    bool isFirst = true;
    {
      CSingleInstance start(QString(), "xcb-_0");
      runsItsOwn = start.Start(lines);
      isFirst = start.IsFirst();
    }
    const std::vector<std::string> said = OnItsOwnLines(::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(runsItsOwn) << c.what;
    EXPECT_FALSE(isFirst) << "listens in " << c.what;
    EXPECT_EQ(lines, std::vector<std::string>{"/tmp/one.tpr"}) << c.what;
    ASSERT_EQ(said.size(), 1u) << c.what;
    EXPECT_NE(said[0].find(c.said), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(own.toStdString()), std::string::npos) << said[0];
    EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "nothing made through the link";
  }
}

// The line names the folder as a terminal is to show it: a tab or an
// invisible mark in the temporary folder's name is escaped, not printed.
TEST(SingleInstance, TheLineOfAStartOnItsOwnShowsTheFoldersNameSafely) {
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const NoRuntimeFolder noRuntime(root.path() + QString::fromUtf8("/tab\there\u200e"));
  const QString own = noRuntime.OwnFolder();
  ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0755), 0);
  ::chmod(QFile::encodeName(own).constData(), 0755);
  ::testing::internal::CaptureStderr();
  {
    CSingleInstance start(QString(), "xcb-_0");
    EXPECT_TRUE(start.Start(""));
  }
  const std::vector<std::string> said = OnItsOwnLines(::testing::internal::GetCapturedStderr());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("/tab\\x09here\\xE2\\x80\\x8E/"), std::string::npos) << said[0];
  EXPECT_EQ(said[0].find('\t'), std::string::npos) << said[0];
  EXPECT_EQ(said[0].find("\u200e"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("(mode 0755)"), std::string::npos) << said[0];
}

namespace {

// The user another user's processes run as: nobody.
uid_t OtherUser() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 65534;
}

// A folder every user may write to, as the temporary folder is (sticky),
// under a folder every user may pass through.
QString SharedFolder(const QTemporaryDir& root) {
  const QString shared = root.filePath("shared");
  EXPECT_TRUE(QDir().mkpath(shared));
  ::chmod(QFile::encodeName(root.path()).constData(), 0711);
  ::chmod(QFile::encodeName(shared).constData(), 01777);
  return shared;
}

sockaddr_un AddressOf(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  std::memcpy(address.sun_path, bytes.constData(), std::min<size_t>(bytes.size(), sizeof address.sun_path - 1));
  return address;
}

// Forked and become `user`: only calls that are safe after a fork from here
// to the child's end.
pid_t ForkAs(uid_t user) {
  const pid_t pid = ::fork();
  if (pid == 0 && (::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(90);
  return pid;
}

}  // namespace

// Another user's program listening where this user's would (a folder every
// user shares, reached first by the other) is handed nothing. Where the
// socket file is another user's it is not even connected to; where the file
// is this user's but the program at its end is not, nothing is sent. The
// start runs a program of its own and says why in one line.
TEST(SingleInstance, AStartHandsNothingToAnotherUsersProgram) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString shared = SharedFolder(root);
  const QString socketPath = shared + '/' + SocketName();
  // The lock is held (by this test), so the start looks for the program
  // that holds it.
  QLockFile held(shared + QStringLiteral("/zembrax-%1-xcb-_0.lock").arg(::getuid()));
  ASSERT_TRUE(held.tryLock(0));
  const uid_t other = OtherUser();
  for (const bool fileMadeOurs : {false, true}) {
    QFile::remove(socketPath);
    int ready[2];
    int done[2];
    int report[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    ASSERT_EQ(::pipe(report), 0);
    const sockaddr_un address = AddressOf(socketPath);
    const pid_t child = ForkAs(other);
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Listens, takes each line and says "ok", as a program of ours would;
      // once told, reports how many connections it had.
      for (const int end : {ready[0], done[1], report[0]}) ::close(end);
      const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
      if (listening < 0 || ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
          ::listen(listening, 8) != 0)
        ::_exit(91);
      const char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(92);
      unsigned char connections = 0;
      for (;;) {
        pollfd both[2] = {{listening, POLLIN, 0}, {done[0], POLLIN, 0}};
        if (::poll(both, 2, -1) < 0) continue;
        if ((both[1].revents & (POLLIN | POLLHUP)) != 0) break;
        const int connection = ::accept(listening, nullptr, nullptr);
        if (connection < 0) continue;
        ++connections;
        char line[512];
        (void)::read(connection, line, sizeof line);
        (void)::send(connection, "ok\n", 3, MSG_NOSIGNAL);
        ::close(connection);
      }
      (void)::write(report[1], &connections, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    ::close(report[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the other user's program did not listen";
    if (fileMadeOurs) {
      ASSERT_EQ(::chown(QFile::encodeName(socketPath).constData(), ::geteuid(), ::getegid()), 0);
    }

    ::testing::internal::CaptureStderr();
    std::vector<std::string> lines{"/tmp/secret.tpr"};
    bool runsItsOwn = false;
    bool isFirst = true;
    {
      CSingleInstance start(shared, "xcb-_0");
      runsItsOwn = start.Start(lines);
      isFirst = start.IsFirst();
    }
    const std::vector<std::string> said = OnItsOwnLines(::testing::internal::GetCapturedStderr());
    ::close(done[1]);
    unsigned char connections = 255;
    EXPECT_EQ(::read(report[0], &connections, 1), 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (const int end : {ready[0], report[0]}) ::close(end);
    const std::string what = fileMadeOurs ? "a socket file of ours" : "the other user's socket file";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
    EXPECT_TRUE(runsItsOwn) << what;
    EXPECT_FALSE(isFirst) << what;
    EXPECT_EQ(lines, std::vector<std::string>{"/tmp/secret.tpr"}) << "the name is this start's to open: " << what;
    if (!fileMadeOurs) {
      EXPECT_EQ(connections, 0) << "connected to " << what;
    }
    ASSERT_EQ(said.size(), 1u) << what;
    EXPECT_NE(said[0].find("another user"), std::string::npos) << said[0];
  }
}

// The first takes no command line from another user's process, even where
// the socket file would let it in.
TEST(SingleInstance, TheFirstTakesNoCommandLineFromAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString shared = SharedFolder(root);
  std::vector<std::string> received;
  CSingleInstance first(shared, "xcb-_0");
  ASSERT_TRUE(first.Start(""));
  ASSERT_TRUE(first.IsFirst());
  QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
  first.Serve();
  ::chmod(QFile::encodeName(first.SocketPath()).constData(), 0777);
  const sockaddr_un address = AddressOf(first.SocketPath());
  const pid_t child = ForkAs(OtherUser());
  ASSERT_GE(child, 0);
  if (child == 0) {
    // 0: acknowledged; 1: closed unanswered.
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) ::_exit(93);
    const char line[] = "/tmp/evil.tpr\n";
    if (::send(socket, line, sizeof line - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof line - 1)) ::_exit(1);
    char answer[4] = {};
    ssize_t got = 0;
    ssize_t n = 0;
    while (got < 3 && (n = ::read(socket, answer + got, static_cast<size_t>(3 - got))) > 0) got += n;
    ::_exit(got == 3 && std::memcmp(answer, "ok\n", 3) == 0 ? 0 : 1);
  }
  int status = 0;
  ASSERT_TRUE(QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000));
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 1) << "the other user's line was acknowledged";
  QCoreApplication::processEvents();
  EXPECT_TRUE(received.empty()) << ::testing::PrintToString(received);
  // This user's own start is still heard.
  LaterStart later(shared, "/tmp/mine.tpr", "xcb-_0");
  ASSERT_TRUE(later.Wait());
  EXPECT_FALSE(later.runsItsOwn);
  EXPECT_EQ(received, std::vector<std::string>{"/tmp/mine.tpr"});
}

// A first still starting holds a hand-over until its window shows; once its
// window has closed it takes none, and the start runs a program of its own:
// the first again, since the closed one let the lock go.
TEST(SingleInstance, AHandOverWaitsForTheFirstsWindowAndIsRefusedOnceItHasClosed) {
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::vector<std::string> received;
  CSingleInstance first(folder.path());
  ASSERT_TRUE(first.Start(""));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
  {
    LaterStart early(folder.path(), "/tmp/early.tpr");
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.WaitingCount() == 1; }, 60000));
    EXPECT_FALSE(early.done) << "no answer before the window shows";
    EXPECT_TRUE(received.empty());
    first.Serve();
    ASSERT_TRUE(early.Wait());
    EXPECT_FALSE(early.runsItsOwn);
    EXPECT_EQ(received, std::vector<std::string>{"/tmp/early.tpr"});
  }
  first.Stop();
  EXPECT_FALSE(first.IsFirst());
  {
    LaterStart late(folder.path(), "/tmp/late.tpr");
    ASSERT_TRUE(late.Wait());
    EXPECT_TRUE(late.runsItsOwn) << "a closed program takes nothing";
    EXPECT_TRUE(late.isFirst);
  }
  EXPECT_EQ(received, std::vector<std::string>{"/tmp/early.tpr"});

  // A hand-over waiting while the first closes is not taken either.
  CSingleInstance closing(folder.path());
  ASSERT_TRUE(closing.Start(""));
  QObject::connect(&closing, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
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
  EXPECT_EQ(received, std::vector<std::string>{"/tmp/early.tpr"});
}

TEST(SingleInstance, ACommandLineNamesEachFileAbsolutely) {
  using Lines = std::vector<std::string>;
  const struct {
    Lines arguments;
    Lines expected;
  } cases[] = {
      {{"zembrax"}, {}},
      {{"zembrax", "good.tpr"}, {"/home/p/good.tpr"}},
      {{"zembrax", "./good.tpr"}, {"/home/p/good.tpr"}},
      {{"zembrax", "../good.tpr"}, {"/home/good.tpr"}},
      {{"zembrax", "../../../good.tpr"}, {"/good.tpr"}},
      // A ".." after a folder of the name is the system's to resolve: q may be a link.
      {{"zembrax", "./q/../good.tpr"}, {"/home/p/q/../good.tpr"}},
      {{"zembrax", "a.tpr", "b.tpr"}, {"/home/p/a.tpr", "/home/p/b.tpr"}},
      {{"zembrax", "my good.tpr", "/srv/other.tpr"}, {"/home/p/my good.tpr", "/srv/other.tpr"}},
      {{"zembrax", "/srv/good.tpr"}, {"/srv/good.tpr"}},
      {{"zembrax", "--help"}, {"--help"}},
      {{"zembrax", "/KL", "/tmp/out.tga"}, {"/KL /tmp/out.tga"}},
      {{"zembrax", "/kl", "/tmp/my out.tga"}, {"/kl /tmp/my out.tga"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CSingleInstance::CommandLinesOf(c.arguments, "/home/p"), c.expected)
        << ::testing::PrintToString(c.arguments);
  // Where the start's folder is not known, a relative name stays relative.
  EXPECT_EQ(CSingleInstance::CommandLinesOf({"zembrax", "good.tpr"}, ""), Lines{"good.tpr"});
}

TEST(SingleInstance, ADisplayIsNamedAlikeForEachOfItsNames) {
  const QString zero = CSingleInstance::DisplayKey("xcb", ":0");
  for (const char* same : {":0.0", ":0.1", "unix:0", "unix:0.0"})
    EXPECT_EQ(CSingleInstance::DisplayKey("xcb", same).toStdString(), zero.toStdString()) << same;
  for (const char* other : {":1", ":10", "localhost:0", "host:10.0"})
    EXPECT_NE(CSingleInstance::DisplayKey("xcb", other).toStdString(), zero.toStdString()) << other;
  EXPECT_NE(CSingleInstance::DisplayKey("wayland", "wayland-0"), CSingleInstance::DisplayKey("wayland", "wayland-1"));
  const QString path = CSingleInstance::DisplayKey("wayland", "/run/user/1000/" + QString(80, 'w'));
  EXPECT_LE(path.size(), 40);
  for (const QChar c : path + zero) EXPECT_TRUE(c.isLetterOrNumber() || c == '-' || c == '_' || c == '.') << static_cast<int>(c.unicode());
}

// A start on another display runs a program of its own there; one on the
// first's display hands over to it.
TEST(SingleInstance, AStartHandsOverOnlyToTheProgramOnItsOwnDisplay) {
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::vector<std::string> received;
  CSingleInstance first(folder.path(), "xcb-_0");
  ASSERT_TRUE(first.Start(""));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
  first.Serve();
  {
    LaterStart elsewhere(folder.path(), "/tmp/other.tpr", "xcb-_1");
    ASSERT_TRUE(elsewhere.Wait());
    EXPECT_TRUE(elsewhere.runsItsOwn);
    EXPECT_TRUE(elsewhere.isFirst) << "the first on its display";
  }
  LaterStart here(folder.path(), "/tmp/here.tpr", "xcb-_0");
  ASSERT_TRUE(here.Wait());
  EXPECT_FALSE(here.runsItsOwn);
  EXPECT_EQ(received, std::vector<std::string>{"/tmp/here.tpr"});
}

// The program itself, started in another folder with relative names while
// a first runs: the first gets each name as the start meant it, from a
// runtime folder of an ordinary length and from one too long for a socket's
// own path.
TEST(SingleInstance, TheProgramHandsOverARelativeNameAbsolute) {
#ifndef ZX_DESKTOP_PATH
  GTEST_SKIP() << "the desktop program is not built";
#else
  UiTestApp();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString home = folder.filePath("home");
  const QString presets = folder.filePath("p");
  for (const QString& made : {home, presets}) ASSERT_TRUE(QDir().mkpath(made));
  for (const QString& runtime : {folder.filePath("run"), LongFolder(folder.filePath("long-run"), 150)}) {
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::vector<std::string> received;
    CSingleInstance first(runtime);
    ASSERT_TRUE(first.Start(""));
    QObject::connect(&first, &CSingleInstance::CommandLineReceived, [&](const std::string& line) { received.push_back(line); });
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
    later.start(ZX_DESKTOP_PATH, {"good.tpr", "other.tpr"});
    ASSERT_TRUE(later.waitForStarted());
    const bool ended = QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 60000);
    if (!ended) {
      later.kill();
      later.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the later start runs on: " << runtime.size() << " characters";
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0) << later.readAllStandardError().toStdString();
    // Each name a line of its own.
    EXPECT_EQ(received, (std::vector<std::string>{QDir(presets).filePath("good.tpr").toStdString(),
                                                         QDir(presets).filePath("other.tpr").toStdString()}))
        << runtime.size() << " characters";
  }
#endif
}

#ifdef ZX_DESKTOP_PATH
namespace {

// The desktop program started in `folder` with `arguments` as a shell gives
// them, bytes and all, and the environment's `settings` ("NAME=VALUE") in
// place of its own; its output goes to `output`. With `removeFolder` the
// folder is removed once the program is in it, as a person's folder removed
// under a shell. Only calls that are safe after a fork follow it.
pid_t StartDesktop(const std::vector<std::string>& arguments, const std::vector<std::string>& settings,
                   const std::string& folder, bool removeFolder, const std::string& output) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string setting(*e);
    const bool replaced = std::any_of(settings.begin(), settings.end(), [&setting](const std::string& s) {
      return setting.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0;
    });
    if (!replaced) environment.push_back(setting);
  }
  environment.insert(environment.end(), settings.begin(), settings.end());
  std::vector<char*> argv;
  std::vector<std::string> argumentStore(arguments);
  argumentStore.insert(argumentStore.begin(), ZX_DESKTOP_PATH);
  for (std::string& a : argumentStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(120);
    if (removeFolder && ::rmdir(folder.c_str()) != 0) ::_exit(121);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// The program's exit code once it has ended (running the window thread's
// events meanwhile); -1 when it did not end, or ended by a signal.
int DesktopExit(pid_t pid) {
  int status = 0;
  const bool ended = QTest::qWaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 60000);
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// A folder made with mode 0700, as a runtime folder is.
std::string PrivateFolder(const QTemporaryDir& root, const std::string& name) {
  const std::string folder = root.path().toStdString() + "/" + name;
  EXPECT_EQ(::mkdir(folder.c_str(), 0700), 0) << folder;
  return folder;
}

}  // namespace
#endif

// Every name a later start is given reaches the first as its bytes, made
// absolute against a folder whose own name is no UTF-8: a Latin-1 letter, a
// line feed, a tab, blanks at either end, bytes that start no character.
TEST(SingleInstance, TheProgramHandsOverEveryNameByteForByte) {
#ifndef ZX_DESKTOP_PATH
  GTEST_SKIP() << "the desktop program is not built";
#else
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const std::string runtime = PrivateFolder(root, "run");
  const std::string home = PrivateFolder(root, "home");
  const std::string presets = PrivateFolder(root, "pr\xE9sets");
  const std::vector<std::string> names = {"flo\xE9ral.tpr",  "line\nfeed.tpr", "tab\there.tpr", " leading.tpr",
                                          "trailing.tpr ", "cut\xC3(.tpr",   "\xFF\xFE.tpr"};
  std::vector<std::string> received;
  CSingleInstance first(QString::fromStdString(runtime));
  ASSERT_TRUE(first.Start(""));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived,
                   [&](const std::string& line) { received.push_back(line); });
  first.Serve();
  const std::string output = root.path().toStdString() + "/later.log";
  const pid_t later = StartDesktop(names,
                                   {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                    "XDG_DATA_HOME=" + home + "/data", "QT_QPA_PLATFORM=offscreen"},
                                   presets, false, output);
  ASSERT_GT(later, 0);
  EXPECT_EQ(DesktopExit(later), 0) << FileText(output);
  std::vector<std::string> expected;
  for (const std::string& name : names) expected.push_back(presets + "/" + name);
  EXPECT_EQ(received, expected);
#endif
}

// A name that cannot be handed over (a relative one where the start's folder
// has gone, one past the longest line) ends the start with 1 and a line
// that shows the name as a terminal is to show it: nothing is handed over.
TEST(SingleInstance, AStartRefusesANameItCannotHandOver) {
#ifndef ZX_DESKTOP_PATH
  GTEST_SKIP() << "the desktop program is not built";
#else
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const std::string runtime = PrivateFolder(root, "run");
  const std::string home = PrivateFolder(root, "home");
  std::vector<std::string> received;
  CSingleInstance first(QString::fromStdString(runtime));
  ASSERT_TRUE(first.Start(""));
  QObject::connect(&first, &CSingleInstance::CommandLineReceived,
                   [&](const std::string& line) { received.push_back(line); });
  first.Serve();
  const std::string output = root.path().toStdString() + "/later.log";
  const pid_t later = StartDesktop({"/srv/first.tpr", "gone\xE9\n.tpr"},
                                   {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
                                    "XDG_DATA_HOME=" + home + "/data", "QT_QPA_PLATFORM=offscreen"},
                                   PrivateFolder(root, "gone"), true, output);
  ASSERT_GT(later, 0);
  EXPECT_EQ(DesktopExit(later), 1);
  const std::string said = FileText(output);
  EXPECT_NE(said.find("Zembrax cannot hand <gone\\xE9\\x0A.tpr> to the running program: it is relative, and the "
                      "folder it was given in is not known.\n"),
            std::string::npos)
      << said;
  EXPECT_TRUE(received.empty()) << ::testing::PrintToString(received);

  // A line past the longest is refused before it is sent.
  ::testing::internal::CaptureStderr();
  {
    LaterStart tooLong(QString::fromStdString(runtime), "/" + std::string(CSingleInstance::kLongestLine, 'n'));
    ASSERT_TRUE(tooLong.Wait());
    EXPECT_FALSE(tooLong.runsItsOwn);
    EXPECT_TRUE(tooLong.refused);
  }
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(line.find("bytes a start hands over."), std::string::npos) << line.substr(0, 400);
  EXPECT_TRUE(received.empty());
#endif
}

// The desktop program's data folder and settings file are where the
// environment names them, byte for byte, though no text holds those bytes:
// nothing is made at a path that a conversion made of them.
TEST(SingleInstance, TheDataFolderAndSettingsAreWhereTheEnvironmentNamesThem) {
#ifndef ZX_DESKTOP_PATH
  GTEST_SKIP() << "the desktop program is not built";
#else
  UiTestApp();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const std::string runtime = PrivateFolder(root, "run");
  const std::string home = PrivateFolder(root, "h\xE9me");
  const std::string data = home + "/d\xE9ta\xFF";
  const std::string config = home + "/c\xE9nfig";
  const std::string output = root.path().toStdString() + "/first.log";
  const pid_t program = StartDesktop({},
                                     {"XDG_RUNTIME_DIR=" + runtime, "HOME=" + home, "XDG_CONFIG_HOME=" + config,
                                      "XDG_DATA_HOME=" + data, "XDG_CACHE_HOME=" + home + "/cach\xE9",
                                      "QT_QPA_PLATFORM=offscreen"},
                                     home, false, output);
  ASSERT_GT(program, 0);
  const std::string temp = data + "/Halvek Software/Zembrax9/Temp";
  struct stat status {};
  const bool made = QTest::qWaitFor([&] { return ::stat(temp.c_str(), &status) == 0; }, 60000);
  ::kill(program, SIGTERM);
  EXPECT_EQ(DesktopExit(program), 0) << FileText(output);
  EXPECT_TRUE(made) << "no data folder at the path given";
  EXPECT_EQ(::stat((config + "/Halvek Software/Zembrax9.ini").c_str(), &status), 0) << "no settings at the path given";
  for (const std::string& folder : {root.path().toStdString(), home}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find("\xEF\xBF\xBD"), std::string::npos) << entry.path();
  }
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
    m_Frame->OnSecondStart(preset);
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
  QTimer::singleShot(0, m_Frame.get(), [this] { m_Frame->Trigger(cmd::kExit); });
  int result = 0;
  const bool closed = RunUntilClosedWithin(*m_Frame, &result);
  answer.stop();

  EXPECT_TRUE(closed) << "the program runs on after Exit";
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
  EXPECT_EQ(documentBoxes, 2);
  EXPECT_TRUE(windowShownWithTheBoxes) << "the documents' boxes show over the main window";
  EXPECT_EQ(laterBoxes, 1);
  EXPECT_EQ(answered, 3);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

// Polls the drawings, as the program's timer does, until the window holds
// `count` documents and none draws.
bool WaitForDocumentsDrawn(CDesktopApp& app, CMainFrame& frame, int count) {
  return QTest::qWaitFor(
      [&] {
        if (app.GetDrawingThread().IsThreadRunning()) frame.PollDrawing();
        return frame.DocFrames().size() == count && !app.GetDrawingThread().IsThreadRunning();
      },
      60000);
}

}  // namespace

// Presets handed over while a picture is drawn wait for its end, then open in
// the order they came, each in its own sequence once the one before has
// drawn: none is refused as a drop would be.
TEST_F(LifeCycle, FilesHandedOverWhileAPictureIsDrawnOpenInTurnOnceItEnds) {
  std::vector<std::string> presets;
  std::vector<int> seeds;
  for (const char* name : {"a.tpr", "b.tpr"}) {
    CTriTeskDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    presets.push_back((m_Dir / name).string());
    ASSERT_TRUE(doc->SavePreset(presets.back()));
    seeds.push_back(doc->GetCurrentTesk()->GetLayRandSeed());
  }
  ASSERT_NE(seeds[0], seeds[1]);
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitUntilHeld();
  Messages().Clear();
  for (const std::string& preset : presets) m_Frame->OnSecondStart(preset);
  Settle();
  EXPECT_EQ(m_Frame->HandedOverWaiting(), 2);
  EXPECT_EQ(m_Frame->DocFrames().size(), 3) << "nothing opens beside the drawing";
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());

  Release();
  ASSERT_TRUE(WaitForDocumentsDrawn(*m_App, *m_Frame, 5));
  const QList<CDocFrame*> frames = m_Frame->DocFrames();
  EXPECT_EQ(frames[3]->Doc()->GetCurrentTesk()->GetLayRandSeed(), seeds[0]);
  EXPECT_EQ(frames[4]->Doc()->GetCurrentTesk()->GetLayRandSeed(), seeds[1]);
  EXPECT_EQ(m_Frame->HandedOverWaiting(), 0);
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

// A first start's command line with two names opens both, each in its own
// sequence, the second once the first has drawn.
TEST_F(LifeCycle, EveryNameOfTheCommandLineOpensInItsOwnSequence) {
  for (const char* name : {"a.tpr", "b c.tpr"}) ASSERT_TRUE(NewSequence()->SavePreset((m_Dir / name).string()));
  Messages().Clear();
  const std::vector<std::string> lines =
      CSingleInstance::CommandLinesOf({"zembrax", "a.tpr", "b c.tpr"}, m_Dir.Path().string());
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_TRUE(m_Frame->OpenCommandLineFile(line));
  ASSERT_TRUE(WaitForDocumentsDrawn(*m_App, *m_Frame, 4));
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

// A name handed over keeps its bytes: one with a Latin-1 letter opens, and
// the box of one that is missing names it by its bytes, which its line on
// standard error shows escaped, as the command line's lines do.
TEST_F(LifeCycle, ANameHandedOverIsOpenedAndSaidByItsBytes) {
  const std::string present = (m_Dir / "flo\xE9ral.tpr").string();
  ASSERT_TRUE(NewSequence()->SavePreset(present));
  const std::string missing = (m_Dir / "gone\xE9\n.tpr").string();
  Messages().Clear();
  m_Frame->OnSecondStart(present);
  ASSERT_TRUE(WaitForDocumentsDrawn(*m_App, *m_Frame, 2));
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
  m_Frame->OnSecondStart(missing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages().Requests().empty(); }, 60000));
  const MessageRequest box = Messages().Requests().back();
  EXPECT_EQ(box.text, "Cannot read preset file " + missing + ":\nit does not exist");
  StderrMessageSink console;
  ::testing::internal::CaptureStderr();
  console.Show(box);
  const std::string line = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(line.find("/gone\\xE9\\x0A.tpr': it does not exist"), std::string::npos) << line;
  EXPECT_EQ(m_Frame->DocFrames().size(), 2);
}

// File > Open Preset with several names typed into the dialog's name field
// opens each in its own sequence, the second once the first has drawn, as
// the names of a command line do.
TEST_F(LifeCycle, EveryNameTypedIntoOpenPresetOpensInItsOwnSequence) {
  std::vector<int> seeds;
  for (const char* name : {"a.tpr", "b c.tpr"}) {
    CTriTeskDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->SavePreset((m_Dir / name).string()));
    seeds.push_back(doc->GetCurrentTesk()->GetLayRandSeed());
  }
  ASSERT_NE(seeds[0], seeds[1]);
  Messages().Clear();
  QStringList chosen;
  SetModalHook([this, &chosen](QDialog& d) {
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (name == nullptr) return static_cast<int>(QDialog::Rejected);
    dialog.setDirectory(QString::fromStdString(m_Dir.Path().string()));
    name->setText(QStringLiteral("\"a.tpr\" \"b c.tpr\""));
    static_cast<QDialog&>(dialog).accept();
    chosen = dialog.selectedFiles();
    return dialog.result();
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kOpenPreset));
  EXPECT_EQ(chosen.size(), 2) << chosen.join(' ').toStdString();
  ASSERT_TRUE(WaitForDocumentsDrawn(*m_App, *m_Frame, 4));
  EXPECT_EQ(m_Frame->HandedOverWaiting(), 0);
  const QList<CDocFrame*> frames = m_Frame->DocFrames();
  EXPECT_EQ(frames[2]->Doc()->GetCurrentTesk()->GetLayRandSeed(), seeds[0]);
  EXPECT_EQ(frames[3]->Doc()->GetCurrentTesk()->GetLayRandSeed(), seeds[1]);
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

// SIGTERM while a picture is drawn and a box waits for an answer: nobody
// answers, the drawing is stopped, and the program closes as File > Exit
// does; its exit then writes the settings and removes its cache folder.
TEST_F(LifeCycle, ASignalClosesTheProgramAsExitDoesWithTheDrawingStoppedFirst) {
  CSessionEnd sessionEnd;
  QObject::connect(&sessionEnd, &CSessionEnd::EndRequested, m_Frame.get(), &CMainFrame::EndSession);
  sessionEnd.Watch();
  NewSequence();
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitUntilHeld();
  const fs::path cache = m_App->GetCacheDir();
  ASSERT_TRUE(fs::is_directory(cache));
  const fs::path settings = m_Dir / "Zembrax9.ini";
  fs::remove(settings);
  // The program's own polls hand the stopped drawing over.
  m_Frame->StartTimers();
  SetModalHook({});  // real boxes, with loops of their own
  int answer = 0;
  QTimer::singleShot(0, m_Frame.get(), [this, &answer] {
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    answer = CUiMessageSink::ShowMessageBox(MessageRequest{"Zembrax", "Go on?", MsgButtons::YesNo}, m_Frame.get());
  });
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result)) << "the program runs on after SIGTERM";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answer, IDCANCEL) << "the box is answered as closed";
  EXPECT_FALSE(m_Held->gate.load()) << "the drawing was stopped, not let go";
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
  m_App->ExitInstance();
  EXPECT_TRUE(fs::exists(settings)) << "the settings are written";
  EXPECT_FALSE(fs::exists(cache)) << "the cache folder is removed";
}

// SIGTERM while the close of File > Exit waits on a box of its own (a
// document's clean-up): nobody is there to answer it any more, so that box
// and every one after it is answered as closed, and the program ends with
// its window. The signal is not dropped because a close is under way.
TEST_F(LifeCycle, ASignalWhileTheCloseShowsABoxAnswersItAndEveryBoxAfter) {
  CSessionEnd sessionEnd;
  QObject::connect(&sessionEnd, &CSessionEnd::EndRequested, m_Frame.get(), &CMainFrame::EndSession);
  sessionEnd.Watch();
  NewSequence();
  SetModalHook({});  // real boxes, with loops of their own
  std::vector<int> answers;
  CDocFrame* frame = m_Frame->DocFrames().front();
  QObject::connect(frame, &QObject::destroyed, m_Frame.get(), [this, &answers] {
    // The box waits; the signal comes from within its loop.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    answers.push_back(CUiMessageSink::ShowMessageBox(
        MessageRequest{"Zembrax", "RemoveDocCacheFiles,Cache image for doc does not exist", MsgButtons::YesNo},
        m_Frame.get()));
    answers.push_back(
        CUiMessageSink::ShowMessageBox(MessageRequest{"Zembrax", "And another?", MsgButtons::YesNo}, m_Frame.get()));
  });
  QTimer::singleShot(0, m_Frame.get(), [this] { m_Frame->Trigger(cmd::kExit); });
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result)) << "the program runs on after SIGTERM";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answers, (std::vector<int>{IDCANCEL, IDCANCEL})) << "the boxes are answered as closed";
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Each end of the session below watched as the program watches it.
class SessionEndWatched {
 public:
  explicit SessionEndWatched(CMainFrame& frame) {
    QObject::connect(&m_End, &CSessionEnd::EndRequested, &frame, &CMainFrame::EndSession);
    QObject::connect(&m_End, &CSessionEnd::CommitRequested, &frame, &CMainFrame::CommitSettings);
    m_End.Watch();
  }
  CSessionEnd& End() { return m_End; }

 private:
  CSessionEnd m_End;
};

// Stands for the session manager's connection: a message that arrives on it
// is handled as Qt handles one, and the manager's "die" sends the quit of the
// application from within that handling, as Qt sends it.
class ManagerConnection {
 public:
  explicit ManagerConnection(CSessionEnd& end) {
    EXPECT_EQ(::pipe2(m_Pipe, O_CLOEXEC | O_NONBLOCK), 0);
    m_pNotifier = std::make_unique<QSocketNotifier>(m_Pipe[0], QSocketNotifier::Read);
    QObject::connect(m_pNotifier.get(), &QSocketNotifier::activated, [this] {
      char message = 0;
      while (::read(m_Pipe[0], &message, 1) == 1) {
        ++m_iHandled;
        if (message != 'd') continue;
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
      }
    });
    end.SetManagerSocket(m_Pipe[0]);
  }
  ~ManagerConnection() {
    m_pNotifier.reset();
    for (int end : m_Pipe) ::close(end);
  }
  // A message that ends nothing (a checkpoint's end, a logout cancelled).
  void Message() { Send('m'); }
  void Die() { Send('d'); }
  // The messages handled so far.
  int Handled() const { return m_iHandled; }

 private:
  void Send(char message) { EXPECT_EQ(::write(m_Pipe[1], &message, 1), 1); }

  int m_Pipe[2] = {-1, -1};
  std::unique_ptr<QSocketNotifier> m_pNotifier;
  int m_iHandled = 0;
};

// The session manager asks for the program's data at a checkpoint as before
// a logout, which another program may still cancel: within the request the
// settings are written, and what the person has open stays as it is: a box
// waits for the person's answer, and a settings dialog keeps what was typed
// and applies it at OK. The program goes on.
TEST_F(LifeCycle, ACheckpointWritesTheSettingsAndLeavesWhatIsOpenAlone) {
  SessionEndWatched watched(*m_Frame);
  ManagerConnection manager(watched.End());
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  const fs::path settings = m_Dir / "Zembrax9.ini";
  fs::remove(settings);
  auto* session = qApp->findChild<QSessionManager*>();
  ASSERT_NE(session, nullptr);
  SetModalHook({});  // real boxes, with loops of their own
  int answer = 0;
  bool writtenWithin = false;
  bool boxOpenAfter = false;
  QTimer::singleShot(0, m_Frame.get(), [&] {
    // The request comes while the box waits for an answer, and the
    // manager's next message (the checkpoint's end) after it.
    QTimer::singleShot(0, [&] {
      emit qApp->commitDataRequest(*session);
      writtenWithin = ReadFileBytes(settings).find("MW_RIGHT=") != std::string::npos;
      manager.Message();
      ASSERT_TRUE(QTest::qWaitFor([&] { return manager.Handled() == 1; }, 60000));
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      boxOpenAfter = box != nullptr && box->isVisible();
      // The person answers.
      if (box != nullptr) box->button(QMessageBox::Yes)->click();
    });
    answer = CUiMessageSink::ShowMessageBox(MessageRequest{"Zembrax", "Delete the picture?", MsgButtons::YesNo},
                                            m_Frame.get());
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer != 0; }, 60000)) << "the box waits on";
  EXPECT_TRUE(writtenWithin) << "the settings are written within the request";
  EXPECT_TRUE(boxOpenAfter) << "the box was answered for the person";
  EXPECT_EQ(answer, IDYES) << "the person's answer";

  // A settings dialog open at a checkpoint: its OK applies.
  bool dialogOpenAfter = false;
  ExecRunner runner([&](QDialog& dialog) {
    emit qApp->commitDataRequest(*session);
    Settle();
    dialogOpenAfter = dialog.isVisible();
    dialog.accept();
  });
  ASSERT_TRUE(m_Frame->Trigger(cmd::kChangeFormSettings));
  EXPECT_TRUE(dialogOpenAfter) << "the dialog was closed for the person";
  ASSERT_TRUE(m_App->GetDrawingThread().IsThreadRunning()) << "OK drew nothing";
  WaitForHandOver();
  EXPECT_EQ(doc->GetSequenceSize(), 2u);
  EXPECT_FALSE(m_Frame->IsEnding()) << "a checkpoint closes the program";
  EXPECT_TRUE(m_Frame->isVisible());
}

// The session manager's quit ends the session, whether a request came before
// it or none did (a shutdown without saving): what is open is answered as
// closed, the drawing is stopped, and the program closes as at a signal.
TEST_F(LifeCycle, TheSessionManagersQuitEndsTheSessionAndAnswersWhatIsOpen) {
  SessionEndWatched watched(*m_Frame);
  ManagerConnection manager(watched.End());
  NewSequence();
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitUntilHeld();
  m_Frame->StartTimers();
  SetModalHook({});  // real boxes, with loops of their own
  int answer = 0;
  QTimer::singleShot(0, m_Frame.get(), [&] {
    QTimer::singleShot(0, [&] { manager.Die(); });
    answer = CUiMessageSink::ShowMessageBox(MessageRequest{"Zembrax", "Delete the picture?", MsgButtons::YesNo},
                                            m_Frame.get());
  });
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result)) << "the program runs on after the session's end";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(answer, IDCANCEL) << "the box is answered as closed";
  EXPECT_FALSE(m_Held->gate.load()) << "the drawing was stopped, not let go";
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
}

// A quit of the application that the session manager did not send is no end
// of the session, whoever asks for it and after a checkpoint or a cancelled
// logout too: it closes the window as a person's close does, which a drawing
// refuses with its box; the drawing goes on.
TEST_F(LifeCycle, AQuitOfTheApplicationIsNoEndOfTheSession) {
  SessionEndWatched watched(*m_Frame);
  ManagerConnection manager(watched.End());
  NewSequence();
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitUntilHeld();
  auto* session = qApp->findChild<QSessionManager*>();
  ASSERT_NE(session, nullptr);
  emit qApp->commitDataRequest(*session);
  manager.Message();
  ASSERT_TRUE(QTest::qWaitFor([&] { return manager.Handled() == 1; }, 60000));
  Messages().Clear();
  QEvent quit(QEvent::Quit);
  QCoreApplication::sendEvent(qApp, &quit);
  Settle();
  EXPECT_FALSE(m_Frame->IsEnding());
  EXPECT_TRUE(m_Frame->isVisible());
  EXPECT_TRUE(m_App->GetDrawingThread().IsThreadRunning()) << "the drawing was not stopped";
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(Messages().Texts()[0].find("I can't exit because I am still creating an image."), std::string::npos);
  Release();
  EXPECT_EQ(m_Frame->DocFrames().size(), 2);
}

namespace {

// Boxes shown while the test runs its steps inside them, as a box's own loop
// runs the window's events; every other box is recorded as usual.
class BoxWithSteps : public MessageSink {
 public:
  BoxWithSteps(std::string text, std::function<void()> steps)
      : m_Text(std::move(text)), m_Steps(std::move(steps)), m_Previous(SetMessageSink(this)) {}
  ~BoxWithSteps() override { SetMessageSink(m_Previous); }
  int Show(const MessageRequest& request) override {
    if (request.text.find(m_Text) == std::string::npos || !m_Steps) return m_Previous->Show(request);
    std::function<void()> steps = std::move(m_Steps);
    m_Steps = nullptr;
    steps();
    return IDOK;
  }

 private:
  std::string m_Text;
  std::function<void()> m_Steps;
  MessageSink* m_Previous;
};

}  // namespace

// A person's close while a picture is drawn is refused with a box. While the
// box waits, the drawing ends and SIGTERM comes: the signal's close, tried
// within the box's loop, is one Qt drops inside the refused close. It is
// tried again once that close has returned, and the program ends.
TEST_F(LifeCycle, ASignalWhileARefusedClosesBoxWaitsClosesTheProgramOnceTheBoxReturns) {
  SessionEndWatched watched(*m_Frame);
  NewSequence();
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitUntilHeld();
  m_Frame->StartTimers();
  bool endedWithin = false;
  BoxWithSteps box("I can't exit because I am still creating an image.", [&] {
    m_Held->gate = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_App->GetDrawingThread().IsThreadRunning(); }, 60000));
    std::raise(SIGTERM);
    // The box's loop goes on a while after the signal.
    endedWithin = QTest::qWaitFor([&] { return m_Frame->IsEnding(); }, 60000);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  });
  QTimer::singleShot(0, m_Frame.get(), [this] { m_Frame->close(); });
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result)) << "the program runs on after SIGTERM";
  EXPECT_TRUE(endedWithin);
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
}

// SIGTERM whose close is done before the program's loop runs (the events of
// a box shown at the start ran it): the loop ends at once.
TEST_F(LifeCycle, TheLoopEndsAtOnceWhenTheWindowClosedBeforeItRan) {
  SessionEndWatched watched(*m_Frame);
  NewSequence();
  std::raise(SIGTERM);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_Frame->isVisible(); }, 60000));
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result)) << "the loop waits for a close that has been";
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
}

// The plug-in save ends the program while another window's picture is
// drawn: its close is not refused with a box for nobody to act on, nor
// dropped; the window closes once the drawing has ended.
TEST_F(LifeCycle, ThePluginSavesCloseWaitsForTheDrawingAndIsNotDropped) {
  NewSequence();
  Hold();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kNewSequence));
  WaitUntilHeld();
  m_Frame->StartTimers();
  Messages().Clear();
  m_App->CloseMainWindow();
  Settle();
  EXPECT_TRUE(m_Frame->isVisible()) << "closed beside a drawing";
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
  m_Held->gate = true;
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result)) << "the program runs on after the plug-in save";
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning());
  EXPECT_FALSE(m_Frame->isVisible());
  EXPECT_TRUE(m_Frame->DocFrames().isEmpty());
}

// Once the session ends, a settings dialog that what ran before goes on to
// open is not shown, as a box is not: it is answered as closed, and the
// sequence stays as it was.
TEST_F(LifeCycle, ASettingsDialogOpenedAsTheSessionEndsIsAnsweredAsClosed) {
  CTriTeskDoc* doc = NewSequence();
  ASSERT_NE(doc, nullptr);
  int shown = 0;
  ExecRunner runner([&shown](QDialog& dialog) {
    ++shown;
    dialog.accept();
  });
  m_Frame->EndSession("The session ends");
  ASSERT_TRUE(m_Frame->Trigger(cmd::kChangeFormSettings));
  EXPECT_EQ(shown, 0) << "the dialog was shown";
  EXPECT_FALSE(m_App->GetDrawingThread().IsThreadRunning()) << "OK was pressed for nobody";
  EXPECT_EQ(doc->GetSequenceSize(), 1u);
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result));
  EXPECT_EQ(result, 0);
}

// Once the session ends, a box is said on stderr in place of being shown: on
// one line, the names of files it holds whole, and every character a
// terminal would act on, or that is not seen, escaped.
TEST_F(LifeCycle, ABoxAnsweredAsTheSessionEndsIsSaidOnOneSafeLine) {
  m_Frame->EndSession("The session ends");
  const std::string name = "/t/a\tb\nc\xE2\x80\x8F\x1B]0;X\x07\xFF.png";
  MessageRequest request{"Zembrax", "Cannot write " + name + ":\nthe disk is full", MsgButtons::YesNo};
  request.names = {name};
  ::testing::internal::CaptureStderr();
  const int answer = CUiMessageSink::ShowMessageBox(request, m_Frame.get());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(answer, IDCANCEL);
  EXPECT_EQ(said, "Zembrax: Cannot write '/t/a\\x09b\\x0Ac\\xE2\\x80\\x8F\\x1B]0;X\\x07\\xFF.png': the disk is full\n");
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result));
  EXPECT_EQ(result, 0);
}

// A question shown when the session ends (here whether to replace a file
// Save Preset would write) is answered as closed, and said on stderr as a
// box not shown then is: on one line, its names escaped. Nothing is written.
TEST_F(LifeCycle, AQuestionShownAsTheSessionEndsIsSaidOnOneSafeLine) {
  NewSequence();
  const fs::path existing = m_Dir / "a\nb.TPR";
  WriteFileBytes(existing, "kept");
  SetModalHook([&](QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) {
      // The session ends while the question waits for its answer.
      QTimer::singleShot(0, m_Frame.get(), [this] { m_Frame->EndSession("The session ends"); });
      return box->exec();
    }
    auto& dialog = dynamic_cast<QFileDialog&>(d);
    dialog.selectFile(QString::fromStdString(existing.string()));
    static_cast<QDialog&>(dialog).accept();
    return dialog.result();
  });
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(m_Frame->Trigger(cmd::kSavePreset));
  // The program's own lines (the offscreen platform adds its own).
  std::vector<std::string> said;
  std::istringstream stderrText(::testing::internal::GetCapturedStderr());
  for (std::string line; std::getline(stderrText, line);) {
    if (line.rfind("Zembrax: ", 0) == 0) said.push_back(line);
  }
  EXPECT_EQ(said, std::vector<std::string>{"Zembrax: 'a\\x0Ab.TPR' already exists. Do you want to replace it?"});
  EXPECT_EQ(ReadFileBytes(existing), "kept");
  int result = -1;
  ASSERT_TRUE(RunUntilClosedWithin(*m_Frame, &result));
  EXPECT_EQ(result, 0);
}

// A second signal, once one has asked the program to close, ends it at once
// by that signal, whatever the close waits for; a signal the program was
// started with ignored counts for nothing.
TEST(SessionEndDeathTest, ASecondSignalEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    int ignored;
    std::vector<int> sent;
  } cases[] = {
      {0, {SIGTERM, SIGTERM}}, {0, {SIGINT, SIGINT}}, {0, {SIGHUP, SIGHUP}},
      {0, {SIGTERM, SIGINT}},  {0, {SIGINT, SIGHUP}}, {SIGHUP, {SIGTERM, SIGHUP, SIGTERM}},
  };
  for (const auto& c : cases) {
    const std::string what = ::testing::PrintToString(c.sent);
    EXPECT_EXIT(
        {
          if (c.ignored != 0) std::signal(c.ignored, SIG_IGN);
          CSessionEnd sessionEnd;
          for (const int number : c.sent) {
            std::raise(number);
            std::fprintf(stderr, "lived through %d.\n", number);
          }
          std::exit(0);
        },
        ::testing::KilledBySignal(c.sent.back()), "lived through " + std::to_string(c.sent[c.sent.size() - 2]) + "\\.")
        << what;
  }
}

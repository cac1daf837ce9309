#include "app/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "foundation/TerminalText.h"

namespace {

// Where the lock and the socket live: `folder` when given, else the runtime
// folder; with none, a folder of the program's own in the temporary folder
// (`own` then true), which the start makes or checks.
QString InstanceFolder(const QString& folder, bool* own) {
  *own = false;
  if (!folder.isEmpty()) return folder;
  const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!runtime.isEmpty()) return runtime;
  *own = true;
  return QDir::tempPath() + QStringLiteral("/zembrax-%1").arg(static_cast<qulonglong>(::geteuid()));
}

// The folder of the program's own, made with mode 0700 where it is missing.
// One already there is taken only when it is a folder, not a link, that this
// user owns and no other may enter: another user could have made it to
// listen in our place. Empty when it is taken, else why not.
std::string MakeOwnFolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  const std::string shown = '<' + folder.toStdString() + '>';
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return "its folder " + shown + " cannot be made: " + std::strerror(errno);
  const int descriptor = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ELOOP || errno == ENOTDIR) return "its folder " + shown + " is a link or a file, not a folder";
    return "its folder " + shown + " cannot be opened: " + std::strerror(errno);
  }
  struct stat status {};
  const bool known = ::fstat(descriptor, &status) == 0;
  ::close(descriptor);
  if (!known) return "its folder " + shown + " cannot be read";
  if (status.st_uid != ::geteuid())
    return "its folder " + shown + " belongs to another user (" + std::to_string(status.st_uid) + ")";
  if ((status.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return "its folder " + shown + " is open to other users (mode " + mode + ")";
  }
  return std::string();
}

// The user id of the process at the other end of a connected local socket;
// -1 when the system does not say.
long long PeerUser(qintptr descriptor) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (descriptor < 0 ||
      ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      size != sizeof credentials)
    return -1;
  return static_cast<long long>(credentials.uid);
}

bool IsOwnUser(long long user) { return user >= 0 && user == static_cast<long long>(::geteuid()); }

QString BaseName(const QString& display) {
  return QStringLiteral("zembrax-%1-%2").arg(static_cast<qulonglong>(::getuid())).arg(display);
}

// "/KL" and its output: the plug-in switch (a file of that name is a file).
bool IsPluginSwitch(const QString& argument) {
  return argument.left(3).compare(QLatin1String("/KL"), Qt::CaseInsensitive) == 0 && !QFileInfo::exists(argument);
}

// What the first program answers to a command line it takes over.
constexpr char kAcknowledgement[] = "ok\n";

// How often, and how far apart, a later start tries to reach a first that
// holds the lock but does not listen yet.
constexpr int kConnectAttempts = 20;
constexpr int kConnectPauseUs = 100000;

}  // namespace

// A local socket's path as bind and connect take it: the path itself where it
// fits in a socket's address as Qt fills it in (the 108 bytes of sun_path
// less the closing NUL and the byte Qt keeps for the leading NUL of abstract
// names: 106), else the same file reached through its folder opened here,
// "/proc/self/fd/N/NAME", for as long as this lives. A runtime folder of any
// length thus holds the socket under its own name.
class CSocketAddress {
 public:
  static constexpr qsizetype kLongestPath = static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)) - 2;

  explicit CSocketAddress(const QString& path) : m_Path(path) {
    if (QFile::encodeName(path).size() <= kLongestPath) return;
    const QFileInfo info(path);
    m_Folder = ::open(QFile::encodeName(info.path()).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (m_Folder >= 0) m_Path = QStringLiteral("/proc/self/fd/%1/%2").arg(m_Folder).arg(info.fileName());
  }
  ~CSocketAddress() {
    if (m_Folder >= 0) ::close(m_Folder);
  }
  CSocketAddress(const CSocketAddress&) = delete;
  CSocketAddress& operator=(const CSocketAddress&) = delete;
  const QString& Path() const { return m_Path; }

 private:
  QString m_Path;
  int m_Folder = -1;
};

CSingleInstance::CSingleInstance(const QString& folder, const QString& display, QObject* parent)
    : QObject(parent),
      m_Folder(InstanceFolder(folder, &m_bOwnFolder)),
      m_SocketPath(m_Folder + "/" + BaseName(display.isEmpty() ? ThisDisplay() : display) + ".socket"),
      m_Lock(m_Folder + "/" + BaseName(display.isEmpty() ? ThisDisplay() : display) + ".lock") {
  // A lock whose holder is no longer running is stale at once.
  m_Lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() { Stop(); }

QStringList CSingleInstance::CommandLinesOf(const QStringList& arguments, const QString& folder) {
  QStringList rest = arguments;
  if (!rest.isEmpty()) rest.removeFirst();
  if (!rest.isEmpty() && IsPluginSwitch(rest.front())) return {rest.join(' ')};
  QStringList lines;
  for (const QString& argument : rest) {
    if (argument.isEmpty()) continue;
    if (argument.startsWith('-'))
      lines << argument;
    else
      lines << QDir::cleanPath(QDir(folder).absoluteFilePath(argument));
  }
  return lines;
}

QString CSingleInstance::ThisDisplay() {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) return DisplayKey(platform, qEnvironmentVariable("DISPLAY"));
  if (platform.startsWith(QLatin1String("wayland")))
    return DisplayKey(platform, qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")));
  return DisplayKey(platform, QString());
}

QString CSingleInstance::DisplayKey(const QString& platform, const QString& given) {
  QString display = given;
  if (platform == QLatin1String("xcb")) {
    // ":0", ":0.0" and "unix:0" are one server; "host:10.0" another.
    if (display.startsWith(QLatin1String("unix:"))) display.remove(0, 4);
    const auto colon = display.lastIndexOf(':');
    const auto dot = display.indexOf('.', colon < 0 ? 0 : colon);
    if (colon >= 0 && dot > colon) display.truncate(dot);
  }
  QString name = platform + '-' + display;
  for (QChar& c : name) {
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '-' && c != '.') c = '_';
  }
  // A long name (a display given as a path) is cut to its hash: the socket's
  // path must stay short.
  if (name.size() > 40)
    name = QString::fromLatin1(QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
  return name;
}

bool CSingleInstance::Start(QStringList& lines) {
  // Before the log file is set: said on the terminal, if any, on one line
  // made safe to print (a folder's name may hold any character).
  const auto onItsOwn = [](const std::string& why) { PrintTerminalLine("Zembrax runs on its own", why + "."); };
  if (m_bOwnFolder) {
    const std::string refused = MakeOwnFolder(m_Folder);
    if (!refused.empty()) {
      onItsOwn(refused);
      return true;
    }
  }
  // A start that names nothing still hands over: the first comes to the front.
  const QStringList toSend = lines.isEmpty() ? QStringList{QString()} : lines;
  qsizetype sent = 0;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (m_Lock.tryLock(0)) {
      Listen();
      return true;
    }
    Reply reply = Reply::Unreachable;
    while (sent < toSend.size() && (reply = HandOver(toSend[sent])) == Reply::Acknowledged) ++sent;
    if (sent == toSend.size()) {
      lines.clear();
      return false;
    }
    if (reply == Reply::Foreign) {
      if (!lines.isEmpty()) lines = lines.mid(sent);
      onItsOwn("the socket <" + m_SocketPath.toStdString() + "> is another user's");
      return true;
    }
    // Once a line was taken, one not taken means the first has closed.
    if (reply == Reply::Refused || sent > 0) break;
    // The holder of the lock may still be starting: it is given a moment to
    // listen. This start has no window yet, so it may wait.
    ::usleep(kConnectPauseUs);
  }
  if (!lines.isEmpty()) lines = lines.mid(sent);
  // The running program did not take the command line (its main window has
  // closed, or it does not answer): this start runs a program of its own,
  // the first again when the other has let the lock go meanwhile.
  if (m_Lock.tryLock(0)) {
    Listen();
  } else {
    onItsOwn("the running program did not take its command line");
  }
  return true;
}

CSingleInstance::Reply CSingleInstance::HandOver(const QString& commandLine) const {
  // A socket file of another user is not connected to at all; one swapped
  // for another user's meanwhile is left once connected, before a word.
  struct stat status {};
  if (::lstat(QFile::encodeName(m_SocketPath).constData(), &status) != 0) return Reply::Unreachable;
  if (status.st_uid != ::geteuid()) return Reply::Foreign;
  if (!S_ISSOCK(status.st_mode)) return Reply::Unreachable;
  const CSocketAddress address(m_SocketPath);
  QLocalSocket socket;
  socket.connectToServer(address.Path());
  if (!socket.waitForConnected(100)) return Reply::Unreachable;
  if (!IsOwnUser(PeerUser(socket.socketDescriptor()))) {
    socket.abort();
    return Reply::Foreign;
  }
  socket.write(commandLine.toUtf8() + '\n');
  // The first answers once its main window shows; it closes the connection
  // unanswered when its main window has closed.
  const QDeadlineTimer deadline(kAcknowledgeMs);
  while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
    socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
  }
  const bool acknowledged = socket.canReadLine() && socket.readLine() == kAcknowledgement;
  socket.abort();
  return acknowledged ? Reply::Acknowledged : Reply::Refused;
}

void CSingleInstance::Listen() {
  // The address lives as long as the server, which removes its socket file
  // through it as it closes.
  m_pAddress = std::make_unique<CSocketAddress>(m_SocketPath);
  // A socket file left by a program that died is removed first.
  QLocalServer::removeServer(m_pAddress->Path());
  m_pServer = std::make_unique<QLocalServer>();
  m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_pServer.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
  if (!m_pServer->listen(m_pAddress->Path())) {
    PrintTerminalLine("Zembrax cannot listen for later starts at <" + m_SocketPath.toStdString() + ">",
                      m_pServer->errorString().toStdString());
  }
}

void CSingleInstance::Serve() {
  if (m_pServer == nullptr) return;
  m_bServing = true;
  std::vector<Waiting> waiting;
  waiting.swap(m_Waiting);
  // A later start that gave up waiting runs a program of its own: its
  // command line is not opened here as well.
  for (const Waiting& w : waiting) {
    if (!w.socket.isNull() && w.socket->state() == QLocalSocket::ConnectedState) Acknowledge(w.socket, w.commandLine);
  }
}

void CSingleInstance::Stop() {
  m_bServing = false;
  std::vector<Waiting> waiting;
  waiting.swap(m_Waiting);
  // The lock goes before the waiting starts hear that they were refused:
  // they find it free and start as the first.
  if (m_pServer != nullptr) {
    m_pServer->close();
    m_Lock.unlock();
  }
  for (const Waiting& w : waiting) {
    if (!w.socket.isNull()) w.socket->abort();
  }
  m_pServer.reset();
  m_pAddress.reset();
}

void CSingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
    // Only this user's own starts are heard.
    if (!IsOwnUser(PeerUser(socket->socketDescriptor()))) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    const auto take = [this, socket, buffer] {
      buffer->append(socket->readAll());
      const int end = buffer->indexOf('\n');
      if (end < 0) return;
      const QString line = QString::fromUtf8(buffer->left(end));
      buffer->clear();
      Received(socket, line);
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    if (socket->bytesAvailable() > 0) take();
  }
}

void CSingleInstance::Received(QLocalSocket* socket, const QString& commandLine) {
  if (m_bServing)
    Acknowledge(socket, commandLine);
  else
    m_Waiting.push_back(Waiting{socket, commandLine});
}

void CSingleInstance::Acknowledge(QLocalSocket* socket, const QString& commandLine) {
  socket->write(kAcknowledgement);
  socket->flush();
  emit CommandLineReceived(commandLine);
}

#include "app/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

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
bool IsPluginSwitch(const std::string& argument) {
  if (argument.size() < 3 || argument[0] != '/' || (argument[1] != 'K' && argument[1] != 'k') ||
      (argument[2] != 'L' && argument[2] != 'l'))
    return false;
  struct stat status {};
  return ::stat(argument.c_str(), &status) != 0;
}

// A relative name put below `folder` (a current folder, which the system
// names without links): the "." and ".." it starts with are taken against
// the folder, and the rest is kept byte for byte, so that a ".." after a
// folder of the name (a link, maybe) is left to the system, as it resolves
// the name for the start itself.
std::string BelowFolder(const std::string& folder, const std::string& name) {
  std::vector<std::string> parts;
  for (std::size_t at = 0; at < folder.size();) {
    const std::size_t end = std::min(folder.find('/', at), folder.size());
    if (end > at) parts.push_back(folder.substr(at, end - at));
    at = end + 1;
  }
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t end = std::min(name.find('/', at), name.size());
    const std::string_view part(name.data() + at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      break;
    }
    at = std::min(end + 1, name.size());
  }
  std::string below;
  for (const std::string& part : parts) below += '/' + part;
  if (at < name.size()) below += '/' + name.substr(at);
  return below.empty() ? std::string("/") : below;
}

// A line handed over: kHandOverTag, its length in decimal and a line feed,
// then its bytes, any bytes. A version that read each line up to its line
// feed takes the tag's line for a line, answers it "ok" and so not
// kAcknowledgement: the start runs a program of its own.
constexpr char kHandOverTag[] = "zembrax-line ";
// What the first program answers to a line it takes over.
constexpr char kAcknowledgement[] = "taken\n";
// The longest tag line there is (the tag, the length's digits, the line feed).
constexpr qsizetype kLongestTagLine = 40;

enum class HandOverFrame { Partial, Whole, Malformed };

// The line that `buffer` holds, once it is whole (into `line`).
HandOverFrame ReadHandOverFrame(const QByteArray& buffer, std::string& line) {
  const qsizetype end = buffer.indexOf('\n');
  if (end < 0) return buffer.size() < kLongestTagLine ? HandOverFrame::Partial : HandOverFrame::Malformed;
  const QByteArray tag(kHandOverTag);
  if (end > kLongestTagLine || !buffer.startsWith(tag)) return HandOverFrame::Malformed;
  const QByteArray digits = buffer.mid(tag.size(), end - tag.size());
  if (digits.isEmpty() || digits.size() > 10) return HandOverFrame::Malformed;
  std::size_t length = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return HandOverFrame::Malformed;
    length = length * 10 + static_cast<std::size_t>(c - '0');
  }
  if (length > CSingleInstance::kLongestLine) return HandOverFrame::Malformed;
  const std::size_t have = static_cast<std::size_t>(buffer.size() - end - 1);
  if (have < length) return HandOverFrame::Partial;
  line.assign(buffer.constData() + end + 1, length);
  return HandOverFrame::Whole;
}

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

std::vector<std::string> CSingleInstance::CommandLinesOf(const std::vector<std::string>& arguments,
                                                         const std::string& folder) {
  std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
  if (!rest.empty() && IsPluginSwitch(rest.front())) {
    std::string joined = rest.front();
    for (std::size_t i = 1; i < rest.size(); ++i) joined += ' ' + rest[i];
    return {joined};
  }
  std::vector<std::string> lines;
  for (const std::string& argument : rest) {
    if (argument.empty()) continue;
    if (argument[0] == '-' || argument[0] == '/' || folder.empty())
      lines.push_back(argument);
    else
      lines.push_back(BelowFolder(folder, argument));
  }
  return lines;
}

std::string CSingleInstance::CurrentFolder() {
  std::string folder(256, '\0');
  for (;;) {
    if (::getcwd(folder.data(), folder.size()) != nullptr) {
      folder.resize(std::strlen(folder.c_str()));
      // Linux names a folder that is no longer reachable "(unreachable)/...".
      return folder.empty() || folder[0] != '/' ? std::string() : folder;
    }
    if (errno != ERANGE) return std::string();
    folder.resize(folder.size() * 2);
  }
}

std::string CSingleInstance::WhyNotHandedOver(const std::string& line) {
  if (line.size() > kLongestLine)
    return "it is longer than the " + std::to_string(kLongestLine) + " bytes a start hands over";
  if (!line.empty() && line[0] != '/' && line[0] != '-')
    return "it is relative, and the folder it was given in is not known";
  return std::string();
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

bool CSingleInstance::Start(std::vector<std::string>& lines) {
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
  const std::vector<std::string> toSend = lines.empty() ? std::vector<std::string>{std::string()} : lines;
  const auto notSent = [&lines](std::size_t sent) {
    if (!lines.empty()) lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(sent));
  };
  std::size_t sent = 0;
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (m_Lock.tryLock(0)) {
      Listen();
      return true;
    }
    // A program runs: a line it cannot be given ends this start before any
    // line goes, said with the name as the terminal is to show it.
    for (const std::string& line : toSend) {
      const std::string why = WhyNotHandedOver(line);
      if (why.empty()) continue;
      const std::string shown = line.size() > 256 ? line.substr(0, 256) + "..." : line;
      PrintTerminalLine("Zembrax cannot hand <" + shown + "> to the running program", why + ".");
      m_bRefused = true;
      return false;
    }
    Reply reply = Reply::Unreachable;
    while (sent < toSend.size() && (reply = HandOver(toSend[sent])) == Reply::Acknowledged) ++sent;
    if (sent == toSend.size()) {
      lines.clear();
      return false;
    }
    if (reply == Reply::Foreign) {
      notSent(sent);
      onItsOwn("the socket <" + m_SocketPath.toStdString() + "> is another user's");
      return true;
    }
    // Once a line was taken, one not taken means the first has closed.
    if (reply == Reply::Refused || sent > 0) break;
    // The holder of the lock may still be starting: it is given a moment to
    // listen. This start has no window yet, so it may wait.
    ::usleep(kConnectPauseUs);
  }
  notSent(sent);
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

CSingleInstance::Reply CSingleInstance::HandOver(const std::string& commandLine) const {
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
  socket.write(QByteArray::fromStdString(kHandOverTag + std::to_string(commandLine.size()) + '\n' + commandLine));
  // The first answers once its main window shows; it closes the connection
  // unanswered when its main window has closed.
  const QDeadlineTimer deadline(kAcknowledgeMs);
  while (socket.bytesToWrite() > 0 && socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired()) {
    socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
  }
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
    auto taken = std::make_shared<bool>(false);
    // One line a connection; a connection that sends no line of this version
    // is closed unanswered.
    const auto take = [this, socket, buffer, taken] {
      if (*taken) return;
      buffer->append(socket->readAll());
      std::string line;
      switch (ReadHandOverFrame(*buffer, line)) {
        case HandOverFrame::Partial:
          return;
        case HandOverFrame::Malformed:
          *taken = true;
          buffer->clear();
          socket->abort();
          return;
        case HandOverFrame::Whole:
          *taken = true;
          buffer->clear();
          Received(socket, line);
          return;
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    if (socket->bytesAvailable() > 0) take();
  }
}

void CSingleInstance::Received(QLocalSocket* socket, const std::string& commandLine) {
  if (m_bServing)
    Acknowledge(socket, commandLine);
  else
    m_Waiting.push_back(Waiting{socket, commandLine});
}

void CSingleInstance::Acknowledge(QLocalSocket* socket, const std::string& commandLine) {
  socket->write(kAcknowledgement);
  socket->flush();
  emit CommandLineReceived(commandLine);
}

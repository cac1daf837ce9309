#include "app/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString InstanceFolder(const QString& folder) {
  if (!folder.isEmpty()) return folder;
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  return runtime;
}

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
// fits in a socket's address (107 bytes), else the same file reached through
// its folder opened here, "/proc/self/fd/N/NAME", for as long as this lives.
// A runtime folder of any length thus holds the socket under its own name.
class CSocketAddress {
 public:
  explicit CSocketAddress(const QString& path) : m_Path(path) {
    if (QFile::encodeName(path).size() < static_cast<qsizetype>(sizeof(sockaddr_un::sun_path))) return;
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
      m_SocketPath(InstanceFolder(folder) + "/" + BaseName(display.isEmpty() ? ThisDisplay() : display) + ".socket"),
      m_Lock(InstanceFolder(folder) + "/" + BaseName(display.isEmpty() ? ThisDisplay() : display) + ".lock") {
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
    // Before the log file is set: said on the terminal, if any.
    std::fputs("Zembrax runs on its own: the running program did not take its command line.\n", stderr);
  }
  return true;
}

CSingleInstance::Reply CSingleInstance::HandOver(const QString& commandLine) const {
  const CSocketAddress address(m_SocketPath);
  QLocalSocket socket;
  socket.connectToServer(address.Path());
  if (!socket.waitForConnected(100)) return Reply::Unreachable;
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
    const std::string text = "Zembrax cannot listen for later starts at <" + m_SocketPath.toStdString() +
                             ">: " + m_pServer->errorString().toStdString() + "\n";
    std::fputs(text.c_str(), stderr);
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

#include "app/ui/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

QString InstanceFolder(const QString& folder) {
  if (!folder.isEmpty()) return folder;
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  return runtime;
}

QString BaseName() { return QStringLiteral("zembrax-%1").arg(static_cast<qulonglong>(::getuid())); }

// What the first program answers to a command line it takes over.
constexpr char kAcknowledgement[] = "ok\n";

// How often, and how far apart, a later start tries to reach a first that
// holds the lock but does not listen yet.
constexpr int kConnectAttempts = 20;
constexpr int kConnectPauseUs = 100000;

}  // namespace

CSingleInstance::CSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent),
      m_SocketPath(InstanceFolder(folder) + "/" + BaseName() + ".socket"),
      m_Lock(InstanceFolder(folder) + "/" + BaseName() + ".lock") {
  // A lock whose holder is no longer running is stale at once.
  m_Lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() { Stop(); }

QString CSingleInstance::CommandLineOf(const QStringList& arguments, const QString& folder) {
  QStringList rest = arguments;
  if (!rest.isEmpty()) rest.removeFirst();
  const QString line = rest.join(' ');
  if (line.isEmpty() || line.startsWith('/') || line.startsWith('-')) return line;
  return QDir::cleanPath(QDir(folder).absoluteFilePath(line));
}

bool CSingleInstance::Start(const QString& commandLine) {
  for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
    if (m_Lock.tryLock(0)) {
      Listen();
      return true;
    }
    const Reply reply = HandOver(commandLine);
    if (reply == Reply::Acknowledged) return false;
    if (reply == Reply::Refused) break;
    // The holder of the lock may still be starting: it is given a moment to
    // listen. This start has no window yet, so it may wait.
    ::usleep(kConnectPauseUs);
  }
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
  QLocalSocket socket;
  socket.connectToServer(m_SocketPath);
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
  // A socket file left by a program that died is removed first.
  QLocalServer::removeServer(m_SocketPath);
  m_pServer = std::make_unique<QLocalServer>();
  m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
  connect(m_pServer.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
  if (!m_pServer->listen(m_SocketPath)) {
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

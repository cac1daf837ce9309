#include "app/ui/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

QString InstanceFolder(const QString& folder) {
  if (!folder.isEmpty()) return folder;
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  return runtime;
}

QString BaseName() { return QStringLiteral("zembrax-%1").arg(static_cast<qulonglong>(::getuid())); }

}  // namespace

CSingleInstance::CSingleInstance(const QString& folder, QObject* parent)
    : QObject(parent),
      m_SocketPath(InstanceFolder(folder) + "/" + BaseName() + ".socket"),
      m_Lock(InstanceFolder(folder) + "/" + BaseName() + ".lock") {
  // A lock whose holder is no longer running is stale at once.
  m_Lock.setStaleLockTime(0);
}

CSingleInstance::~CSingleInstance() {
  if (m_pServer != nullptr) {
    m_pServer->close();
    m_pServer.reset();
    m_Lock.unlock();
  }
}

bool CSingleInstance::Start(const QString& commandLine, bool* handedOver) {
  if (handedOver != nullptr) *handedOver = false;
  if (m_Lock.tryLock(0)) {
    // A socket file left by a program that died is removed first.
    QLocalServer::removeServer(m_SocketPath);
    m_pServer = std::make_unique<QLocalServer>();
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    m_pServer->listen(m_SocketPath);
    return true;
  }
  // Another start holds the lock: it may still be starting, so it is given
  // a moment to listen. This start has no window yet, so it may wait.
  QLocalSocket socket;
  for (int attempt = 0; attempt < 20; ++attempt) {
    socket.connectToServer(m_SocketPath);
    if (socket.waitForConnected(100)) break;
    socket.abort();
    ::usleep(100000);
  }
  if (socket.state() != QLocalSocket::ConnectedState) return false;
  const QByteArray bytes = commandLine.toUtf8() + '\n';
  socket.write(bytes);
  const bool written = socket.waitForBytesWritten(2000);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(1000);
  if (handedOver != nullptr) *handedOver = written;
  return false;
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
      emit CommandLineReceived(line);
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    if (socket->bytesAvailable() > 0) take();
  }
}

// One running program per user: the first start holds a lock file in the
// runtime folder and listens on a local socket beside it; a later start
// finds the lock held, hands its command line to the first over the socket
// and ends. A lock left by a program that died is taken over.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class CSingleInstance : public QObject {
  Q_OBJECT

 public:
  // `folder`: where the lock and the socket live (the runtime folder when empty).
  explicit CSingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
  ~CSingleInstance() override;

  // True when this is the first program: it holds the lock and listens.
  // False when another one runs: the command line has been handed to it
  // (when it could be reached; `handedOver` says whether it was).
  bool Start(const QString& commandLine, bool* handedOver = nullptr);
  bool IsFirst() const { return m_pServer != nullptr; }
  QString SocketPath() const { return m_SocketPath; }

 signals:
  // A later start's command line arrived (on the window thread).
  void CommandLineReceived(const QString& commandLine);

 private:
  void OnNewConnection();

  QString m_SocketPath;
  QLockFile m_Lock;
  std::unique_ptr<QLocalServer> m_pServer;
};

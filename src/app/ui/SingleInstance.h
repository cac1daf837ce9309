// One running program per user: the first start holds a lock file in the
// runtime folder and listens on a local socket beside it; a later start
// finds the lock held, hands its command line to the first over the socket
// and ends once the first has acknowledged it. A lock left by a program that
// died is taken over.
//
// The first answers a hand-over only while its main window is shown (Serve):
// one that arrives while it is still starting waits for the window, and once
// the main window closes (Stop) it listens no more and lets the lock go. A
// later start whose hand-over is not acknowledged starts a program of its
// own, so that a start always ends in a window.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QLocalServer;
class QLocalSocket;

class CSingleInstance : public QObject {
  Q_OBJECT

 public:
  // How long a later start waits for the first to acknowledge its command
  // line (the first may still be starting and answers once its window shows).
  static constexpr int kAcknowledgeMs = 15000;

  // `folder`: where the lock and the socket live (the runtime folder when empty).
  explicit CSingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
  ~CSingleInstance() override;

  // True when this start runs a program of its own: it is the first (it
  // holds the lock and listens), or the program holding the lock did not
  // acknowledge the command line. False when the running program has
  // acknowledged it: this start ends.
  bool Start(const QString& commandLine);
  bool IsFirst() const { return m_pServer != nullptr; }
  QString SocketPath() const { return m_SocketPath; }

  // The main window shows: command lines handed over (those that waited
  // meanwhile first) are acknowledged and passed on.
  void Serve();
  // The main window closes: no more hand-overs (the waiting ones are not
  // acknowledged), and the lock goes, so that the next start is a first.
  void Stop();
  // Hand-overs received and not yet acknowledged.
  int WaitingCount() const { return static_cast<int>(m_Waiting.size()); }

  // The command line after the program name, as one text. A name relative
  // to `folder` (the start's current folder) is made absolute: the running
  // program that may get it reads names against a folder of its own.
  // Options (a text starting with '/' or '-') are kept as they are.
  static QString CommandLineOf(const QStringList& arguments, const QString& folder);

 signals:
  // A later start's command line arrived and was acknowledged (on the window thread).
  void CommandLineReceived(const QString& commandLine);

 private:
  struct Waiting {
    QPointer<QLocalSocket> socket;
    QString commandLine;
  };

  enum class Reply { Unreachable, Acknowledged, Refused };

  // One attempt to hand the command line to the program that listens.
  Reply HandOver(const QString& commandLine) const;
  void Listen();
  void OnNewConnection();
  void Received(QLocalSocket* socket, const QString& commandLine);
  void Acknowledge(QLocalSocket* socket, const QString& commandLine);

  QString m_SocketPath;
  QLockFile m_Lock;
  std::unique_ptr<QLocalServer> m_pServer;
  bool m_bServing = false;
  std::vector<Waiting> m_Waiting;
};

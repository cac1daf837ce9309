// One running program per user and display: the first start holds a lock
// file in the runtime folder and listens on a local socket beside it, both
// named after the user and the display the program shows on; a later start on
// the same display finds the lock held, hands its command line to the first
// over the socket and ends once the first has acknowledged it. The runtime
// folder's path may be of any length: a socket's own path holds at most 106
// bytes as Qt takes it, and a longer one is reached through the folder (see
// CSocketAddress). A start on another display runs a program of its own
// there. A lock left by a program that died is taken over.
//
// Command lines go to this user's own program only, and come from this
// user's own starts only: both ends ask the system who is at the other end
// of the socket (its peer's user id). Where Qt gives no runtime folder (an
// XDG_RUNTIME_DIR it refuses) the lock and the socket live in a folder of
// the program's own in the temporary folder, "zembrax-<uid>", mode 0700; one
// that is there already is used only when it is a folder (not a link) of
// this user's alone. A start that finds the socket another user's, or its
// own folder unsafe, runs a program of its own and says why in one line.
//
// A command line is handed over as lines, one connection each: every file
// named, made absolute, or the plug-in switch with its output as one line,
// or one empty line for a start that names nothing (the first comes to the
// front). A line is the bytes of the command line, whatever they are (a
// Latin-1 byte, a line feed, a tab): it goes as "zembrax-line LENGTH", a
// line feed and its LENGTH bytes, and the first answers each with "taken".
// A line that cannot go (longer than kLongestLine, or a relative name where
// the start's folder is not known) is refused: the start says so in one line
// and ends with 1, handing over nothing. Older versions named the lock and
// socket after the user alone: a start never hands over to one of them, and
// none hands over to this one; a version that sent each line up to its line
// feed and answered "ok" takes no line of this one, nor this one of it: the
// start runs a program of its own.
//
// The first answers a hand-over only while its main window is shown (Serve):
// one that arrives while it is still starting waits for the window, and once
// the main window closes (Stop) it listens no more and lets the lock go. A
// later start whose hand-over is not acknowledged starts a program of its
// own with the lines not yet taken, so that a start always ends in a window.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CSocketAddress;
class QLocalServer;
class QLocalSocket;

class CSingleInstance : public QObject {
  Q_OBJECT

 public:
  // How long a later start waits for the first to acknowledge its command
  // line (the first may still be starting and answers once its window shows).
  static constexpr int kAcknowledgeMs = 15000;
  // The longest line handed over, in bytes: more than a command line holds.
  static constexpr std::size_t kLongestLine = std::size_t{1} << 22;

  // `folder`: where the lock and the socket live (the runtime folder when
  // empty); `display`: the display they are named after (this program's
  // when empty, see ThisDisplay).
  explicit CSingleInstance(const QString& folder = QString(), const QString& display = QString(),
                           QObject* parent = nullptr);
  ~CSingleInstance() override;

  // True when this start runs a program of its own: it is the first (it
  // holds the lock and listens), or the program holding the lock did not
  // acknowledge every line. False when the running program has acknowledged
  // them all, or when a line cannot be handed over (Refused, said on
  // standard error): this start ends. The lines acknowledged are taken out
  // of `lines`; those left are this start's to open.
  bool Start(std::vector<std::string>& lines);
  // One line (empty: a start that names nothing).
  bool Start(const std::string& line) {
    std::vector<std::string> lines{line};
    return Start(lines);
  }
  bool IsFirst() const { return m_pServer != nullptr; }
  // Start found a line it could not hand over and handed over nothing.
  bool Refused() const { return m_bRefused; }
  QString SocketPath() const { return m_SocketPath; }

  // The main window shows: command lines handed over (those that waited
  // meanwhile first) are acknowledged and passed on.
  void Serve();
  // The main window closes: no more hand-overs (the waiting ones are not
  // acknowledged), and the lock goes, so that the next start is a first.
  void Stop();
  // Hand-overs received and not yet acknowledged.
  int WaitingCount() const { return static_cast<int>(m_Waiting.size()); }

  // The command line after the program name, as the lines handed over: the
  // plug-in switch ("/KL" and its output) as one line; otherwise each name
  // its own line, one relative to `folder` (the start's current folder) put
  // below it: the running program that may get it reads names against a
  // folder of its own. Options (a text starting with '-') are kept as they
  // are, and so is a relative name when `folder` is empty (not known). Every
  // name keeps its bytes.
  static std::vector<std::string> CommandLinesOf(const std::vector<std::string>& arguments,
                                                 const std::string& folder);
  // The current folder as the system names it; empty when it has none (it
  // was removed).
  static std::string CurrentFolder();
  // The display this program shows on, as a name for files (DisplayKey of
  // the platform and its DISPLAY or WAYLAND_DISPLAY).
  static QString ThisDisplay();
  // "xcb-_0" for the X display ":0", ":0.0" or "unix:0" (one server, any of
  // its screens), "xcb-host_10" for "host:10.0", "wayland-wayland-0".
  static QString DisplayKey(const QString& platform, const QString& display);

 signals:
  // A later start's command line arrived and was acknowledged (on the window thread).
  void CommandLineReceived(const std::string& commandLine);

 private:
  struct Waiting {
    QPointer<QLocalSocket> socket;
    std::string commandLine;
  };

  // Foreign: the socket is another user's; nothing was sent.
  enum class Reply { Unreachable, Acknowledged, Refused, Foreign };

  // One attempt to hand the command line to the program that listens.
  Reply HandOver(const std::string& commandLine) const;
  // Why the line cannot be handed over; empty when it can.
  static std::string WhyNotHandedOver(const std::string& line);
  void Listen();
  void OnNewConnection();
  void Received(QLocalSocket* socket, const std::string& commandLine);
  void Acknowledge(QLocalSocket* socket, const std::string& commandLine);

  // The folder is the program's own one in the temporary folder: it is made,
  // or checked, as the start begins.
  bool m_bOwnFolder = false;
  QString m_Folder;
  QString m_SocketPath;
  QLockFile m_Lock;
  std::unique_ptr<CSocketAddress> m_pAddress;
  std::unique_ptr<QLocalServer> m_pServer;
  bool m_bServing = false;
  bool m_bRefused = false;
  std::vector<Waiting> m_Waiting;
};

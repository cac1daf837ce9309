#include "app/ui/SessionEnd.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include "foundation/Threads.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalCount = static_cast<int>(sizeof(kSignals) / sizeof(kSignals[0]));

// The pipe's ends: the handler writes, the window thread reads.
int g_Pipe[2] = {-1, -1};
struct sigaction g_Previous[kSignalCount];
bool g_Installed[kSignalCount] = {};
// Set by the first signal; each later one ends the program at once.
volatile sig_atomic_t g_Signalled = 0;

void OnSignal(int number, siginfo_t*, void* context) {
  // Handled on the window thread alone (see Threads.h).
  if (PassSignalToMainThread(number, context)) return;
  const int saved = errno;
  if (g_Signalled != 0) {
    // The signal's own action, as though no handler were installed: the
    // signal, blocked while its handler runs, ends the program as this
    // handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(number, &fallback, nullptr);
    ::raise(number);
    errno = saved;
    return;
  }
  g_Signalled = 1;
  const unsigned char byte = static_cast<unsigned char>(number);
  // Full pipe: a signal is already waiting to be read, which is enough.
  [[maybe_unused]] const ssize_t written = ::write(g_Pipe[1], &byte, 1);
  errno = saved;
}

// libICE's connection watch, with the types <X11/ICE/ICElib.h> gives it
// (IceConn, IcePointer and Bool). The library is used only when Qt has
// loaded it for its session manager; the program does not load it.
struct IceCalls {
  using WatchProc = void (*)(void* connection, void* clientData, int opening, void** watchData);
  int (*addWatch)(WatchProc, void*) = nullptr;
  void (*removeWatch)(WatchProc, void*) = nullptr;
  int (*connectionNumber)(void*) = nullptr;

  bool Load() {
    if (addWatch != nullptr) return true;
    // The handle stays open: the calls are used until the program ends.
    void* library = ::dlopen("libICE.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr) return false;
    addWatch = reinterpret_cast<int (*)(WatchProc, void*)>(::dlsym(library, "IceAddConnectionWatch"));
    removeWatch = reinterpret_cast<void (*)(WatchProc, void*)>(::dlsym(library, "IceRemoveConnectionWatch"));
    connectionNumber = reinterpret_cast<int (*)(void*)>(::dlsym(library, "IceConnectionNumber"));
    if (addWatch == nullptr || removeWatch == nullptr || connectionNumber == nullptr) {
      addWatch = nullptr;
      return false;
    }
    return true;
  }
};

IceCalls g_Ice;

}  // namespace

CSessionEnd::CSessionEnd() {
  if (g_Pipe[0] >= 0 || ::pipe2(g_Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_Signalled = 0;
  for (int i = 0; i < kSignalCount; ++i) {
    struct sigaction current {};
    if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_sigaction = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    g_Installed[i] = ::sigaction(kSignals[i], &action, &g_Previous[i]) == 0;
  }
}

CSessionEnd::~CSessionEnd() {
  if (m_bWatchingIce) g_Ice.removeWatch(&CSessionEnd::OnIceConnection, this);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  m_pNotifier.reset();
  for (int i = 0; i < kSignalCount; ++i) {
    if (g_Installed[i]) ::sigaction(kSignals[i], &g_Previous[i], nullptr);
    g_Installed[i] = false;
  }
  for (int& end : g_Pipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
}

void CSessionEnd::Watch() {
  if (m_pNotifier != nullptr || g_Pipe[0] < 0) return;
  m_pNotifier = std::make_unique<QSocketNotifier>(g_Pipe[0], QSocketNotifier::Read);
  connect(m_pNotifier.get(), &QSocketNotifier::activated, this, &CSessionEnd::OnSignalReadable);
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // Direct: the data are written within the request, as Qt asks. The
    // program stays: the session may go on (a checkpoint, a cancelled
    // logout).
    connect(
        app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { emit CommitRequested(); },
        Qt::DirectConnection);
    app->installEventFilter(this);
  }
  // The watch is told at once of a connection already open.
  if (g_Ice.Load()) m_bWatchingIce = g_Ice.addWatch(&CSessionEnd::OnIceConnection, this) != 0;
}

void CSessionEnd::OnIceConnection(void* connection, void* self, int opening, void** /*watchData*/) {
  auto* end = static_cast<CSessionEnd*>(self);
  const int socket = g_Ice.connectionNumber(connection);
  if (opening != 0) {
    end->m_iManagerSocket = socket;
  } else if (end->m_iManagerSocket == socket) {
    end->m_iManagerSocket = -1;
  }
}

void CSessionEnd::OnSignalReadable() {
  unsigned char byte = 0;
  int number = 0;
  while (::read(g_Pipe[0], &byte, 1) == 1) number = byte;
  if (number == 0) return;
  RequestEnd(QStringLiteral("Signal %1 (%2)").arg(number).arg(QString::fromUtf8(::strsignal(number))));
}

void CSessionEnd::RequestEnd(const QString& why) {
  m_bEnding = true;
  emit EndRequested(why);
}

bool CSessionEnd::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::SockAct && m_iManagerSocket >= 0) {
    // A message from the session manager: the notifier has Qt handle it
    // here, and a quit sent meanwhile is the manager's. The handling may
    // run a loop that takes the manager's next message within it.
    const auto* notifier = qobject_cast<QSocketNotifier*>(watched);
    if (notifier != nullptr && notifier->type() == QSocketNotifier::Read && notifier->socket() == m_iManagerSocket) {
      ++m_iInManagerMessage;
      watched->event(event);  // the notifier may be gone after it
      --m_iInManagerMessage;
      return true;
    }
  }
  if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit)
    return QObject::eventFilter(watched, event);
  // A quit while the program closes for the session's end would close its
  // windows beside that close.
  if (m_bEnding) return true;
  // The manager's quit: the session ends.
  if (m_iInManagerMessage > 0) {
    RequestEnd(QStringLiteral("The session ends"));
    return true;
  }
  // Any other is a person's, which Qt takes as closing the windows.
  return QObject::eventFilter(watched, event);
}

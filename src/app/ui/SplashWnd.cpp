/*
 * Builds the single splash window, runs its tick timer and swallows presses while it is up.
 * ShowSplash creates the window, whose constructor records it in a file-wide pointer, installs a
 * filter on the application and starts the timer. Each timeout reaches OnTimer, which either asks
 * for a redraw or, on the last tick, takes the filter and pointer away, closes the window and runs
 * the caller's callback. The filter and ShowSplash both go by that pointer, so it must be cleared
 * when the window goes.
 */
#include "app/ui/SplashWnd.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "app/ui/TipArt.h"
#include "foundation/MessageBox.h"

namespace {

bool g_bShowSplash = false;
CSplashWnd* g_pSplashWnd = nullptr;

// Sees every event of the program first while the splash window is shown.
class SplashFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override { return CSplashWnd::FilterAppMessage(event); }
};

}  // namespace

void EnableSplashScreen(bool enable) { g_bShowSplash = enable; }

CSplashWnd* CSplashWnd::Current() { return g_pSplashWnd; }

void CSplashWnd::ShowSplash(QWidget* owner, const std::string& versionText, std::function<void()> whenClosed) {
  if (!g_bShowSplash || g_pSplashWnd != nullptr) return;
  auto* splash = new CSplashWnd(owner, versionText, std::move(whenClosed));
  // The picture is drawn in the constructor, so a null one shows only here. Deleting the window
  // also undoes its filter and pointer; whenClosed is not called then.
  if (splash->m_Picture.isNull()) {
    delete splash;
    return;
  }
  splash->show();
  // Paints at once; update() would wait for the event loop to run.
  splash->repaint();
}

CSplashWnd::CSplashWnd(QWidget* owner, const std::string& versionText, std::function<void()> whenClosed)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_csVersion(versionText),
      m_WhenClosed(std::move(whenClosed)) {
  g_pSplashWnd = this;
  setObjectName("SplashWnd");
  // A name the window has on the desktop, though it shows no title.
  setWindowTitle("Starting Zembrax");
  setAttribute(Qt::WA_DeleteOnClose);
  m_Picture = DrawSplashPicture();
  setFixedSize(m_Picture.size());
  // With neither a visible owner nor a screen, this rectangle equals the window's own, so the move
  // below goes to (0, 0).
  const QRect over = owner != nullptr && owner->isVisible() ? owner->frameGeometry()
                     : QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->geometry()
                                                                   : QRect(0, 0, width(), height());
  move(over.center() - rect().center());
  m_pFilter = new SplashFilter(this);
  qApp->installEventFilter(m_pFilter);
  m_pTimer = new QTimer(this);
  m_pTimer->setInterval(CSplashTicks::kSplashTickMs);
  connect(m_pTimer, &QTimer::timeout, this, &CSplashWnd::OnTimer);
  m_pTimer->start();
}

CSplashWnd::~CSplashWnd() {
  qApp->removeEventFilter(m_pFilter);
  // Deletion after close() can come late, when another splash may be registered; its pointer must
  // stay.
  if (g_pSplashWnd == this) g_pSplashWnd = nullptr;
}

bool CSplashWnd::FilterAppMessage(QEvent* event) {
  if (g_pSplashWnd == nullptr) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Taken, so that no shortcut fires; the key press that follows is dropped.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      return true;
    default:
      return false;
  }
}

void CSplashWnd::OnTimer() {
  if (m_Ticks.Tick()) {
    m_pTimer->stop();
    // Kept in locals, since close() gives this window up for deletion (WA_DeleteOnClose).
    std::function<void()> whenClosed = std::move(m_WhenClosed);
    QWidget* owner = parentWidget();
    // Gone at once: the filter stops dropping keys before the tip opens.
    qApp->removeEventFilter(m_pFilter);
    g_pSplashWnd = nullptr;
    close();
    if (owner != nullptr) owner->repaint();
    if (whenClosed) whenClosed();
    return;
  }
  update();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_Picture);
  const int height = m_Picture.height();
  QFont font("Arial");
  font.setPixelSize(14);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(QColor(49, 93, 125));
  // Each line's top lies a fixed distance above the picture's bottom.
  const QFontMetrics metrics(font);
  // drawText takes the baseline, not the top: a top of 200 with an ascent of 13 draws at 213.
  painter.drawText(CSplashTicks::kTextLeft, CSplashTicks::VersionTop(height) + metrics.ascent(),
                   QString::fromStdString(m_csVersion));
  painter.drawText(CSplashTicks::kTextLeft, CSplashTicks::PhraseTop(height) + metrics.ascent(),
                   QString::fromUtf8(m_Ticks.GetPhrase()));
}

// The splash window: a picture with the version and a changing phrase, shown
// while the main window opens. It closes itself on its 20th tick of 125 ms
// and then offers the start-up tip; while it is up, key presses and mouse
// button presses anywhere in the program are dropped. Splash windows are off
// until EnableSplashScreen switches them on (the program's start-up does;
// tests never see one unless they ask).
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

#include "app/core/Tips.h"

class QTimer;

void EnableSplashScreen(bool enable);

class CSplashWnd : public QWidget {
  Q_OBJECT
 public:
  // Shows the one splash window centred over the owner (over the screen
  // while the owner is hidden), unless splash windows are off or one is
  // shown. `whenClosed` runs once the window has closed by itself.
  static void ShowSplash(QWidget* owner, const std::string& versionText, std::function<void()> whenClosed);
  // The splash window now shown, or null.
  static CSplashWnd* Current();
  // The application's filter: true (the event is dropped) for key and mouse
  // button presses while a splash window is shown.
  static bool FilterAppMessage(QEvent* event);

  ~CSplashWnd() override;

  // One timer tick (the window's timer calls it).
  void OnTimer();
  QTimer* Timer() const { return m_pTimer; }
  const CSplashTicks& Ticks() const { return m_Ticks; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CSplashWnd(QWidget* owner, const std::string& versionText, std::function<void()> whenClosed);

  QPixmap m_Picture;
  std::string m_csVersion;
  std::function<void()> m_WhenClosed;
  CSplashTicks m_Ticks;
  QTimer* m_pTimer;
  QObject* m_pFilter;
};

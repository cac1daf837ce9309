// The start-up tips and the splash window's timing, without windows: the
// table of tips (a text and the picture that goes with it), which tip a tip
// dialog shows and what its OK keeps, and the phrases the splash window
// shows while the program starts.
#pragma once

#include "app/core/AppSettings.h"

struct TipRow {
  const char* text;
  // The picture drawn above the text; 0 for none.
  int pictureId;
};

// kNumTips rows; the tip counter is an index into it.
extern const TipRow g_Tips[kNumTips];

// The tip dialog's state: opened on the stored counter's row; Next moves
// on; OK keeps the row after the one on screen and the start-up switch.
class CTipState {
 public:
  explicit CTipState(const CAppSettings& settings);

  unsigned GetCurrentTip() const { return m_iCurrentTip; }
  const TipRow& GetTip() const { return g_Tips[m_iCurrentTip]; }
  bool GetShowAtStart() const { return m_bShowAtStart; }
  void SetShowAtStart(bool on) { m_bShowAtStart = on; }

  void NextTip() { m_iCurrentTip = (m_iCurrentTip + 1) % kNumTips; }
  // OK: the counter moves to the next row; both are stored.
  void Accept(CAppSettings& settings);

 private:
  unsigned m_iCurrentTip;
  bool m_bShowAtStart;
};

// The splash window shows one phrase of this table at a time.
constexpr int kNumSplashPhrases = 19;
extern const char* const g_SplashPhrases[kNumSplashPhrases];

// The splash window's timer: a tick every kSplashTickMs; the phrase follows
// the tick count, and the tick after the last phrase shows the first again
// and closes the window, 20 ticks after it was shown.
class CSplashTicks {
 public:
  static constexpr int kSplashTickMs = 125;

  // One timer tick; true when the window is to close now.
  bool Tick();
  unsigned GetTicks() const { return m_iTicks; }
  const char* GetPhrase() const { return g_SplashPhrases[m_iTicks % kNumSplashPhrases]; }
  // Where the two lines are drawn on a picture of this height: the phrase
  // above the version text.
  static int PhraseTop(int pictureHeight) { return pictureHeight - 90; }
  static int VersionTop(int pictureHeight) { return pictureHeight - 72; }
  static constexpr int kTextLeft = 10;

 private:
  unsigned m_iTicks = 0;
};

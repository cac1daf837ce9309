// "A Zembrax Tip!": one tip with its picture, the Next Tip button and the
// switch for tips at start-up. OK keeps the row after the one on screen and
// the switch; Escape and the close box keep nothing.
#pragma once

#include <QDialog>
#include <QPixmap>

#include "app/core/Tips.h"

class QCheckBox;
class QLabel;

class CTipDlg : public QDialog {
  Q_OBJECT
 public:
  // Control names: the picture area "1153", the text "1150", the check box
  // "1151", the buttons "1152" (Next Tip) and "IDOK".
  explicit CTipDlg(CAppSettings& settings, QWidget* parent = nullptr);

  unsigned GetCurrentTip() const { return m_State.GetCurrentTip(); }
  // The picture shown now (null for a tip whose picture is missing).
  const QPixmap& GetPicture() const { return m_Picture; }
  void ShowTip();

  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // F1: the help has no page of its own for the tips: its contents.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CAppSettings& m_rSettings;
  CTipState m_State;
  QPixmap m_Picture;
  QLabel* m_pText;
  QCheckBox* m_pShowAtStart;
};

// Runs the tip dialog on the application's settings.
void RunTipDialog(CAppSettings& settings, QWidget* parent);

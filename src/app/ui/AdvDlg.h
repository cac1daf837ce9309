// "Advanced Settings and Information": the program's data folders, each with
// a button that opens it in the file browser, and the switches for logging
// and for saving presets with images.
#pragma once

#include <QDialog>

class CTolvaneApp;
class QCheckBox;

class CAdvDlg : public QDialog {
  Q_OBJECT
 public:
  // Control names: the check boxes "1492" (logging) and "1504" (presets with
  // images); the folder texts "1491" main, "1493" log file, "1494" user
  // forms, "1500" shapes, "1502" scheme pictures; the buttons "1495",
  // "1496", "1497", "1501", "1503", "IDOK", "IDCANCEL". A flag is on when
  // its argument is 1.
  CAdvDlg(int logging, int savePresetWithImage, const CTolvaneApp& app, QWidget* parent = nullptr);

  // 1 or 0; after OK, what the boxes show.
  int m_bLogging = 0;
  int m_bSavePresetWithImage = 0;

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QCheckBox* m_pLogging;
  QCheckBox* m_pSavePresets;
};

// Advanced Settings: the dialog on the application's switches; OK applies
// them. True after OK.
bool RunAdvancedSettings(CTolvaneApp& app, QWidget* parent);

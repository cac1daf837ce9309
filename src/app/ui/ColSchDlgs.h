// The colour-scheme settings dialogs, one per scheme type, and the dispatcher
// that picks one for a scheme, lets it edit a clone and hands the clone back
// after OK:
//   "Random Colors" (no settings, a note only),
//   "Hue Saturation Value color scheme" (hue, saturation, value and range,
//     with a fresh sample of the scheme at every slider move),
//   "Color Scheme From Image" (the scheme-picture dialog),
//   "Complementary Colors Scheme" (base colours on a colour wheel and their
//     variability, with a sample).
//
// Each dialog is given its scheme before OnInitDialog; false from it means
// the dialog ends at once as cancelled.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"

class CAppSettings;
class CAsHsvSch;
class CAsSchGen;
class CComplSch;
class CTeskColScheme;

// "Random Colors" (template 146).
class CRndColDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CRndColDlg(QWidget* parent = nullptr);

  CAsSchGen* m_pScheme = nullptr;

  // Without a scheme says so; the dialog opens anyway.
  bool OnInitDialog();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// "Hue Saturation Value color scheme" (template 153): the sliders "1034",
// "1043", "1041", "1039" with the edits "1035", "1044", "1042", "1040"; the
// sample "1045", the button "1046" "&Sample" and the hue's name "1444".
class HsvSchD : public QDialog {
  Q_OBJECT
 public:
  explicit HsvSchD(QWidget* parent = nullptr);
  ~HsvSchD() override;

  CAsHsvSch* m_pHsv = nullptr;

  bool OnInitDialog();
  // The values into the scheme and a new sample with a new seed.
  void ResampleAndReshow();
  void accept() override;

  const CTeskColScheme* Sample() const { return m_pSample.get(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CopyToScheme();
  void BuildSample();
  // The name of the hue the hue pair shows, into "1444".
  void ShowHueName();

  CDblSldrPair m_HuePair;
  CDblSldrPair m_SatPair;
  CDblSldrPair m_ValPair;
  CDblSldrPair m_RangePair;
  CSldrPairGroup m_Group;
  CSldrPairBinding* m_Bindings[4] = {};
  double m_dHue = 0.0;
  double m_dSat = 0.0;
  double m_dVal = 0.0;
  double m_dRange = 0.0;
  std::unique_ptr<CTeskColScheme> m_pSample;
};

// "Complementary Colors Scheme" (template 275): the sliders "1012", "1000",
// "1002", "1004", "1006", "1008", "1010", each with the edit one above its
// number; the wheel "1046", the sample "1045" and the button "1473" "Sample".
class CComplDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CComplDlg(QWidget* parent = nullptr);
  ~CComplDlg() override;

  CComplSch* m_pScheme = nullptr;
  int m_iSampleSeed = 0;

  bool OnInitDialog();
  // A new sample seed from the process clock.
  void OnSample();
  // The pairs' values into the scheme.
  void CopyToScheme();
  void accept() override;

  // Where the sample seed comes from (the process clock; empty: back to it).
  static void SetSampleClock(std::function<int()> clock);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CIntSldrPair m_NumPair;
  CDblSldrPair m_BaseHuePair;
  CDblSldrPair m_HueVarPair;
  CDblSldrPair m_SatPair;
  CDblSldrPair m_SatVarPair;
  CDblSldrPair m_ValPair;
  CDblSldrPair m_ValVarPair;
  CSldrPairGroup m_Group;
  CSldrPairBinding* m_Bindings[7] = {};
};

// Where the dispatcher runs its dialog (RunModal when empty).
using ColorDialogRun = std::function<int(QDialog&)>;

// The settings dialog of the scheme's type on a clone of it: the clone, with
// its randomise flag cleared, after OK; null after Cancel or for a null
// scheme. A type without a dialog says so and gives the clone as it is.
// The scheme-picture dialog lists the pictures of `schemesDir`.
std::unique_ptr<CAsSchGen> UserColorDialog(const CAsSchGen* gen, CAppSettings& settings,
                                           const std::string& schemesDir, QWidget* parent = nullptr,
                                           const ColorDialogRun& run = {});

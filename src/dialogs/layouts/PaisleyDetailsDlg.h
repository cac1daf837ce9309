// "Complex Paisley Details": how the drops of one grid of the complex paisley
// form are decorated (the ribs and four drawing flags), with a preview of one
// drop. It holds no generator: the opener copies a drop record into
// m_TearDropData, runs the dialog and takes the record back only after OK.
#pragma once

#include <QDialog>
#include <memory>

#include "generators/layouts/TearDropData.h"

class CTeskLay;
class FormPreviewWidget;
class QCheckBox;
class QComboBox;

class CPaisleyDetailsDlg : public QDialog {
 public:
  explicit CPaisleyDetailsDlg(QWidget* parent = nullptr);
  ~CPaisleyDetailsDlg() override;

  // Shows the record and runs the dialog: IDOK or IDCANCEL. Every control
  // writes the record at once, so after OK it is up to date.
  int DoModal();
  // Sets the controls up from the record (DoModal does it first).
  void InitDialog();

  // The drop shown as built last.
  const CTeskLay* PreviewForm() const { return m_Form.get(); }

  CTearDropData m_TearDropData;

 private:
  void OnRibsChosen();
  void OnCheck(QCheckBox* box, bool CTearDropData::*flag);
  // One drop drawn from the record, fitted into the layout square. The drop's
  // bend takes its draws from the shared stream, unseeded, so each rebuild
  // may bend it differently.
  void RebuildPreview();

  QComboBox* m_Ribs = nullptr;
  QCheckBox* m_Outlined = nullptr;
  QCheckBox* m_CenterLined = nullptr;
  QCheckBox* m_OutlineDotted = nullptr;
  QCheckBox* m_CenterDotted = nullptr;
  FormPreviewWidget* m_Preview = nullptr;
  std::unique_ptr<CTeskLay> m_Form;
};

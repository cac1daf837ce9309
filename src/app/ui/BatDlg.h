// The "Multiple Image Generator" dialog (F12): how many pictures a batch
// makes and by which mode. The count is a slider with its edit box, from 2 to
// the room the sequence has left; the mode is one of eight radios.
#pragma once

#include <QDialog>
#include <functional>

#include "app/core/CreateBatcher.h"
#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"

class CTriTeskDoc;
class QButtonGroup;
class QLineEdit;
class QSlider;

class CBatDlg : public QDialog {
  Q_OBJECT
 public:
  // Control names: the slider "1392", its edit box "1393", the mode radios
  // "1394" to "1401", the buttons "IDOK" and "IDCANCEL".
  CBatDlg(const CCreateBatcher& record, int maxImages, QWidget* parent = nullptr);
  ~CBatDlg() override;

  // The record with the chosen count and mode, after OK.
  const CCreateBatcher& GetRecord() const { return m_Batcher; }
  int GetMaxImages() const { return m_iMaxImages; }

  // OK: the count and the mode go into the record.
  void accept() override;

 signals:
  // The help key: the topic ("HIDD_MULTIGEN_DLG") whose page the desktop
  // program opens.
  void helpRequested(const QString& topic);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CCreateBatcher m_Batcher;
  int m_iMaxImages;
  int m_iMode = -1;
  QSlider* m_pSlider = nullptr;
  QLineEdit* m_pEdit = nullptr;
  QButtonGroup* m_pModes = nullptr;
  CSldrPairGroup m_Group;
  CIntSldrPair m_Pair;
};

// F12 for the document: the dialog starts from the last count (lowered to the
// room left) and mode; OK starts the batch at the next timer step. Nothing
// opens when at most two places are left (the document says why). The dialog
// runs through `run` (QDialog::exec in the program); true when a batch was set.
bool RunMultigenDialog(CTriTeskDoc& doc, const std::function<int(QDialog&)>& run, QWidget* parent = nullptr);

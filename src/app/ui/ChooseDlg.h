// "Choose Form", "Choose Color Scheme" and "Choose Interpretation": one
// sorted drop-down list of the type names of a family; OK hands back the
// chosen type's id.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;

class CChooseTypeDlg : public QDialog {
  Q_OBJECT

 public:
  enum Family { Layout, Scheme, Interp };
  // The list ("1486" forms, "1489" schemes, "1490" interpretations) opens on
  // the type id given.
  CChooseTypeDlg(Family family, int typeId, const std::string& userForm, QWidget* parent = nullptr);

  int GetTypeId() const { return m_iTypeId; }
  QComboBox* List() const { return m_pList; }
  void accept() override;

 private:
  Family m_Family;
  int m_iTypeId;
  QComboBox* m_pList;
};

// "Choose Form", "Choose Color Scheme" and "Choose Interpretation": one
// sorted drop-down list of the type names of a family; OK hands back the
// chosen type's id.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QKeyEvent;

class CChooseTypeDlg : public QDialog {
  Q_OBJECT

 public:
  enum Family { Layout, Scheme, Interp };
  // The list ("1486" forms, "1489" schemes, "1490" interpretations) opens on
  // the type id given.
  CChooseTypeDlg(Family family, int typeId, const std::string& userForm, QWidget* parent = nullptr);

  int GetTypeId() const { return m_iTypeId; }
  // The user form chosen with a form type of 25; the list offers no user
  // form files, so it stays empty.
  const std::string& GetUserForm() const { return m_szUserForm; }
  QComboBox* List() const { return m_pList; }
  void accept() override;

 protected:
  // F1: the help contents.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Family m_Family;
  int m_iTypeId;
  std::string m_szUserForm;
  QComboBox* m_pList;
};

/*
 * Builds one dialog for three families of types: the family given to the constructor picks the
 * title, the control names and the function that fills the list. The same family picks the reader
 * in accept, which replaces the stored id. Until then, and after Cancel, the id stays the one the
 * caller passed in.
 */
#include "app/ui/ChooseDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/DialogHelp.h"
#include "dialogs/controls/Combos.h"
#include "model/GenFactory.h"

CChooseTypeDlg::CChooseTypeDlg(Family family, int typeId, const std::string& userForm, QWidget* parent)
    : QDialog(parent), m_Family(family), m_iTypeId(typeId) {
  // The family is the index into these three tables, so their order must follow the enum: Scheme
  // is 1 and gets "Choose Color Scheme", 1489 and 291.
  static const char* const titles[] = {"Choose Form", "Choose Color Scheme", "Choose Interpretation"};
  static const int ids[] = {1486, 1489, 1490};
  static const int templates[] = {290, 291, 292};
  setWindowTitle(titles[family]);
  setObjectName(QStringLiteral("ChooseDlg%1").arg(templates[family]));
  auto* column = new QVBoxLayout(this);
  m_pList = new QComboBox(this);
  m_pList->setObjectName(QString::number(ids[family]));
  m_pList->setMinimumContentsLength(24);
  column->addWidget(m_pList);
  switch (family) {
    case Layout: InitLayoutNameCombo(m_pList, 0, typeId, userForm.c_str()); break;
    case Scheme:
      // The fill function is not given the id, so the current scheme is selected by its name
      // afterwards; an id without a name leaves the list as it was filled.
      InitSchemeNameCombo(m_pList);
      if (const char* name = GetSchemeNameString(typeId)) ComboSelectString(m_pList, name);
      break;
    case Interp: InitInterpNameCombo(m_pList, typeId); break;
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("IDOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("IDCANCEL");
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CChooseTypeDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CChooseTypeDlg::accept() {
  switch (m_Family) {
    case Layout: m_iTypeId = GetLayNameFromCb(m_pList, &m_szUserForm); break;
    case Scheme: m_iTypeId = GetSchNameFromCb(m_pList); break;
    case Interp: m_iTypeId = GetIntNameFromCb(m_pList); break;
  }
  QDialog::accept();
}

void CChooseTypeDlg::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogHelpKey(event, nullptr)) QDialog::keyPressEvent(event);
}

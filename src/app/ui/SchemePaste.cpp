/*
 * Asks for the name of a pasted picture and passes both on to be stored as a colour scheme.
 * PastePictureAsColorScheme runs CImgName through the caller's runner, and the dialog's accept
 * closes it only with a name that passes its checks. PasteSchemePicture then gets the name, the
 * picture and the same runner.
 */
#include "app/ui/SchemePaste.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "app/core/TolvaneApp.h"
#include "app/ui/BmpSchDlg.h"
#include "app/ui/DesktopApp.h"
#include <QKeyEvent>
#include <QPushButton>
#include "foundation/MessageBox.h"

CImgName::CImgName(std::string schemesDir, QWidget* parent) : QDialog(parent), m_SchemesDir(std::move(schemesDir)) {
  setObjectName(QStringLiteral("203"));
  setWindowTitle(QStringLiteral("Image Name"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("Type a short name for the color scheme which will be created from the image."), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  m_pName = new QLineEdit(this);
  m_pName->setObjectName(QStringLiteral("1228"));
  // Also cuts a longer text given to SetName. The limit counts UTF-16 units, so GetName's UTF-8
  // string can have more than 45 bytes.
  m_pName->setMaxLength(45);
  layout->addWidget(m_pName);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CImgName::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CImgName::reject);
  layout->addWidget(buttons);
}

std::string CImgName::GetName() const { return m_pName->text().toStdString(); }

void CImgName::SetName(const std::string& name) { m_pName->setText(QString::fromStdString(name)); }

void CImgName::accept() {
  const std::string name = GetName();
  if (name.empty()) {
    WalertBox(MB_ICONEXCLAMATION, "Type a name for the color scheme");
    return;
  }
  if (!CheckSchemePictureName(name)) return;
  std::error_code error;
  // With the error code exists does not throw, and a failed test counts as no such file. Any
  // answer but yes keeps the dialog open with the name still in the edit.
  if (std::filesystem::exists(SchemePicturePath(m_SchemesDir, name), error) &&
      YesNoBox("A scheme with this name already exists.\nClick on YES to overwrite it.\n\nClick on NO to be given a "
               "chance to rename\nthe scheme") != IDYES)
    return;
  QDialog::accept();
}

void CImgName::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic("HIDD_BMPSCH_DLG");
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool PastePictureAsColorScheme(CTolvaneApp& app, const QImage& picture, const std::function<int(QDialog&)>& run,
                               QWidget* parent) {
  CImgName dlg(app.GetSchemesDir(), parent);
  if (run(dlg) != QDialog::Accepted) return false;
  // The dialog object outlives its run, so the name can still be read from its edit.
  return PasteSchemePicture(app, dlg.GetName(), picture, run, parent);
}

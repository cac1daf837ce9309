#include "app/ui/SchemePaste.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <filesystem>

#include "app/core/TolvaneApp.h"
#include "app/ui/ImageConvert.h"
#include <QPushButton>
#include "foundation/MessageBox.h"
#include "model/AsSchBmp.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace {

std::filesystem::path SchemePicturePath(const std::string& schemesDir, const std::string& name) {
  return std::filesystem::path(schemesDir) / (name + ".PNG");
}

}  // namespace

CImgName::CImgName(std::string schemesDir, QWidget* parent) : QDialog(parent), m_SchemesDir(std::move(schemesDir)) {
  setObjectName(QStringLiteral("203"));
  setWindowTitle(QStringLiteral("Image Name"));
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(QStringLiteral("Type a short name for the color scheme which will be created from the image."), this);
  text->setWordWrap(true);
  layout->addWidget(text);
  m_pName = new QLineEdit(this);
  m_pName->setObjectName(QStringLiteral("1228"));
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
    MsgBox("Type a name for the color scheme");
    return;
  }
  std::error_code error;
  if (std::filesystem::exists(SchemePicturePath(m_SchemesDir, name), error) &&
      YesNoBox("A scheme with this name already exists.\nClick on YES to overwrite it.\n\nClick on NO to be given a "
               "chance to rename\nthe scheme") != IDYES)
    return;
  QDialog::accept();
}

std::string WriteSchemeThumbnail(const CDADC& picture, const std::string& schemesDir, const std::string& name) {
  const std::filesystem::path path = SchemePicturePath(schemesDir, name);
  const std::unique_ptr<CDADC> thumbnail = CDADC::CreateThumbnailCDADC(&picture, 200);
  if (thumbnail == nullptr || !WriteImageFile(thumbnail.get(), path)) {
    MsgBox("Could not write scheme image:\n<%s>", path.string().c_str());
    return {};
  }
  return path.string();
}

bool PastePictureAsColorScheme(CTolvaneApp& app, const QImage& picture, const std::function<int(QDialog&)>& run,
                               QWidget* parent) {
  const std::unique_ptr<CDADC> bitmap = DADCFromQImage(picture);
  if (bitmap == nullptr) {
    MsgBox("Could not get color scheme image from clipboard");
    return false;
  }
  CImgName dlg(app.GetSchemesDir(), parent);
  if (run(dlg) != QDialog::Accepted) return false;
  const std::string path = WriteSchemeThumbnail(*bitmap, app.GetSchemesDir(), dlg.GetName());
  if (path.empty()) return false;
  CAsSchBmp scheme;
  scheme.SetImageName(path);
  scheme.m_bRandomizeOnBuild = false;  // the chosen picture, not a random one
  app.UseBmpColorScheme(&scheme);
  return true;
}

#include "app/ui/BrowseFolder.h"

#include <filesystem>
#include <system_error>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/ModalRunner.h"
#include "foundation/MessageBox.h"

namespace {

bool ChoiceAllowed(const QStringList& chosen) {
  return !chosen.isEmpty() && CBrowseFolder::IsRealFolder(chosen.front().toStdString());
}

// The folder dialog that refuses a choice the rules do not allow: its OK
// button is disabled then (in the dialog Qt draws itself), and OK does
// nothing in any case.
class CFolderDialog : public QFileDialog {
 public:
  CFolderDialog(QWidget* parent, const QString& caption) : QFileDialog(parent, caption) {
    // After the dialog's own update of the button, which allows any folder.
    connect(this, &QFileDialog::currentChanged, this, &CFolderDialog::UpdateOk, Qt::QueuedConnection);
    if (auto* edit = findChild<QLineEdit*>())
      connect(edit, &QLineEdit::textChanged, this, &CFolderDialog::UpdateOk, Qt::QueuedConnection);
  }

  void accept() override {
    if (ChoiceAllowed(selectedFiles())) QFileDialog::accept();
  }

 private:
  void UpdateOk() {
    auto* buttons = findChild<QDialogButtonBox*>();
    QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (ok != nullptr && ok->isEnabled() && !ChoiceAllowed(selectedFiles())) ok->setEnabled(false);
  }
};

}  // namespace

CBrowseFolder::CBrowseFolder(const std::string& title, const std::string& initialFolder, QWidget* owner)
    : m_pOwner(owner), m_csTitle(title) {
  SetInitialFolder(initialFolder);
}

bool CBrowseFolder::IsRealFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
  return !ec && std::filesystem::is_directory(status);
}

void CBrowseFolder::SetInitialFolder(const std::string& folder) {
  if (IsRealFolder(folder)) m_csInitialFolder = folder;
}

int CBrowseFolder::DoModal() {
  QWidget* owner = m_pOwner != nullptr ? m_pOwner : QApplication::activeWindow();
  CFolderDialog dialog(owner, QString::fromStdString(m_csTitle));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // A link must reach the dialog's check as a link, not as its target.
  dialog.setOption(QFileDialog::DontResolveSymlinks, true);
  if (!m_csInitialFolder.empty()) dialog.setDirectory(QString::fromStdString(m_csInitialFolder));
  if (RunModal(dialog) != QDialog::Accepted) return IDCANCEL;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || !IsRealFolder(chosen.front().toStdString())) return IDCANCEL;
  m_csFolder = chosen.front().toStdString();
  return IDOK;
}

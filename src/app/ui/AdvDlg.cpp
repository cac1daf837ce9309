/*
 * Builds the dialog in code and carries two switches from the application and back.
 * RunAdvancedSettings reads the switches, runs the dialog modally and applies the result only
 * after OK. In between, the check boxes hold the user's choice, and accept copies it into the
 * public members that the caller then reads.
 */
#include "app/ui/AdvDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/core/TolvaneApp.h"
#include "app/ui/DialogHelp.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/WebTilingPage.h"
#include "dialogs/controls/DlgControls.h"

// Any argument other than 1 counts as off, so 2 or -1 gives an unticked box.
CAdvDlg::CAdvDlg(int logging, int savePresetWithImage, const CTolvaneApp& app, QWidget* parent)
    : QDialog(parent), m_bLogging(logging == 1 ? 1 : 0), m_bSavePresetWithImage(savePresetWithImage == 1 ? 1 : 0) {
  setObjectName("AdvDlg293");
  setWindowTitle("Advanced Settings and Information");
  auto* grid = new QGridLayout(this);
  // One row per folder: its caption, its path and the button that opens it.
  struct FolderRow {
    const char* caption;
    const char* pathId;
    std::string path;
    const char* buttonId;
    const char* button;
    // Differs from the path shown in the log row: the text names the log file, while the button
    // opens the temporary directory.
    std::string opens;
  };
  const FolderRow rows[] = {
      {"Main Directory:", "1491", app.GetMainDir(), "1495", "Show Main Directory", app.GetMainDir()},
      {"Log File:", "1493", app.GetLogFile(), "1496", "Show Log File Directory", app.GetTempDir()},
      {"User Forms Directory:", "1494", app.GetUserFormsDir(), "1497", "Show User Forms", app.GetUserFormsDir()},
      {"Shapes Directory:", "1500", app.GetShapesDir(), "1501", "Show Shapes Directory", app.GetShapesDir()},
      {"Color Scheme Images Folder", "1502", app.GetSchemesDir(), "1503", "Show Color Scheme Images Directory",
       app.GetSchemesDir()},
  };
  int row = 0;
  for (const FolderRow& r : rows) {
    grid->addWidget(new QLabel(r.caption, this), row, 0);
    auto* path = new QLabel(this);
    path->setObjectName(r.pathId);
    path->setTextFormat(Qt::PlainText);
    path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path->setFrameShape(QFrame::StyledPanel);
    path->setMinimumWidth(360);
    grid->addWidget(path, row, 1);
    // The path goes in through %s, so a percent sign in a folder name stays plain text.
    SetControlTxt(this, r.pathId, "%s", r.path.c_str());
    // The click handler below captures its own copy of the folder, because rows is gone once the
    // constructor returns.
    auto* button = new QPushButton(r.button, this);
    button->setObjectName(r.buttonId);
    grid->addWidget(button, row, 2);
    // The folder opens in the desktop's file browser, or a box says it could not.
    connect(button, &QPushButton::clicked, this, [folder = r.opens] { OpenLocalFolder(folder); });
    ++row;
  }
  m_pLogging = new QCheckBox("Enable Logging", this);
  m_pLogging->setObjectName("1492");
  m_pLogging->setChecked(m_bLogging != 0);
  // The five folder rows took grid rows 0 to 4, so the boxes land on 5 and 6 and the buttons on 7.
  grid->addWidget(m_pLogging, row++, 0, 1, 3);
  m_pSavePresets = new QCheckBox("Save presets with image", this);
  m_pSavePresets->setObjectName("1504");
  m_pSavePresets->setChecked(m_bSavePresetWithImage != 0);
  grid->addWidget(m_pSavePresets, row++, 0, 1, 3);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("IDOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("IDCANCEL");
  grid->addWidget(buttons, row, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &CAdvDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Copies the boxes before the base class ends the dialog. Cancel goes to reject instead and leaves
// the members as constructed.
void CAdvDlg::accept() {
  m_bLogging = m_pLogging->isChecked() ? 1 : 0;
  m_bSavePresetWithImage = m_pSavePresets->isChecked() ? 1 : 0;
  QDialog::accept();
}

// A key the help handler does not take goes on to QDialog, which deals with Enter and Escape.
void CAdvDlg::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogHelpKey(event, "HID_DIRECTORIES")) QDialog::keyPressEvent(event);
}

bool RunAdvancedSettings(CTolvaneApp& app, QWidget* parent) {
  CAdvDlg dialog(app.GetLogging() ? 1 : 0, app.GetSavePresetWithImage() ? 1 : 0, app, parent);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  app.ApplyAdvancedSettings(dialog.m_bLogging == 1, dialog.m_bSavePresetWithImage == 1);
  return true;
}

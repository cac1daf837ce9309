#include "app/ui/FileCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>
#include <filesystem>

#include "app/core/AppSettings.h"
#include "app/core/AppUtils.h"
#include "app/core/FilesRead.h"
#include "app/core/TolvaneApp.h"
#include "app/core/TriTeskDoc.h"
#include "foundation/Format.h"
#include "app/ui/BrowseFolder.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DialogHelp.h"
#include "app/ui/DocFrame.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/UiMessageSink.h"
#include "dialogs/controls/Combos.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "model/TriTesk.h"

QString AnyCaseFilter(const QString& label, const QString& extension) {
  QString pattern = QStringLiteral("*.");
  for (const QChar c : extension) {
    if (c.isLetter())
      pattern += QStringLiteral("[%1%2]").arg(c.toUpper(), c.toLower());
    else
      pattern += c;
  }
  return QStringLiteral("%1 (*.%2) (%3)").arg(label, extension.toLower(), pattern);
}

void ShowFiltersAsNamed(QFileDialog& dialog) { dialog.setOption(QFileDialog::HideNameFilterDetails, true); }

int FilterIndex(const QStringList& filters, const QString& chosen) {
  for (qsizetype i = 0; i < filters.size(); ++i) {
    const QString& filter = filters[i];
    const auto cut = filter.lastIndexOf(QStringLiteral(" ("));
    if (filter == chosen || (cut > 0 && filter.left(cut) == chosen)) return static_cast<int>(i);
  }
  return -1;
}

QString StartFolder(const std::string& folder) {
  const QString given = QString::fromStdString(folder);
  if (!given.isEmpty() && QFileInfo(given).isDir()) return given;
  std::string pictures;
  if (MyGetFolderPath(&pictures, CSIDL_MYPICTURES) != nullptr && QFileInfo(QString::fromStdString(pictures)).isDir())
    return QString::fromStdString(pictures);
  return QDir::homePath();
}

namespace {

// The extension a filter made by AnyCaseFilter stands for ("LPR").
QString FilterExtension(const QString& filter) {
  QString ext;
  const auto open = filter.lastIndexOf("(*.");
  if (open < 0) return ext;
  for (qsizetype i = open + 3; i < filter.size() && filter[i] != ')'; ++i) {
    if (filter[i] == '[') {
      ext += filter[i + 1];
      i = filter.indexOf(']', i);
      if (i < 0) break;
    } else {
      ext += filter[i];
    }
  }
  return ext;
}

// The one question before existing files are replaced, named by their file
// names: one in the words Qt's own dialog uses, a few named in turn, many
// counted with the first of them named. The answer is No unless Yes is
// chosen.
bool MayReplaceFiles(QWidget* parent, const QString& title, QStringList existing) {
  if (existing.isEmpty()) return true;
  // The names the text holds, kept whole when it is said on one line.
  std::vector<std::string> names;
  for (const QString& name : existing) names.push_back(name.toStdString());
  constexpr qsizetype kNamedOfMany = 3;
  QString text;
  if (existing.size() == 1) {
    text = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(existing.front());
  } else if (existing.size() <= kNamedOfMany + 1) {
    const QString last = existing.takeLast();
    text = QStringLiteral("%1 and %2 already exist.\nDo you want to replace them?")
               .arg(existing.join(QStringLiteral(", ")), last);
  } else {
    text = QStringLiteral("%1 files already exist: %2 and %3 more.\nDo you want to replace them?")
               .arg(existing.size())
               .arg(existing.mid(0, kNamedOfMany).join(QStringLiteral(", ")))
               .arg(existing.size() - kNamedOfMany);
  }
  QMessageBox question(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, parent);
  question.setDefaultButton(QMessageBox::No);
  CUiMessageSink::KeepNames(question, names);
  return RunModal(question) == QMessageBox::Yes;
}

// A name to be written that stands for a folder (or a pipe, a device) is
// refused at once, in one box that says what it is: whether to replace it is
// never asked, since no save could.
bool RefuseWhatIsNoFile(const std::vector<std::string>& targets) {
  for (const std::string& target : targets) {
    const std::string reason = NotARegularFileReason(target);
    if (reason.empty()) continue;
    NamingBox(MB_ICONSTOP, "Cannot write " + target + ":\n" + reason + "; nothing was written.", {target});
    return true;
  }
  return false;
}

const CTriTesk* CurrentTesk(const CTriTeskDoc& doc) {
  if (doc.IsSequenceEmpty()) return nullptr;
  return doc.GetSequence().GetTeskAt(static_cast<unsigned>(doc.GetCurrentIndex()));
}

}  // namespace

CSaveFileDialog::CSaveFileDialog(QWidget* parent, const QString& title) : QFileDialog(parent, title) {
  setOption(QFileDialog::DontUseNativeDialog, true);
  // Asked in accept(), after the check of the files the pictures read.
  setOption(QFileDialog::DontConfirmOverwrite, true);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
}

std::string CSaveFileDialog::PathOf(const QString& chosen) const {
  return m_PathOf ? m_PathOf(chosen) : chosen.toStdString();
}

std::vector<std::string> CSaveFileDialog::WrittenFiles(const std::string& path) const {
  return m_FilesWritten ? m_FilesWritten(path) : std::vector<std::string>{path};
}

bool CSaveFileDialog::Refused(const std::string& path) const {
  const std::vector<std::string> files = WrittenFiles(path);
  return RefuseWhatIsNoFile(files) || RefuseFileThePicturesRead(files);
}

bool CSaveFileDialog::MayReplace(const std::string& path) {
  // Every file the save would replace (the picture, the preset beside it),
  // each named once, in one question: the save writes all of them or none.
  QStringList existing;
  for (const std::string& file : WrittenFiles(path)) {
    const QFileInfo info(QString::fromStdString(file));
    if (info.exists() && !existing.contains(info.fileName())) existing << info.fileName();
  }
  if (existing.isEmpty()) return true;
  return MayReplaceFiles(this, windowTitle(), existing);
}

void CSaveFileDialog::accept() {
  m_Checked.clear();
  const QStringList files = selectedFiles();
  // A folder is opened by the dialog itself.
  if (files.isEmpty() || files.front().isEmpty() || QFileInfo(files.front()).isDir()) {
    QFileDialog::accept();
    return;
  }
  const std::string path = PathOf(files.front());
  // A refused name, like a file not to be replaced, leaves the dialog open
  // with the name as typed, so that another can be chosen.
  if (Refused(path) || !MayReplace(path)) return;
  m_Checked = path;
  QFileDialog::accept();
}

std::string CSaveFileDialog::Run() {
  m_Checked.clear();
  if (RunModal(*this) != QDialog::Accepted) return {};
  const QStringList files = selectedFiles();
  if (files.isEmpty() || files.front().isEmpty()) return {};
  const std::string path = PathOf(files.front());
  // Answered without its OK (a modal hook fills the dialog in): checked now.
  if (path != m_Checked && Refused(path)) return {};
  return path;
}

namespace {

// The extension of the filter the dialog names (by its shown name or in full).
QString ExtensionOfFilter(const QFileDialog& dialog, const QString& filter) {
  const QStringList shown = dialog.nameFilters();
  const int index = FilterIndex(shown, filter);
  return index >= 0 ? FilterExtension(shown[index]) : QString();
}

// The filters (the one at `selected` chosen), a name without an extension
// given the chosen filter's, and the folder to start in.
void SetUpFileDialog(QFileDialog& dialog, const QStringList& filters, int selected, const std::string& folder) {
  ShowFiltersAsNamed(dialog);
  dialog.setNameFilters(filters);
  const QStringList shown = dialog.nameFilters();
  if (selected < 0 || selected >= shown.size()) selected = 0;
  if (!shown.isEmpty()) {
    dialog.selectNameFilter(shown[selected]);
    dialog.setDefaultSuffix(FilterExtension(shown[selected]));
  }
  // The dialog names the chosen filter as it shows it; the extension comes
  // from the filter as given.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(ExtensionOfFilter(dialog, filter));
  });
  dialog.setDirectory(StartFolder(folder));
}

}  // namespace

std::string AskForFile(QWidget* parent, const QString& title, const QStringList& filters, int selected,
                       const std::string& folder, bool save) {
  if (save) {
    CSaveFileDialog dialog(parent, title);
    SetUpFileDialog(dialog, filters, selected, folder);
    dialog.SetPathOfChoice([&dialog](const QString& chosen) {
      std::string path = chosen.toStdString();
      // A name typed without an extension gets the selected filter's.
      const QString ext = ExtensionOfFilter(dialog, dialog.selectedNameFilter());
      if (QFileInfo(chosen).suffix().isEmpty() && !ext.isEmpty()) path += '.' + ext.toStdString();
      return path;
    });
    return dialog.Run();
  }
  const std::vector<std::string> files = AskForFilesToOpen(parent, title, filters, selected, folder);
  return files.empty() ? std::string() : files.front();
}

std::vector<std::string> AskForFilesToOpen(QWidget* parent, const QString& title, const QStringList& filters,
                                           int selected, const std::string& folder) {
  QFileDialog dialog(parent, title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  SetUpFileDialog(dialog, filters, selected, folder);
  std::vector<std::string> files;
  if (RunModal(dialog) != QDialog::Accepted) return files;
  for (const QString& file : dialog.selectedFiles()) files.push_back(file.toStdString());
  return files;
}

const char* PresetExtension(PresetKind kind) {
  switch (kind) {
    case PresetKind::Form: return ".LPR";
    case PresetKind::Interp: return ".IPR";
    case PresetKind::Scheme: return ".CPR";
    case PresetKind::Image: return ".TPR";
  }
  return ".TPR";
}

QString PresetFilter(PresetKind kind) {
  switch (kind) {
    case PresetKind::Form: return AnyCaseFilter("Form preset", "LPR");
    case PresetKind::Interp: return AnyCaseFilter("Interpretation preset", "IPR");
    case PresetKind::Scheme: return AnyCaseFilter("Color scheme preset", "CPR");
    case PresetKind::Image: return AnyCaseFilter("Image preset", "TPR");
  }
  return {};
}

bool SavePresetCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc, PresetKind kind) {
  static const char* const titles[] = {"Save Form Preset", "Save Interpretation Preset", "Save Color Scheme Preset",
                                       "Save Preset"};
  const std::string path =
      AskForFile(parent, titles[static_cast<int>(kind)], {PresetFilter(kind)}, 0, app.GetPrefPresetDir(), true);
  if (path.empty()) return false;
  switch (kind) {
    case PresetKind::Form: return doc.SaveFormPreset(path);
    case PresetKind::Interp: return doc.SaveInterpPreset(path);
    case PresetKind::Scheme: return doc.SaveColorSchemePreset(path);
    case PresetKind::Image: return doc.SavePreset(path);
  }
  return false;
}

bool LoadPresetCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc, PresetKind kind) {
  static const char* const titles[] = {"Load Form Preset", "Load Interpretation Preset", "Load Color Scheme Preset",
                                       "Open Preset"};
  const std::string path =
      AskForFile(parent, titles[static_cast<int>(kind)], {PresetFilter(kind)}, 0, app.GetPrefPresetDir(), false);
  if (path.empty()) return false;
  switch (kind) {
    case PresetKind::Form: return doc.LoadFormPreset(path);
    case PresetKind::Interp: return doc.LoadInterpPreset(path);
    case PresetKind::Scheme: return doc.LoadColorSchemePreset(path);
    case PresetKind::Image: return app.OpenPreset(path);
  }
  return false;
}

bool OpenPresetCommand(QWidget* parent, CTolvaneApp& app) {
  const std::vector<std::string> paths =
      AskForFilesToOpen(parent, "Open Preset", {PresetFilter(PresetKind::Image)}, 0, app.GetPrefPresetDir());
  if (paths.empty()) return false;
  // Several names (typed into the name field as "a.tpr" "b.tpr") open each
  // in a sequence of its own, one after another, as the names of the
  // program's command line do: a drawing must end before the next starts.
  const CDesktopApp* desktop = TheDesktopApp();
  CMainFrame* frame = desktop != nullptr ? desktop->GetMainFrame() : nullptr;
  if (paths.size() > 1 && frame != nullptr) {
    frame->OpenChosenPresets(paths);
    return true;
  }
  return app.OpenPreset(paths.front());
}

namespace {

// The files the open pictures read; false without a main window.
bool AddFilesThePicturesRead(CFilesRead& read) {
  const CDesktopApp* app = TheDesktopApp();
  if (app == nullptr || app->GetMainFrame() == nullptr) return false;
  for (const CDocFrame* frame : app->GetMainFrame()->DocFrames()) {
    if (frame->Doc() != nullptr) read.Add(*frame->Doc());
  }
  return true;
}

// Why the target may not be written: it is `file`, which the open pictures
// read. Nothing was written, unless the target comes after other files of its
// save, whose own box then says what was.
std::string ReadByThePicturesReason(const std::string& target, const std::string& file, bool afterOtherFiles = false) {
  const std::string reason = file == target ? std::string("the open pictures read this file as they are drawn")
                                            : "it is " + file + ", a file the open pictures read as they are drawn";
  return reason + (afterOtherFiles ? "." : "; nothing was written.");
}

std::string ReadByThePicturesRefusal(const CFilesRead& read, const std::filesystem::path& name, const CFileKey& file,
                                     bool afterOtherFiles) {
  const std::string* found = read.PartReachedBy(file);
  if (found == nullptr) found = read.ShapeReachedBy(file);
  return found == nullptr ? std::string() : ReadByThePicturesReason(name.string(), *found, afterOtherFiles);
}

bool OnWindowThread() {
  const QCoreApplication* qt = QCoreApplication::instance();
  return qt != nullptr && QThread::currentThread() == qt->thread();
}

// The files the open pictures read, as the window thread last took them from
// the windows: a value that the saves of the window thread and the writes of
// every other thread are checked against, taken anew once a picture has
// joined or left a window since (g_PicturesChanged counts those changes).
// Null when there was no main window to take them from.
std::mutex g_FilesReadMutex;
std::shared_ptr<const CFilesRead> g_FilesRead;
unsigned g_FilesReadTakenAt = 0;
std::atomic<unsigned> g_PicturesChanged{1};

// The files kept; on the window thread taken anew first when the pictures
// changed since they were taken, so that a save, its guard and its writer
// share one set.
std::shared_ptr<const CFilesRead> FilesThePicturesRead() {
  const unsigned changes = g_PicturesChanged.load();
  {
    std::lock_guard<std::mutex> lock(g_FilesReadMutex);
    if (g_FilesReadTakenAt == changes || !OnWindowThread()) return g_FilesRead;
  }
  auto read = std::make_shared<CFilesRead>();
  std::shared_ptr<const CFilesRead> taken = AddFilesThePicturesRead(*read) ? std::move(read) : nullptr;
  std::lock_guard<std::mutex> lock(g_FilesReadMutex);
  g_FilesRead = taken;
  g_FilesReadTakenAt = changes;
  return taken;
}

}  // namespace

void FilesThePicturesReadChanged() {
  ++g_PicturesChanged;
  // Taken anew now, so that a write of another thread meets the pictures as
  // they are.
  FilesThePicturesRead();
}

void ForgetFilesThePicturesRead() {
  ++g_PicturesChanged;
  std::lock_guard<std::mutex> lock(g_FilesReadMutex);
  g_FilesRead.reset();
}

bool RefuseFileThePicturesRead(const std::vector<std::string>& targets, const std::string& whatToDo) {
  const std::shared_ptr<const CFilesRead> kept = FilesThePicturesRead();
  if (kept == nullptr) return false;
  const CFilesRead& read = *kept;
  const std::string after = whatToDo.empty() ? std::string() : "\n\n" + whatToDo;
  for (const std::string& target : targets) {
    const std::string file = read.ReachedBy(target);
    if (file.empty()) continue;
    NamingBox(MB_ICONSTOP, "Cannot write " + target + ":\n" + ReadByThePicturesReason(target, file) + after,
              {target, file});
    return true;
  }
  return false;
}

std::unique_ptr<CWriteGuard> KeepFilesThePicturesRead(bool afterOtherFiles) {
  std::shared_ptr<const CFilesRead> read = FilesThePicturesRead();
  if (read == nullptr) return nullptr;
  return std::make_unique<CWriteGuard>([read, afterOtherFiles](const std::filesystem::path& name,
                                                               const CFileKey& file) {
    return ReadByThePicturesRefusal(*read, name, file, afterOtherFiles);
  });
}

std::string RefuseWriteOfFileThePicturesRead(const std::filesystem::path& name, const CFileKey& file) {
  // The open pictures are walked on the window thread alone: another
  // thread's write (a picture cache file, a save made there) is checked
  // against the files as the window thread last took them.
  const std::shared_ptr<const CFilesRead> read = FilesThePicturesRead();
  return read == nullptr ? std::string() : ReadByThePicturesRefusal(*read, name, file, false);
}

bool ExportVectorCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc) {
  const CTriTesk* current = CurrentTesk(doc);
  if (current == nullptr || !doc.NoThreadRunning()) return false;
  const QStringList filters = {AnyCaseFilter("PostScript", "PS"), AnyCaseFilter("Encapsulated PostScript", "EPS")};
  const std::string path = AskForFile(parent, "Export image in PS or EPS Vector format", filters,
                                      app.GetVectorWriteExt(), app.GetVectorWriteDir(), true);
  if (path.empty()) return false;
  if (!IsPostScriptFileName(path)) {
    NamingBox(MB_ICONEXCLAMATION, StrPrintf("A vector file must end in .PS or .EPS:\n<%s>", path.c_str()), {path});
    return false;
  }
  // Checked again: the name may have been made a link to such a file while
  // the dialog asked whether to replace it.
  if (RefuseFileThePicturesRead({path})) return false;
  // The picture is drawn again, and the drawing thread writes the vector
  // file as it draws; it is put in place, and its folder remembered, once the
  // picture is drawn.
  return doc.ExportVector(path);
}

bool ExportFormCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc) {
  const CTriTesk* current = CurrentTesk(doc);
  if (current == nullptr || current->GetTeskLay() == nullptr) return false;
  const QStringList filters = {AnyCaseFilter("DXF drawing", "DXF"), AnyCaseFilter("PostScript", "PS"),
                               AnyCaseFilter("Encapsulated PostScript", "EPS")};
  const std::string path = AskForFile(parent, "Export Form only in DXF format", filters, app.GetLayoutWriteExt(),
                                      app.GetLayoutWriteDir(), true);
  if (path.empty()) return false;
  if (!current->GetTeskLay()->WriteFile(path)) return false;
  app.SetLayoutWritePrefs(path);
  return true;
}

// --- Save all ---

CSaveAllDlg::CSaveAllDlg(CTolvaneApp& app, QWidget* parent) : QDialog(parent) {
  setObjectName("SaveAllDlg295");
  setWindowTitle("Save All Folder");
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Folder:", this), 0, 0);
  // The folder the file dialogs would start in: never one that does not exist.
  m_pFolder = new QLineEdit(StartFolder(app.GetImageWriteDir()), this);
  m_pFolder->setObjectName("1228");
  m_pFolder->setMaxLength(240);
  m_pFolder->setMinimumWidth(320);
  grid->addWidget(m_pFolder, 0, 1);
  auto* browse = new QPushButton("Browse to folder...", this);
  browse->setObjectName("1496");
  grid->addWidget(browse, 0, 2);
  grid->addWidget(new QLabel("Image Type:", this), 1, 0);
  m_pType = new QComboBox(this);
  m_pType->setObjectName("1486");
  SetComboEditableAsTyped(m_pType);
  SetComboSorted(m_pType, true);
  int type = app.GetImageWriteExt();
  if (type < 0 || type >= kNumImageWriteExts) type = 0;
  InitImageTypeCombo(m_pType, g_ImageWriteExts[type]);
  grid->addWidget(m_pType, 1, 1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("IDOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("IDCANCEL");
  grid->addWidget(buttons, 2, 0, 1, 3);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSaveAllDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

void CSaveAllDlg::OnBrowse() {
  CBrowseFolder browser("Choose destination folder", m_pFolder->text().toStdString(), this);
  if (browser.DoModal() == IDOK) m_pFolder->setText(QString::fromStdString(browser.GetFolderPath()));
}

void CSaveAllDlg::accept() {
  // As typed: a folder's name may begin or end with a blank.
  m_csFolder = m_pFolder->text().toStdString();
  m_csImageType = m_pType->currentText().toStdString();
  QDialog::accept();
}

void CSaveAllDlg::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogHelpKey(event, "IDD_SAVEALL_DLG")) QDialog::keyPressEvent(event);
}

std::string CSaveAllDlg::ExtensionOfType(const std::string& type) {
  std::string ext = type;
  if (!ext.empty() && ext.front() == '*') ext.erase(0, 1);
  if (!ext.empty() && ext.front() != '.') ext.insert(0, 1, '.');
  for (const char* known : g_ImageWriteExts) {
    if (ToLowerAscii(known + 1) == ToLowerAscii(ext)) return known + 1;
  }
  return {};
}

bool SaveAllCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc) {
  if (doc.IsSequenceEmpty() || !doc.NoThreadRunning() || doc.GetImagesToDo() > 0) return false;
  CSaveAllDlg dialog(app, parent);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  const std::string folder = dialog.GetFolder();
  // "Does not exist" only where nothing has the name; otherwise the
  // system's reason, or what the name is.
  int error = 0;
  struct stat st {};
  if (folder.empty()) {
    error = ENOENT;
  } else if (::stat(folder.c_str(), &st) != 0) {
    error = errno;
  } else if (!S_ISDIR(st.st_mode)) {
    error = ENOTDIR;
  }
  if (error != 0) {
    if (error == ENOENT) {
      NamingBox(MB_ICONSTOP, StrPrintf("The folder does not exist:\n<%s>", folder.c_str()), {folder});
    } else {
      const std::string reason = error == ENOTDIR ? std::string("it is not a folder") : SystemReasonFor(folder, error);
      NamingBox(MB_ICONSTOP, StrPrintf("The folder cannot be used:\n<%s>\n%s", folder.c_str(), reason.c_str()),
                {folder});
    }
    return false;
  }
  const std::string extension = CSaveAllDlg::ExtensionOfType(dialog.GetImageType());
  if (extension.empty()) {
    NamingBox(MB_ICONEXCLAMATION,
              StrPrintf("Images cannot be saved as <%s>.\nChoose one of the types in the list.",
                        dialog.GetImageType().c_str()),
              {dialog.GetImageType()});
    return false;
  }
  std::vector<std::string> targets;
  for (unsigned i = 0; i < doc.GetSequenceSize(); ++i) {
    std::string path = doc.GetSaveAllPathAt(i, folder, extension);
    targets.push_back(path);
    if (app.GetSavePresetWithImage()) {
      ReplaceExtension(path, ".TPR");
      targets.push_back(path);
    }
  }
  if (RefuseWhatIsNoFile(targets) || RefuseFileThePicturesRead(targets)) return false;
  // Every file the run would replace, in one question before it starts.
  QStringList existing;
  for (const std::string& target : targets) {
    const QFileInfo info(QString::fromStdString(target));
    if (info.exists() && !existing.contains(info.fileName())) existing << info.fileName();
  }
  if (!MayReplaceFiles(parent, QStringLiteral("Save All Images"), existing)) return false;
  return doc.StartSaveAll(folder, extension);
}

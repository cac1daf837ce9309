// The file commands of a document: open and save presets of the four kinds
// (form, interpretation, colour scheme, whole picture), export of the picture
// as PostScript or EPS through the drawing thread, export of the form alone
// (DXF, PS or EPS), and saving every picture of the sequence into a folder.
//
// The file dialogs run through RunModal, list the files of their type
// whatever the case of the extension (".LPR", ".lpr", ".Lpr") and name
// their filters as people read them ("Image preset (*.tpr)").
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTolvaneApp;
class CTriTeskDoc;
class CFileKey;
class CWriteGuard;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// "Form preset (*.lpr) (*.[Ll][Pp][Rr])": a file-dialog filter matching the
// extension in any case. A dialog that shows its filters as named (below)
// shows it as people read it, "Form preset (*.lpr)".
QString AnyCaseFilter(const QString& label, const QString& extension);
// The dialog's filters show their names without the patterns that follow.
void ShowFiltersAsNamed(QFileDialog& dialog);
// The index of the filter the dialog names as chosen (by its shown name or
// in full) among the filters given; -1 for none.
int FilterIndex(const QStringList& filters, const QString& chosen);
// Where a file dialog starts: the folder when it exists, else the user's
// pictures folder when that exists, else the home folder.
QString StartFolder(const std::string& folder);

// The file dialog of every command that writes a file the person names. As
// the dialog is answered, a name that stands for a folder or another thing
// that is no regular file, and a file the open pictures read (see
// RefuseFileThePicturesRead), is refused in one box that says why, and the
// dialog stays open with the name typed; only files that may be written are
// asked about, in one question naming each that exists ("... already exists.
// Do you want to replace it?", "a and b already exist. Do you want to replace
// them?"; No returns to the dialog). The dialog is always the one Qt draws: a
// native one asks its own question before the program sees the name.
class CSaveFileDialog : public QFileDialog {
 public:
  // The file written for the name chosen (an extension added).
  using PathOfChoice = std::function<std::string(const QString& chosen)>;
  // The files a save of that file writes (the file, a preset beside it).
  using FilesWritten = std::function<std::vector<std::string>(const std::string& path)>;

  CSaveFileDialog(QWidget* parent, const QString& title);
  void SetPathOfChoice(PathOfChoice path) { m_PathOf = std::move(path); }
  void SetFilesWritten(FilesWritten files) { m_FilesWritten = std::move(files); }
  // Runs the dialog: the file to write, or empty when cancelled or refused.
  std::string Run();

  void accept() override;

 private:
  std::string PathOf(const QString& chosen) const;
  std::vector<std::string> WrittenFiles(const std::string& path) const;
  bool Refused(const std::string& path) const;
  bool MayReplace(const std::string& path);

  PathOfChoice m_PathOf;
  FilesWritten m_FilesWritten;
  // The file the dialog's own OK has checked and let through.
  std::string m_Checked;
};

// Asks for a file with the filters (the one at `selected` chosen first) in
// the folder. Saving (through CSaveFileDialog) gives a name without an
// extension the selected filter's. Empty when cancelled or refused.
std::string AskForFile(QWidget* parent, const QString& title, const QStringList& filters, int selected,
                       const std::string& folder, bool save);
// Asks for an existing file to open: the one chosen in the list, or every
// name typed into the name field ("a.tpr" "b.tpr"), each of which the dialog
// checks. Empty when cancelled.
std::vector<std::string> AskForFilesToOpen(QWidget* parent, const QString& title, const QStringList& filters,
                                           int selected, const std::string& folder);

enum class PresetKind { Form, Interp, Scheme, Image };
// The extension of the kind (".LPR", ".IPR", ".CPR", ".TPR") and its filter.
const char* PresetExtension(PresetKind kind);
QString PresetFilter(PresetKind kind);

// Each asks for its file and acts on the document; false when cancelled or
// when nothing was written or read (the reason has been said).
bool SavePresetCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc, PresetKind kind);
bool LoadPresetCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc, PresetKind kind);
// File / Open Preset: a whole-picture preset as a new sequence; several
// named at once open in turn, each in its own.
bool OpenPresetCommand(QWidget* parent, CTolvaneApp& app);
// Refuses files to write of which one is a file the open pictures read as
// they are drawn (a form's drawing, a colour scheme's picture, a letter or
// shape file): one box names it, with `whatToDo` as its last paragraph when
// given, and the command writes nothing. True when refused.
bool RefuseFileThePicturesRead(const std::vector<std::string>& targets, const std::string& whatToDo = {});
// While the guard lives, no writer of the program writes a file the open
// pictures read, as they read when it was made, whatever the name the writer
// was given has come to reach since it was checked (a link made after the
// file dialog closed): the write is refused, and the writer's box says so in
// the words of the refusal above. Those words say that nothing was written,
// unless the guard keeps a file written after others of the same save (the
// preset beside a picture written): the save then says what it wrote. Null
// without a main window.
std::unique_ptr<CWriteGuard> KeepFilesThePicturesRead(bool afterOtherFiles = false);
// The desktop's default guard (see CWriteGuard::SetDefault), set by the app:
// why a writer may not write `file`, one the open pictures read, in the words
// of the guard above that says nothing was written; empty when it may. Asked
// from any thread. The files read are taken from the windows on the window
// thread once for as long as no picture joins or leaves a window: the two
// checks above, this one and a save's writer share them, and a write of
// another thread is checked against them as last taken.
std::string RefuseWriteOfFileThePicturesRead(const std::filesystem::path& name, const CFileKey& file);
// A picture joined or left a window, or a window closed (the app's
// PicturesChanged): the files read are taken anew.
void FilesThePicturesReadChanged();
// The app starts or ends: no files are kept until the windows are asked.
void ForgetFilesThePicturesRead();
// The current picture drawn again with its PostScript or EPS file written
// alongside by the drawing thread; the file replaces its target only once the
// picture is drawn, through the default guard above (see
// CTriTeskDoc::ExportVector).
bool ExportVectorCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc);
// The current form alone as DXF, PS or EPS.
bool ExportFormCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc);
// The save-all dialog, then the run: the multi-image timer shows and saves
// the pictures one by one. Files of the run's names that exist already are
// asked about once before it starts (how many, the first names); No, the
// default, starts nothing.
bool SaveAllCommand(QWidget* parent, CTolvaneApp& app, CTriTeskDoc& doc);

// "Save All Folder": the destination folder and the image type.
class CSaveAllDlg : public QDialog {
  Q_OBJECT

 public:
  // Control names: the folder edit "1228", the type combo "1486", the browse
  // button "1496", "IDOK", "IDCANCEL".
  CSaveAllDlg(CTolvaneApp& app, QWidget* parent = nullptr);

  std::string GetFolder() const { return m_csFolder; }
  // The type as chosen or typed ("*.JPG").
  std::string GetImageType() const { return m_csImageType; }
  // The extension the type names (".JPG"), or empty for a type not written.
  static std::string ExtensionOfType(const std::string& type);

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnBrowse();

  QLineEdit* m_pFolder;
  QComboBox* m_pType;
  std::string m_csFolder;
  std::string m_csImageType;
};

// The scheme-picture dialogs: the image-file chooser with a preview, and
// "Color Scheme From Image", which lists the pictures of the Schemes folder,
// shows the chosen one with a sample of the colours taken from it and, in its
// manage mode, adds and deletes pictures.
#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAppSettings;
class CAsSchBmp;
class CDADC;
class CTeskColScheme;
class CTolvaneApp;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

using SchemeDialogRun = std::function<int(QDialog&)>;

// The picture of a file for a preview, reduced to at most 512 pixels on its
// larger side; null for anything that is not a readable picture of a
// supported type.
QImage LoadSchemePreviewPicture(const std::string& path);
// The picture a clipboard holds; a null image when it holds none.
using ClipboardPictureSource = std::function<QImage()>;

// The image-file chooser: a file dialog with the panel "Preview" beside its
// list: the picture of the file under the cursor (button "5001"), its
// "Width:", "Height:", "Colors:" and "Size:" texts ("5002" to "5005") and the
// check box "Show Preview" ("5006"), whose state is kept from one use to the
// next.
class CBmpDialog : public QFileDialog {
  Q_OBJECT
 public:
  CBmpDialog(const QString& title, const QString& folder, QWidget* parent = nullptr);

  // The file under the cursor changed: its preview and texts.
  void OnSelectionChange(const QString& path);
  // The preview as shown ("5001"); null when none.
  const QImage& Preview() const { return m_Preview; }
  // The texts of a picture file: width, height, colours by bits per pixel,
  // size in kilobytes; four empty texts for anything that is not a picture.
  static std::vector<QString> PreviewTexts(int width, int height, int bitsPerPixel, long long fileBytes);
  // The remembered "Show Preview" state.
  static bool ShowPreviewState();
  static void SetShowPreviewState(bool on);

 private:
  void OnShowPreviewClicked(bool on);
  void ClearPreview();

  QWidget* m_pPreviewButton = nullptr;
  QCheckBox* m_pShowPreview = nullptr;
  QLabel* m_pTexts[4] = {};
  QImage m_Preview;
  QString m_Current;
};

// Asks for a name (proposing the file's base name) and stores the file's
// picture as that scheme picture. A file that cannot be read, or a picture
// too large, is refused with a message before the name is asked. True with
// the chosen name when written.
bool AddFileImageToSchemesDir(std::string* newName, const std::string& path, const std::string& schemesDir,
                              const SchemeDialogRun& run, QWidget* parent = nullptr);
// Stores the clipboard's picture under the name. False after a message when
// there is no picture or it cannot be stored.
bool AddClipboardImageToSchemesDir(const std::string& name, const QImage& picture, const std::string& schemesDir);

class CBmpSchDlg : public QDialog {
  Q_OBJECT
 public:
  enum Mode { ekSelectMode = 0, ekManageMode = 1 };

  // Control names: the list "1128", the picture "1047", the colour sample
  // "1045", "1046" "&Sample", "1225" "Delete...", "1226" "Add from file...",
  // "1229" "Add from clipboard...", the texts "1224" and "1227", "IDOK",
  // "IDCANCEL".
  //
  // Select mode edits the caller's scheme (which must outlive the dialog);
  // manage mode makes its own, which GetScheme returns after OK and the
  // dialog deletes. A dropped file (manage mode) is added to the folder as
  // the dialog starts.
  CBmpSchDlg(int mode, CAsSchBmp* scheme, const std::string& draggedFile, CAppSettings& settings,
             std::string schemesDir, QWidget* parent = nullptr);
  ~CBmpSchDlg() override;

  // Manage mode: the clipboard picture to store under the name as the
  // dialog starts (the paste as colour scheme).
  void SetPasteClipboard(const std::string& name) {
    m_bPasteClipboard = true;
    m_csPasteName = name;
  }
  // Where the dialog's nested dialogs run (RunModal by default) and where
  // "Add from clipboard..." takes its picture (the system clipboard).
  void SetDialogRunner(SchemeDialogRun run) { m_Run = std::move(run); }
  void SetClipboardSource(ClipboardPictureSource source) { m_Clipboard = std::move(source); }

  // The dialog's start: the scheme made or checked, the dropped or pasted
  // picture stored, the list filled. False when the dialog is to end at
  // once as cancelled (bad start, a dropped file not added, no picture in
  // the folder), after saying why.
  bool OnInitDialog();
  bool IsStarted() const { return m_bStarted; }

  CAsSchBmp* GetScheme() const { return m_pScheme; }
  const std::string& GetImageFile() const { return m_csImageFile; }
  int GetSampleSeed() const { return m_iSampleSeed; }
  // The list's file names in order, and the selected one (empty for none).
  std::vector<std::string> ListItems() const;
  std::string SelectedItem() const;
  // The picture and the colours shown.
  const QImage& ShownPicture() const { return m_Picture; }
  const CTeskColScheme* Sample() const { return m_pSample.get(); }
  // The pasted picture was stored as the dialog started.
  bool PasteStored() const { return m_bPasteStored; }

  // Fills the list; selects the first item beginning with the name (the
  // first item without one). False when the folder has no picture.
  bool FillSchemeList(const std::string* name);
  // The selected item becomes the picture shown and sampled.
  void SelectionToImage();

  // The buttons.
  void OnSample();
  void OnDelete();
  void OnAddFromFile();
  void OnAddFromClipboard();

  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The shown picture and the sample made again from m_csImageFile and the seed.
  void Refresh();
  void ShowControlsForMode();

  int m_eDlgMode;
  CAsSchBmp* m_pScheme;
  std::unique_ptr<CAsSchBmp> m_pOwnScheme;
  std::string m_DraggedFile;
  CAppSettings& m_rSettings;
  std::string m_SchemesDir;
  bool m_bPasteClipboard = false;
  std::string m_csPasteName;
  std::string m_csImageFile;
  int m_iSampleSeed = 1;
  bool m_bStarted = false;
  bool m_bInitDone = false;
  SchemeDialogRun m_Run;
  ClipboardPictureSource m_Clipboard;
  QListWidget* m_pList = nullptr;
  QImage m_Picture;
  std::unique_ptr<CTeskColScheme> m_pSample;
  bool m_bPasteStored = false;
};

// Runs the dialog: its start, then the dialog through `run` unless the start
// ended it (Rejected then).
int RunBmpSchDlg(CBmpSchDlg& dlg, const SchemeDialogRun& run);

// Color Scheme / Manage Image Schemes, a picture file dropped on the window,
// and the paste as colour scheme: the dialog in manage mode; after OK the
// chosen picture colours a new picture of the active sequence (when it can
// take one). True when the dialog ended with OK.
bool ManageImageSchemes(CTolvaneApp& app, const SchemeDialogRun& run, QWidget* parent = nullptr);
bool DropPictureAsColorScheme(CTolvaneApp& app, const std::string& path, const SchemeDialogRun& run,
                              QWidget* parent = nullptr);
// The paste: the picture stored under the name as the dialog starts. True
// when it was stored.
bool PasteSchemePicture(CTolvaneApp& app, const std::string& name, const QImage& picture, const SchemeDialogRun& run,
                        QWidget* parent = nullptr);

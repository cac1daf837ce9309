/*
 * Shows the pictures of the color scheme folder, lets the user add or delete them, and samples the
 * chosen one into a color scheme. OnInitDialog must succeed before the dialog is run, which
 * RunBmpSchDlg sees to: it settles the scheme and its picture, then fills the list. From there a
 * choice goes through SelectionToImage to m_csImageFile, and Refresh rebuilds the picture and the
 * sample that paintEvent draws. New pictures come from a file, chosen in a dialog with a preview,
 * or from the clipboard, and are written into the folder before the list is filled again. The
 * functions at the end open the dialog for the program and pass an accepted scheme to it.
 */
#include "app/ui/BmpSchDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/core/AppSettings.h"
#include "app/core/AppUtils.h"
#include "app/core/SchemePictures.h"
#include "app/core/TolvaneApp.h"
#include "app/ui/ColorSwatches.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DlgImage.h"
#include "app/ui/ImageClipboard.h"
#include "app/ui/ImageConvert.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/SchemePaste.h"
#include "app/ui/UiText.h"
#include "dialogs/controls/DlgControls.h"
#include "foundation/Files.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "model/AsSchBmp.h"
#include "model/TeskColScheme.h"
#include "render/DADC.h"
#include "render/ImageFiles.h"

namespace fs = std::filesystem;

namespace {

// Object names of the two frames: the constructor creates the frames under them and paintEvent
// finds them again by them.
constexpr const char* kPictureFrame = "1047";
constexpr const char* kBmpSampleFrame = "1045";
constexpr int kPictureSide = 200;
constexpr int kSampleSide = 120;
// The preview keeps a copy no larger than this on its larger side.
constexpr int kPreviewKeep = 512;

// Shared by all choosers, so the check box opens as it was last left while the program runs.
bool g_bShowPreview = true;

// The button that shows the preview: the picture stretched into it with its
// proportions kept and centred.
class CPreviewButton : public QWidget {
 public:
  // Keeps the pointer, not a copy: the image must outlive the painting. The owner changes its
  // image and calls update() to show the new one.
  CPreviewButton(const QImage* image, QWidget* parent) : QWidget(parent), m_pImage(image) {
    setObjectName(QStringLiteral("5001"));
    setFixedSize(180, 180);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(palette().dark().color());
    // A one pixel pen draws the right and bottom edges one pixel outside the rectangle, so it is
    // shrunk by one to stay within the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // A null image has no size; leaving here also keeps the divisions below from dividing by zero.
    if (m_pImage->isNull()) return;
    const int w = m_pImage->width();
    const int h = m_pImage->height();
    int left = 0;
    int top = 0;
    int right = width();
    int bottom = height();
    // A wide picture fills the width and is centred vertically: 400 x 200 in the 180 pixel square
    // gets a height of 90, from top 45 to bottom 135. A tall or square one fills the height and is
    // centred horizontally.
    if (h < w) {
      const int old = bottom - top;
      const int fresh = static_cast<int>(static_cast<float>(right - left) * (static_cast<float>(h) / static_cast<float>(w)));
      top += (old - fresh) / 2;
      bottom = top + fresh;
    } else {
      const int old = right - left;
      const int fresh = static_cast<int>(static_cast<float>(bottom - top) * (static_cast<float>(w) / static_cast<float>(h)));
      left += (old - fresh) / 2;
      right = left + fresh;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(left, top, right - left, bottom - top), *m_pImage);
  }

 private:
  const QImage* m_pImage;
};

QPushButton* Button(const char* id, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromUtf8(id));
  // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
  // press one of these instead of OK.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// The picture of a file for the preview, reduced; null for anything that is
// not a readable picture of a supported type.
QImage LoadSchemePreviewPicture(const std::string& path) {
  // With an error code the file system calls report a bad path as false instead of throwing.
  std::error_code error;
  if (path.empty() || !fs::exists(path, error) || fs::is_directory(path, error) || !HasImageExtension(path))
    return {};
  int width = 0;
  int height = 0;
  int bits = 0;
  // The size is checked from the header, before the whole picture is decoded. If the header cannot
  // be read, the decoder below still gets its try.
  if (ReadImageFileHeader(path, width, height, bits) &&
      (width > kMaxSchemeSourceSide || height > kMaxSchemeSourceSide))
    return {};
  const std::unique_ptr<CDADC> picture = CreateFromImageFile(path);
  if (picture == nullptr || !picture->HasPixels()) return {};
  QImage image = QImageFromDADC(*picture);
  // Only ever reduces: 2048 x 1024 becomes 512 x 256, while 300 x 200 stays as it is.
  if (image.width() > kPreviewKeep || image.height() > kPreviewKeep)
    image = image.scaled(kPreviewKeep, kPreviewKeep, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return image;
}


// --- The image-file chooser ---

CBmpDialog::CBmpDialog(const QString& title, const QString& folder, QWidget* parent) : QFileDialog(parent) {
  setObjectName(QStringLiteral("BmpDialog"));
  // The preview panel is put into the dialog's own layout further down, which a native file dialog
  // would not offer.
  setOption(QFileDialog::DontUseNativeDialog, true);
  setOption(QFileDialog::HideNameFilterDetails, true);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::ExistingFile);
  setWindowTitle(title);
  // Extensions in either case: the file system tells them apart.
  setNameFilter(QStringLiteral(
      "All Image Files(*.*) (*.PNG *.TGA *.BMP *.JPG *.PCX *.png *.tga *.bmp *.jpg *.pcx *.Png *.Jpg)"));
  if (!folder.isEmpty()) setDirectory(folder);

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("5000"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(6, 0, 0, 0);
  column->addWidget(new QLabel(QStringLiteral("Preview"), panel));
  m_pPreviewButton = new CPreviewButton(&m_Preview, panel);
  column->addWidget(m_pPreviewButton);
  for (int i = 0; i < 4; ++i) {
    m_pTexts[i] = new QLabel(panel);
    m_pTexts[i]->setObjectName(QString::number(5002 + i));
    m_pTexts[i]->setTextFormat(Qt::PlainText);
    column->addWidget(m_pTexts[i]);
  }
  m_pShowPreview = new QCheckBox(QStringLiteral("Show Preview"), panel);
  m_pShowPreview->setObjectName(QStringLiteral("5006"));
  m_pShowPreview->setChecked(g_bShowPreview);
  column->addWidget(m_pShowPreview);
  column->addStretch();
  // The panel takes a new column to the right of the existing ones and spans all rows. Any other
  // kind of layout just gets it appended.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
  } else if (layout() != nullptr) {
    layout()->addWidget(panel);
  }
  connect(this, &QFileDialog::currentChanged, this, &CBmpDialog::OnSelectionChange);
  // clicked reports the user's own clicks and not calls of setChecked.
  connect(m_pShowPreview, &QCheckBox::clicked, this, &CBmpDialog::OnShowPreviewClicked);
}

// Gives the texts in the order of the four labels below the preview; OnSelectionChange copies them
// by index.
std::vector<QString> CBmpDialog::PreviewTexts(int width, int height, int bitsPerPixel, long long fileBytes) {
  QString colours;
  switch (bitsPerPixel) {
    case 1: colours = QStringLiteral("Colors: 2 (monocromatic)"); break;
    case 4: colours = QStringLiteral("Colors: 16"); break;
    case 8: colours = QStringLiteral("Colors: 256"); break;
    case 16: colours = QStringLiteral("Colors: 65,536"); break;
    case 24: colours = QStringLiteral("Colors: 16 millions"); break;
    // Other depths, such as 32 bits, leave the color line empty.
    default: break;
  }
  const auto pixels = [](int n) { return n == 1 ? QStringLiteral("1 pixel") : QStringLiteral("%1 pixels").arg(n); };
  // The shift divides by 1024 and rounds down: 1535 bytes read as 1 Kb, 1000 bytes as 0 Kb.
  return {QStringLiteral("Width: ") + pixels(width), QStringLiteral("Height: ") + pixels(height), colours,
          QStringLiteral("Size: %1 Kb").arg(fileBytes >> 10)};
}

bool CBmpDialog::ShowPreviewState() { return g_bShowPreview; }
void CBmpDialog::SetShowPreviewState(bool on) { g_bShowPreview = on; }

// m_Current is left alone, so ticking the box again brings back the preview of the same file.
void CBmpDialog::ClearPreview() {
  m_Preview = QImage();
  for (QLabel* text : m_pTexts) text->clear();
  m_pPreviewButton->update();
}

void CBmpDialog::OnSelectionChange(const QString& path) {
  // Stored even while the preview is off, because OnShowPreviewClicked loads this path when the
  // box is ticked later.
  m_Current = path;
  if (!m_pShowPreview->isChecked()) {
    m_Preview = QImage();
    return;
  }
  const std::string file = path.toStdString();
  m_Preview = LoadSchemePreviewPicture(file);
  m_pPreviewButton->update();
  int width = 0;
  int height = 0;
  int bits = 0;
  // The preview may have been reduced, so the size shown comes from the file's header: a picture
  // 2048 pixels wide is reported as 2048, not 512.
  if (m_Preview.isNull() || !ReadImageFileHeader(file, width, height, bits)) {
    for (QLabel* text : m_pTexts) text->clear();
    return;
  }
  std::error_code error;
  const auto bytes = fs::file_size(file, error);
  // On an error file_size returns the largest value of its type, which must not reach the text; 0
  // is shown instead.
  const std::vector<QString> texts = PreviewTexts(width, height, bits, error ? 0 : static_cast<long long>(bytes));
  for (int i = 0; i < 4; ++i) m_pTexts[i]->setText(texts[static_cast<std::size_t>(i)]);
}

void CBmpDialog::OnShowPreviewClicked(bool on) {
  g_bShowPreview = on;
  if (on)
    OnSelectionChange(m_Current);
  else
    ClearPreview();
}

// --- Adding pictures ---

namespace {

// Adds the file's picture; `cancelled` tells a cancelled name apart from a failure.
bool AddFileImage(std::string* newName, bool* cancelled, const std::string& path, const std::string& schemesDir,
                  const SchemeDialogRun& run, QWidget* parent) {
  // Stays false when the picture cannot be read or written; only leaving the name dialog sets it.
  // OnAddFromFile relies on the difference.
  if (cancelled != nullptr) *cancelled = false;
  const std::unique_ptr<CDADC> picture = ReadSchemeSourcePicture(path);
  if (picture == nullptr) return false;
  g_Logger.Log(2, "AddFileImageToSchemesDir, old name = <%s>\n", path.c_str());
  std::string base;
  // The file's name without folder and extension is the first proposal in the name dialog.
  MySplitPath(nullptr, nullptr, &base, nullptr, path.c_str());
  CImgName dlg(schemesDir, parent);
  dlg.SetName(base);
  // An empty runner means the dialog is run by RunModal.
  if ((run ? run(dlg) : RunModal(dlg)) != QDialog::Accepted) {
    if (cancelled != nullptr) *cancelled = true;
    return false;
  }
  const std::string written = WriteSchemeThumbnail(*picture, schemesDir, dlg.GetName());
  if (written.empty()) return false;
  g_Logger.Log(2, "AddFileImageToSchemesDir, new name = <%s>\n", written.c_str());
  // Set on success only, and to the name from the dialog, not to the written path. The callers
  // look it up in the list or build the path from it.
  if (newName != nullptr) *newName = dlg.GetName();
  return true;
}

}  // namespace

// For callers that need no distinction: a cancelled name and a failure both give false.
bool AddFileImageToSchemesDir(std::string* newName, const std::string& path, const std::string& schemesDir,
                              const SchemeDialogRun& run, QWidget* parent) {
  return AddFileImage(newName, nullptr, path, schemesDir, run, parent);
}

// A missing or unconvertible picture is reported with a message here; a thumbnail that could not
// be written just gives false.
bool AddClipboardImageToSchemesDir(const std::string& name, const QImage& picture, const std::string& schemesDir) {
  if (picture.isNull()) {
    WalertBox(MB_ICONEXCLAMATION, "The clipboard does not contain an image\ncannot add to color scheme");
    return false;
  }
  const std::unique_ptr<CDADC> bitmap = DADCFromQImage(picture);
  if (bitmap == nullptr) {
    WalertBox(MB_ICONSTOP, "Could not get color scheme image from clipboard");
    return false;
  }
  return !WriteSchemeThumbnail(*bitmap, schemesDir, name).empty();
}

// --- Color Scheme From Image ---

CBmpSchDlg::CBmpSchDlg(int mode, CAsSchBmp* scheme, const std::string& draggedFile, CAppSettings& settings,
                       std::string schemesDir, QWidget* parent)
    : QDialog(parent),
      m_eDlgMode(mode),
      m_pScheme(scheme),
      m_DraggedFile(draggedFile),
      m_rSettings(settings),
      m_SchemesDir(std::move(schemesDir)),
      m_Run(&RunModal),
      m_Clipboard([] {
        // The clipboard is read when the source is called, not when the dialog is made. No picture
        // gives a null image, which AddClipboardImageToSchemesDir reports.
        const std::unique_ptr<CDADC> picture = ReadClipboardPicture();
        return picture != nullptr ? QImageFromDADC(*picture) : QImage();
      }) {
  setObjectName(QStringLiteral("171"));
  setWindowTitle(QStringLiteral("Color Scheme From Image"));
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  m_pList = new QListWidget(this);
  m_pList->setObjectName(QStringLiteral("1128"));
  m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
  m_pList->setMinimumWidth(170);
  m_pList->setFixedHeight(kPictureSide);
  top->addWidget(m_pList);
  top->addWidget(MakePictureFrame(kPictureFrame, kPictureSide, kPictureSide, this), 0, Qt::AlignTop);
  auto* sampleColumn = new QVBoxLayout;
  sampleColumn->addWidget(MakePictureFrame(kBmpSampleFrame, kSampleSide, kSampleSide, this));
  QPushButton* sample = Button("1046", QStringLiteral("&Sample"), this);
  sampleColumn->addWidget(sample);
  sampleColumn->addStretch();
  top->addLayout(sampleColumn);
  layout->addLayout(top);

  auto* manageText =
      new QLabel(QStringLiteral("Use this dialog to add and remove images to the color scheme list."), this);
  manageText->setObjectName(QStringLiteral("1224"));
  layout->addWidget(manageText);
  auto* selectText = new QLabel(
      QStringLiteral("Use \"tickle\" and \"GO!\" to sample the image colors once you have closed this dialog box"), this);
  selectText->setObjectName(QStringLiteral("1227"));
  selectText->setWordWrap(true);
  layout->addWidget(selectText);

  auto* manageRow = new QHBoxLayout;
  QPushButton* remove = Button("1225", QStringLiteral("Delete..."), this);
  QPushButton* addFile = Button("1226", QStringLiteral("Add from file..."), this);
  QPushButton* addClip = Button("1229", QStringLiteral("Add from clipboard..."), this);
  manageRow->addWidget(remove);
  manageRow->addWidget(addFile);
  manageRow->addWidget(addClip);
  manageRow->addStretch();
  layout->addLayout(manageRow);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel(QStringLiteral("Push F1 for help with this image based color schemes"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  connect(buttons, &QDialogButtonBox::accepted, this, &CBmpSchDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CBmpSchDlg::reject);
  connect(sample, &QPushButton::clicked, this, &CBmpSchDlg::OnSample);
  connect(remove, &QPushButton::clicked, this, &CBmpSchDlg::OnDelete);
  connect(addFile, &QPushButton::clicked, this, &CBmpSchDlg::OnAddFromFile);
  connect(addClip, &QPushButton::clicked, this, &CBmpSchDlg::OnAddFromClipboard);
  connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
    // A cleared selection is ignored, so the picture shown last stays.
    if (!SelectedItem().empty()) SelectionToImage();
  });
}

CBmpSchDlg::~CBmpSchDlg() = default;

// Accepts three starts: managing without a scheme, managing with a dragged file, and selecting for
// a scheme of the caller. Everything else is logged and refused.
bool CBmpSchDlg::OnInitDialog() {
  // The work is done once, since it may store a picture or open the name dialog. A further call
  // repeats the first result; m_bStarted turns true only at the very end, so every early return
  // counts as failed.
  if (m_bInitDone) return m_bStarted;
  m_bInitDone = true;
  if (m_eDlgMode == ekManageMode && m_pScheme == nullptr && m_DraggedFile.empty()) {
    // The dialog owns this scheme and m_pScheme merely points to it, so it must not be used after
    // the dialog is gone.
    m_pOwnScheme = std::make_unique<CAsSchBmp>();
    m_pScheme = m_pOwnScheme.get();
    // A pasted picture is stored first, so that it is there to be chosen
    // even when the folder held none.
    if (m_bPasteClipboard && !m_csPasteName.empty()) {
      g_Logger.Log(2, "pasting this image: %s\n", m_csPasteName.c_str());
      if (AddClipboardImageToSchemesDir(m_csPasteName, m_Clipboard ? m_Clipboard() : QImage(), m_SchemesDir)) {
        m_pScheme->SetImageName(SchemePicturePath(m_SchemesDir, m_csPasteName));
        // Tells PasteSchemePicture that the picture is in the folder, whatever happens to the
        // dialog afterwards.
        m_bPasteStored = true;
      }
    }
    // A random picture of the folder (an empty folder ends the dialog below).
    if (!m_bPasteStored && !ListSchemePictures(m_SchemesDir).empty()) m_pScheme->Randomize();
    g_Logger.Log(2, "((m_pScheme == NULL) && (m_eDlgMode == ekManageMode))\n");
  } else if (m_eDlgMode == ekManageMode && m_pScheme == nullptr) {
    g_Logger.Log(2, "Dragged image file = %s\n", m_DraggedFile.c_str());
    std::string name;
    // The name is asked for before this dialog appears; cancelling it or a failed read ends the
    // start, and the dialog is never shown.
    if (!AddFileImageToSchemesDir(&name, m_DraggedFile, m_SchemesDir, m_Run, this)) return false;
    m_pOwnScheme = std::make_unique<CAsSchBmp>();
    m_pScheme = m_pOwnScheme.get();
    m_pScheme->SetImageName(SchemePicturePath(m_SchemesDir, name));
    g_Logger.Log(2, "New name for dragged image file = %s\n", name.c_str());
  } else if (m_eDlgMode == ekSelectMode && m_pScheme != nullptr) {
    // A scheme that already names a picture keeps it, and that picture is looked up in the list
    // below.
    if (m_pScheme->GetImageName().empty()) m_pScheme->Randomize();
    g_Logger.Log(2, "((m_pScheme != NULL) && (m_eDlgMode == ekSelectMode))\n");
  } else {
    g_Logger.Log(0, "Bad startup conditions for BMPSCH dialog");
    return false;
  }
  std::string base;
  if (!m_pScheme->GetImageName().empty())
    MySplitPath(nullptr, nullptr, &base, nullptr, m_pScheme->GetImageName().c_str());
  // False here means that the folder holds no pictures; a name that is not found does not fail.
  if (!FillSchemeList(&base)) {
    g_Logger.LogText(0, "No images in schemes directory\n" + m_SchemesDir, {m_SchemesDir});
    return false;
  }
  // Called by hand because FillSchemeList silences the list's signals. If no row was chosen,
  // m_csImageFile is still empty, and Refresh samples the scheme's own picture instead.
  SelectionToImage();
  if (m_csImageFile.empty()) Refresh();
  ShowControlsForMode();
  m_bStarted = true;
  return true;
}

// Managing shows the add and delete controls and hides Cancel, though Escape still rejects the
// dialog. Selecting shows the hint about sampling and Cancel.
void CBmpSchDlg::ShowControlsForMode() {
  const bool manage = m_eDlgMode == ekManageMode;
  for (const char* id : {"1225", "1226", "1229", "1224"}) {
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(id))) w->setVisible(manage);
  }
  for (const char* id : {"1227", "IDCANCEL"}) {
    if (QWidget* w = findChild<QWidget*>(QString::fromUtf8(id))) w->setVisible(!manage);
  }
}

std::vector<std::string> CBmpSchDlg::ListItems() const {
  std::vector<std::string> items;
  for (int i = 0; i < m_pList->count(); ++i) items.push_back(m_pList->item(i)->text().toStdString());
  return items;
}

// An empty string stands for no selection. The list allows a single selection, so the first item
// is the only one.
std::string CBmpSchDlg::SelectedItem() const {
  const QList<QListWidgetItem*> selected = m_pList->selectedItems();
  return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

bool CBmpSchDlg::FillSchemeList(const std::string* name) {
  // Rebuilding the list would otherwise load pictures through the selection signal. Callers
  // therefore follow up with SelectionToImage when the picture should change.
  const QSignalBlocker block(m_pList);
  m_pList->clear();
  const std::vector<std::string> names = ListSchemePictures(m_SchemesDir);
  for (const std::string& file : names) m_pList->addItem(Q(file));
  if (names.empty()) return false;
  // Without a name the first picture is chosen.
  int index = 0;
  if (name != nullptr) {
    // The picture of exactly that name (names differing only in case are
    // different files here), else the first beginning with it.
    index = -1;
    for (std::size_t i = 0; i < names.size() && index < 0; ++i) {
      // Callers pass either a bare name or a whole file name: "Fire" finds "Fire.PNG" even if
      // "Fireworks.PNG" comes first, and OnDelete passes the item with its extension.
      if (names[i] == *name + ".PNG" || names[i] == *name) index = static_cast<int>(i);
    }
    if (index < 0) index = FindSchemePicture(names, *name);
  }
  // When nothing matches, no row is chosen and the result is still true, since the list has
  // pictures.
  if (index >= 0) m_pList->setCurrentRow(index);
  return true;
}

void CBmpSchDlg::SelectionToImage() {
  const std::string item = SelectedItem();
  // Without a selection m_csImageFile keeps its value, which may be a file outside the folder.
  if (item.empty()) return;
  m_csImageFile = (fs::path(m_SchemesDir) / item).string();
  Refresh();
}

void CBmpSchDlg::Refresh() {
  // Cleared first, so a file that cannot be read shows no picture rather than the previous one.
  // The limit below is 400 pixels a side: 800 x 600 is kept as 400 x 300.
  m_Picture = QImage();
  if (!m_csImageFile.empty()) {
    const std::unique_ptr<CDADC> picture = CreateFromImageFile(m_csImageFile);
    if (picture != nullptr && picture->HasPixels()) m_Picture = QImageFromDADC(*picture);
    // A large picture chosen from elsewhere is kept at the size it is shown.
    if (m_Picture.width() > 2 * kPictureSide || m_Picture.height() > 2 * kPictureSide)
      m_Picture = m_Picture.scaled(2 * kPictureSide, 2 * kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    g_Logger.Log(2, "CBmpSchDlg::DrawImageRect (CPaintDC& dc) %s\n", m_csImageFile.c_str());
  }
  // Dropped before the checks below, so that a scheme whose picture is missing shows no sample
  // instead of an old one.
  m_pSample.reset();
  if (m_pScheme != nullptr) {
    // An empty name would be refused (with a message) by the scheme, which
    // then keeps its own picture: it is not offered.
    if (!m_csImageFile.empty()) m_pScheme->SetImageName(m_csImageFile);
    m_pScheme->m_bRandomizeOnBuild = false;
    // A picture of the scheme's own that is not there (a preset from
    // another machine) is not sampled: it would only say so at every sample.
    if (!m_pScheme->GetImageName().empty() && FileExists(m_pScheme->GetImageName()))
      m_pSample = std::make_unique<CTeskColScheme>(m_pScheme, m_iSampleSeed);
  }
  // Nothing is drawn here; this asks for a paintEvent, which uses the picture and sample just
  // made.
  update();
}

void CBmpSchDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // Until OnInitDialog has settled a scheme there is nothing to draw.
  if (m_pScheme == nullptr) return;
  QPainter painter(this);
  QRect frame;
  if (!m_Picture.isNull() && GetControlRectCopy(frame, this, kPictureFrame))
    DrawImageIntoDlgRect(m_Picture, kPictureFrame, painter, this, true, RGB(0, 0, 0));
  if (m_pSample != nullptr && GetControlRectCopy(frame, this, kBmpSampleFrame)) {
    // QRect::right() is left + width - 1, while a RECT ends one past its last pixel: a frame at 10
    // with width 120 gives 130 here, where right() would give 129.
    const RECT r{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    DrawColorScheme(&painter, &r, m_pSample.get());
  }
}

void CBmpSchDlg::OnSample() {
  // The new seed is what makes the next sample of the same picture differ; Refresh passes it to
  // the CTeskColScheme it builds.
  ++m_iSampleSeed;
  Refresh();
}

void CBmpSchDlg::OnDelete() {
  // Only a picture of the list is deleted: a picture chosen from elsewhere
  // and shown here is the user's own file.
  const std::string item = SelectedItem();
  if (m_csImageFile.empty() || item.empty() || m_csImageFile != (fs::path(m_SchemesDir) / item).string()) {
    WalertBox(MB_ICONEXCLAMATION, "Select an image to delete");
    return;
  }
  // The last picture has to stay, as OnInitDialog refuses to start with an empty folder.
  if (m_pList->count() < 2) {
    WalertBox(MB_ICONEXCLAMATION,
              "You must have at least one color scheme image\navailable, you can't delete this last image");
    return;
  }
  MessageRequest question{g_ProgramName, StrPrintf("Delete this color scheme:\n<%s> ?", m_csImageFile.c_str()),
                          MsgButtons::YesNo};
  question.names = {m_csImageFile};
  if (ShowMessage(question) != IDYES) return;
  if (!DeleteSchemePicture(m_csImageFile)) {
    // The list shows what the folder holds; the picture stays chosen while it is there.
    FillSchemeList(&item);
    return;
  }
  FillSchemeList(nullptr);
  // Moves on to the first picture; without it m_csImageFile and the scheme would still name the
  // deleted file.
  SelectionToImage();
}

void CBmpSchDlg::OnAddFromFile() {
  CBmpDialog files(QStringLiteral("Select image to add as Color Scheme"), Q(m_rSettings.GetImageSchAddDir()), this);
  if (m_Run(files) != QDialog::Accepted) {
    update();
    return;
  }
  const QStringList chosen = files.selectedFiles();
  const std::string path = chosen.isEmpty() ? std::string() : chosen.front().toStdString();
  if (path.empty()) return;
  // A name can also be typed into the file dialog, so the filter alone does not settle the
  // extension.
  if (!HasImageExtension(path)) {
    g_Logger.LogText(0, "This file format is not supported:\n<" + path + ">", {path});
    update();
    return;
  }
  if (!FileExists(path)) {
    update();
    return;
  }
  std::string drive;
  std::string folder;
  MySplitPath(&drive, &folder, nullptr, nullptr, path.c_str());
  // Remembered before the picture is added, so the next chooser opens in this folder even if the
  // name dialog is cancelled.
  m_rSettings.SetImageSchAddDir(drive + folder);
  std::string name;
  bool cancelled = false;
  if (AddFileImage(&name, &cancelled, path, m_SchemesDir, m_Run, this)) {
    FillSchemeList(&name);
    SelectionToImage();
    return;
  }
  if (cancelled) {
    // Not added: the chosen file is shown and sampled as it is, and no
    // picture of the list is chosen.
    m_csImageFile = path;
    {
      const QSignalBlocker block(m_pList);
      // With no row chosen OnDelete refuses, so the user's own file on show cannot be deleted from
      // here.
      m_pList->clearSelection();
      m_pList->setCurrentRow(-1);
    }
    // Also gives the file's path to the scheme, so closing with OK uses that file directly.
    Refresh();
  }
  // A file that could not be read leaves the dialog's picture as it was.
  update();
}

void CBmpSchDlg::OnAddFromClipboard() {
  CImgName dlg(m_SchemesDir, this);
  if (m_Run(dlg) != QDialog::Accepted) return;
  m_csPasteName = dlg.GetName();
  // The clipboard is read after the name dialog has closed. On failure the list and the picture
  // stay as they were.
  if (!AddClipboardImageToSchemesDir(m_csPasteName, m_Clipboard ? m_Clipboard() : QImage(), m_SchemesDir)) return;
  FillSchemeList(&m_csPasteName);
  SelectionToImage();
}

void CBmpSchDlg::accept() { QDialog::accept(); }

void CBmpSchDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    // Without a desktop application no page opens, but the key is still used up.
    if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic("HIDD_BMPSCH_DLG");
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// A refused start gives the same result as a cancelled dialog, so callers need one test for both.
int RunBmpSchDlg(CBmpSchDlg& dlg, const SchemeDialogRun& run) {
  if (!dlg.OnInitDialog()) return QDialog::Rejected;
  return run ? run(dlg) : RunModal(dlg);
}

namespace {

bool RunManaged(CTolvaneApp& app, CBmpSchDlg& dlg, const SchemeDialogRun& run) {
  // Has to come before RunBmpSchDlg: for a dragged file OnInitDialog already opens the name dialog
  // through this runner.
  dlg.SetDialogRunner(run);
  if (RunBmpSchDlg(dlg, run) != QDialog::Accepted) return false;
  // Done while dlg is alive, because in manage mode the scheme belongs to it.
  app.UseBmpColorScheme(dlg.GetScheme());
  return true;
}

}  // namespace

bool ManageImageSchemes(CTolvaneApp& app, const SchemeDialogRun& run, QWidget* parent) {
  // No scheme and no dragged file select the first start in OnInitDialog, which begins with a
  // random picture.
  CBmpSchDlg dlg(CBmpSchDlg::ekManageMode, nullptr, std::string(), app, app.GetSchemesDir(), parent);
  return RunManaged(app, dlg, run);
}

bool DropPictureAsColorScheme(CTolvaneApp& app, const std::string& path, const SchemeDialogRun& run, QWidget* parent) {
  // The path selects the start that stores the dragged file; an empty path would act like
  // ManageImageSchemes.
  CBmpSchDlg dlg(CBmpSchDlg::ekManageMode, nullptr, path, app, app.GetSchemesDir(), parent);
  return RunManaged(app, dlg, run);
}

bool PasteSchemePicture(CTolvaneApp& app, const std::string& name, const QImage& picture, const SchemeDialogRun& run,
                        QWidget* parent) {
  CBmpSchDlg dlg(CBmpSchDlg::ekManageMode, nullptr, std::string(), app, app.GetSchemesDir(), parent);
  // The source and the name must be set before the run, as OnInitDialog stores the picture. The
  // lambda holds its own QImage, so it does not depend on the caller's.
  dlg.SetClipboardSource([picture] { return picture; });
  dlg.SetPasteClipboard(name);
  // The result is left aside on purpose: the function tells whether the picture was stored, which
  // stays true when the user then cancels the dialog.
  RunManaged(app, dlg, run);
  return dlg.PasteStored();
}

/*
 * Lets the user pick a form, an interpretation, a scheme picture, a size and a tiling, and starts
 * the drawing after OK. The constructor builds the controls, fills them from the preferences and
 * makes the first previews. A newly chosen form or picture renews its stored preview image, and
 * painting only shows the stored images. On OK the entries go to the result object, which decides
 * whether the dialog may close; the function that runs the dialog then passes the choice to the
 * application.
 */
#include "app/ui/DmapDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/SchemePictures.h"
#include "app/ui/AppIcon.h"
#include "app/ui/BmpSchDlg.h"
#include "app/ui/DialogHelp.h"
#include "app/ui/DlgImage.h"
#include "app/ui/ModalRunner.h"
#include "dialogs/controls/Combos.h"
#include "dialogs/frame/SettingsDialog.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "model/TeskLay.h"

namespace {

// These ids are given to the preview frames when they are made and used to find them again for
// rendering and painting, so both uses must share them.
constexpr const char* kFormPreview = "1310";
constexpr const char* kPicturePreview = "1309";

QLabel* Text(const char* text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setAlignment(align);
  label->setWordWrap(true);
  return label;
}

QComboBox* List(const char* id, bool editable, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromUtf8(id));
  if (editable) SetComboEditableAsTyped(combo);
  combo->setMaxVisibleItems(12);
  return combo;
}

}  // namespace

CDmapDlg::CDmapDlg(CTolvaneApp& app, QWidget* parent) : QDialog(parent), m_rApp(app) {
  setObjectName("DmapDlg227");
  setWindowTitle("Draw me a picture !");
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  auto* column = new QVBoxLayout(this);

  // The form and the interpretation, beside the form preview.
  auto* top = new QGridLayout;
  m_pForms = List("1304", false, this);
  m_pInterps = List("1305", false, this);
  m_pForms->setMinimumContentsLength(18);
  m_pInterps->setMinimumContentsLength(18);
  top->addWidget(Text("Draw me a ...", this, right), 0, 0);
  top->addWidget(m_pForms, 0, 1);
  top->addWidget(Text("... using ...", this, right), 1, 0);
  top->addWidget(m_pInterps, 1, 1);
  top->addWidget(MakePictureFrame(kFormPreview, 130, 110, this), 0, 2, 3, 1);
  top->addWidget(Text("(example, the actual form may vary)", this), 0, 3, 3, 1);
  // The empty third row takes the spare height, so the two lists stay together at the top beside
  // the frame, which spans all three rows.
  top->setRowStretch(2, 1);
  column->addLayout(top);

  // The scheme picture, beside its preview.
  auto* middle = new QGridLayout;
  m_pPictures = List("1306", false, this);
  m_pPictures->setMinimumContentsLength(20);
  middle->addWidget(Text("...with colors from a picture of ", this, right), 0, 0);
  middle->addWidget(m_pPictures, 1, 0);
  middle->addWidget(MakePictureFrame(kPicturePreview, 104, 92, this), 0, 1, 3, 1);
  middle->addWidget(Text("(colors will be chosen from this image)", this), 0, 2, 3, 1);
  middle->setRowStretch(2, 1);
  column->addLayout(middle);

  auto* size = new QHBoxLayout;
  m_pWidth = List("1307", true, this);
  m_pHeight = List("1308", true, this);
  for (QComboBox* side : {m_pWidth, m_pHeight}) {
    for (const char* text : g_DrawMeSizeTexts) side->addItem(QString::fromUtf8(text));
    side->setMinimumContentsLength(5);
  }
  size->addWidget(Text("Make the image...", this, right));
  size->addWidget(m_pWidth);
  size->addWidget(Text("pixels wide by...", this));
  size->addWidget(m_pHeight);
  size->addWidget(Text("pixels high.", this));
  size->addStretch();
  column->addLayout(size);

  auto* tiling = new QHBoxLayout;
  m_pTiling = List("1311", false, this);
  for (const char* text : g_DrawMeTilingTexts) m_pTiling->addItem(QString::fromUtf8(text));
  tiling->addWidget(m_pTiling);
  QLabel* background = Text("to use the image as a tileable background", this);
  // Keeps this text on one line, as the label helper turns word wrap on.
  background->setWordWrap(false);
  tiling->addWidget(background);
  tiling->addStretch();
  column->addLayout(tiling);

  auto* bottom = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(ZembraxAppIcon().pixmap(32, 32));
  bottom->addWidget(icon);
  bottom->addWidget(Text("F1 for help", this));
  bottom->addStretch();
  auto* ok = new QPushButton("OK ! Draw the picture!", this);
  ok->setObjectName("IDOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("IDCANCEL");
  bottom->addWidget(ok);
  bottom->addWidget(cancel);
  column->addLayout(bottom);
  connect(ok, &QPushButton::clicked, this, &CDmapDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // The dialog's initialisation, from the preferences.
  InitLayoutNameCombo(m_pForms, 2, m_rApp.GetPrefLayGen(), m_rApp.GetPrefUserForm().c_str());
  InitInterpNameCombo(m_pInterps, m_rApp.GetPrefIntGen());
  FillPictureList();
  unsigned width = 0;
  unsigned height = 0;
  m_rApp.GetPrefImageSize(width, height);
  // The text is set directly instead of by selecting an entry, so a preferred size that is not in
  // the list shows as well.
  m_pWidth->setEditText(QString::number(width));
  m_pHeight->setEditText(QString::number(height));
  m_Result.m_TileGeom = m_rApp.GetPrefTiling();
  // Each non-zero tiling value selects entry 1, zero selects entry 0.
  m_pTiling->setCurrentIndex(m_Result.m_TileGeom != 0 ? 1 : 0);

  // A new form or picture shows in its preview; the other entries show nothing.
  connect(m_pForms, &QComboBox::currentIndexChanged, this, [this] {
    RebuildFormPreview();
    update();
  });
  connect(m_pPictures, &QComboBox::currentIndexChanged, this, [this] {
    ReloadPicturePreview();
    update();
  });
  // The change signals were connected only after the lists were filled, so the set-up itself
  // rendered nothing; these two calls make the first previews.
  RebuildFormPreview();
  ReloadPicturePreview();
}

CDmapDlg::~CDmapDlg() = default;

void CDmapDlg::SetSeed(int seed) {
  // The seed is kept in the result and the preview form is made from it there, so the preview and
  // the result share one seed. The constructor has already rendered a preview with the earlier
  // value, hence the rebuild.
  m_Result.m_iSeed = seed;
  RebuildFormPreview();
  update();
}

void CDmapDlg::FillPictureList() {
  // Clearing, filling and selecting all move the current entry; with the signals blocked, none of
  // these steps reloads the preview. Whoever fills the list reloads it afterwards, as the
  // constructor does.
  const QSignalBlocker block(m_pPictures);
  m_pPictures->clear();
  SetComboSorted(m_pPictures, true);
  const std::vector<std::string> files = ListSchemePictures(m_rApp.GetSchemesDir());
  if (files.empty()) {
    ReportNoSchemePictures();
    return;
  }
  for (std::string name : files) {
    // Cuts at the first dot, not the last: "sky.old.bmp" is listed as "sky".
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    ComboAddString(m_pPictures, name);
  }
  // The preferred picture when one begins with its name; else none is chosen
  // and the first is taken when a picture is needed.
  m_pPictures->setCurrentIndex(-1);
  ComboSelectString(m_pPictures, m_rApp.GetPrefColSchImg());
}

// Gives the shown name, cut to 255 characters, and the path built from it. With nothing chosen it
// selects the first entry, so a call can change the list; false is left for an empty name.
bool CDmapDlg::GetSelectedImageName(std::string& path, std::string& name) {
  name = m_pPictures->currentText().left(255).toStdString();
  if (name.empty() && m_pPictures->count() > 0) {
    // Once the signal is connected, this runs ReloadPicturePreview, which calls back into this
    // method; the inner call finds the entry already chosen, so the nesting ends there.
    m_pPictures->setCurrentIndex(0);
    name = m_pPictures->currentText().left(255).toStdString();
  }
  if (name.empty()) {
    g_Logger.Log(0, "GetSelectedImageName cannot get a string");
    return false;
  }
  path = SchemePicturePath(m_rApp.GetSchemesDir(), name);
  return true;
}

void CDmapDlg::RebuildFormPreview() {
  // The frame must exist by now: its size is read without a check, and the constructor makes it
  // before the first call.
  const QWidget* frame = findChild<QWidget*>(kFormPreview);
  std::string formName;
  const int layoutId = GetLayNameFromCb(m_pForms, &formName);
  const std::unique_ptr<CTeskLay> form = MakeDrawMeFormPreview(layoutId, formName, m_Result.m_iSeed);
  // A form that cannot be made leaves the preview white.
  m_FormPreview = SettingsDialog::RenderPreview(form.get(), frame->width() - 2, frame->height() - 2);
}

void CDmapDlg::ReloadPicturePreview() {
  // Without a picture to show, the preview keeps what it showed; with none
  // chosen the first of the list is taken, as OK would take it.
  std::string path;
  std::string name;
  // The count is tested first, so an empty list returns quietly instead of logging a failed
  // selection at each reload.
  if (m_pPictures->count() == 0 || !GetSelectedImageName(path, name)) return;
  const QImage picture = LoadSchemePreviewPicture(path);
  if (!picture.isNull()) m_PicturePreview = picture;
}

void CDmapDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // The previews are painted on the dialog itself, in dialog coordinates. The frames are child
  // widgets and draw after it, so their borders come out on top.
  QPainter painter(this);
  if (const QWidget* frame = findChild<QWidget*>(kFormPreview)) {
    const QRect inside = frame->geometry().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, Qt::white);
    painter.drawImage(inside.topLeft(), m_FormPreview);
  }
  // A null picture has no size, and drawing it would log a line and show a message box at each
  // repaint.
  if (!m_PicturePreview.isNull()) {
    DrawImageIntoDlgRect(m_PicturePreview, kPicturePreview, painter, this, true, RGB(0, 0, 0));
  }
}

void CDmapDlg::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogHelpKey(event, "IDD_DMAP_DLG")) QDialog::keyPressEvent(event);
}

// Collects the entries as shown and lets the result object judge them. When it refuses,
// QDialog::accept is not reached and the dialog stays open with the entries as they are.
void CDmapDlg::accept() {
  DrawMeEntries entries;
  entries.layoutId = GetLayNameFromCb(m_pForms, &entries.formName);
  entries.interpId = GetIntNameFromCb(m_pInterps);
  entries.widthText = m_pWidth->currentText().left(255).toStdString();
  entries.heightText = m_pHeight->currentText().left(255).toStdString();
  entries.tilingText = m_pTiling->currentText().toStdString();
  // Handed over as a function, so the picture is looked up, and the first one selected if need be,
  // only when the result object asks. It captures this, so it must not outlive the dialog.
  entries.selectedPicture = [this](std::string& path, std::string& name) { return GetSelectedImageName(path, name); };
  if (m_Result.Accept(entries, m_rApp)) QDialog::accept();
}

bool RunDrawMeAPicture(CTolvaneApp& app, QWidget* parent) {
  CDmapDlg dialog(app, parent);
  // Set before the dialog runs, so the user sees the preview of the new seed from the start.
  dialog.SetSeed(GetNewRandomSeed());
  if (RunModal(dialog) != QDialog::Accepted) return false;
  // The dialog is still alive here, so its result can be read after it has closed. False therefore
  // means either a cancelled dialog or a false from the application.
  return app.DrawMeAPicture(dialog.Result().Choice());
}

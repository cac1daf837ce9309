/*
 * Builds and runs three modal dialogs that decide how a document's picture is tiled, sized and
 * related to its print width. A shared base owns the tiling controls and a preview; its virtual
 * hooks let the larger dialog refresh its pixel size whenever the repeats change. The constructors
 * create the widgets, OnInitDialog fills them from members set beforehand, and accept writes the
 * checked results back to those members. The functions at the end carry values from the document
 * into a dialog and, after OK, back again.
 */
#include "app/ui/ViewDlgs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cstdint>

#include "app/core/AppSettings.h"
#include "app/core/AppUtils.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/DlgImage.h"
#include "app/ui/ImageConvert.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/UiText.h"
#include "dialogs/controls/Combos.h"
#include "dialogs/controls/DlgControls.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"
#include "vector/FormExport.h"

namespace {

// The frame's object name, which is how paintEvent finds the place to draw the preview.
constexpr const char* kPreviewFrame = "1158";
constexpr int kMinRepeats = 1;
constexpr int kMaxRepeats = 7;
constexpr int kPreviewWidth = 500;

// OnPredefined runs these texts through ParseAspectString, so an entry has to begin with
// width:height; the words in brackets are for the reader.
const char* const kPredefined[] = {
    "100:100 (Small Tile)", "200:200  (Medium Tile)",    "400:400",
    "400:70 (Horizontal Banner)", "120:240 (Vertical Banner)", "320:240  (Splash Area)",
    "500:500",              "800:600",                   "800:800",
    "1000:1000",            "1024:768",                  "1800:1800 (Big Square)",
    "1050:1485 (A4 Vertical)", "1485:1050 (A4 Horizontal)", "2100:2970 (A3 Vertical)",
    "2970:2100 (A3 Horizontal)"};
const char* const kSizes[] = {"200", "250", "256", "300", "350", "400", "450", "500", "512",
                              "550", "600", "650", "700", "750", "768", "800", "900", "1000",
                              "1024", "1200", "1280", "1500", "1600", "1800", "2000", "3600"};
const char* const kAspects[] = {"1:1  (Square)", "1:2  (Tall)", "2:1  (Wide)", "1:4  (Very Tall)", "4:1  (Very Wide)",
                                "4:3  (Old TV)", "16:9  (New TV)", "40:7  (WEB Banner)",
                                "81:50 (Golden Rectangle - Wide)", "50:81 (Golden Rectangle - Tall)"};

// A row of tile repeats in its own titled box: the slider, then the edit.
QGroupBox* RepeatRow(const char* title, const char* sliderId, const char* editId, QWidget* parent, QSlider*& slider,
                     QLineEdit*& edit) {
  // Both controls belong to the box, and the caller receives plain pointers to them. The range is
  // not set here: InitTiling hands 1..7 to the pair that joins slider and edit.
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  auto* row = new QHBoxLayout(box);
  slider = new QSlider(Qt::Horizontal, box);
  slider->setObjectName(QString::fromUtf8(sliderId));
  slider->setMinimumWidth(120);
  slider->setTickPosition(QSlider::TicksBelow);
  slider->setTickInterval(1);
  slider->setPageStep(1);
  edit = new QLineEdit(box);
  edit->setObjectName(QString::fromUtf8(editId));
  edit->setMaxLength(10);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  row->addWidget(slider, 1);
  row->addWidget(edit);
  return box;
}

// A parse of "w:h" that takes neither side as 0 (without the aspect's own message).
bool AspectFromText(const std::string& text, CAspect& aspect) {
  // On text that does not parse, or has a zero side such as "3:0", the caller's aspect keeps its
  // old value, because Set is reached only with two non-zero numbers.
  unsigned w = 0;
  unsigned h = 0;
  if (!ParseAspectString(text.c_str(), w, h) || w == 0 || h == 0) return false;
  return aspect.Set(w, h);
}

void HelpTopic(const char* topic) {
  // Without an application object the request is dropped silently.
  if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic(topic);
}

}  // namespace

// --- The tiling controls ---

CTilingDlgBase::CTilingDlgBase(const char* helpTopic, QWidget* parent)
    : QDialog(parent), m_Group(this), m_pszHelpTopic(helpTopic) {
  // The call is made through a lambda when the signal arrives, so it reaches the derived class's
  // OnTilingChanged rather than being tied to the base version.
  connect(&m_Group, &CSldrPairGroup::invalidated, this, [this] { OnTilingChanged(); });
}

// Defined here because the header only forward-declares CDADC, and the unique_ptr members need the
// complete type to delete it.
CTilingDlgBase::~CTilingDlgBase() = default;

// The derived constructors must call this before OnInitDialog runs, since InitTiling uses the
// check box, sliders and edits made here without testing them for null.
QGroupBox* CTilingDlgBase::BuildTilingBox() {
  auto* box = new QGroupBox(QStringLiteral("Tiling settings"), this);
  auto* grid = new QGridLayout(box);
  auto* preview = new QFrame(box);
  preview->setObjectName(QString::fromUtf8(kPreviewFrame));
  preview->setFrameShape(QFrame::Box);
  preview->setFixedSize(260, 200);
  grid->addWidget(preview, 0, 0, 3, 1);
  m_pTilingOn = new QCheckBox(QStringLiteral("Tiling on"), box);
  m_pTilingOn->setObjectName(QStringLiteral("1436"));
  grid->addWidget(m_pTilingOn, 0, 1);
  grid->addWidget(RepeatRow("Horizontal Tiles", "1433", "1435", box, m_pXSlider, m_pXEdit), 1, 1);
  grid->addWidget(RepeatRow("Vertical Tiles", "1434", "1229", box, m_pYSlider, m_pYEdit), 2, 1);
  // The clicked signal comes from the user and not from setChecked, so InitTiling can set the box
  // without starting this. MakePreview records the repeats it used, so the base OnTilingChanged
  // that follows finds no difference and does not render twice; the call is there for the
  // override, which also rewrites the size text.
  connect(m_pTilingOn, &QCheckBox::clicked, this, [this] {
    UpdateEnables();
    MakePreview();
    OnTilingChanged();
  });
  return box;
}

// Needs the tile, the geometry and both repeats set by the caller. When the tile is missing it
// returns before touching a control.
bool CTilingDlgBase::InitTiling(const char* missingMessage) {
  if (m_pFullSizeDADC == nullptr) {
    g_Logger.LogText(0, missingMessage);
    return false;
  }
  m_iGivenGeom = m_TileGeom.Get();
  const bool on = m_TileGeom.Get() != TG_OFF;
  m_pTilingOn->setChecked(on);
  // With tiling off the repeats start at 1 whatever the caller gave, and this has to happen before
  // the pairs are bound to them.
  if (!on) {
    m_iXRepeats = 1;
    m_iYRepeats = 1;
  }
  // Each pair receives the address of its repeats member, so the members must stay in place as
  // long as the pairs use them.
  const auto bind = [this](CIntSldrPair& pair, QSlider* slider, QLineEdit* edit, int* repeats) {
    CSldrPairBinding& binding = m_Group.Bind(pair, slider, edit);
    pair.InitWithPointer(repeats, kMinRepeats, kMaxRepeats, &binding.Buddy(), &binding, &m_Group, 0);
  };
  bind(m_XPair, m_pXSlider, m_pXEdit, &m_iXRepeats);
  bind(m_YPair, m_pYSlider, m_pYEdit, &m_iYRepeats);
  // Comes after both bind calls because, with tiling on, the preview takes its repeats from the
  // pairs.
  MakePreview();
  UpdateEnables();
  m_Group.UpdateData(false);
  return true;
}

bool CTilingDlgBase::IsTilingOn() const { return m_pTilingOn != nullptr && m_pTilingOn->isChecked(); }

// Reads the pairs rather than the repeats members. Switching tiling off does not touch the pairs:
// with 3 and 2 set, clearing the box gives 1 by 1, and ticking it again gives 3 by 2.
void CTilingDlgBase::EffectiveRepeats(int& x, int& y) const {
  x = 1;
  y = 1;
  if (IsTilingOn()) {
    x = m_XPair.GetIntVal();
    y = m_YPair.GetIntVal();
  }
}

// Always starts from the full-size tile, never from the previous preview, so quality is not lost
// through repeated changes. If no tiled version results, the image becomes null and paintEvent
// draws nothing.
void CTilingDlgBase::MakePreview() {
  int x = 1;
  int y = 1;
  EffectiveRepeats(x, y);
  m_pPreviewDADC = MakeTiledVersion(m_pFullSizeDADC.get(), x, y, kPreviewWidth);
  m_PreviewImage = m_pPreviewDADC != nullptr ? QImageFromDADC(*m_pPreviewDADC) : QImage();
  m_iLastX = x;
  m_iLastY = y;
  update();
}

void CTilingDlgBase::UpdateEnables() {
  const bool on = IsTilingOn();
  // The casts give the list a single element type; edits and sliders mixed would not compile in
  // this loop.
  for (QWidget* w : {static_cast<QWidget*>(m_pXEdit), static_cast<QWidget*>(m_pYEdit),
                     static_cast<QWidget*>(m_pXSlider), static_cast<QWidget*>(m_pYSlider)})
    w->setEnabled(on);
}

// A signal that leaves both effective repeats as they were costs no new rendering.
void CTilingDlgBase::OnTilingChanged() {
  int x = 1;
  int y = 1;
  EffectiveRepeats(x, y);
  if (x != m_iLastX || y != m_iLastY) MakePreview();
}

// Commits the edit that still has the focus first, so that the repeats are settled before they are
// used. With tiling off, both members are set to 1 because the caller reads the members, not the
// pairs.
void CTilingDlgBase::TakeTiling() {
  m_Group.CommitFocusedEdit();
  if (IsTilingOn()) {
    // A shifted tiling given stays as it was: the dialog only turns tiling on and off.
    m_TileGeom.Set(m_iGivenGeom != TG_OFF ? m_iGivenGeom : TG_NORMAL);
  } else {
    m_TileGeom.Set(TG_OFF);
    m_iXRepeats = 1;
    m_iYRepeats = 1;
  }
}

// The dialog paints the picture itself at the position of the empty frame, after the normal dialog
// painting so that it is not covered by the background.
void CTilingDlgBase::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (m_PreviewImage.isNull() || FindDlgItem(this, kPreviewFrame) == nullptr) return;
  QPainter painter(this);
  DrawImageIntoDlgRect(m_PreviewImage, kPreviewFrame, painter, this, true, RGB(0, 0, 0));
}

// Other keys must go on to QDialog, which handles Enter and Escape.
void CTilingDlgBase::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    HelpTopic(m_pszHelpTopic);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// --- Tiling ---

CViewDlg::CViewDlg(QWidget* parent) : CTilingDlgBase("HIDD_VIEWPROPS_DLG", parent) {
  setObjectName(QStringLiteral("161"));
  setWindowTitle(QStringLiteral("Tiling"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTilingBox());
  layout->addLayout(OkCancelRow(this, "OK", "Cancel"));
}

bool CViewDlg::OnInitDialog() {
  return InitTiling("CViewDlg::OnInitDialog m_pFullSizeDADC ==NULL\nShould be initialied before DoModal.");
}

// The members have to be final before QDialog::accept ends the modal run, because the caller reads
// them right afterwards.
void CViewDlg::accept() {
  TakeTiling();
  QDialog::accept();
}

// --- View Properties ---

CAdvViewPropsDlg::CAdvViewPropsDlg(QWidget* parent) : CTilingDlgBase("IDD_ADVVIEWPROPS_DLG", parent) {
  setObjectName(QStringLiteral("300"));
  setWindowTitle(QStringLiteral("View Properties"));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;

  auto* sizeBox = new QGroupBox(QStringLiteral("Image size"), this);
  auto* sizeGrid = new QGridLayout(sizeBox);
  sizeGrid->addWidget(new QLabel(QStringLiteral("Predefined:"), sizeBox), 0, 0);
  m_pPredefined = new QComboBox(sizeBox);
  m_pPredefined->setObjectName(QStringLiteral("1008"));
  for (const char* text : kPredefined) m_pPredefined->addItem(QString::fromUtf8(text));
  // A combo selects its first entry once items are added; clearing it avoids showing a predefined
  // size that nobody chose.
  m_pPredefined->setCurrentIndex(-1);
  sizeGrid->addWidget(m_pPredefined, 0, 1);
  sizeGrid->addWidget(new QLabel(QStringLiteral("Aspect ratio"), sizeBox), 1, 0);
  m_pAspectCombo = new QComboBox(sizeBox);
  m_pAspectCombo->setObjectName(QStringLiteral("1007"));
  SetComboEditableAsTyped(m_pAspectCombo);
  for (const char* text : kAspects) m_pAspectCombo->addItem(QString::fromUtf8(text));
  sizeGrid->addWidget(m_pAspectCombo, 1, 1);
  sizeGrid->addWidget(new QLabel(QStringLiteral("Size (largest dim)"), sizeBox), 2, 0);
  m_pSizeCombo = new QComboBox(sizeBox);
  m_pSizeCombo->setObjectName(QStringLiteral("1265"));
  SetComboEditableAsTyped(m_pSizeCombo);
  for (const char* text : kSizes) m_pSizeCombo->addItem(QString::fromUtf8(text));
  sizeGrid->addWidget(m_pSizeCombo, 2, 1);
  m_pSizeText = new QLabel(QStringLiteral("x wide by y high"), sizeBox);
  m_pSizeText->setObjectName(QStringLiteral("1277"));
  sizeGrid->addWidget(m_pSizeText, 3, 0, 1, 2);
  top->addWidget(sizeBox);

  auto* qualityBox = new QGroupBox(QStringLiteral("Image Quality"), this);
  auto* qualityColumn = new QVBoxLayout(qualityBox);
  // The button ids are the quality levels themselves, 1, 2 and 4, so a click yields the level with
  // no translation, and OnInitDialog finds the radio by level.
  m_pQuality = new QButtonGroup(this);
  for (const auto& [level, id, text] : {std::tuple{1, "1051", "&Normal"}, std::tuple{2, "1052", "&Medium"},
                                        std::tuple{4, "1053", "&High"}}) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), qualityBox);
    radio->setObjectName(QString::fromUtf8(id));
    m_pQuality->addButton(radio, level);
    qualityColumn->addWidget(radio);
  }
  qualityColumn->addStretch();
  top->addWidget(qualityBox);
  layout->addLayout(top);
  layout->addWidget(BuildTilingBox());
  layout->addLayout(OkCancelRow(this, "OK", "Cancel"));

  connect(m_pQuality, &QButtonGroup::idClicked, this, [this](int level) { m_iAALevel = level; });
  connect(m_pPredefined, &QComboBox::activated, this, &CAdvViewPropsDlg::OnPredefined);
  // Typed text and chosen items alike (the program's own writes are blocked).
  connect(m_pSizeCombo, &QComboBox::editTextChanged, this, [this](const QString& text) {
    m_csSize = text.toStdString();
    const QSignalBlocker block(m_pPredefined);
    // Once the size is edited by hand the predefined entry no longer describes it, so the choice
    // is cleared. The aspect handler below does the same.
    m_pPredefined->setCurrentIndex(-1);
    RefreshSizeText();
  });
  connect(m_pAspectCombo, &QComboBox::editTextChanged, this, [this](const QString& text) {
    m_csAspect = text.toStdString();
    const QSignalBlocker block(m_pPredefined);
    m_pPredefined->setCurrentIndex(-1);
    RefreshSizeText();
  });
}

// A level other than 1, 2 or 4, for example 3, is reported and replaced by 1, so that one radio is
// always checked. The texts are written before RefreshSizeText because that method reads the two
// strings, not the numeric members.
bool CAdvViewPropsDlg::OnInitDialog() {
  if (m_iAALevel != 1 && m_iAALevel != 2 && m_iAALevel != 4) {
    WalertBox(MB_ICONSTOP, "DDE:Bad AA level=%d", m_iAALevel);
    m_iAALevel = 1;
  }
  if (QAbstractButton* radio = m_pQuality->button(m_iAALevel)) radio->setChecked(true);
  if (!InitTiling("CAdvViewPropsDlg::OnInitDialog m_pFullSizeDADC ==NULL\nShould be initialied before DoModal."))
    return false;
  WriteSizeAndAspect();
  RefreshSizeText();
  UpdateEnables();
  return true;
}

void CAdvViewPropsDlg::WriteSizeAndAspect() {
  m_csSize = StrPrintf("%d", static_cast<int>(m_iImageSize));
  // RefreshSizeText parses this description again, so it must stay in a form ParseAspectString can
  // read.
  m_csAspect = m_Aspect.GetDescription();
  // Clearing the index empties the edit text. Unblocked, the handlers would copy that empty text
  // into m_csSize and m_csAspect before they are written out, and would also clear a predefined
  // entry just picked.
  const QSignalBlocker blockSize(m_pSizeCombo);
  const QSignalBlocker blockAspect(m_pAspectCombo);
  m_pSizeCombo->setCurrentIndex(-1);
  m_pSizeCombo->setEditText(Q(m_csSize));
  m_pAspectCombo->setCurrentIndex(-1);
  m_pAspectCombo->setEditText(Q(m_csAspect));
}

// Called by InitTiling and the check box through the virtual. A predefined entry sets an aspect
// too, so it is locked along with the aspect combo, while the size stays editable.
void CAdvViewPropsDlg::UpdateEnables() {
  CTilingDlgBase::UpdateEnables();
  m_pAspectCombo->setEnabled(!m_bSequenceFull);
  m_pPredefined->setEnabled(!m_bSequenceFull);
}

// The pixel size shown depends on the repeats as well, so it is refreshed after the preview.
void CAdvViewPropsDlg::OnTilingChanged() {
  CTilingDlgBase::OnTilingChanged();
  RefreshSizeText();
}

// Works on m_csSize, which the edit handler keeps current. The value stays signed until both
// limits have passed, so -5 is refused as too small instead of wrapping to a huge unsigned number.
// On refusal the output is left unchanged.
bool CAdvViewPropsDlg::ReadImageSize(bool withMessages, unsigned& size) const {
  const int value = TextToInt(m_csSize);
  if (value < static_cast<int>(MIN_IMAGE_SIZE)) {
    if (withMessages)
      WalertBox(MB_ICONEXCLAMATION, "Minimum image size is %d pixels.", static_cast<int>(MIN_IMAGE_SIZE));
    return false;
  }
  if (value > static_cast<int>(MAX_IMAGE_SIZE)) {
    if (withMessages)
      WalertBox(MB_ICONEXCLAMATION, "Maximum image size is %d pixels.", static_cast<int>(MAX_IMAGE_SIZE));
    return false;
  }
  size = static_cast<unsigned>(value);
  return true;
}

// More than a display update: a readable aspect is stored in m_Aspect at once, and the size in
// m_iImageSize only when both texts are good. The aspect is tested first, so its message wins when
// both are bad.
void CAdvViewPropsDlg::RefreshSizeText() {
  if (m_pSizeText == nullptr) return;
  if (!AspectFromText(m_csAspect, m_Aspect)) {
    m_pSizeText->setText(QStringLiteral("(bad aspect ratio)"));
    return;
  }
  unsigned size = 0;
  if (!ReadImageSize(false, size)) {
    m_pSizeText->setText(QStringLiteral("(bad image size)"));
    return;
  }
  int x = 1;
  int y = 1;
  EffectiveRepeats(x, y);
  unsigned w = 0;
  unsigned h = 0;
  m_Aspect.GetSizeForLargestSide(w, h, size, static_cast<unsigned>(x), static_cast<unsigned>(y));
  m_pSizeText->setText(Q(StrPrintf("%d by %d pixels", static_cast<int>(w), static_cast<int>(h))));
  m_iImageSize = size;
}

// The longer side becomes the size and the two numbers the aspect: "120:240 (Vertical Banner)"
// gives size 240 and aspect 120:240. The combos are then rewritten to match.
void CAdvViewPropsDlg::OnPredefined(int index) {
  if (index < 0) return;
  const std::string text = m_pPredefined->itemText(index).toStdString();
  unsigned w = 0;
  unsigned h = 0;
  if (!ParseAspectString(text.c_str(), w, h) || w == 0 || h == 0) return;
  m_Aspect.Set(w, h);
  m_iImageSize = w > h ? w : h;
  WriteSizeAndAspect();
  RefreshSizeText();
}

// Each failed check returns without calling QDialog::accept, so the dialog stays open for a
// correction. TakeTiling runs first because the final size is computed from the repeats members,
// which must already be 1 when tiling is off.
void CAdvViewPropsDlg::accept() {
  TakeTiling();
  if (!AspectFromText(m_csAspect, m_Aspect)) {
    WalertBox(MB_ICONEXCLAMATION,
              "Error in aspect ratio. Please use this type of numbering:\n1:1\n10:1\n1:5\nand so on");
    return;
  }
  unsigned size = 0;
  if (!ReadImageSize(true, size)) return;
  m_iImageSize = size;
  unsigned w = 0;
  unsigned h = 0;
  m_Aspect.GetSizeForLargestSide(w, h, m_iImageSize, static_cast<unsigned>(m_iXRepeats),
                                 static_cast<unsigned>(m_iYRepeats));
  // The size typed limits only the largest side, so a narrow aspect can still make the other too
  // small: 1:4 at size 100 leaves about 25 pixels of width.
  if (w < MIN_IMAGE_SIZE || h < MIN_IMAGE_SIZE) {
    WalertBox(MB_ICONEXCLAMATION,
              "You have set the image size to be %s wide by %s high\nThe minimum allowed is %d pixels",
              CountText(w, "pixel", "pixels").c_str(), CountText(h, "pixel", "pixels").c_str(),
              static_cast<int>(MIN_IMAGE_SIZE));
    return;
  }
  // The repeats take part in this result, so it is held against the maximum even though the typed
  // size has already passed.
  if (w > MAX_IMAGE_SIZE || h > MAX_IMAGE_SIZE) {
    WalertBox(
        MB_ICONEXCLAMATION,
        "You have set the image size to be %d pixels wide by %d pixels high\nThis is too large. Maximum is %d pixels",
        static_cast<int>(w), static_cast<int>(h), static_cast<int>(MAX_IMAGE_SIZE));
    return;
  }
  // Widening before the multiplication matters: 40000 by 40000 times 3 is 4,800,000,000, more than
  // 32 bits can hold.
  if (static_cast<std::uint64_t>(w) * h * 3 >= GetPhysicalMemory()) {
    WalertBox(
        MB_ICONSTOP,
        "Your computer does not have enough memory to\ncreate an image of this size and this quality.\nTo overcome "
        "this problem you can do one of the following:\n 1) Reduce the image size\n 2) Reduce the image quality\n 3) "
        "Close other programs which may be using lots of memory\n");
    return;
  }
  // The question is asked only when both conditions hold: 4000 pixels at level 1 passes silently,
  // as does 3999 by 3999 at level 4. Any answer but Yes keeps the dialog open.
  if ((w >= 4000 || h >= 4000) && m_iAALevel > 1 &&
      YesNoBox("You have chosen a very large image size with a\nabove normal image quality setting. This may cause\nthe "
               "program to slow down. Such large settings are required\nonly when you are printing huge "
               "images\nContinue anyway?") != IDYES)
    return;
  QDialog::accept();
}

// --- DPI ---

CDPIData::CDPIData(unsigned width, unsigned height, CAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_iWidth(width), m_iHeight(height), m_rSettings(settings) {
  setObjectName(QStringLiteral("294"));
  setWindowTitle(QStringLiteral("DPI information for the image"));
  // Both texts come from the one stored width in centimetres: 21 gives " 21.00" and "  8.27". The
  // format pads to six characters, so the edits can begin with blanks. The settings are held by
  // reference and must outlive the dialog.
  const double cm = m_rSettings.GetDefCmPageWidth();
  m_csInches = StrPrintf("%6.2f", CmToInch(cm));
  m_csCm = StrPrintf("%6.2f", cm);

  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(Q(StrPrintf("Current image is %d pixels wide by %d pixels high", static_cast<int>(width),
                                      static_cast<int>(height))),
                          this);
  text->setObjectName(QStringLiteral("1797"));
  layout->addWidget(text);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Print Width (Inches)"), this), 0, 0);
  m_pInches = new QLineEdit(Q(m_csInches), this);
  m_pInches->setObjectName(QStringLiteral("1798"));
  m_pInches->setMaxLength(10);
  grid->addWidget(m_pInches, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Print Width (Centimeters)"), this), 1, 0);
  m_pCm = new QLineEdit(Q(m_csCm), this);
  m_pCm->setObjectName(QStringLiteral("1799"));
  m_pCm->setMaxLength(10);
  grid->addWidget(m_pCm, 1, 1);
  layout->addLayout(grid);
  auto* pages = new QGridLayout;
  int i = 0;
  for (const auto& [id, label, inches] :
       {std::tuple{"1766", "Set page size to A4", "8.3"}, std::tuple{"1767", "Set page size to A3", "11.7"},
        std::tuple{"1769", "Set page size to Super A3", "12.9"}, std::tuple{"1768", "Set page size to Letter", "8.5"}}) {
    auto* button = new QPushButton(QString::fromUtf8(label), this);
    button->setObjectName(QString::fromUtf8(id));
    // Keeps Enter, pressed while typing a width, from setting off one of the page buttons.
    button->setAutoDefault(false);
    // A plain copy of the pointer for the lambda to capture; it stays valid after the loop because
    // it points to a string literal.
    const char* width = inches;
    connect(button, &QPushButton::clicked, this, [this, width] { SetPageInches(width); });
    pages->addWidget(button, i / 2, i % 2);
    ++i;
  }
  layout->addLayout(pages);
  auto* drawing = new QFrame(this);
  drawing->setObjectName(QStringLiteral("1800"));
  drawing->setFrameShape(QFrame::Box);
  drawing->setFixedHeight(90);
  drawing->setMinimumWidth(440);
  layout->addWidget(drawing);
  layout->addLayout(OkCancelRow(this, "OK", nullptr));

  // textEdited reports typing but not setText, so rewriting the other edit does not come back as a
  // change. With textChanged the two handlers would trigger each other and reformat the number
  // being typed.
  connect(m_pInches, &QLineEdit::textEdited, this, [this] { OnInchesChanged(); });
  connect(m_pCm, &QLineEdit::textEdited, this, [this] { OnCmChanged(); });
}

// The typed text is kept as it is and only the other edit is formatted: 10 inches puts " 25.40"
// into the centimetres. The repaint redraws the DPI lines.
void CDPIData::OnInchesChanged() {
  m_csInches = m_pInches->text().toStdString();
  m_csCm = StrPrintf("%6.2f", InchToCm(TextToDouble(m_csInches)));
  m_pCm->setText(Q(m_csCm));
  update();
}

void CDPIData::OnCmChanged() {
  m_csCm = m_pCm->text().toStdString();
  m_csInches = StrPrintf("%6.2f", CmToInch(TextToDouble(m_csCm)));
  m_pInches->setText(Q(m_csInches));
  update();
}

void CDPIData::SetPageInches(const char* inches) {
  m_pInches->setText(QString::fromUtf8(inches));
  OnInchesChanged();
}

std::vector<std::string> CDPIData::DpiLines() const {
  const double inches = TextToDouble(m_pInches->text().toStdString());
  // Written as a negated comparison so that a NaN is turned away together with zero and negative
  // widths, before the division. For a good width, 2000 pixels over 8 inches gives 250.0.
  if (!(inches > 0)) return {};
  return {StrPrintf("DPI=%.1f", m_iWidth / inches),
          StrPrintf("DPI=(%dpx/%.2f\")", static_cast<int>(m_iWidth), inches)};
}

void CDPIData::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QRect r;
  if (!GetControlRectCopy(r, this, "1800")) return;
  QPainter painter(this);
  // The area is whitened before the lines are checked, so an unusable width leaves a blank box
  // instead of old figures.
  painter.fillRect(r, Qt::white);
  const std::vector<std::string> lines = DpiLines();
  if (lines.empty()) return;
  const int H = r.height();
  QFont font(QStringLiteral("COURIER NEW"));
  font.setStyleHint(QFont::TypeWriter);
  font.setWeight(QFont::Bold);
  // Two fifths of the height leaves room for two lines: a 90 pixel box gives 36. The floor of 1 is
  // needed because setPixelSize requires a value above zero.
  font.setPixelSize(2 * H / 5 > 0 ? 2 * H / 5 : 1);
  painter.setFont(font);
  // A long text is drawn smaller rather than cut at the sides.
  const int longest = painter.fontMetrics().horizontalAdvance(Q(lines[1]));
  if (longest > r.width() - 4 && longest > 0) {
    // Scales the font by the available width, multiplying before dividing to keep integer
    // precision: 36 pixels with a text 500 wide and 436 available becomes 31.
    font.setPixelSize(font.pixelSize() * (r.width() - 4) / longest > 0 ? font.pixelSize() * (r.width() - 4) / longest : 1);
    painter.setFont(font);
  }
  painter.setPen(Qt::black);
  const int fontHeight = painter.fontMetrics().height();
  // The bottom edge of the lower line, a ninth of the height above the box's lower edge; the upper
  // line sits one font height higher.
  const int y = r.top() + r.height() - H / 9;
  const int centre = r.left() + r.width() / 2;
  const auto Draw = [&](const std::string& text, int bottom) {
    const QString line = Q(text);
    const int w = painter.fontMetrics().horizontalAdvance(line);
    // drawText places the baseline, so the descent is subtracted to keep letters and brackets
    // above the given bottom.
    painter.drawText(centre - w / 2, bottom - painter.fontMetrics().descent(), line);
  };
  Draw(lines[0], y - fontHeight);
  Draw(lines[1], y);
}

// Only the centimetres are stored. A width that is zero or negative leaves the setting as it was,
// yet the dialog still closes with OK.
void CDPIData::accept() {
  m_csCm = m_pCm->text().toStdString();
  const double cm = TextToDouble(m_csCm);
  if (cm > 0) m_rSettings.SetDefCmPageWidth(cm);
  QDialog::accept();
}

void CDPIData::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    HelpTopic("HID_DPI");
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// --- The document's commands ---

namespace {

// An empty function means the ordinary modal run; a caller's own function must return
// QDialog::Accepted for the changes to be taken over.
int Run(QDialog& dlg, const ViewDialogRun& run) { return run ? run(dlg) : RunModal(dlg); }

}  // namespace

// Without a bitmap the tile stays null, OnInitDialog fails and the document is left untouched. The
// bitmap already shows the document's tiling, so the current repeats are passed to cut one tile
// from it. The members are set before OnInitDialog, which binds and previews them.
bool RunTilingDialog(CTriTeskDoc& doc, const CDADC* viewBitmap, const ViewDialogRun& run, QWidget* parent) {
  CViewDlg dlg(parent);
  if (viewBitmap != nullptr) dlg.m_pFullSizeDADC = CreateSingleTileDADC(*viewBitmap, doc.GetXRepeats(), doc.GetYRepeats());
  dlg.m_TileGeom.Set(doc.GetTileGeom());
  dlg.m_iXRepeats = doc.GetXRepeats();
  dlg.m_iYRepeats = doc.GetYRepeats();
  if (!dlg.OnInitDialog() || Run(dlg, run) != QDialog::Accepted) return false;
  doc.ApplyTiling(dlg.m_TileGeom.Get(), dlg.m_iXRepeats, dlg.m_iYRepeats);
  return true;
}

bool RunViewPropsDialog(CTriTeskDoc& doc, const CDADC* viewBitmap, const ViewDialogRun& run, QWidget* parent) {
  CAdvViewPropsDlg dlg(parent);
  if (viewBitmap != nullptr) dlg.m_pFullSizeDADC = CreateSingleTileDADC(*viewBitmap, doc.GetXRepeats(), doc.GetYRepeats());
  dlg.m_iAALevel = doc.GetAALevel();
  dlg.m_iImageSize = doc.GetImageSize();
  dlg.m_TileGeom.Set(doc.GetTileGeom());
  dlg.m_iXRepeats = doc.GetXRepeats();
  dlg.m_iYRepeats = doc.GetYRepeats();
  dlg.m_Aspect = doc.GetCurrentAspect();
  dlg.m_bSequenceFull = doc.GetSequence().IsFull();
  if (!dlg.OnInitDialog() || Run(dlg, run) != QDialog::Accepted) return false;
  // Everything is handed over in one structure, and the document's own answer is returned, so the
  // result can be false even after OK.
  ViewSettings settings;
  settings.imageSize = dlg.m_iImageSize;
  settings.aaLevel = dlg.m_iAALevel;
  settings.tileGeom = dlg.m_TileGeom.Get();
  settings.xRepeats = dlg.m_iXRepeats;
  settings.yRepeats = dlg.m_iYRepeats;
  settings.aspect = dlg.m_Aspect;
  return doc.ApplySizeQualityTiling(settings);
}

// Nothing is copied back here: the dialog's accept has already written the print width to the
// settings, and the document is only read for its picture size.
bool RunDpiDialog(CAppSettings& settings, const CTriTeskDoc& doc, const ViewDialogRun& run, QWidget* parent) {
  CDPIData dlg(doc.GetImageWidth(), doc.GetImageHeight(), settings, parent);
  return Run(dlg, run) == QDialog::Accepted;
}

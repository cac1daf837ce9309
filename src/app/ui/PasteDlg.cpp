/*
 * Lets the user decide what becomes of a clipboard picture and starts the chosen paste.
 * RunPasteCommand fetches the father, has the application begin the paste, fetches the mother only
 * when breeding is possible, and shows CPasteDlg through the caller's runner. The dialog's state
 * is one CPasteChoice: the controls are filled from it, read back into it on a paste-type click
 * and at OK, and enabled by what it allows. After OK the choice returns to the application, and
 * for a colour scheme the father also goes to the source.
 */
#include "app/ui/PasteDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/TolvaneApp.h"
#include "app/ui/DialogHelp.h"
#include "app/ui/DlgImage.h"
#include "app/ui/ImageClipboard.h"
#include "app/ui/ImageConvert.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "render/DADC.h"

namespace {

// The constructor names the picture frames with these and paintEvent draws by the same names, so
// the two uses must agree.
constexpr const char* kFatherFrame = "1284";
constexpr const char* kMotherFrame = "1289";
constexpr int kFrameSize = 150;

// Checks the radio of the index, or none for an index outside the group.
void SetGroupIndex(QButtonGroup* group, int index) {
  QAbstractButton* button = group->button(index);
  if (button != nullptr) {
    button->setChecked(true);
    return;
  }
  // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for
  // the loop and put back for later clicks.
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

void EnableGroup(QButtonGroup* group, bool enable) {
  for (QAbstractButton* b : group->buttons()) b->setEnabled(enable);
}

// The index becomes the button's id, which checkedId later returns as the stored value, so it must
// be the paste type or parent number meant.
QRadioButton* AddRadio(QButtonGroup* group, int index, const char* id, const QString& text, QWidget* parent) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(QString::fromUtf8(id));
  group->addButton(radio, index);
  return radio;
}

}  // namespace

CPasteDlg::CPasteDlg(const CPasteChoice& choice, const QImage& father, const QImage& mother, QWidget* parent)
    : QDialog(parent), m_Choice(choice), m_Father(father), m_Mother(mother) {
  setWindowTitle(QStringLiteral("Paste as..."));
  setObjectName(QStringLiteral("223"));
  auto* layout = new QVBoxLayout(this);

  auto* pictures = new QHBoxLayout;
  for (const auto& [id, label] : {std::pair{kFatherFrame, "Father (the clipboard image)"},
                                  std::pair{kMotherFrame, "Mother (the active image)"}}) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(QString::fromUtf8(label), this));
    column->addWidget(MakePictureFrame(id, kFrameSize, kFrameSize, this));
    pictures->addLayout(column);
  }
  layout->addLayout(pictures);

  auto* typeBox = new QGroupBox(QStringLiteral("Paste"), this);
  auto* typeColumn = new QVBoxLayout(typeBox);
  m_pPasteType = new QButtonGroup(this);
  typeColumn->addWidget(AddRadio(m_pPasteType, PASTE_COLOR_SCHEME, "1279",
                                 QStringLiteral("Paste father image as &color scheme"), typeBox));
  typeColumn->addWidget(AddRadio(m_pPasteType, PASTE_NEW_SEQUENCE, "1280",
                                 QStringLiteral("Paste father as start of a new sequence"), typeBox));
  typeColumn->addWidget(AddRadio(m_pPasteType, PASTE_BREED, "1281",
                                 QStringLiteral("Breed mother and father as start of new sequence"), typeBox));
  layout->addWidget(typeBox);

  auto* breedBox = new QGroupBox(QStringLiteral("Parents"), this);
  auto* grid = new QGridLayout(breedBox);
  struct Row {
    const char* label;
    // Address of the member, so that the loop can store the group it creates there.
    QButtonGroup** group;
    const char* fatherId;
    const char* motherId;
  } rows[] = {{"Form", &m_pForm, "1290", "1291"},
              {"Color scheme", &m_pColor, "1285", "1286"},
              {"Interpretation", &m_pInterp, "1292", "1293"},
              {"Aspect", &m_pAspect, "1294", "1295"}};
  int r = 0;
  for (const Row& row : rows) {
    *row.group = new QButtonGroup(this);
    grid->addWidget(new QLabel(QString::fromUtf8(row.label), breedBox), r, 0);
    // Father is 0 and mother 1 in each row, the numbers kept in the parent members; with neither
    // checked, checkedId gives -1.
    grid->addWidget(AddRadio(*row.group, 0, row.fatherId, QStringLiteral("Father"), breedBox), r, 1);
    grid->addWidget(AddRadio(*row.group, 1, row.motherId, QStringLiteral("Mother"), breedBox), r, 2);
    ++r;
  }
  layout->addWidget(breedBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  connect(buttons, &QDialogButtonBox::accepted, this, &CPasteDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPasteDlg::reject);
  layout->addWidget(buttons);

  // A paste-type click reads the controls and updates what is enabled; the
  // parent radios are read at OK.
  connect(m_pPasteType, &QButtonGroup::idClicked, this, [this](int) {
    MembersFromControls();
    UpdateEnables();
  });

  g_Logger.Log(2, "CPasteDlg::OnInitDialog starting (breeding)\n");
  // Checking a radio in code does not emit idClicked, so UpdateEnables has to be called here as
  // well.
  ControlsFromMembers();
  UpdateEnables();
}

CPasteDlg::~CPasteDlg() = default;

void CPasteDlg::ControlsFromMembers() {
  SetGroupIndex(m_pPasteType, m_Choice.m_iPasteType);
  SetGroupIndex(m_pForm, m_Choice.m_iFormParent);
  SetGroupIndex(m_pColor, m_Choice.m_iColorParent);
  SetGroupIndex(m_pInterp, m_Choice.m_iInterpParent);
  SetGroupIndex(m_pAspect, m_Choice.m_iAspectParent);
}

void CPasteDlg::MembersFromControls() {
  const int type = m_pPasteType->checkedId();
  m_Choice.m_iPasteType = type < 0 ? PASTE_NONE : type;
  m_Choice.m_iFormParent = m_pForm->checkedId();
  m_Choice.m_iColorParent = m_pColor->checkedId();
  m_Choice.m_iInterpParent = m_pInterp->checkedId();
  m_Choice.m_iAspectParent = m_pAspect->checkedId();
}

// Works from m_Choice, not from the radios, so after a click MembersFromControls must run first.
void CPasteDlg::UpdateEnables() {
  m_pPasteType->button(PASTE_BREED)->setEnabled(m_Choice.BreedEnabled());
  m_pPasteType->button(PASTE_NEW_SEQUENCE)->setEnabled(m_Choice.NewSequenceEnabled());
  const bool parts = m_Choice.PartsEnabled();
  EnableGroup(m_pForm, parts);
  EnableGroup(m_pColor, parts);
  EnableGroup(m_pInterp, parts);
  // Set before AspectEnabled is asked, so that it sees the new value. It is false while the parts
  // are disabled or a picture is null, which keeps the zero size of a null image out of the
  // comparison.
  m_Choice.m_bAspectsDiffer =
      parts && !m_Father.isNull() && !m_Mother.isNull() &&
      PictureAspectsDiffer(static_cast<unsigned>(m_Father.width()), static_cast<unsigned>(m_Father.height()),
                           static_cast<unsigned>(m_Mother.width()), static_cast<unsigned>(m_Mother.height()));
  EnableGroup(m_pAspect, m_Choice.AspectEnabled());
}

void CPasteDlg::accept() {
  g_Logger.Log(2, "CPasteDlg::OnOK starting\n");
  // Clicks on the parent radios do not update m_Choice, so without this the check would judge old
  // parents.
  MembersFromControls();
  if (m_Choice.m_iPasteType == PASTE_BREED) g_Logger.Log(2, "CPasteDlg::OnOK Genetic paste...\n");
  const std::string refusal = m_Choice.CheckOK();
  if (!refusal.empty()) {
    // The message goes in as an argument, not as the format, so a percent sign in it is shown as
    // it stands.
    WalertBox(MB_ICONEXCLAMATION, "%s", refusal.c_str());
    return;
  }
  g_Logger.Log(2, "CPasteDlg::OnOK ending m_iPasteType=%d\n", m_Choice.m_iPasteType);
  QDialog::accept();
}

void CPasteDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  // A widget may be painted on only during its paint event, so the pictures are drawn again from
  // the held images at each repaint.
  QPainter painter(this);
  if (!m_Father.isNull()) DrawImageIntoDlgRect(m_Father, kFatherFrame, painter, this, true, RGB(0, 0, 0));
  if (!m_Mother.isNull()) DrawImageIntoDlgRect(m_Mother, kMotherFrame, painter, this, true, RGB(0, 0, 0));
}

void CPasteDlg::keyPressEvent(QKeyEvent* event) {
  // Keys the help does not take go on to QDialog, which handles Escape and Enter.
  if (!HandleDialogHelpKey(event, "IDD_PASTE_DLG")) QDialog::keyPressEvent(event);
}

// Either function may be empty: without the getter there is no active picture, and without the
// paste function PasteAsColorScheme does nothing.
CClipboardPasteSource::CClipboardPasteSource(std::function<const CDADC*()> activeBitmap,
                                             std::function<void(const QImage&)> pasteAsColorScheme)
    : m_ActiveBitmap(std::move(activeBitmap)), m_PasteAsColorScheme(std::move(pasteAsColorScheme)) {}

QImage CClipboardPasteSource::ClipboardPicture() {
  // Read as the program reads every picture: transparency laid over black.
  const std::unique_ptr<CDADC> picture = ReadClipboardPicture();
  return picture != nullptr ? QImageFromDADC(*picture) : QImage();
}

QImage CClipboardPasteSource::ActivePicture() {
  const CDADC* bitmap = m_ActiveBitmap ? m_ActiveBitmap() : nullptr;
  // A bitmap without pixels counts as none, so the caller has only a null image to test for.
  return bitmap != nullptr && bitmap->HasPixels() ? QImageFromDADC(*bitmap) : QImage();
}

void CClipboardPasteSource::PasteAsColorScheme(const QImage& picture) {
  if (m_PasteAsColorScheme) m_PasteAsColorScheme(picture);
}

bool RunPasteCommand(CTolvaneApp& app, IPasteSource& source, bool asMother, const std::function<int(QDialog&)>& run,
                     QWidget* parent) {
  // Fetched before BeginPaste, so that an empty clipboard ends the command before the application
  // is involved.
  const QImage father = source.ClipboardPicture();
  if (father.isNull()) {
    MsgBox("The clipboard does not contain an image");
    return false;
  }
  const CPasteChoice choice = app.BeginPaste(asMother);
  const QImage mother = choice.m_bCanBreed ? source.ActivePicture() : QImage();
  CPasteDlg dlg(choice, father, mother, parent);
  if (run(dlg) != QDialog::Accepted) return false;
  // Refers to the dialog's own member, so it is valid only while dlg lives.
  const CPasteChoice& chosen = dlg.GetChoice();
  if (chosen.m_iPasteType == PASTE_COLOR_SCHEME) {
    app.EndPaste(chosen);  // remembers the type
    // This call reports nothing back, so true means that the colour-scheme paste was started, not
    // that it was completed.
    source.PasteAsColorScheme(father);
    return true;
  }
  return app.EndPaste(chosen);
}

/*
 * Edits a copy of a batch record in a modal dialog and hands the result to the document.
 * RunMultigenDialog asks the document for the record and the largest count, and the constructor
 * fills the controls from them. accept() writes the chosen count and mode back into the dialog's
 * copy. The document receives that copy after an accepted run, so a cancelled dialog changes
 * nothing there.
 */
#include "app/ui/BatDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/TriTeskDoc.h"
#include "app/ui/DialogHelp.h"
#include "foundation/Logger.h"

namespace {

constexpr int kSliderId = 1392;
constexpr int kEditId = 1393;
// The radios are named by adding the mode to this id: mode 0 is "1394", mode 3 is "1397".
constexpr int kFirstModeId = 1394;
constexpr int kMinImages = 2;

QString IdName(int id) { return QString::number(id); }

}  // namespace

CBatDlg::CBatDlg(const CCreateBatcher& record, int maxImages, QWidget* parent)
    : QDialog(parent), m_Batcher(record), m_iMaxImages(maxImages), m_Group(this) {
  setWindowTitle(QStringLiteral("Multiple Image Generator"));
  setObjectName(QStringLiteral("250"));

  auto* layout = new QVBoxLayout(this);
  auto* countBox = new QGroupBox(QStringLiteral("Number of images to generate"), this);
  auto* countRow = new QHBoxLayout(countBox);
  m_pSlider = new QSlider(Qt::Horizontal, countBox);
  m_pSlider->setObjectName(IdName(kSliderId));
  m_pSlider->setMinimumWidth(220);
  m_pEdit = new QLineEdit(countBox);
  m_pEdit->setObjectName(IdName(kEditId));
  m_pEdit->setMaxLength(10);
  m_pEdit->setFixedWidth(m_pEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
  countRow->addWidget(m_pSlider, 1);
  countRow->addWidget(m_pEdit);
  layout->addWidget(countBox);

  auto* modeBox = new QGroupBox(QStringLiteral("How the images are made"), this);
  auto* modeColumn = new QVBoxLayout(modeBox);
  m_pModes = new QButtonGroup(this);
  for (int mode = 0; mode < kNumMultiModes; ++mode) {
    auto* radio = new QRadioButton(QString::fromUtf8(g_MultiModeTexts[mode]), modeBox);
    radio->setObjectName(IdName(kFirstModeId + mode));
    // The mode itself is the button's id in the group, so checkedId() in accept() gives the mode
    // without a table.
    m_pModes->addButton(radio, mode);
    modeColumn->addWidget(radio);
  }
  layout->addWidget(modeBox);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("IDOK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("IDCANCEL"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &CBatDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CBatDlg::reject);
  layout->addWidget(buttons);

  // The dialog's initialisation: the record's mode checked, the count pair
  // on the record's count over 2 .. the largest count offered.
  m_iMode = m_Batcher.GetMode();
  // button() gives null for a mode that has no radio; then none is checked.
  if (QAbstractButton* radio = m_pModes->button(m_iMode)) radio->setChecked(true);
  // The binding has to exist before the pair is initialised, because InitWithValue is given both
  // the binding and its buddy.
  CSldrPairBinding& binding = m_Group.Bind(m_Pair, m_pSlider, m_pEdit);
  m_Pair.InitWithValue(m_Batcher.GetImagesToDo(), kMinImages, m_iMaxImages, &binding.Buddy(), &binding, &m_Group, 1);
  // The desktop program shows the page of the topic.
  connect(this, &CBatDlg::helpRequested, this,
          [](const QString& topic) { ShowDialogHelpTopic(topic.toUtf8().constData()); });
}

CBatDlg::~CBatDlg() = default;

void CBatDlg::accept() {
  // A count still being typed counts as typed.
  m_Group.CommitFocusedEdit();
  // Read after CommitFocusedEdit, as is the count below, so that both describe the dialog as the
  // user left it.
  m_iMode = m_pModes->checkedId();
  const int count = m_Pair.GetIntVal();
  m_Batcher.SetImagesToDo(count);
  m_Batcher.SetMode(m_iMode);
  g_Logger.Log(2, "CBatDlg::OnOK Choice = %d, %d images to do\n", m_iMode, count);
  QDialog::accept();
}

void CBatDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    emit helpRequested(QStringLiteral("HIDD_MULTIGEN_DLG"));
    // Accepted here, the key does not travel on to the parent widget.
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool RunMultigenDialog(CTriTeskDoc& doc, const std::function<int(QDialog&)>& run, QWidget* parent) {
  CCreateBatcher record;
  int maxImages = 0;
  if (!doc.PrepareMultigen(record, maxImages)) return false;
  // The record refuses a count as large as a whole sequence, so the
  // dialog never offers one.
  if (maxImages > g_iBatchMax - 1) maxImages = g_iBatchMax - 1;
  CBatDlg dlg(record, maxImages, parent);
  // Anything but Accepted leaves before AcceptMultigen, so the edited record is dropped with the
  // dialog.
  if (run(dlg) != QDialog::Accepted) return false;
  doc.AcceptMultigen(dlg.GetRecord());
  return true;
}

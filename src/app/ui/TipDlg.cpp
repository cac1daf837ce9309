/*
 * Shows one tip at a time as text with a picture, and steps to the next on a button. CTipState
 * holds the current row; ShowTip reads it, fills the label and prepares m_Picture, and paintEvent
 * later draws that pixmap on the dialog behind the empty frame. Only accept passes the check box
 * and the state on to the settings.
 */
#include "app/ui/TipDlg.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/ui/AppIcon.h"
#include "app/ui/DialogHelp.h"
#include "app/ui/ModalRunner.h"
#include "app/ui/TipArt.h"
#include "foundation/MessageBox.h"

namespace {

// Used both to name the frame and to find it again in paintEvent; without a match no picture is
// drawn.
constexpr const char* kPictureArea = "1153";

}  // namespace

CTipDlg::CTipDlg(CAppSettings& settings, QWidget* parent)
    : QDialog(parent), m_rSettings(settings), m_State(settings) {
  setObjectName("TipDlg178");
  setWindowTitle("A Zembrax Tip!");
  auto* grid = new QGridLayout(this);
  auto* area = new QFrame(this);
  area->setObjectName(kPictureArea);
  area->setFrameShape(QFrame::Box);
  area->setFrameShadow(QFrame::Sunken);
  // A picture of 300 by 160 fits with 18 free on the left and right and 8 above and below.
  area->setFixedSize(336, 176);
  grid->addWidget(area, 0, 0);
  m_pText = new QLabel("Some useful tip in here please", this);
  m_pText->setObjectName("1150");
  m_pText->setTextFormat(Qt::PlainText);
  m_pText->setWordWrap(true);
  m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pText->setFrameShape(QFrame::Box);
  m_pText->setMargin(6);
  m_pText->setFixedSize(336, 124);
  grid->addWidget(m_pText, 1, 0);
  m_pShowAtStart = new QCheckBox("Shows Tips On Startup", this);
  m_pShowAtStart->setObjectName("1151");
  grid->addWidget(m_pShowAtStart, 2, 0);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(ZembraxAppIcon().pixmap(32, 32));
  row->addWidget(icon);
  auto* next = new QPushButton("&Next Tip", this);
  next->setObjectName("1152");
  // Keeps Enter on OK even while this button has the focus.
  next->setAutoDefault(false);
  row->addWidget(next);
  row->addStretch();
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("IDOK");
  ok->setDefault(true);
  row->addWidget(ok);
  grid->addLayout(row, 3, 0);
  connect(next, &QPushButton::clicked, this, [this] {
    m_State.NextTip();
    ShowTip();
  });
  connect(ok, &QPushButton::clicked, this, &CTipDlg::accept);

  m_pShowAtStart->setChecked(m_State.GetShowAtStart());
  // Comes last because it writes to m_pText.
  ShowTip();
}

void CTipDlg::ShowTip() {
  const TipRow& tip = m_State.GetTip();
  m_pText->setText(QString::fromUtf8(tip.text).left(256));
  // Cleared first, so a tip with picture id 0 does not keep the previous tip's picture.
  m_Picture = QPixmap();
  if (tip.pictureId != 0) {
    m_Picture = DrawTipPicture(tip.pictureId);
    if (m_Picture.isNull()) WalertBox(MB_ICONSTOP, "Could not load bitmap");
  }
  update();
}

void CTipDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  const QWidget* area = findChild<QWidget*>(kPictureArea);
  if (m_Picture.isNull() || area == nullptr) return;
  QPainter painter(this);
  // The frame is a direct child, so its geometry is already in the dialog's coordinates.
  const QRect r = area->geometry();
  painter.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
  // Centred, the halves truncated; a picture larger than the area is not cut.
  painter.drawPixmap(r.left() + (r.width() - m_Picture.width()) / 2, r.top() + (r.height() - m_Picture.height()) / 2,
                     m_Picture);
}

void CTipDlg::keyPressEvent(QKeyEvent* event) {
  if (!HandleDialogHelpKey(event, nullptr)) QDialog::keyPressEvent(event);
}

void CTipDlg::accept() {
  // The check box is read only here and must reach the state before the state is stored.
  m_State.SetShowAtStart(m_pShowAtStart->isChecked());
  m_State.Accept(m_rSettings);
  QDialog::accept();
}

void RunTipDialog(CAppSettings& settings, QWidget* parent) {
  CTipDlg dialog(settings, parent);
  RunModal(dialog);
}

/*
 * Keeps one thumbnail per picture with a current index, and shows five of them with the current
 * one in the middle cell. The strip holds the only position: the scroll bar, the labels and the
 * painted cells are all derived from it, with the bar standing at index - 2. Input from the bar
 * goes through the strip's Scroll, and Refresh then copies the result back to the bar and labels.
 * ShowThumbnailsDialog sets the index from the document before the dialog is built and reads it
 * back once the dialog is accepted.
 */
#include "app/ui/OvDlg.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "app/ui/AppIcon.h"
#include "app/ui/DesktopApp.h"
#include "app/ui/ImageConvert.h"
#include "app/ui/ModalRunner.h"
#include "app/core/TriTeskDoc.h"
#include "foundation/Logger.h"
#include "render/DADC.h"

// --- The strip ---

CThumbnailStrip::CThumbnailStrip() = default;
// Defined here because destroying the thumbnails needs the full CDADC type, which the header only
// declares.
CThumbnailStrip::~CThumbnailStrip() = default;

void CThumbnailStrip::AddThumbnail(const CDADC* image, const std::string& d1, const std::string& d2,
                                   const std::string& d3) {
  auto thumb = std::make_unique<CThumbnail>();
  if (image == nullptr) {
    g_Logger.Log(0, "Thumbnail constructor with bad pointer");
  } else {
    thumb->surface = CDADC::CreateThumbnailCDADC(image, kThumbSize);
    // substr cuts at 254 characters and returns a shorter text whole.
    thumb->descriptions[0] = d1.substr(0, kMaxText);
    thumb->descriptions[1] = d2.substr(0, kMaxText);
    thumb->descriptions[2] = d3.substr(0, kMaxText);
  }
  m_Thumbs.push_back(std::move(thumb));
}

void CThumbnailStrip::RemoveThumbnailAt(unsigned index) {
  g_Logger.Log(2, "COvDlg::RemoveThumbnailAt(%u), %d images\n", index, GetCount());
  // A negative index cast to unsigned becomes huge and is refused here too; the log line casts it
  // back, so that -1 reads as -1.
  if (index >= m_Thumbs.size()) {
    g_Logger.Log(0, "COvDlg::RemoveThumbnailAt(%d), (%d images total)", static_cast<int>(index), GetCount());
    return;
  }
  // Later thumbnails move down by one, as the pictures do. The current index is not adjusted here;
  // ShowThumbnailsDialog sets it before each showing.
  m_Thumbs.erase(m_Thumbs.begin() + static_cast<std::ptrdiff_t>(index));
}

void CThumbnailStrip::SetCurrentImageIndex(unsigned index) {
  if (index >= m_Thumbs.size()) {
    g_Logger.Log(0, "COvDlg::SetCurrentImageIndex (%d)", static_cast<int>(index));
    return;
  }
  m_iCurrent = static_cast<int>(index);
}

CThumbnailStrip::ScrollRange CThumbnailStrip::GetScrollRange() const {
  const int count = GetCount();
  // The count + 4 stands for two empty cells on either side, which let the first and last pictures
  // reach the middle. Ten pictures give page 5 and positions -2 to 7, so current indexes 0 to 9.
  // With one picture, or none, both ends are -2 and the bar cannot move.
  const int page = std::min(count + 4, kCells);
  // The last position a bar with this page reaches: max - page + 1.
  return {-2, (count + 1) - page + 1, page};
}

int CThumbnailStrip::NewScrollPosition(int position, ScrollCode code, int messagePosition) {
  switch (code) {
    case LineLeft: return position - 1;
    case LineRight: return position + 1;
    // Pages by 4 so that one picture stays in view: cells showing 0 to 4 show 4 to 8 after a page
    // to the right.
    case PageLeft: return position - 4;
    case PageRight: return position + 4;
    case ThumbPosition:
    case ThumbTrack: return messagePosition;
    default: return position;
  }
}

void CThumbnailStrip::Scroll(ScrollCode code, int messagePosition) {
  const ScrollRange range = GetScrollRange();
  int position = NewScrollPosition(m_iCurrent - 2, code, messagePosition);
  // Keeps the current index on a picture: with ten pictures and index 8, a page right goes from
  // position 6 to 10, is cut to 7 and gives index 9. The inner max guarantees that clamp's upper
  // bound is not below its lower one.
  position = std::clamp(position, range.minimum, std::max(range.minimum, range.maximum));
  m_iCurrent = position + 2;
}

QRect CThumbnailStrip::ThumbRectInCell(int cellWidth, int cellHeight, int w, int h) {
  // Also keeps a zero size away from the divisions below.
  if (w <= 0 || h <= 0) return {};
  // The longer side fills the cell less 8 pixels at each edge, and the other side is centred. In a
  // 155 x 152 cell a 350 x 175 thumbnail gets width 139, height 136 * 175 / 350 = 68 and top (152
  // - 68) / 2 = 42.
  if (w >= h) {
    const int width = cellWidth - 16;
    const int height = (cellHeight - 16) * h / w;
    return {8, (cellHeight - height) / 2, width, height};
  }
  const int height = cellHeight - 16;
  const int width = (cellWidth - 16) * w / h;
  return {(cellWidth - width) / 2, 8, width, height};
}

int CThumbnailStrip::HitTest(int x, int y, int frameWidth, int frameHeight) const {
  // No x passes this test for a frame of zero width, so the division below is never by zero; it
  // also keeps the cell within 0 to 4.
  if (x <= 0 || y <= 0 || x >= frameWidth || y >= frameHeight) return -1;
  // In a frame 781 pixels wide, x = 500 gives 2500 / 781 = 3, the cell just right of the middle,
  // so the picture after the current one.
  const int cell = x * kCells / frameWidth;
  const int index = cell + m_iCurrent - 2;
  return index >= 0 && index < GetCount() ? index : -1;
}

// --- The dialog ---

namespace {

// Dialog units of the dialog's font, as pixels.
QRect Dlu(int x, int y, int w, int h) { return {x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8}; }

}  // namespace

// Comes out as 781 x 156 pixels at 6,11, each product rounded down.
const QRect COvDlg::kFrameRect = Dlu(4, 7, 521, 96);

COvDlg::COvDlg(CThumbnailStrip& strip, QWidget* parent) : QDialog(parent), m_rStrip(strip) {
  setObjectName("OvDlg160");
  setWindowTitle("Image Sequence Thumbnails");
  setFixedSize(Dlu(0, 0, 529, 213).size());
  // The frame is painted by the dialog; the widget only marks its place.
  m_pFrame = new QWidget(this);
  m_pFrame->setObjectName("1150");
  m_pFrame->setGeometry(kFrameRect);
  // Lets a double click over the frame reach the dialog, which does the hit test.
  m_pFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_pScroll = new QScrollBar(Qt::Horizontal, this);
  m_pScroll->setObjectName("1104");
  m_pScroll->setGeometry(Dlu(5, 107, 519, 18));
  const int xs[5] = {27, 133, 239, 345, 451};
  for (int c = 0; c < 5; ++c) {
    auto* label = new QLabel("Static", this);
    label->setObjectName(QString::number(1159 + c));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setGeometry(Dlu(xs[c], 137, 48, 10));
    m_Labels[static_cast<std::size_t>(c)] = label;
  }
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  ok->setDefault(true);
  ok->setGeometry(Dlu(195, 169, 50, 14));
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  cancel->setGeometry(Dlu(281, 169, 50, 14));
  auto* icon = new QLabel(this);
  icon->setPixmap(ZembraxAppIcon().pixmap(32, 32));
  icon->setGeometry(Dlu(137, 166, 21, 20));
  auto* help = new QLabel("Double click on image you want to go to.     F1 for help", this);
  help->setAlignment(Qt::AlignCenter);
  const QRect helpRect = Dlu(135, 197, 254, 8);
  help->setGeometry(helpRect.adjusted(-40, -2, 40, 4));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  g_Logger.Log(2, "OnInitDialog......\n");
  // Qt sends actionTriggered when the slider position has moved but the value has not yet
  // followed, so OnScrollAction can still replace the position.
  connect(m_pScroll, &QAbstractSlider::actionTriggered, this, &COvDlg::OnScrollAction);
  connect(m_pScroll, &QAbstractSlider::valueChanged, this, [this](int value) {
    // After OnScrollAction the strip and the bar already agree, and this stops the same move from
    // being applied twice.
    if (value + 2 == m_rStrip.GetCurrentImageIndex()) return;
    // Only a move by the user gets here: the strip follows the bar.
    m_rStrip.Scroll(CThumbnailStrip::ThumbPosition, value);
    Refresh();
    update();
  });
  Refresh();
}

void COvDlg::OnScrollAction(int action) {
  CThumbnailStrip::ScrollCode code = CThumbnailStrip::Other;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = CThumbnailStrip::LineLeft; break;
    case QAbstractSlider::SliderSingleStepAdd: code = CThumbnailStrip::LineRight; break;
    case QAbstractSlider::SliderPageStepSub: code = CThumbnailStrip::PageLeft; break;
    case QAbstractSlider::SliderPageStepAdd: code = CThumbnailStrip::PageRight; break;
    case QAbstractSlider::SliderMove: code = CThumbnailStrip::ThumbTrack; break;
    // Other actions, such as a jump to an end of the bar, stay Other: the strip does not move and
    // the bar is set back to it.
    default: break;
  }
  // The bar's own step sizes are replaced by the strip's (a page moves 4,
  // although the thumb shows 5 cells).
  m_rStrip.Scroll(code, m_pScroll->sliderPosition());
  m_pScroll->setSliderPosition(m_rStrip.GetCurrentImageIndex() - 2);
  Refresh();
  update();
}

void COvDlg::Refresh() {
  const CThumbnailStrip::ScrollRange range = m_rStrip.GetScrollRange();
  {
    // Changing the range can shift the bar's value, and without the block valueChanged would
    // scroll the strip to that passing value. The range is set before the value because setValue
    // limits the value to the range.
    const QSignalBlocker block(m_pScroll);
    m_pScroll->setRange(range.minimum, std::max(range.minimum, range.maximum));
    m_pScroll->setPageStep(range.page);
    m_pScroll->setSingleStep(1);
    m_pScroll->setValue(m_rStrip.GetCurrentImageIndex() - 2);
  }
  for (int c = 0; c < CThumbnailStrip::kCells; ++c) {
    const int k = m_rStrip.CellImageIndex(c);
    // Pictures are numbered from 1 for the user; cells beyond either end of the sequence get an
    // empty label.
    m_Labels[static_cast<std::size_t>(c)]->setText(k >= 0 && k < m_rStrip.GetCount() ? QString::number(k + 1)
                                                                                       : QString());
  }
}

void COvDlg::paintEvent(QPaintEvent*) {
  // Brings the bar and labels up to date with the strip before the cells are drawn from the same
  // index.
  Refresh();
  QPainter p(this);
  p.fillRect(kFrameRect, Qt::black);
  const QRect strip = kFrameRect.adjusted(2, 2, -2, -2);
  // The inner width of 777 gives cells of 155 pixels; the 2 left over stay black at the right.
  const int cellWidth = strip.width() / CThumbnailStrip::kCells;
  const int cellHeight = strip.height();
  for (int c = 0; c < CThumbnailStrip::kCells; ++c) {
    const QRect cell(strip.left() + c * cellWidth, strip.top(), cellWidth, cellHeight);
    const int k = m_rStrip.CellImageIndex(c);
    if (k < 0 || k >= m_rStrip.GetCount()) {
      p.fillRect(cell, Qt::black);
      continue;
    }
    p.fillRect(cell, QColor(10, 10, 100));
    // A thumbnail without a picture leaves its numbered cell empty.
    const CDADC* surface = m_rStrip.At(k).surface.get();
    if (surface == nullptr) continue;
    const QImage image = QImageFromDADC(*surface);
    if (image.isNull()) continue;
    const QRect target =
        CThumbnailStrip::ThumbRectInCell(cellWidth, cellHeight, image.width(), image.height()).translated(cell.topLeft());
    p.drawImage(target, image);
  }
}

int COvDlg::HitTestClient(const QPoint& point) const {
  // The strip counts from the frame's corner, so the dialog point 506,90 is passed on as 500,79.
  return m_rStrip.HitTest(point.x() - kFrameRect.left(), point.y() - kFrameRect.top(), kFrameRect.width(),
                          kFrameRect.height());
}

void COvDlg::DoubleClickAt(const QPoint& point) {
  const int index = HitTestClient(point);
  if (index < 0) return;
  // The index is set before accept, as the caller reads the choice from the strip. A double click
  // off the pictures leaves the dialog open.
  m_rStrip.SetCurrentImageIndex(static_cast<unsigned>(index));
  accept();
}

void COvDlg::mouseDoubleClickEvent(QMouseEvent* event) {
  QDialog::mouseDoubleClickEvent(event);
  DoubleClickAt(event->position().toPoint());
}

bool COvDlg::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1) {
      if (CDesktopApp* app = TheDesktopApp()) app->ShowHelpTopic("HIDD_SEQ_OV");
      // Returning true ends the key's handling here, with or without an application object to show
      // the help.
      return true;
    }
  }
  return QDialog::event(event);
}

bool ShowThumbnailsDialog(CTriTeskDoc& doc, CThumbnailStrip& strip, QWidget* parent) {
  if (doc.IsSequenceEmpty() || !doc.NoThreadRunning()) return false;
  // Must come before the dialog is made, since its constructor already fills the bar and labels
  // from this index.
  strip.SetCurrentImageIndex(static_cast<unsigned>(doc.GetCurrentIndex()));
  COvDlg dialog(strip, parent);
  // After Cancel the strip may stand at another picture than the document, which is left as it
  // was; the next showing sets the index again.
  if (RunModal(dialog) != QDialog::Accepted) return false;
  doc.RestoreOrRegen(strip.GetCurrentImageIndex());
  return true;
}

#include "app/ui/ImageView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <utility>

#include "app/core/AppUtils.h"
#include "app/core/DrawingThread.h"
#include "app/core/TriTeskDoc.h"
#include "app/ui/ImageSave.h"
#include "foundation/Logger.h"
#include "foundation/MessageBox.h"
#include "model/TriTesk.h"
#include "render/DADC.h"
#include "render/ImageCache.h"
#include "render/ImageFiles.h"

CImageView::CImageView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("TriTeskBmpView");
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFrameShape(QFrame::NoFrame);
}

CImageView::~CImageView() = default;

QImage CImageView::CurrentImage() const {
  if (m_pDADC == nullptr || !m_pDADC->HasPixels()) return {};
  const RasterDeviceContext* dc = m_pDADC->GetDC();
  return QImage(reinterpret_cast<const uchar*>(dc->Pixels()), dc->Width(), dc->Height(), dc->StrideBytes(),
                QImage::Format_RGB32);
}

unsigned CImageView::ClampZoom(unsigned percent) {
  return percent < kMinZoom ? kMinZoom : percent > kMaxZoom ? kMaxZoom : percent;
}

unsigned CImageView::ZoomInStep(unsigned percent) {
  if (percent < kMaxZoom) percent += 10;
  return percent > kMaxZoom ? kMaxZoom : percent;
}

unsigned CImageView::ZoomOutStep(unsigned percent) {
  if (percent > kMinZoom) percent -= 10;
  return percent < kMinZoom ? kMinZoom : percent;
}

int CImageView::AccumulateWheel(int delta) {
  if (delta == 0) return 0;
  if ((delta > 0) != (m_iWheelRest > 0) && m_iWheelRest != 0) m_iWheelRest = 0;
  m_iWheelRest += delta;
  const int notches = m_iWheelRest / kWheelNotch;
  if (notches == 0) return 0;
  m_iWheelRest -= notches * kWheelNotch;
  return notches > 0 ? 1 : -1;
}

void CImageView::ZoomIn() {
  m_iZoomPercent = ZoomInStep(m_iZoomPercent);
  ApplyZoom();
}

void CImageView::ZoomOut() {
  m_iZoomPercent = ZoomOutStep(m_iZoomPercent);
  ApplyZoom();
}

void CImageView::ZoomNormal() {
  m_iZoomPercent = 100;
  ApplyZoom();
}

QSize CImageView::ZoomedSize() const {
  if (m_pDADC == nullptr) return m_ScrollSize;
  // Unsigned products, truncated, as the picture is stretched.
  const unsigned w = static_cast<unsigned>(m_pDADC->GetWidth()) * m_iZoomPercent / 100;
  const unsigned h = static_cast<unsigned>(m_pDADC->GetHeight()) * m_iZoomPercent / 100;
  return QSize(static_cast<int>(w), static_cast<int>(h));
}

void CImageView::ApplyZoom() {
  if (m_pDADC != nullptr) {
    const QSize size = ZoomedSize();
    m_ScrollSize = size;
    emit FrameSizeWanted(size.width(), size.height());
  }
  UpdateScrollBars();
  viewport()->update();
  ScheduleTitle();
}

void CImageView::UpdateScrollBars() {
  const QSize content = m_pDADC != nullptr ? ZoomedSize() : m_ScrollSize;
  const QSize page = viewport()->size();
  horizontalScrollBar()->setPageStep(page.width());
  verticalScrollBar()->setPageStep(page.height());
  horizontalScrollBar()->setSingleStep(16);
  verticalScrollBar()->setSingleStep(16);
  horizontalScrollBar()->setRange(0, qMax(0, content.width() - page.width()));
  verticalScrollBar()->setRange(0, qMax(0, content.height() - page.height()));
}

void CImageView::ScheduleTitle() {
  if (m_bTitlePending) return;
  m_bTitlePending = true;
  QTimer::singleShot(0, this, [this] {
    m_bTitlePending = false;
    RefreshTitle();
  });
}

void CImageView::RefreshTitle() {
  if (m_pDoc != nullptr) m_pDoc->UpdateTitle(m_iZoomPercent);
}

void CImageView::SetViewWidth(unsigned width, unsigned height) {
  g_Logger.Log(2, "SetViewWidth %d %d\n", static_cast<int>(width), static_cast<int>(height));
  emit FrameSizeWanted(static_cast<int>(width), static_cast<int>(height));
  m_ScrollSize = QSize(static_cast<int>(width), static_cast<int>(height));
  UpdateScrollBars();
}

void CImageView::SetZoom(unsigned percent) { m_iZoomPercent = ClampZoom(percent); }

void CImageView::SetBitmap(std::shared_ptr<CDADC> bitmap, int seqIndex) {
  // Freeing a large picture takes a while: the one replaced goes after the paint.
  m_pReplaced = std::exchange(m_pDADC, std::move(bitmap));
  if (!CanPaintSoon()) m_pReplaced.reset();
  m_iViewSeqNum = seqIndex;
  m_iFailedRestore = -1;
  UpdateScrollBars();
  viewport()->update();
  ScheduleTitle();
}

void CImageView::DrawCurrentTriTesk(const char* caller) {
  if (m_pDoc == nullptr || m_pDoc->IsSequenceEmpty()) return;
  const int index = m_pDoc->GetCurrentIndex();
  // The record of the document's settings, for its current picture.
  VisIntThreadData record = m_pDoc->GetThreadData();
  record.m_pTriTesk = m_pDoc->GetSequence().GetTeskAt(static_cast<unsigned>(index));
  record.m_iSeqIndex = index;
  const int w = static_cast<int>(record.GetWidth());
  const int h = static_cast<int>(record.GetHeight());
  // Restored into a bitmap of its own, never into the one held: the cache's
  // writer may still be reading it. The one held stays when the restore
  // fails and it has the right size.
  auto bitmap = std::make_shared<CDADC>(w, h, RGB(0, 0, 0));
  if (!bitmap->HasPixels()) bitmap.reset();
  std::string cacheName = "None";
  const bool restored =
      bitmap != nullptr && RestoreCachedImage(bitmap.get(), record.m_csDocName.c_str(), index, record.m_iAALevel, w,
                                              h, record.m_TileGeom.Get(), record.m_iXRepeats, record.m_iYRepeats,
                                              &cacheName);
  if (restored || m_pDADC == nullptr || m_pDADC->GetWidth() != w || m_pDADC->GetHeight() != h)
    m_pDADC = std::move(bitmap);
  if (restored) {
    m_iViewSeqNum = index;
    m_iFailedRestore = -1;
  } else {
    g_Logger.Log(2,
                 "ERROR: DrawCurrentTriTesk(%s) could not restore %s from cache,m_iViewSeqNum=%d cachefilename=\n<%s>",
                 caller, record.m_csDocName.c_str(), m_iViewSeqNum, cacheName.c_str());
    m_iFailedRestore = index;
  }
  UpdateScrollBars();
  viewport()->update();
  ScheduleTitle();
}

void CImageView::ShowDrawnBitmap(std::shared_ptr<CDADC> bitmap, int seqIndex) {
  if (bitmap == nullptr || !bitmap->HasPixels()) return;
  SetBitmap(std::move(bitmap), seqIndex);
  // Painted and put on the screen now: the end of a drawing changes much of
  // the window (status bar, commands, main bar), and waiting for the pass
  // that repaints all of it would keep the picture from the screen as long.
  if (CanPaintSoon()) viewport()->repaint();
}

bool CImageView::RestoreFromThreadData(const VisIntThreadData& data) {
  auto bitmap = std::make_unique<CDADC>(static_cast<int>(data.GetWidth()), static_cast<int>(data.GetHeight()),
                                        RGB(0, 0, 0));
  if (!bitmap->HasPixels() ||
      !RestoreCachedImage(bitmap.get(), data.m_csDocName.c_str(), data.m_iSeqIndex, data.m_iAALevel,
                          bitmap->GetWidth(), bitmap->GetHeight(), data.m_TileGeom.Get(), data.m_iXRepeats,
                          data.m_iYRepeats, nullptr)) {
    return false;
  }
  SetBitmap(std::move(bitmap), data.m_iSeqIndex);
  return true;
}

bool CImageView::GetCurrentImageSize(int& width, int& height) const {
  if (m_pDADC == nullptr) return false;
  width = m_pDADC->GetWidth();
  height = m_pDADC->GetHeight();
  return true;
}

void CImageView::CloseFrame() {
  // The document is still working when it asks: the window closes later.
  QMetaObject::invokeMethod(this, &CImageView::CloseRequested, Qt::QueuedConnection);
}

void CImageView::Invalidate() {
  viewport()->update();
  ScheduleTitle();
}

void CImageView::SetTitle(const std::string& title) { emit TitleChanged(QString::fromStdString(title)); }

bool CImageView::SaveImageAs(const std::string& path, CWriteOutcome* outcome) {
  return ::SaveImageAs(m_pDADC.get(), path, outcome);
}

void CImageView::SaveAllStopped(const SaveAllWritten& written) {
  NamingBox(MB_ICONINFORMATION, SaveAllStoppedText(written), {written.folder});
}

bool CImageView::event(QEvent* event) {
  // The arrow keys step through the sequence (the main window's
  // accelerators); the view never claims a key for scrolling first.
  if (event->type() == QEvent::ShortcutOverride) {
    event->ignore();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

void CImageView::paintEvent(QPaintEvent*) {
  // Stepping through the sequence needs only a repaint: a picture other than
  // the one held is restored first and painted at the next paint. A picture
  // that cannot be restored is tried once; the held one is painted meanwhile.
  if (m_pDoc != nullptr && !m_pDoc->IsSequenceEmpty() && m_pDoc->GetCurrentIndex() != m_iViewSeqNum &&
      m_pDoc->GetCurrentIndex() != m_iFailedRestore && !IsDrawingThreadRunning()) {
    DrawCurrentTriTesk("Screen draw");
    if (m_iViewSeqNum == m_pDoc->GetCurrentIndex()) return;
  }
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
  SchedulePaintedWork();
  const QImage image = CurrentImage();
  if (image.isNull()) return;
  const QSize size = ZoomedSize();
  const QRect target(-horizontalScrollBar()->value(), -verticalScrollBar()->value(), size.width(), size.height());
  // Nearest pixels, as the picture is stretched colour on colour.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (m_iZoomPercent == 100)
    painter.drawImage(target.topLeft(), image);
  else
    painter.drawImage(target, image);
  if (m_PaintedHook) m_PaintedHook(m_iViewSeqNum);
}

bool CImageView::CanPaintSoon() const {
  const QWindow* handle = window()->windowHandle();
  return viewport()->isVisible() && handle != nullptr && handle->isExposed();
}

void CImageView::SchedulePaintedWork() {
  if (m_bPaintedWorkPosted || (m_pWaitingThumbnail == nullptr && m_pReplaced == nullptr)) return;
  // Queued: the window's backing store reaches the screen when this paint
  // returns, before the work runs.
  m_bPaintedWorkPosted = true;
  QMetaObject::invokeMethod(this, [this] { DoPaintedWork(); }, Qt::QueuedConnection);
}

void CImageView::DoPaintedWork() {
  m_bPaintedWorkPosted = false;
  MakeWaitingThumbnail();
  m_pReplaced.reset();
}

void CImageView::MakeWaitingThumbnail() {
  if (m_pWaitingThumbnail == nullptr) return;
  const std::unique_ptr<WaitingThumbnail> waiting = std::move(m_pWaitingThumbnail);
  m_Thumbnails.AddThumbnail(waiting->image.get(), waiting->descriptions[0], waiting->descriptions[1],
                            waiting->descriptions[2]);
}

CThumbnailStrip& CImageView::Thumbnails() {
  MakeWaitingThumbnail();
  return m_Thumbnails;
}

void CImageView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

void CImageView::scrollContentsBy(int, int) { viewport()->update(); }

void CImageView::wheelEvent(QWheelEvent* event) {
  // The wheel zooms, even while a picture is drawn.
  const int step = AccumulateWheel(event->angleDelta().y());
  if (step > 0) ZoomIn();
  if (step < 0) ZoomOut();
  event->accept();
}

void CImageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit StopRequested();
  QAbstractScrollArea::mousePressEvent(event);
}

void CImageView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit StopRequested();
    emit ThumbnailsRequested();
  }
  event->accept();
}

void CImageView::contextMenuEvent(QContextMenuEvent* event) {
  emit ContextMenuRequested(event->globalPos());
  event->accept();
}

void CImageView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  RefreshTitle();
}

void CImageView::AddThumbnail(const std::string& layout, const std::string& scheme, const std::string& interp) {
  MakeWaitingThumbnail();
  m_pWaitingThumbnail = std::make_unique<WaitingThumbnail>(WaitingThumbnail{m_pDADC, {layout, scheme, interp}});
  // A hand-over paints its picture before its thumbnail is asked for, so the
  // thumbnail is made after that paint, not left for the next hand-over.
  if (!CanPaintSoon())
    MakeWaitingThumbnail();
  else
    SchedulePaintedWork();
}

void CImageView::RemoveThumbnailAt(int index) {
  if (index >= 0) Thumbnails().RemoveThumbnailAt(static_cast<unsigned>(index));
}

void CImageView::UpdateMainBar(const CTriTesk& current) { emit MainBarUpdateWanted(&current); }

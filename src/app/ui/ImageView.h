// The image view of one document window: shows the document's current
// picture at its zoom (10..250 percent) in a scroll area. It never draws a
// picture itself: the document hands it the picture just drawn, or it
// restores a picture of the sequence from the picture cache.
//
// The wheel zooms one step per whole wheel notch; the small deltas of a
// touchpad add up to a notch first. A left click or a double click stops a
// drawing; the right button opens the context menu of the main window.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <memory>

#include "app/core/TriTeskView.h"
#include "app/ui/OvDlg.h"

class CDADC;
class CTriTesk;
class CTriTeskDoc;

class CImageView : public QAbstractScrollArea, public ITriTeskView {
  Q_OBJECT

 public:
  static constexpr unsigned kMinZoom = 10;
  static constexpr unsigned kMaxZoom = 250;
  static constexpr int kNoPicture = 65535;
  // One wheel notch.
  static constexpr int kWheelNotch = 120;

  explicit CImageView(QWidget* parent = nullptr);
  ~CImageView() override;

  void SetDocument(CTriTeskDoc* doc) { m_pDoc = doc; }
  CTriTeskDoc* GetDocument() const { return m_pDoc; }
  const CDADC* GetDADC() const { return m_pDADC.get(); }
  unsigned GetZoom() const { return m_iZoomPercent; }
  int GetViewSeqNum() const { return m_iViewSeqNum; }
  bool IsTilingWarned() const { return m_bTilingWarned; }
  void SetTilingWarned() { m_bTilingWarned = true; }
  // The picture as the screen shows it at zoom 100 (shares the bitmap's pixels).
  QImage CurrentImage() const;

  // Zoom In, Zoom Out and Zoom Normal.
  void ZoomIn();
  void ZoomOut();
  void ZoomNormal();
  // The zoom arithmetic: one step in or out, and a stored zoom kept in range.
  static unsigned ZoomInStep(unsigned percent);
  static unsigned ZoomOutStep(unsigned percent);
  static unsigned ClampZoom(unsigned percent);
  // Adds a wheel delta to what is left of earlier ones: +1 (zoom in), -1
  // (zoom out) or 0. One call gives at most one step whatever its delta; the
  // part below a notch is kept for the next call, and a turn the other way
  // starts afresh.
  int AccumulateWheel(int delta);
  // Shows the document's title with the zoom (" Image 3/7 Tiling Off (100%)").
  void RefreshTitle();

  // --- ITriTeskView ---
  void SetViewWidth(unsigned width, unsigned height) override;
  void SetZoom(unsigned percent) override;
  void DrawCurrentTriTesk(const char* caller) override;
  void ShowDrawnBitmap(std::shared_ptr<CDADC> bitmap, int seqIndex) override;
  bool RestoreFromThreadData(const VisIntThreadData& data) override;
  bool GetCurrentImageSize(int& width, int& height) const override;
  void CloseFrame() override;
  void Invalidate() override;
  void SetTitle(const std::string& title) override;
  bool SaveImageAs(const std::string& path, CWriteOutcome* outcome = nullptr) override;
  void SaveAllStopped(const SaveAllWritten& written) override;
  void AddThumbnail(const std::string& layout, const std::string& scheme, const std::string& interp) override;
  void RemoveThumbnailAt(int index) override;
  void UpdateMainBar(const CTriTesk& current) override;
  // The thumbnails of the document's sequence (a thumbnail still waiting
  // for its picture's paint is made first).
  CThumbnailStrip& Thumbnails();
  bool IsThumbnailWaiting() const { return m_pWaitingThumbnail != nullptr; }
  // Called after every paint that put a picture on the screen, with the
  // sequence index of the picture painted (tests and benchmarks watch the
  // picture arrive with it); empty: none.
  void SetPaintedHook(std::function<void(int seqIndex)> hook) { m_PaintedHook = std::move(hook); }

 signals:
  // The document's title changed.
  void TitleChanged(const QString& title);
  // The document asks for its window to close (emitted queued).
  void CloseRequested();
  // The document wants a window whose picture area is this size.
  void FrameSizeWanted(int width, int height);
  // A left click: the Stop command.
  void StopRequested();
  // A double click, after the Stop command.
  void ThumbnailsRequested();
  void ContextMenuRequested(const QPoint& globalPos);
  // The main dialog bar is to show this picture's parts.
  void MainBarUpdateWanted(const CTriTesk* current);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  // The picture's size at the zoom.
  QSize ZoomedSize() const;
  void ApplyZoom();
  void UpdateScrollBars();
  void SetBitmap(std::shared_ptr<CDADC> bitmap, int seqIndex);
  void ScheduleTitle();
  // A picture just handed over reaches the screen first: the thumbnail made
  // from it (a scaled copy of the whole picture) and the release of the
  // picture it replaced wait for the next paint, and run just after it. A
  // view that cannot paint now (hidden, or its window not on the screen)
  // does them at once.
  bool CanPaintSoon() const;
  void SchedulePaintedWork();
  void DoPaintedWork();
  void MakeWaitingThumbnail();

  CTriTeskDoc* m_pDoc = nullptr;
  // Shared with the cache's writer while it writes a picture just drawn:
  // never changed in place.
  std::shared_ptr<CDADC> m_pDADC;
  int m_iViewSeqNum = kNoPicture;
  unsigned m_iZoomPercent = 100;
  bool m_bTilingWarned = false;
  // The scroll size at zoom 100 until a picture is held.
  QSize m_ScrollSize{100, 100};
  int m_iWheelRest = 0;
  // The last index a paint tried to restore and could not: painted from
  // what is held, not tried again at every paint.
  int m_iFailedRestore = -1;
  bool m_bTitlePending = false;
  CThumbnailStrip m_Thumbnails;
  // The picture and descriptions of a thumbnail not yet made (at most one:
  // a second one makes the first).
  struct WaitingThumbnail {
    std::shared_ptr<CDADC> image;
    std::string descriptions[3];
  };
  std::unique_ptr<WaitingThumbnail> m_pWaitingThumbnail;
  // The picture the last one handed over replaced, released after the paint.
  std::shared_ptr<CDADC> m_pReplaced;
  bool m_bPaintedWorkPosted = false;
  std::function<void(int)> m_PaintedHook;
};

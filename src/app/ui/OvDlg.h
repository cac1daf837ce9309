// The thumbnails of a document's sequence and the dialog that shows them: a
// strip of five cells around the current picture, a scroll bar to move along
// the sequence, a double click or OK to choose a picture.
//
// The strip (CThumbnailStrip) lives as long as its document's view: a
// thumbnail is added whenever a drawing adds a picture to the sequence and
// removed when a picture is deleted, so thumbnail i stands for picture i.
// The dialog (COvDlg) is made for one showing.
#pragma once

#include <QDialog>
#include <QRect>
#include <array>
#include <memory>
#include <string>
#include <vector>

class CDADC;
class QLabel;
class QScrollBar;

struct CThumbnail {
  // The picture with its larger side 350 pixels; null when none could be made.
  std::unique_ptr<CDADC> surface;
  std::string descriptions[3];
};

class CThumbnailStrip {
 public:
  static constexpr unsigned kThumbSize = 350;
  static constexpr int kCells = 5;
  // The longest description kept.
  static constexpr std::size_t kMaxText = 254;

  CThumbnailStrip();
  ~CThumbnailStrip();

  // Appends a thumbnail of the image; a null image still appends one (no
  // picture, empty texts) so that the strip stays in step with the sequence.
  void AddThumbnail(const CDADC* image, const std::string& d1, const std::string& d2, const std::string& d3);
  // Out of range: a level-0 log line and nothing changes.
  void RemoveThumbnailAt(unsigned index);
  void SetCurrentImageIndex(unsigned index);
  int GetCurrentImageIndex() const { return m_iCurrent; }
  int GetCount() const { return static_cast<int>(m_Thumbs.size()); }
  const CThumbnail& At(int index) const { return *m_Thumbs[static_cast<std::size_t>(index)]; }

  // --- The scroll model: the position is always current index - 2 ---
  struct ScrollRange {
    int minimum;
    int maximum;  // the last position (the page excluded, as QScrollBar counts)
    int page;
  };
  // Minimum -2, page min(count + 4, 5), positions -2 .. count + 1 - page + 1.
  ScrollRange GetScrollRange() const;
  enum ScrollCode { LineLeft, LineRight, PageLeft, PageRight, ThumbPosition, ThumbTrack, Other };
  // The position a scroll message moves to from the present one (before
  // the bar keeps it in its range).
  static int NewScrollPosition(int position, ScrollCode code, int messagePosition);
  // Applies a scroll message: the position within the range, the current
  // index = position + 2.
  void Scroll(ScrollCode code, int messagePosition = 0);

  // --- Geometry, in pixels of the strip control (the black frame) ---
  // The cell's image index (current + cell - 2), whether it exists or not.
  int CellImageIndex(int cell) const { return m_iCurrent + cell - 2; }
  // The rectangle a w x h thumbnail is drawn in within a cell, relative to the cell.
  static QRect ThumbRectInCell(int cellWidth, int cellHeight, int w, int h);
  // The picture under a point given relative to the frame control, or -1:
  // strictly inside the frame, cell = x * 5 / width.
  int HitTest(int x, int y, int frameWidth, int frameHeight) const;

 private:
  std::vector<std::unique_ptr<CThumbnail>> m_Thumbs;
  int m_iCurrent = 0;
};

class COvDlg : public QDialog {
  Q_OBJECT

 public:
  // The frame control in pixels (521 x 96 dialog units at 4,7).
  static const QRect kFrameRect;

  explicit COvDlg(CThumbnailStrip& strip, QWidget* parent = nullptr);

  CThumbnailStrip& Strip() { return m_rStrip; }
  QScrollBar* ScrollBar() const { return m_pScroll; }
  QWidget* Frame() const { return m_pFrame; }
  QLabel* CellLabel(int cell) const { return m_Labels[static_cast<std::size_t>(cell)]; }
  // The hit test of a point in the dialog's client coordinates.
  int HitTestClient(const QPoint& point) const;
  // A double click at a point in the dialog's client coordinates: a picture
  // there ends the dialog with it chosen.
  void DoubleClickAt(const QPoint& point);
  // The labels and the bar from the strip's current index.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void OnScrollAction(int action);

  CThumbnailStrip& m_rStrip;
  QWidget* m_pFrame;
  QScrollBar* m_pScroll;
  std::array<QLabel*, 5> m_Labels{};
};

class CTriTeskDoc;
// The document's thumbnails command: nothing for an empty sequence or while
// a drawing runs; the dialog opens on the current picture, and OK (or a
// double click) shows the chosen picture. True when one was chosen.
bool ShowThumbnailsDialog(CTriTeskDoc& doc, CThumbnailStrip& strip, QWidget* parent = nullptr);

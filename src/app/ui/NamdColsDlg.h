// "Fix and Vary Colors": the colour parts of the picture's interpretation,
// six to a page. Each part can be fixed (it keeps its own colour instead of
// the scheme's), given a colour from the colour chooser, or given a colour
// dragged from anywhere on the screen: press on its swatch, move, and the
// swatch shows the colour under the mouse; release takes it. Below, how much
// the colours vary.
//
// The caller fills m_NamedCols and m_dColorVar, runs OnInitDialog and the
// dialog, and reads both back after OK.
#pragma once

#include <QDialog>
#include <QPoint>
#include <functional>
#include <string>

#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"
#include "foundation/BasicTypes.h"
#include "model/NamedCols.h"

// The colour of the screen pixel at a global position; white when it cannot
// be read. Tests put a reader of their own in place (empty: the screen).
COLORREF GetScreenPixelColor(const QPoint& global);
using ScreenPixelReader = std::function<COLORREF(const QPoint& global)>;
ScreenPixelReader SetScreenPixelReader(ScreenPixelReader reader);

class CNamdColsDlg : public QDialog {
  Q_OBJECT
 public:
  // Control names per slot k = 0..5: the group "1105"+k (the part's name),
  // the check box "1111"+k "Fixed", the button "1150"+k "Choose..." and the
  // swatch "1200"+k. The page buttons "1127" and "1128", the variability
  // slider "1043" and edit "1044", "IDOK", "IDCANCEL".
  explicit CNamdColsDlg(QWidget* parent = nullptr);
  ~CNamdColsDlg() override;

  // In and out.
  CNamedCols m_NamedCols;
  double m_dColorVar = 0.0;

  // Pages, the pair, the first page shown.
  void OnInitDialog();

  int GetPage() const { return m_iPage; }
  int GetNumPages() const { return m_iNumPages; }
  // The part a slot shows on the current page, or -1.
  int PartOfSlot(int slot) const;
  // The slot whose swatch holds the point (dialog coordinates) and shows a part, or -1.
  int SlotAtPoint(const QPoint& point) const;
  bool IsDragging() const { return m_bDragging; }
  // What swatch k shows: the picked colour while a drag from it is under
  // way, else its part's colour; false for a slot without a part.
  bool SwatchColor(int slot, COLORREF& colour) const;
  COLORREF GetDragColor() const { return m_crDragColor; }

  // The page buttons, the check boxes and the choose buttons.
  void OnNext();
  void OnPrevious();
  void OnFixed(int slot, bool fixed);
  void OnChoose(int slot);

  void accept() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPage();
  void UpdatePageButtons();
  // The fixed flags into the check boxes and the pair's text into its box.
  void UpdateData();
  // The colour picked at a global position: a swatch of this dialog gives
  // its part's colour, anywhere else the screen's pixel.
  COLORREF PickColor(const QPoint& global) const;

  CDblSldrPair m_Pair;
  CSldrPairGroup m_Group;
  CSldrPairBinding* m_pBinding = nullptr;
  int m_iFixed[6] = {};
  int m_iNumPages = 1;
  int m_iPage = 0;
  bool m_bDragging = false;
  int m_iDragSlot = -1;
  COLORREF m_crDragColor = 0;
  COLORREF m_crLastDragColor = RGB(100, 100, 100);
};

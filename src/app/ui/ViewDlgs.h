// How the pictures of a document are drawn and printed: "Tiling" (tiling on
// or off and the repeats, with a preview of the tiled picture), "View
// Properties" (the same, plus the size of one tile, the aspect ratio and the
// image quality) and "DPI information for the image" (the print width and the
// resolution that follows from it).
//
// The caller sets the members after construction, runs OnInitDialog (false:
// the dialog ends at once as cancelled, after saying why), runs the dialog
// and reads the members back after OK; the Run* functions below do all of it
// for the document's commands.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/controls/SldrPair.h"
#include "dialogs/controls/SldrPairWidgets.h"
#include "render/Aspect.h"
#include "render/TileGeom.h"

class CAppSettings;
class CDADC;
class CTriTeskDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;

using ViewDialogRun = std::function<int(QDialog&)>;

// What both tiling dialogs share: "Tiling on" ("1436"), the horizontal
// repeats (slider "1433", edit "1435") and the vertical repeats (slider
// "1434", edit "1229"), 1..7 each, and the preview "1158" of the tile copied
// across and down.
class CTilingDlgBase : public QDialog {
  Q_OBJECT
 public:
  ~CTilingDlgBase() override;

  // In and out.
  int m_iXRepeats = 1;
  int m_iYRepeats = 1;
  CTileGeom m_TileGeom;
  // In: one tile of the current picture, owned by the dialog.
  std::unique_ptr<CDADC> m_pFullSizeDADC;

  // The tiled preview as it stands (null before the start).
  const CDADC* GetPreview() const { return m_pPreviewDADC.get(); }
  bool IsTilingOn() const;

 protected:
  CTilingDlgBase(const char* helpTopic, QWidget* parent);
  // The tiling controls in a box of their own.
  QGroupBox* BuildTilingBox();
  // The start: false after the level-0 message naming the dialog when no
  // tile was given.
  bool InitTiling(const char* missingMessage);
  // The repeats the preview and the picture take: the pairs' when tiling is on.
  void EffectiveRepeats(int& x, int& y) const;
  void MakePreview();
  virtual void UpdateEnables();
  // OK: tiling on keeps a tiling geometry given (normal tiling otherwise);
  // off is "Tiling Off" with both repeats 1.
  void TakeTiling();
  // The repeats changed (a pair or the check box).
  virtual void OnTilingChanged();

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  CSldrPairGroup m_Group;
  CIntSldrPair m_XPair;
  CIntSldrPair m_YPair;
  QCheckBox* m_pTilingOn = nullptr;
  QSlider* m_pXSlider = nullptr;
  QSlider* m_pYSlider = nullptr;
  QLineEdit* m_pXEdit = nullptr;
  QLineEdit* m_pYEdit = nullptr;
  std::unique_ptr<CDADC> m_pPreviewDADC;
  QImage m_PreviewImage;
  int m_iLastX = 0;
  int m_iLastY = 0;
  // The geometry given, kept for OK.
  int m_iGivenGeom = TG_OFF;
  const char* m_pszHelpTopic;
};

// "Tiling" (template 161).
class CViewDlg : public CTilingDlgBase {
  Q_OBJECT
 public:
  explicit CViewDlg(QWidget* parent = nullptr);
  bool OnInitDialog();
  void accept() override;
};

// "View Properties" (template 300).
class CAdvViewPropsDlg : public CTilingDlgBase {
  Q_OBJECT
 public:
  // Controls besides the tiling ones: the quality radios "1051" "&Normal",
  // "1052" "&Medium", "1053" "&High"; the combos "1008" "Predefined:", "1007"
  // (aspect ratio), "1265" (size); the size text "1277".
  explicit CAdvViewPropsDlg(QWidget* parent = nullptr);

  // In and out.
  int m_iAALevel = 1;
  unsigned m_iImageSize = 500;
  CAspect m_Aspect;
  // In: the sequence is full, so the aspect cannot change (it would add a picture).
  bool m_bSequenceFull = false;
  // The texts of the aspect and size combos.
  std::string m_csAspect;
  std::string m_csSize;

  bool OnInitDialog();
  // The size text "1277" from the combos' texts and the repeats.
  void RefreshSizeText();
  // Reads the size text: below 28 or above the largest size is refused (with
  // its message when asked).
  bool ReadImageSize(bool withMessages, unsigned& size) const;
  void accept() override;

 protected:
  void UpdateEnables() override;
  void OnTilingChanged() override;

 private:
  void OnPredefined(int index);
  void WriteSizeAndAspect();

  QButtonGroup* m_pQuality = nullptr;
  QComboBox* m_pPredefined = nullptr;
  QComboBox* m_pAspectCombo = nullptr;
  QComboBox* m_pSizeCombo = nullptr;
  QLabel* m_pSizeText = nullptr;
};

// "DPI information for the image" (template 294): edits "1798" (inches) and
// "1799" (centimetres), the page buttons "1766" A4, "1767" A3, "1769" Super
// A3, "1768" Letter, the text "1797", the drawing "1800" and OK (no Cancel).
class CDPIData : public QDialog {
  Q_OBJECT
 public:
  CDPIData(unsigned width, unsigned height, CAppSettings& settings, QWidget* parent = nullptr);

  std::string m_csInches;
  std::string m_csCm;

  // Typing in one edit rewrites the other.
  void OnInchesChanged();
  void OnCmChanged();
  // A page button: its width in inches.
  void SetPageInches(const char* inches);
  // The two lines drawn ("DPI=120.5", "DPI=(1000px/8.30\")"); empty when the
  // width is not above 0.
  std::vector<std::string> DpiLines() const;
  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  unsigned m_iWidth;
  unsigned m_iHeight;
  CAppSettings& m_rSettings;
  QLineEdit* m_pInches = nullptr;
  QLineEdit* m_pCm = nullptr;
};

// View / Tiling: the dialog gets one tile of the view's picture and the
// document's tiling; OK tiles the document and redraws. True on OK.
bool RunTilingDialog(CTriTeskDoc& doc, const CDADC* viewBitmap, const ViewDialogRun& run, QWidget* parent = nullptr);
// Image Size, Quality, Tiling: OK hands the choice to the document (which
// may still ask about a very large picture). True on OK.
bool RunViewPropsDialog(CTriTeskDoc& doc, const CDADC* viewBitmap, const ViewDialogRun& run,
                        QWidget* parent = nullptr);
// View / Show DPI data for the document's picture size.
bool RunDpiDialog(CAppSettings& settings, const CTriTeskDoc& doc, const ViewDialogRun& run, QWidget* parent = nullptr);

// "Draw me a picture !": a sentence to complete. Draw me a (form) using
// (interpretation) with colours from a picture of (scheme picture), make the
// image (width) pixels wide by (height) pixels high, I (do not) want to use
// the image as a tileable background. The chosen form and picture are
// previewed; OK checks the entries and leaves the generators, size, tiling
// and seed behind.
#pragma once

#include <QDialog>
#include <QImage>
#include <string>

#include "app/core/DrawMePicture.h"

class CTolvaneApp;
class QComboBox;
class QKeyEvent;

class CDmapDlg : public QDialog {
  Q_OBJECT
 public:
  // Control names: the lists "1304" forms, "1305" interpretations, "1306"
  // scheme pictures, "1311" tiling; the size boxes "1307" width and "1308"
  // height; the previews "1310" form and "1309" picture; "IDOK", "IDCANCEL".
  // The lists open on the application's preferences.
  explicit CDmapDlg(CTolvaneApp& app, QWidget* parent = nullptr);
  ~CDmapDlg() override;

  // What OK made; the caller sets its seed before the dialog runs.
  CDrawMePicture& Result() { return m_Result; }
  void SetSeed(int seed);

  // The chosen scheme picture: its name (the first of the list when none is
  // chosen) and its path in the Schemes folder; false with a log line when
  // the list is empty.
  bool GetSelectedImageName(std::string& path, std::string& name);

  // The previews as they are painted now.
  const QImage& FormPreview() const { return m_FormPreview; }
  const QImage& PicturePreview() const { return m_PicturePreview; }

  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // F1: the help contents (the dialog has no topic of its own).
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillPictureList();
  void RebuildFormPreview();
  void ReloadPicturePreview();

  CTolvaneApp& m_rApp;
  CDrawMePicture m_Result;
  QComboBox* m_pForms;
  QComboBox* m_pInterps;
  QComboBox* m_pPictures;
  QComboBox* m_pWidth;
  QComboBox* m_pHeight;
  QComboBox* m_pTiling;
  QImage m_FormPreview;
  QImage m_PicturePreview;
};

// The Draw me a picture command: the dialog with a new seed, then the picture
// from its choices in the active document or a new one. True when a drawing
// started.
bool RunDrawMeAPicture(CTolvaneApp& app, QWidget* parent);

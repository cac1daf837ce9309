// A document window of the main window's MDI area: one image-sequence
// document and its image view. The window owns both; closing it is refused
// while the document draws or runs a batch, unless the document itself asks
// to close (a first picture that was abandoned).
#pragma once

#include <QMdiSubWindow>
#include <memory>

class CImageView;
class CTolvaneApp;
class CTriTeskDoc;

class CDocFrame : public QMdiSubWindow {
  Q_OBJECT

 public:
  CDocFrame(CTolvaneApp& app, QWidget* parent = nullptr);
  ~CDocFrame() override;

  CTriTeskDoc* Doc() const { return m_pDoc.get(); }
  CImageView* View() const { return m_pView; }
  // Closes without asking the document (the document asked, or the program ends).
  void ForceClose();
  // Gives the picture area the size, within the MDI area, when the window
  // is shown normal or maximised (it is then shown normal).
  void SetClientSize(int width, int height);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CImageView* m_pView;
  std::unique_ptr<CTriTeskDoc> m_pDoc;
  bool m_bForceClose = false;
};

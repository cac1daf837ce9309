// The top dialog bar: a tool bar of picture buttons that step through the
// active window's sequence, show its thumbnails, stop a drawing, set the
// tiling, zoom, set the image size and quality and, in plug-in mode only,
// hand the picture back to the host. Its mouse wheel zooms the active picture.
#pragma once

#include <QToolBar>
#include <functional>
#include <map>

class CBitmapButton;
class CMainFrame;
class CTolvaneApp;

class CTopDialogBar : public QToolBar {
  Q_OBJECT

 public:
  CTopDialogBar(CMainFrame& frame, CTolvaneApp& app);

  // Gives each button its picture; the plug-in save is shown in plug-in mode only.
  void SetupButtons();
  // The enable rules of every button, read now.
  void UpdateControls();
  CBitmapButton* Button(int id) const;
  // The thumbnails button's action.
  void ShowThumbnails();
  // What a wheel of `delta` over the bar does: one zoom step of the active
  // picture, in for a positive count of notches, out for a negative one.
  void WheelZoom(int delta);

  // The actions of buttons whose commands live elsewhere (thumbnails,
  // tiling, size and quality, plug-in save), set by the main window.
  void SetAction(int id, std::function<void()> action) { m_Actions[id] = std::move(action); }

 protected:
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Run(int id);

  CMainFrame& m_rFrame;
  CTolvaneApp& m_rApp;
  std::map<int, CBitmapButton*> m_Buttons;
  std::map<int, std::function<void()>> m_Actions;
};

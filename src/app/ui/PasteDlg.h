// The "Paste as..." dialog and the paste command around it.
//
// The clipboard picture is the father, the active picture the mother. The
// dialog offers: the father as a colour-scheme picture, the father's image
// as the start of a new sequence (only while the clipboard holds this
// program's own copy), or breeding father and mother (also needs an active
// picture), choosing for the form, the colour scheme, the interpretation and,
// when the two pictures' proportions differ, the aspect which parent gives it.
// The choices and their checks are the core's CPasteChoice.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "app/core/PasteChoice.h"

class CDADC;
class CTolvaneApp;
class QButtonGroup;
class QRadioButton;

class CPasteDlg : public QDialog {
  Q_OBJECT
 public:
  // Control names: paste types "1279" (colour scheme), "1280" (new sequence),
  // "1281" (breed); Father / Mother radios: form "1290" / "1291", colour
  // scheme "1285" / "1286", interpretation "1292" / "1293", aspect "1294" /
  // "1295"; picture frames "1284" (father) and "1289" (mother); "IDOK",
  // "IDCANCEL". A null picture leaves its frame empty.
  CPasteDlg(const CPasteChoice& choice, const QImage& father, const QImage& mother, QWidget* parent = nullptr);
  ~CPasteDlg() override;

  // The choice as the controls hold it (after OK: with the breeding record set).
  const CPasteChoice& GetChoice() const { return m_Choice; }

  // OK: closes only when the choice passes its check; otherwise the check's
  // message is shown and the dialog stays open.
  void accept() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // F1 opens the dialog's help page.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ControlsFromMembers();
  void MembersFromControls();
  void UpdateEnables();

  CPasteChoice m_Choice;
  QImage m_Father;
  QImage m_Mother;
  QButtonGroup* m_pPasteType = nullptr;
  QButtonGroup* m_pForm = nullptr;
  QButtonGroup* m_pColor = nullptr;
  QButtonGroup* m_pInterp = nullptr;
  QButtonGroup* m_pAspect = nullptr;
};

// What the paste command needs of the clipboard and the windows around it.
class IPasteSource {
 public:
  virtual ~IPasteSource() = default;
  // The picture on the clipboard; a null image when it holds none.
  virtual QImage ClipboardPicture() = 0;
  // The active view's picture; a null image when there is none.
  virtual QImage ActivePicture() = 0;
  // Paste as colour scheme: the picture is named and stored as a
  // colour-scheme picture by the scheme-picture dialogs.
  virtual void PasteAsColorScheme(const QImage& picture) = 0;
};

// The program's own source: the picture on the system clipboard, the active
// view's bitmap (from the getter, null for none), and the front end's
// colour-scheme paste.
class CClipboardPasteSource : public IPasteSource {
 public:
  CClipboardPasteSource(std::function<const CDADC*()> activeBitmap,
                        std::function<void(const QImage&)> pasteAsColorScheme);
  QImage ClipboardPicture() override;
  QImage ActivePicture() override;
  void PasteAsColorScheme(const QImage& picture) override;

 private:
  std::function<const CDADC*()> m_ActiveBitmap;
  std::function<void(const QImage&)> m_PasteAsColorScheme;
};

// Edit / Paste image (and "This image is the mother", asMother): without a
// picture on the clipboard the message "The clipboard does not contain an
// image"; else the dialog runs through `run` and its OK does what it chose
// (a new sequence and breeding through the application). True when something
// was started. The program passes RunModal as `run`.
bool RunPasteCommand(CTolvaneApp& app, IPasteSource& source, bool asMother, const std::function<int(QDialog&)>& run,
                     QWidget* parent = nullptr);

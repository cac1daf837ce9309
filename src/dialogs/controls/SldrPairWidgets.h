// The Qt side of the slider-and-edit pairs: a QSlider and a QLineEdit bound
// to a CIntSldrPair or CDblSldrPair.
//
// A CSldrPairGroup stands for the dialog: it holds every binding of one
// dialog, moves the edit strings to the boxes and back (UpdateData) and
// repaints the dialog. Each binding is the pair's slider and holds the
// string its edit box is bound to.
//
//   CSldrPairGroup group(dialog);
//   CSldrPairBinding& b = group.Bind(m_SizePair, sizeSlider, sizeEdit);
//   m_SizePair.InitWithValue(size, 1, 30, &b.Buddy(), &b, &group, 0);
//
// The pairs react to what the user does, never to the program's own updates:
// the program moves the slider and sets the text with the widgets' signals
// blocked. A user's slider move runs OnScroll of every pair of the group (as
// a dialog's scroll handler does), a typed change runs OnBuddyChange of that
// pair, and every focus loss of the box, or Return in it, runs
// OnBuddyKillFocus; Return is taken before the dialog's default button sees
// it, so OK always reads the committed value. A double pair reads the decimal
// separator of the user's locale (QLocale) as well as the point.
//
// The pairs bound to a group must outlive it (declare them before the group
// in the dialog, or destroy the group first).
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/controls/SldrPair.h"

class CSldrPairBinding : public QObject, public ISldrCtrl {
  Q_OBJECT
 public:
  CSldrPairBinding(QSlider* slider, QLineEdit* edit, QObject* parent = nullptr);
  ~CSldrPairBinding() override;

  // The string the edit box is bound to.
  std::string& Buddy() { return m_Buddy; }
  QSlider* Slider() const { return m_Slider; }
  QLineEdit* Edit() const { return m_Edit; }

  // ISldrCtrl: the slider is moved with its signals blocked.
  void SetRange(int min, int max, bool redraw) override;
  void SetPos(int pos, bool redraw) override;
  int GetPos() const override;
  void SetReversed(bool reversed) override;

  // The string into the box (signals blocked; an equal text is left alone so
  // the cursor stays where it is), or the box into the string.
  void StringToBox();
  void BoxToString();

  // What the binding calls on the user's actions; the group sets them.
  // A commit is `leaving` when the focus went to another control of the
  // window, not to another window or a menu, nor by Return.
  std::function<void()> onUserScroll;
  std::function<void()> onUserEdit;
  std::function<void(bool leaving)> onUserCommit;
  // When set and false, the pair takes nothing of the box's text (a text the
  // dialog refuses at OK): typing leaves the value and the slider as they
  // are, and a focus loss or Return leaves the text as typed.
  std::function<bool()> acceptsText;
  // Called when the focus leaves the box for another control of the window
  // while acceptsText refuses its text.
  std::function<void()> onRefusedLeave;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QSlider> m_Slider;
  QPointer<QLineEdit> m_Edit;
  // The same box, for telling its events apart without a cast.
  QObject* m_EditObject;
  std::string m_Buddy;
};

class CSldrPairGroup : public QObject, public ISldrPairDlg {
  Q_OBJECT
 public:
  // The dialog is repainted when a pair asks for it (it may be null).
  explicit CSldrPairGroup(QWidget* dialog, QObject* parent = nullptr);
  ~CSldrPairGroup() override;

  // Binds a slider and an edit box to the pair. Run the pair's init with the
  // binding's string and the binding as the slider, and the group as the dialog.
  CSldrPairBinding& Bind(CIntSldrPair& pair, QSlider* slider, QLineEdit* edit);
  CSldrPairBinding& Bind(CDblSldrPair& pair, QSlider* slider, QLineEdit* edit);

  // ISldrPairDlg
  void UpdateData(bool saveAndValidate) override;
  void Invalidate() override;

  // The dialog's scroll handler: every pair takes its value from its slider.
  void ScrollAll();
  // Commits the box that has focus, as its focus loss would (for an OK
  // reached without leaving the box).
  void CommitFocusedEdit();

 signals:
  // A user moved a slider; every pair of the group has read its slider.
  void scrolled();
  // A pair took the user's text: changed is true while typing, false on commit.
  void edited(QLineEdit* edit, bool changed);
  // A pair whose no-repaint flag is 0 changed its value.
  void invalidated();

 private:
  struct Entry {
    std::unique_ptr<CSldrPairBinding> binding;
    std::function<void()> scroll;
    std::function<bool()> change;
    std::function<bool()> killFocus;
  };
  CSldrPairBinding& Add(QSlider* slider, QLineEdit* edit, std::function<void()> scroll, std::function<bool()> change,
                        std::function<bool()> killFocus);
  // The box's focus loss or Return: the pair takes the text, unless the
  // binding refuses it.
  void Commit(Entry& entry, bool leaving);

  QPointer<QWidget> m_Dialog;
  std::vector<Entry> m_Entries;
};

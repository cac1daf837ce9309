/*
 * Ties a Qt slider and edit box to the pairs. A binding turns the user's slider moves, typing,
 * focus losses and Return into calls on its hooks, and serves the pair as its slider. The group
 * owns the bindings, points those hooks at the pair's handlers and answers the pair's requests to
 * move text or repaint. So an action runs from widget to hook to pair and back through the group
 * to the widgets. Init each pair before the user can act, since one slider move runs OnScroll of
 * every bound pair.
 */
#include "dialogs/controls/SldrPairWidgets.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

CSldrPairBinding::CSldrPairBinding(QSlider* slider, QLineEdit* edit, QObject* parent)
    : QObject(parent), m_Slider(slider), m_Edit(edit), m_EditObject(edit) {
  if (m_Slider != nullptr) {
    // Programmatic moves are made with the signals blocked, so every change
    // that arrives here is the user's.
    connect(m_Slider, &QSlider::valueChanged, this, [this](int) {
      if (onUserScroll) onUserScroll();
    });
  }
  if (m_Edit != nullptr) {
    // textEdited comes only from the user's typing, pasting, undo and redo.
    connect(m_Edit, &QLineEdit::textEdited, this, [this](const QString&) {
      if (onUserEdit) onUserEdit();
    });
    m_Edit->installEventFilter(this);
  }
}

CSldrPairBinding::~CSldrPairBinding() {
  // The raw pointer is looked at only while QPointer says the box still exists.
  if (m_Edit != nullptr && qobject_cast<QLineEdit*>(m_EditObject) != nullptr) m_Edit->removeEventFilter(this);
}

void CSldrPairBinding::SetRange(int min, int max, bool redraw) {
  (void)redraw;
  if (m_Slider == nullptr) return;
  // setRange may pull the value into the new range and emit valueChanged, which would be taken for
  // a user's move.
  QSignalBlocker block(m_Slider);
  m_Slider->setRange(min, max);
  // As a trackbar: the arrow keys move by one, page keys by a fifth of the range.
  m_Slider->setSingleStep(1);
  // 0 to 10000 gives pages of 2000 and 1 to 30 gives 5; below a span of 5 the division would give
  // 0.
  m_Slider->setPageStep(max - min >= 5 ? (max - min) / 5 : 1);
}

void CSldrPairBinding::SetPos(int pos, bool redraw) {
  (void)redraw;
  if (m_Slider == nullptr) return;
  QSignalBlocker block(m_Slider);
  m_Slider->setValue(pos);
}

int CSldrPairBinding::GetPos() const { return m_Slider != nullptr ? m_Slider->value() : 0; }

void CSldrPairBinding::SetReversed(bool reversed) {
  if (m_Slider == nullptr) return;
  m_Slider->setInvertedAppearance(reversed);
  // Without this the arrow keys and the wheel would run against the picture.
  m_Slider->setInvertedControls(reversed);
}

void CSldrPairBinding::StringToBox() {
  if (m_Edit == nullptr) return;
  const QString text = QString::fromStdString(m_Buddy);
  if (m_Edit->text() == text) return;
  QSignalBlocker block(m_Edit);
  m_Edit->setText(text);
}

void CSldrPairBinding::BoxToString() {
  if (m_Edit == nullptr) return;
  m_Buddy = m_Edit->text().toStdString();
}

bool CSldrPairBinding::eventFilter(QObject* watched, QEvent* event) {
  // An edit box that is being destroyed is no longer a QLineEdit here: its
  // last focus loss is not a commit.
  if (watched == m_EditObject && qobject_cast<QLineEdit*>(watched) != nullptr) {
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (onUserCommit) onUserCommit(reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason);
    } else if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Committed before the box passes Return on to the dialog's default button.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onUserCommit) onUserCommit(false);
    }
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

CSldrPairGroup::CSldrPairGroup(QWidget* dialog, QObject* parent) : QObject(parent), m_Dialog(dialog) {}

CSldrPairGroup::~CSldrPairGroup() = default;

CSldrPairBinding& CSldrPairGroup::Add(QSlider* slider, QLineEdit* edit, std::function<void()> scroll,
                                      std::function<bool()> change, std::function<bool()> killFocus) {
  Entry entry;
  entry.binding = std::make_unique<CSldrPairBinding>(slider, edit);
  entry.scroll = std::move(scroll);
  entry.change = std::move(change);
  entry.killFocus = std::move(killFocus);
  // Taken before the entry is moved away. The binding stays where it is on the heap, but entries
  // move when the vector grows, so the handlers hold an index and not a reference.
  CSldrPairBinding* binding = entry.binding.get();
  const size_t index = m_Entries.size();
  binding->onUserScroll = [this] {
    ScrollAll();
    emit scrolled();
  };
  binding->onUserEdit = [this, index] {
    const Entry& entry = m_Entries[index];
    if (entry.binding->acceptsText && !entry.binding->acceptsText()) return;
    if (entry.change()) emit edited(entry.binding->Edit(), true);
  };
  binding->onUserCommit = [this, index](bool leaving) { Commit(m_Entries[index], leaving); };
  m_Entries.push_back(std::move(entry));
  return *binding;
}

CSldrPairBinding& CSldrPairGroup::Bind(CIntSldrPair& pair, QSlider* slider, QLineEdit* edit) {
  return Add(
      slider, edit, [&pair] { pair.OnScroll(); }, [&pair] { return pair.OnBuddyChange(); },
      [&pair] { return pair.OnBuddyKillFocus(); });
}

CSldrPairBinding& CSldrPairGroup::Bind(CDblSldrPair& pair, QSlider* slider, QLineEdit* edit) {
  // Read once at binding, so a later change of the default locale does not reach the pair.
  pair.SetLocaleDecimalPoint(QLocale().decimalPoint().toStdString());
  return Add(
      slider, edit, [&pair] { pair.OnScroll(); }, [&pair] { return pair.OnBuddyChange(); },
      [&pair] { return pair.OnBuddyKillFocus(); });
}

void CSldrPairGroup::Commit(Entry& entry, bool leaving) {
  const CSldrPairBinding& binding = *entry.binding;
  if (binding.acceptsText && !binding.acceptsText()) {
    if (leaving && binding.onRefusedLeave) binding.onRefusedLeave();
    return;
  }
  if (entry.killFocus()) emit edited(binding.Edit(), false);
}

// One pair's request moves the strings of all pairs. Typed text that was not read into its string
// is therefore replaced by the next call with false.
void CSldrPairGroup::UpdateData(bool saveAndValidate) {
  for (Entry& entry : m_Entries) {
    if (saveAndValidate)
      entry.binding->BoxToString();
    else
      entry.binding->StringToBox();
  }
}

void CSldrPairGroup::Invalidate() {
  if (m_Dialog != nullptr) m_Dialog->update();
  emit invalidated();
}

// Re-reading a slider that did not move can still change a double pair: in a range of 0 to 3 a
// typed 1 becomes 0.9999.
void CSldrPairGroup::ScrollAll() {
  for (Entry& entry : m_Entries) entry.scroll();
}

void CSldrPairGroup::CommitFocusedEdit() {
  for (Entry& entry : m_Entries) {
    QLineEdit* edit = entry.binding->Edit();
    // Not a leave, so a refused text stays as typed without a call to onRefusedLeave.
    if (edit != nullptr && edit->hasFocus()) Commit(entry, false);
  }
}

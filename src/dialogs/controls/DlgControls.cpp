/*
 * Finds a dialog's controls by object name and reads, writes, shows, measures or paints them, and
 * holds the number-entry, colour, bitmap and frame-size helpers that go with them. Named access
 * goes through FindDlgItem, whose null result stands for a null dialog, a null id and a missing
 * control alike. OKFSIB and OKFSUB read a box, clamp the number, then bring slider, variable, copy
 * and box into step with signals blocked, so these writes do not start the edit's or slider's
 * handlers again. The bitmap loader and the colour chooser are program-wide hooks, shared by all
 * dialogs; while one is empty, the built-in Qt way is used.
 */
#include "dialogs/controls/DlgControls.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstring>

#include "foundation/Logger.h"
#include "foundation/MessageBox.h"

namespace {

// The first limit applies to the format string before anything is formatted, the second to the
// finished text. The second counts a terminator, so 5003 is the longest text that stays.
constexpr size_t kControlTextLimit = 5000;
constexpr size_t kControlTextBuffer = 5004;

// Built on first use and empty until SetButtonBitmapLoader fills it; calling an empty
// std::function throws, so it must be tested before each call.
ButtonBitmapLoader& BitmapLoader() {
  static ButtonBitmapLoader loader;
  return loader;
}

ColorChooser& Chooser() {
  static ColorChooser chooser;
  return chooser;
}

// The order of the tests matters: a line edit also has a "text" property, but is taken first so
// that its textChanged stays silent. A widget with neither a title nor a "text" property gets the
// text as its window title. GetControlTxt has to pick the same place for each kind of widget.
void SetWidgetText(QWidget* w, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    QSignalBlocker block(edit);
    edit->setText(text);
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    box->setTitle(text);
  } else if (w->metaObject()->indexOfProperty("text") >= 0) {
    w->setProperty("text", text);
  } else {
    w->setWindowTitle(text);
  }
}

// The number at the start of an edit box, as "%d" reads it; false for none.
bool ReadBoxNumber(const QLineEdit* edit, long long& out) {
  // Digits are read up to the first other character, so "12abc" gives 12 and "-7" gives -7. An
  // empty text or a lone sign returns false and leaves out untouched.
  const std::string text = edit->text().trimmed().toStdString();
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  long long value = 0;
  // From 2^40 on, further digits are skipped but not added, so the value cannot overflow however
  // long the text is. It is then already beyond any 32-bit limit, so the caller's clamp still
  // gives the right end.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value < (1LL << 40)) value = value * 10 + (text[i] - '0');
  out = negative ? -value : value;
  return true;
}

// Blocked signals keep valueChanged from calling back into the dialog while the value is still
// being settled.
void MoveSlider(QSlider* slider, int pos) {
  if (slider == nullptr) return;
  QSignalBlocker block(slider);
  slider->setValue(pos);
}

void RewriteBox(QLineEdit* edit, const std::string& text) {
  QSignalBlocker block(edit);
  edit->setText(QString::fromStdString(text));
}

}  // namespace

QWidget* FindDlgItem(const QWidget* dialog, const char* id) {
  if (dialog == nullptr || id == nullptr) return nullptr;
  return dialog->findChild<QWidget*>(QString::fromUtf8(id));
}

void EnableDlgItemInput(QWidget* dialog, const char* id, bool enable) {
  QWidget* w = FindDlgItem(dialog, id);
  if (w == nullptr) {
    WalertBox(MB_ICONINFORMATION, "EnableDlgItemInput(%s,%d) failed", id != nullptr ? id : "", enable ? 1 : 0);
    return;
  }
  w->setEnabled(enable);
}

void EnableDlgItemByCount(QWidget* dialog, const char* id, int count) { EnableDlgItemInput(dialog, id, count > 0); }

void SetControlTxt(QWidget* dialog, const char* id, const char* format, ...) {
  if (format == nullptr || std::strlen(format) >= kControlTextLimit) {
    WalertBox(MB_ICONSTOP, "PDIT called with long string");
    return;
  }
  if (dialog == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Bad Dlg pointer in \nSetControlTxt(%s)", id != nullptr ? id : "");
    return;
  }
  QWidget* w = FindDlgItem(dialog, id);
  if (w == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Bad Ctl pointer in\nSetControlTxt(%s)", id != nullptr ? id : "");
    return;
  }
  va_list args;
  va_start(args, format);
  std::string text = StrVPrintf(format, args);
  va_end(args);
  // The cut is made after formatting, since a short format can still expand to a long text through
  // its arguments.
  if (text.size() >= kControlTextBuffer) text.resize(kControlTextBuffer - 1);
  SetWidgetText(w, QString::fromStdString(text));
}

// A missing control gives an empty string without a message box, unlike the setter.
QString GetControlTxt(const QWidget* dialog, const char* id) {
  QWidget* w = FindDlgItem(dialog, id);
  if (w == nullptr) return QString();
  if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
  if (w->metaObject()->indexOfProperty("text") >= 0) return w->property("text").toString();
  return w->windowTitle();
}

void HideControl(QWidget* dialog, const char* id) {
  if (dialog == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Bad Dlg pointer in \nHideControl(%s)", id != nullptr ? id : "");
    return;
  }
  QWidget* w = FindDlgItem(dialog, id);
  if (w == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Bad Ctl pointer in\nHideControl(%s)", id != nullptr ? id : "");
    return;
  }
  w->hide();
}

void ShowControl(QWidget* dialog, const char* id) {
  if (dialog == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Bad Dlg pointer in \nShowControl(%s)", id != nullptr ? id : "");
    return;
  }
  QWidget* w = FindDlgItem(dialog, id);
  if (w == nullptr) {
    WalertBox(MB_ICONEXCLAMATION, "Bad Ctl pointer in\nShowControl(%s)", id != nullptr ? id : "");
    return;
  }
  w->show();
}

bool GetControlRect(QRect& rect, const QWidget* dialog, const char* id) {
  const QWidget* w = FindDlgItem(dialog, id);
  if (w == nullptr) return false;
  // mapTo adds up the offsets of all parents in between, so a control nested in a group box still
  // comes out in dialog coordinates. It needs the dialog to be an ancestor, which the lookup
  // ensures.
  rect = QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
  return true;
}

bool GetControlRectCopy(QRect& rect, const QWidget* dialog, const char* id) {
  QRect local;
  if (!GetControlRect(local, dialog, id)) return false;
  rect = local;
  return true;
}

void PaintColorRect(const QWidget* dialog, const char* id, QPainter& painter, COLORREF color) {
  QRect rect;
  if (!GetControlRect(rect, dialog, id)) {
    WalertBox(MB_ICONEXCLAMATION, "PaintColorRect %s failed", id != nullptr ? id : "");
    return;
  }
  painter.fillRect(rect, QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

ButtonBitmapLoader SetButtonBitmapLoader(ButtonBitmapLoader loader) {
  // The old loader goes back to the caller, who can restore it with a second call; passing an
  // empty one brings back the resource lookup.
  ButtonBitmapLoader old = std::move(BitmapLoader());
  BitmapLoader() = std::move(loader);
  return old;
}

void SetButtonBitmap(QWidget* dialog, const char* bitmapName, const char* buttonId, QPixmap& bitmap) {
  const char* button = buttonId != nullptr ? buttonId : "";
  if (bitmapName == nullptr || bitmapName[0] == '\0') {
    g_Logger.Log(0, "Could not put empty image on button %s", button);
    return;
  }
  QPixmap loaded = BitmapLoader() ? BitmapLoader()(bitmapName)
                                  : QPixmap(QStringLiteral(":/bitmaps/%1.png").arg(QString::fromUtf8(bitmapName)));
  if (loaded.isNull()) {
    g_Logger.Log(0, "Could not load bitmap %s for button %s", bitmapName, button);
    return;
  }
  // The cast gives null both for a missing control and for one that is not a button. The caller's
  // pixmap is assigned only after this test, so every failure leaves it as it was.
  auto* w = qobject_cast<QAbstractButton*>(FindDlgItem(dialog, buttonId));
  if (w == nullptr) {
    g_Logger.Log(0, "Could not get button, (bitmap %s for button %s)", bitmapName, button);
    return;
  }
  bitmap = loaded;
  // Sizes are in device-independent pixels: a 48x48 bitmap with a ratio of 2 makes a 24x24 icon on
  // a 28x28 button.
  const QSize size = bitmap.size() / bitmap.devicePixelRatio();
  w->setIcon(QIcon(bitmap));
  w->setIconSize(size);
  w->setFixedSize(size + QSize(4, 4));
  w->raise();
}

ColorChooser SetColorChooser(ColorChooser chooser) {
  ColorChooser old = std::move(Chooser());
  Chooser() = std::move(chooser);
  return old;
}

bool ChooseColorBox(COLORREF* color) {
  if (color == nullptr) return false;
  QColor chosen(GetRValue(*color), GetGValue(*color), GetBValue(*color));
  bool ok = false;
  if (Chooser()) {
    ok = Chooser()(chosen);
  } else {
    // Cancel is reported as an invalid colour, so validity serves as the OK flag.
    const QColor picked = QColorDialog::getColor(chosen, nullptr);
    ok = picked.isValid();
    if (ok) chosen = picked;
  }
  if (!ok || !chosen.isValid()) return false;
  *color = RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

std::string IntExchangeRefusal(const std::string& text, bool isUnsigned, int min, int max) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  std::size_t at = begin;
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // The test for at least one character is needed because all_of is true for an empty range;
  // without it an empty text or a lone "-" would pass as 0.
  const bool digitsOnly =
      at < end && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(end),
                              [](char c) { return c >= '0' && c <= '9'; });
  if (!digitsOnly) return isUnsigned ? "Please enter a positive integer." : "Please enter an integer.";
  // Any number beyond the int range is outside the edit's range too.
  long long value = 0;
  // Stopping once the value passes INT_MAX keeps the sum within long long: "99999999999" ends at
  // 9999999999, which is already above any max.
  for (std::size_t i = at; i < end && value <= INT_MAX; ++i) value = value * 10 + (text[i] - '0');
  if (negative) value = -value;
  if (value < min || value > max) return StrPrintf("Please enter an integer between %d and %d.", min, max);
  return {};
}

void OKFSIB(int* value, int* copy, QLineEdit* edit, QSlider* slider, int min, int max, bool vertical) {
  (void)vertical;
  if (value == nullptr) return;
  long long read = 0;
  long long v = *value;
  if (edit != nullptr && ReadBoxNumber(edit, read)) v = read;
  if (v > max)
    v = max;
  else if (v < min)
    v = min;
  const int clamped = static_cast<int>(v);
  MoveSlider(slider, clamped);
  *value = clamped;
  if (copy != nullptr) *copy = clamped;
  if (edit != nullptr) RewriteBox(edit, StrPrintf("%d", clamped));
}

void OKFSUB(unsigned* value, unsigned* copy, QLineEdit* edit, QSlider* slider, unsigned min, unsigned max,
            bool vertical) {
  (void)vertical;
  if (value == nullptr) return;
  long long read = 0;
  unsigned long long v = *value;
  // A negative entry becomes the largest unsigned value, so "-3" with a max of 500 is stored as
  // 500, not as min.
  if (edit != nullptr && ReadBoxNumber(edit, read)) v = read < 0 ? ~0ULL : static_cast<unsigned long long>(read);
  if (v > max)
    v = max;
  else if (v < min)
    v = min;
  const unsigned clamped = static_cast<unsigned>(v);
  // A slider position is an int, so only the slider is held at INT_MAX; the stored value keeps the
  // full unsigned number.
  MoveSlider(slider, clamped > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(clamped));
  *value = clamped;
  if (copy != nullptr) *copy = clamped;
  if (edit != nullptr) RewriteBox(edit, StrPrintf("%u", clamped));
}

QRect ClientToFrameRect(const QRect& rect, int w, int h, const QWidget* frame, const QWidget* client) {
  int extraW = 0;
  int extraH = 0;
  if (frame != nullptr) {
    // For a top-level window, size() leaves out the title bar and borders, so frameGeometry() is
    // used; an embedded frame has no such decoration outside its own size.
    const QSize outer = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
    const QSize inner = client != nullptr ? client->size() : frame->size();
    extraW = outer.width() - inner.width();
    extraH = outer.height() - inner.height();
  }
  QRect out = rect;
  // QRect's right edge is inclusive, hence the -1: left 10, w 200 and 16 extra give right 225, a
  // width of 216.
  out.setRight(rect.left() + w + extraW - 1);
  out.setBottom(rect.top() + h + extraH - 1);
  return out;
}

void SetFrameSize(QWidget* frame, QWidget* client, int w, int h) {
  if (frame == nullptr) {
    g_Logger.Log(0, "SFS: Bad window pointer");
    return;
  }
  if (client == nullptr) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
      client = sub->widget();
    else if (auto* main = qobject_cast<QMainWindow*>(frame))
      client = main->centralWidget();
  }
  // With no client to be found the frame counts as its own client: the extra is zero and the frame
  // itself becomes w x h.
  if (client == nullptr) client = frame;
  if (frame->isHidden() || frame->isMinimized()) return;
  if (frame->isMaximized()) frame->showNormal();
  // Measured after showNormal, so that the maximised state is left first. A 416x338 frame around a
  // 400x300 client has 16x38 extra, so asking for 640x480 resizes it to 656x518. Window decoration
  // is not counted, because resize() excludes it too.
  const QSize extra = frame->size() - client->size();
  frame->resize(QSize(w, h) + extra);
}

QHBoxLayout* OkCancelRow(QDialog* dialog, const char* okText, const char* cancelText) {
  // The row has no parent yet, so the caller must add it to a layout; the buttons belong to the
  // dialog from the start.
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = new QPushButton(QString::fromUtf8(okText), dialog);
  ok->setObjectName(QString::number(IDOK));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  row->addWidget(ok);
  if (cancelText != nullptr) {
    auto* cancel = new QPushButton(QString::fromUtf8(cancelText), dialog);
    cancel->setObjectName(QString::number(IDCANCEL));
    // Push buttons in a dialog are auto-default; left so, this one would take over the Enter key
    // while it has the focus.
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(cancel);
  }
  return row;
}

// Helpers the dialogs call for their controls. A control is named by its
// object name (the dialog's control id); it is looked up among the dialog's
// descendants. Failures show the program's warning texts through the message
// sink and change nothing.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <functional>
#include <string>

#include "foundation/BasicTypes.h"
#include "foundation/Format.h"

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPainter;
class QSlider;
class QWidget;

// The control of that name inside the dialog, or null.
QWidget* FindDlgItem(const QWidget* dialog, const char* id);

// Enables or disables a control; missing: information box
// "EnableDlgItemInput(%s,%d) failed".
void EnableDlgItemInput(QWidget* dialog, const char* id, bool enable);
// Enabled when the count is above 0.
void EnableDlgItemByCount(QWidget* dialog, const char* id, int count);

// Formats printf-style (without the locale) into the control's text: a label's,
// an edit's or a button's text, a group box's title. Texts longer than 5003
// characters are cut there. A format of 5000 characters or more, a null dialog
// or a missing control shows its box and leaves the text.
void SetControlTxt(QWidget* dialog, const char* id, const char* format, ...) ZX_PRINTF_FORMAT(3, 4);
// The text a control shows (as SetControlTxt sets it); empty when missing.
QString GetControlTxt(const QWidget* dialog, const char* id);

void HideControl(QWidget* dialog, const char* id);
void ShowControl(QWidget* dialog, const char* id);

// The control's rectangle in the dialog's coordinates; false (rectangle
// untouched) when the control is missing.
bool GetControlRect(QRect& rect, const QWidget* dialog, const char* id);
bool GetControlRectCopy(QRect& rect, const QWidget* dialog, const char* id);

// Fills the control's rectangle (dialog coordinates) with a solid colour;
// missing: warning box "PaintColorRect %s failed".
void PaintColorRect(const QWidget* dialog, const char* id, QPainter& painter, COLORREF color);

// Puts a named bitmap on a button: the bitmap is loaded into `bitmap`, shown as
// the button's icon, and the button sized to the bitmap plus 4 pixels and raised.
// An empty name, a bitmap that does not load or a missing button: a level-0 log.
void SetButtonBitmap(QWidget* dialog, const char* bitmapName, const char* buttonId, QPixmap& bitmap);
// Where SetButtonBitmap loads its bitmaps from; by default the program's
// resources (":/bitmaps/<name>.png"). Returns the loader it replaces.
using ButtonBitmapLoader = std::function<QPixmap(const char* name)>;
ButtonBitmapLoader SetButtonBitmapLoader(ButtonBitmapLoader loader);

// The colour chooser, with the colour as its first choice: true and the chosen
// colour stored on OK, false and the colour unchanged on Cancel. Tests put a
// chooser of their own in place (it returns false for Cancel).
bool ChooseColorBox(COLORREF* color);
using ColorChooser = std::function<bool(QColor& color)>;
ColorChooser SetColorChooser(ColorChooser chooser);

// Focus-loss helpers for an int edit bound without a pair: the box is read
// ("%d", a text without a number keeps the value), clamped (above max gives max,
// else below min gives min), the slider moved, the value stored (and into the
// copy when given) and the box rewritten. The unsigned form compares unsigned:
// a typed negative number counts as above max.
void OKFSIB(int* value, int* copy, QLineEdit* edit, QSlider* slider, int min, int max, bool vertical);
void OKFSUB(unsigned* value, unsigned* copy, QLineEdit* edit, QSlider* slider, unsigned min, unsigned max,
            bool vertical);

// The exchange of a plain whole-number edit: the text, blanks around it
// allowed, is read as a decimal number, signed or unsigned, and checked
// against the edit's own range. Empty when it passes; otherwise the message
// that refuses it: "Please enter an integer." (signed) or "Please enter a
// positive integer." (unsigned) for a text that is no such number, "Please
// enter an integer between MIN and MAX." for a number outside the range.
std::string IntExchangeRefusal(const std::string& text, bool isUnsigned, int min, int max);

// The frame rectangle for a client area of w x h: left and top kept, right and
// bottom grown by the frame's own margins (frame size minus client size).
QRect ClientToFrameRect(const QRect& rect, int w, int h, const QWidget* frame, const QWidget* client);
// Gives a frame window (top level or MDI child) a client area of w x h; a
// minimised or hidden frame is left alone, a maximised one is made normal.
// A null frame logs "SFS: Bad window pointer" at level 0.
void SetFrameSize(QWidget* frame, QWidget* client, int w, int h);

// The row of a dialog's closing buttons, right-aligned: the default button
// (named IDOK) accepts; the second (named IDCANCEL), left out when its text
// is null, rejects.
QHBoxLayout* OkCancelRow(QDialog* dialog, const char* okText, const char* cancelText);

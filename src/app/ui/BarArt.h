// The pictures of the dialog bars' buttons, drawn here with QPainter when a
// button is made: each button has four, up, down (pressed), focused and
// disabled, named after the button with U, D, F or X appended ("GOBUTU").
// The top bar's buttons have one picture each ("GOFIRSTICON"); their other
// states are derived from it the same way.
#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

enum class BarArtState { Up, Down, Focused, Disabled };

// The picture of a button in one state. `name` is the button's base name
// ("GOBUT", "GOFIRSTICON"); an unknown name gives a null pixmap.
QPixmap DrawBarBitmap(const QString& name, BarArtState state);
// The four-state picture by its resource name ("GOBUTU", "GOBUTX"); a name
// ending in U, D, F or X selects the state, any other is the up state.
QPixmap DrawBarBitmap(const QString& resourceName);
// Whether a picture exists for the base name.
bool HasBarArt(const QString& name);

// A push button showing one of its four pictures: down while pressed,
// disabled while disabled, focused while it has the keyboard focus, else up.
// It is the size of its pictures plus 4 pixels. Without pictures it shows
// its caption as a plain button would.
class CBitmapButton : public QAbstractButton {
  Q_OBJECT

 public:
  CBitmapButton(const QString& caption, QWidget* parent = nullptr);
  // Loads the four pictures of the base name; false (the caption stays)
  // when there are none.
  bool LoadBitmaps(const QString& name);
  // The state a paint would show now.
  BarArtState CurrentState() const;
  const QPixmap& Bitmap(BarArtState state) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap m_Bitmaps[4];
};

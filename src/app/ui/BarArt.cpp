/*
 * Paints the pictures of the bar buttons with QPainter instead of loading image files, and
 * provides the button that shows them. A static table maps each base name to a size, a face colour
 * and a glyph function. DrawBarBitmap looks a name up, paints face, bevel and glyph, and then
 * adjusts the result for the pressed, focused or disabled state. CBitmapButton draws the four
 * states once in LoadBitmaps and picks one at each paint; until that succeeds it looks like an
 * ordinary push button with its caption.
 */
#include "app/ui/BarArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <cmath>
#include <functional>
#include <map>

#include <cstring>

#include "foundation/Random.h"

namespace {

using Glyph = std::function<void(QPainter&, const QRectF&)>;

// One table entry. The size is that of the finished picture with its bevel, and the glyph is given
// the whole of that rectangle, so each glyph keeps its own distance from the edge.
struct Art {
  QSize size;
  QColor face;
  Glyph glyph;
};

// Leaves its font and pen set on the painter; DrawBarBitmap's save and restore around the glyph
// undo that.
void Label(QPainter& p, const QRectF& r, const QString& text, const QColor& colour, int pixelSize, bool bold = true) {
  QFont font = p.font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, Qt::AlignCenter, text);
}

// An arrow head pointing right (dir 1) or left (dir -1) filling the box.
void ArrowHead(QPainter& p, const QRectF& box, int dir, const QColor& colour) {
  QPolygonF tri;
  if (dir > 0)
    tri << box.topLeft() << QPointF(box.right(), box.center().y()) << box.bottomLeft();
  else
    tri << box.topRight() << QPointF(box.left(), box.center().y()) << box.bottomRight();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(tri);
}

void Bar(QPainter& p, const QRectF& box, const QColor& colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(box);
}

// All measures are fractions of the box, so the glass scales with it. Without plus only the
// horizontal stroke is drawn, which makes the minus sign.
void Magnifier(QPainter& p, const QRectF& r, bool plus) {
  const QRectF lens(r.left() + r.width() * 0.12, r.top() + r.height() * 0.12, r.width() * 0.5, r.height() * 0.5);
  p.setPen(QPen(QColor(60, 40, 20), r.width() * 0.12, Qt::SolidLine, Qt::RoundCap));
  // The handle starts at the lens's rim: 0.36 of the width both across and down is about 0.51
  // along the diagonal, against a radius of 0.5. It is drawn before the lens, which then covers
  // the round cap reaching inside.
  p.drawLine(lens.center() + QPointF(lens.width() * 0.36, lens.height() * 0.36),
             QPointF(r.right() - r.width() * 0.12, r.bottom() - r.height() * 0.12));
  p.setPen(QPen(QColor(30, 30, 30), r.width() * 0.07));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(lens);
  p.setPen(QPen(QColor(0, 0, 120), r.width() * 0.07));
  const QPointF c = lens.center();
  const double a = lens.width() * 0.25;
  p.drawLine(c - QPointF(a, 0), c + QPointF(a, 0));
  if (plus) p.drawLine(c - QPointF(0, a), c + QPointF(0, a));
}

// Small outlines of a form: a triangle, a square and a circle.
void FormShapes(QPainter& p, const QRectF& r) {
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(20, 20, 20), 2));
  // Each outline keeps to its own third of the width: the triangle spans 0.05 to 0.95 of w, the
  // square 1.12 to 1.88 and the circle 2.08 to 2.92.
  const double w = r.width() / 3.0;
  const double h = r.height();
  QPolygonF tri;
  tri << QPointF(r.left() + w * 0.5, r.top() + h * 0.15) << QPointF(r.left() + w * 0.95, r.top() + h * 0.85)
      << QPointF(r.left() + w * 0.05, r.top() + h * 0.85);
  p.drawPolygon(tri);
  p.drawRect(QRectF(r.left() + w * 1.12, r.top() + h * 0.22, w * 0.76, h * 0.6));
  p.drawEllipse(QRectF(r.left() + w * 2.08, r.top() + h * 0.18, w * 0.84, h * 0.64));
}

void Palette(QPainter& p, const QRectF& r) {
  const QColor colours[4] = {QColor(220, 30, 30), QColor(250, 200, 0), QColor(20, 160, 40), QColor(30, 60, 220)};
  // The smaller limit wins, so the discs neither touch nor leave the box. For GOCOL the box is 64
  // by 28: 64 / 4.4 is about 14.5 and 28 * 0.8 is 22.4, giving discs of 14.5 centred in columns of
  // 16.
  const double d = std::min(r.width() / 4.4, r.height() * 0.8);
  p.setPen(QPen(QColor(20, 20, 20), 1));
  for (int i = 0; i < 4; ++i) {
    p.setBrush(colours[i]);
    const double x = r.left() + i * r.width() / 4.0 + (r.width() / 4.0 - d) / 2;
    p.drawEllipse(QRectF(x, r.center().y() - d / 2, d, d));
  }
}

// Brush strokes: three waves of colour.
void Strokes(QPainter& p, const QRectF& r) {
  const QColor colours[3] = {QColor(150, 0, 150), QColor(0, 120, 160), QColor(200, 90, 0)};
  for (int k = 0; k < 3; ++k) {
    QPainterPath path;
    // The waves run at 0.25, 0.5 and 0.75 of the height and swing by 0.1 of it, so neighbours do
    // not cross. Adding k to the angle shifts each wave against the one before.
    const double y = r.top() + r.height() * (0.25 + 0.25 * k);
    path.moveTo(r.left(), y);
    for (int i = 1; i <= 24; ++i) {
      const double t = i / 24.0;
      path.lineTo(r.left() + t * r.width(), y + std::sin(t * 2 * g_Pi + k) * r.height() * 0.1);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colours[k], 3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
  }
}

void Frames(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(20, 20, 20), 1));
  const QColor fills[3] = {QColor(255, 230, 150), QColor(170, 220, 255), QColor(255, 170, 170)};
  // At 0.6 of the box, three frames stepped by 0.2 fill it exactly: they start at 0, 0.2 and 0.4,
  // and the last ends at 1. Each later frame covers part of the one before.
  const double w = r.width() * 0.6;
  const double h = r.height() * 0.6;
  for (int i = 0; i < 3; ++i) {
    p.setBrush(fills[i]);
    p.drawRect(QRectF(r.left() + i * (r.width() - w) / 2, r.top() + i * (r.height() - h) / 2, w, h));
  }
}

// Built on the first call and not changed afterwards, so references and iterators into it stay
// valid. The keys are base names without a state letter; a new key ending in D, F or X would need
// care, since DrawBarBitmap reads those endings as states.
const std::map<QString, Art>& ArtTable() {
  static const std::map<QString, Art> table = [] {
    std::map<QString, Art> t;
    const QSize big(112, 44);
    const QSize wide(72, 40);
    const QSize icon(32, 32);
    const QColor face(212, 208, 200);
    t["GOBUT"] = {big, QColor(40, 150, 60), [](QPainter& p, const QRectF& r) {
                    // The same text one pixel right and down in dark green, drawn first, serves as
                    // a shadow for the white text.
                    Label(p, r.adjusted(1, 1, 1, 1), "GO!", QColor(0, 60, 0), 26);
                    Label(p, r, "GO!", Qt::white, 26);
                  }};
    t["GOLAY"] = {wide, face, [](QPainter& p, const QRectF& r) { FormShapes(p, r.adjusted(6, 6, -6, -6)); }};
    t["GOCOL"] = {wide, face, [](QPainter& p, const QRectF& r) { Palette(p, r.adjusted(4, 6, -4, -6)); }};
    t["GOINTERP"] = {wide, face, [](QPainter& p, const QRectF& r) { Strokes(p, r.adjusted(6, 4, -6, -4)); }};
    t["CTLF7"] = {wide, face, [](QPainter& p, const QRectF& r) {
                    QPainterPath path;
                    // Only the upper half holds the zigzag; the caption takes the lower half. On
                    // the 72 by 40 picture this is x 8 to 64 and y 6 to 20.
                    const QRectF z = r.adjusted(8, 6, -8, -r.height() / 2);
                    path.moveTo(z.bottomLeft());
                    // Odd points go to the top and even ones to the bottom, so six segments from
                    // the bottom left make three peaks.
                    for (int i = 1; i <= 6; ++i) path.lineTo(z.left() + i * z.width() / 6, (i % 2) ? z.top() : z.bottom());
                    p.setPen(QPen(QColor(160, 0, 80), 2));
                    p.drawPath(path);
                    Label(p, r.adjusted(0, r.height() / 2, 0, 0), "Ctl-F7", QColor(30, 30, 30), 11);
                  }};
    t["F12"] = {wide, face, [](QPainter& p, const QRectF& r) {
                  Frames(p, r.adjusted(6, 4, -r.width() / 2, -4));
                  Label(p, r.adjusted(r.width() / 2, 0, 0, 0), "F12", QColor(30, 30, 30), 13);
                }};
    t["GOFIRSTICON"] = {icon, face, [](QPainter& p, const QRectF& r) {
                          // On a 32 pixel icon b runs from x 7 to 25. The bar takes 7 to 10 and
                          // the arrow heads 10 to 18 and 17 to 25, so the heads overlap by one
                          // pixel. GOLASTICON mirrors these numbers.
                          const QRectF b = r.adjusted(7, 9, -7, -9);
                          Bar(p, QRectF(b.left(), b.top(), 3, b.height()), QColor(0, 0, 128));
                          ArrowHead(p, QRectF(b.left() + 3, b.top(), b.width() / 2 - 1, b.height()), -1, QColor(0, 0, 128));
                          ArrowHead(p, QRectF(b.center().x() + 1, b.top(), b.width() / 2 - 1, b.height()), -1,
                                    QColor(0, 0, 128));
                        }};
    t["GOBAKICON"] = {icon, face, [](QPainter& p, const QRectF& r) {
                        ArrowHead(p, r.adjusted(10, 8, -10, -8), -1, QColor(0, 0, 128));
                      }};
    t["GOFWDICON"] = {icon, face, [](QPainter& p, const QRectF& r) {
                        ArrowHead(p, r.adjusted(10, 8, -10, -8), 1, QColor(0, 0, 128));
                      }};
    t["GOLASTICON"] = {icon, face, [](QPainter& p, const QRectF& r) {
                         const QRectF b = r.adjusted(7, 9, -7, -9);
                         ArrowHead(p, QRectF(b.left(), b.top(), b.width() / 2 - 1, b.height()), 1, QColor(0, 0, 128));
                         ArrowHead(p, QRectF(b.center().x() - 2, b.top(), b.width() / 2 - 1, b.height()), 1,
                                   QColor(0, 0, 128));
                         Bar(p, QRectF(b.right() - 3, b.top(), 3, b.height()), QColor(0, 0, 128));
                       }};
    t["SEQBUT"] = {icon, face, [](QPainter& p, const QRectF& r) {
                     p.setPen(QPen(Qt::black, 1));
                     // For 32 pixels w is 8: the bars start at 4, 12 and 20 and are 6 wide,
                     // leaving gaps of 2.
                     const double w = (r.width() - 8) / 3;
                     for (int i = 0; i < 3; ++i) {
                       p.setBrush(i == 1 ? QColor(10, 10, 100) : QColor(80, 80, 80));
                       p.drawRect(QRectF(r.left() + 4 + i * w, r.top() + 10, w - 2, r.height() - 20));
                     }
                   }};
    t["MAGPLUS"] = {icon, face, [](QPainter& p, const QRectF& r) { Magnifier(p, r.adjusted(3, 3, -3, -3), true); }};
    t["MAGMINUS"] = {icon, face, [](QPainter& p, const QRectF& r) { Magnifier(p, r.adjusted(3, 3, -3, -3), false); }};
    t["TILEBUT"] = {icon, face, [](QPainter& p, const QRectF& r) {
                      const QRectF b = r.adjusted(6, 6, -6, -6);
                      const double h = b.width() / 2;
                      for (int i = 0; i < 4; ++i) {
                        p.setPen(QPen(Qt::black, 1));
                        p.setBrush(QColor(240, 180, 40));
                        // The remainder picks the column and the integer division the row, so i =
                        // 2 gives the lower left tile.
                        const QRectF c(b.left() + (i % 2) * h, b.top() + (i / 2) * h, h, h);
                        p.drawRect(c);
                        p.setBrush(QColor(40, 110, 200));
                        p.drawEllipse(c.adjusted(3, 3, -3, -3));
                      }
                    }};
    t["STOPBUT"] = {icon, face, [](QPainter& p, const QRectF& r) {
                      const QRectF b = r.adjusted(4, 4, -4, -4);
                      QPolygonF oct;
                      for (int i = 0; i < 8; ++i) {
                        // The half step puts the corners at 22.5, 67.5 degrees and so on, which
                        // gives the octagon flat sides at the top, bottom, left and right.
                        const double a = (i + 0.5) * g_Pi / 4;
                        oct << b.center() + QPointF(std::cos(a) * b.width() / 2, std::sin(a) * b.height() / 2);
                      }
                      p.setPen(QPen(Qt::white, 1.5));
                      p.setBrush(QColor(200, 0, 0));
                      p.drawPolygon(oct);
                      Label(p, b, "STOP", Qt::white, 7);
                    }};
    t["PIXSIZE"] = {icon, face, [](QPainter& p, const QRectF& r) {
                      const QRectF b = r.adjusted(6, 6, -6, -6);
                      p.setPen(QPen(Qt::black, 1));
                      p.setBrush(Qt::white);
                      p.drawRect(b);
                      p.setPen(QPen(QColor(0, 100, 0), 2));
                      p.drawLine(b.bottomLeft() + QPointF(3, -3), b.topRight() + QPointF(-3, 3));
                      ArrowHead(p, QRectF(b.right() - 8, b.top() + 2, 6, 6), 1, QColor(0, 100, 0));
                    }};
    t["KLSAVE"] = {icon, face, [](QPainter& p, const QRectF& r) {
                     const QRectF b = r.adjusted(6, 6, -6, -6);
                     p.setPen(QPen(Qt::black, 1));
                     p.setBrush(QColor(30, 60, 150));
                     p.drawRect(b);
                     p.setBrush(Qt::white);
                     p.drawRect(QRectF(b.left() + 4, b.top(), b.width() - 8, b.height() * 0.4));
                     p.setBrush(QColor(180, 180, 180));
                     p.drawRect(QRectF(b.left() + 5, b.bottom() - b.height() * 0.35, b.width() - 10, b.height() * 0.35));
                   }};
    return t;
  }();
  return table;
}

// The top bar's resources carry a suffix that is part of the base name.
QString ArtBaseName(const QString& name) {
  // An exact key wins before any suffix is cut, so GOBAKICON stays whole although it ends in ICON.
  // MAGPLUSICON is no key and becomes MAGPLUS, and GOBUTU becomes GOBUT. A name that matches
  // nothing comes back unchanged, and the caller's lookup then fails.
  if (ArtTable().count(name)) return name;
  for (const char* suffix : {"ICON", "U"}) {
    if (name.endsWith(suffix)) {
      const QString base = name.left(name.size() - static_cast<int>(std::strlen(suffix)));
      if (ArtTable().count(base)) return base;
    }
  }
  return name;
}

}  // namespace

bool HasBarArt(const QString& name) { return ArtTable().count(ArtBaseName(name)) > 0; }

// Gives a null pixmap for a name without art. The state changes the drawing but not the size, so
// the four pictures of one name are interchangeable in a layout.
QPixmap DrawBarBitmap(const QString& name, BarArtState state) {
  const auto it = ArtTable().find(ArtBaseName(name));
  if (it == ArtTable().end()) return {};
  const Art& art = it->second;
  QPixmap pixmap(art.size);
  pixmap.fill(QColor(212, 208, 200));
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF whole(0, 0, art.size.width(), art.size.height());
  const bool down = state == BarArtState::Down;
  // The face, with a raised bevel (sunken while pressed).
  p.fillRect(whole.adjusted(2, 2, -2, -2), art.face);
  const QColor light(255, 255, 255);
  const QColor dark(64, 64, 64);
  // Light on the top and left edges and dark on the others looks raised; swapping the two looks
  // sunken. The pen is 2 wide and centred on 1, so it covers just the border the face leaves free.
  p.setPen(QPen(down ? dark : light, 2));
  p.drawLine(QPointF(1, 1), QPointF(whole.right() - 1, 1));
  p.drawLine(QPointF(1, 1), QPointF(1, whole.bottom() - 1));
  p.setPen(QPen(down ? light : dark, 2));
  p.drawLine(QPointF(1, whole.bottom() - 1), QPointF(whole.right() - 1, whole.bottom() - 1));
  p.drawLine(QPointF(whole.right() - 1, 1), QPointF(whole.right() - 1, whole.bottom() - 1));
  // The glyph, moved one pixel down and right while pressed.
  p.save();
  // The clip keeps the glyph off the bevel, also when it is shifted for the pressed state.
  p.setClipRect(whole.adjusted(2, 2, -2, -2));
  art.glyph(p, down ? whole.translated(1, 1) : whole);
  p.restore();
  if (state == BarArtState::Focused) {
    // Without antialiasing the one pixel dots stay sharp. An outline drawn this way reaches one
    // pixel past its width, hence -5 against 4: on a 32 pixel icon it runs from 4 to 27, four
    // pixels from each edge.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(whole.adjusted(4, 4, -5, -5));
  }
  // The painter has to let go of the pixmap before its pixels are read or it is returned.
  p.end();
  if (state == BarArtState::Disabled) {
    // Grey and faded: every pixel's brightness pulled towards the face colour.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    // In the RGB32 format each pixel is one QRgb, which is what allows the cast of the scan line.
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const int g = qGray(row[x]);
        // Maps brightness 0 to 255 onto 150 to 240. Black becomes 150, white 240, and the usual
        // face, with a grey of 208, becomes 150 + 73 = 223.
        const int v = 150 + g * 90 / 255;
        row[x] = qRgb(v, v, v);
      }
    }
    return QPixmap::fromImage(image);
  }
  return pixmap;
}

// Takes a full resource name whose last letter may carry the state: GOBUTD is GOBUT pressed, F
// means focused and X disabled. Other names are drawn in the Up state, including those ending in
// U, which ArtBaseName cuts off.
QPixmap DrawBarBitmap(const QString& resourceName) {
  QString base = resourceName;
  BarArtState state = BarArtState::Up;
  // The letter counts as a state only when the rest is itself a key of the table, so a name that
  // merely ends in D, F or X is left whole.
  const auto lastIs = [&](QChar c) { return base.size() > 1 && base.back() == c && ArtTable().count(base.left(base.size() - 1)); };
  if (lastIs('D')) {
    state = BarArtState::Down;
  } else if (lastIs('F')) {
    state = BarArtState::Focused;
  } else if (lastIs('X')) {
    state = BarArtState::Disabled;
  }
  if (state != BarArtState::Up) base.chop(1);
  return DrawBarBitmap(base, state);
}

CBitmapButton::CBitmapButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
  setText(caption);
  // Lets the button take the keyboard focus by Tab and by click; the Focused picture depends on
  // it.
  setFocusPolicy(Qt::StrongFocus);
}

// An unknown name returns false before anything is touched, so earlier pictures and the size
// remain.
bool CBitmapButton::LoadBitmaps(const QString& name) {
  if (!HasBarArt(name)) return false;
  for (BarArtState s : {BarArtState::Up, BarArtState::Down, BarArtState::Focused, BarArtState::Disabled})
    m_Bitmaps[static_cast<int>(s)] = DrawBarBitmap(name, s);
  // The extra 4 leave a margin of 2 on each side, as paintEvent centres the picture. One slot can
  // stand for all, since the states share one size.
  setFixedSize(m_Bitmaps[0].size() + QSize(4, 4));
  updateGeometry();
  update();
  return true;
}

// The order matters: a disabled button shows nothing else, and a pressed one usually has the focus
// too, so testing the focus first would hide the pressed picture.
BarArtState CBitmapButton::CurrentState() const {
  if (!isEnabled()) return BarArtState::Disabled;
  if (isDown()) return BarArtState::Down;
  if (hasFocus()) return BarArtState::Focused;
  return BarArtState::Up;
}

// The state's value is the index, the same one LoadBitmaps stores under. The pixmap is null until
// pictures have been loaded, and paintEvent tests for that.
const QPixmap& CBitmapButton::Bitmap(BarArtState state) const { return m_Bitmaps[static_cast<int>(state)]; }

// Matches the fixed size set by LoadBitmaps when there are pictures. Otherwise the style works out
// a push button's size around the caption, measured without the ampersand that marks its shortcut
// key.
QSize CBitmapButton::sizeHint() const {
  if (!m_Bitmaps[0].isNull()) return m_Bitmaps[0].size() + QSize(4, 4);
  QStyleOptionButton option;
  option.initFrom(this);
  option.text = text();
  const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
  return style()->sizeFromContents(QStyle::CT_PushButton, &option, textSize + QSize(8, 4), this);
}

void CBitmapButton::paintEvent(QPaintEvent*) {
  const QPixmap& pixmap = Bitmap(CurrentState());
  if (pixmap.isNull()) {
    QStylePainter p(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.text = text();
    // initFrom fills in general widget state such as enabled and focused, but not that a button is
    // held down, so this is added by hand.
    if (isDown()) option.state |= QStyle::State_Sunken;
    p.drawControl(QStyle::CE_PushButton, option);
    return;
  }
  QPainter p(this);
  // Centres the picture without scaling it; a 112 wide picture on its 116 wide button starts at x
  // 2.
  p.drawPixmap((width() - pixmap.width()) / 2, (height() - pixmap.height()) / 2, pixmap);
}

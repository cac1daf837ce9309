/*
 * Paints pixmaps in code with QPainter: a small picture for each known tip id, and one larger
 * picture with the program's name. DrawTipPicture looks the id up in the table of TipPainters,
 * makes a white pixmap and hands its painter and full rectangle to the entry found. The entries
 * are lambdas that place shared building blocks such as Buttons, Key and Menu inside that
 * rectangle. DrawSplashPicture does not use the table and paints its layers from back to front.
 * Pen, brush and font carry over from one helper to the next, since only the petal loop saves and
 * restores the painter.
 */
#include "app/ui/TipArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>
#include <map>

#include "app/ui/AppIcon.h"
#include "app/ui/BarArt.h"

namespace {

// The canvas of a tip picture in pixels. Table entries use fixed offsets that count on this size:
// the last tab of picture 229 ends at x 260, so a much narrower canvas would cut it off.
constexpr int kTipWidth = 300;
constexpr int kTipHeight = 160;
const QColor kFace(212, 208, 200);
const QColor kInk(30, 30, 30);

// Draws wrapped text inside r. The font and pen set here stay on the painter afterwards, so a
// shape drawn next is outlined in the text's colour unless the caller sets a pen.
void PaintText(QPainter& p, const QRectF& r, const QString& text, int pixelSize, bool bold = false,
          const QColor& colour = kInk, int align = Qt::AlignCenter) {
  QFont font = p.font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  p.setFont(font);
  p.setPen(colour);
  p.drawText(r, align | Qt::TextWordWrap, text);
}

// The button pictures in a row, centred, on the bar's face colour.
void Buttons(QPainter& p, const QRectF& area, std::initializer_list<const char*> names, double scale = 1.5) {
  std::vector<QPixmap> pictures;
  double width = 0;
  for (const char* name : names) {
    // The pictures are collected first because the row can be centred only once its whole width is
    // known.
    pictures.push_back(DrawBarBitmap(name, BarArtState::Up));
    width += pictures.back().width() * scale + 8;
  }
  // The sum holds one gap of 8 too many, after the last picture. Two pictures 20 wide at scale 1.5
  // give 2 * 38 = 76, so the row is 68 wide and starts 34 left of the centre.
  double x = area.center().x() - (width - 8) / 2;
  for (const QPixmap& picture : pictures) {
    const QSizeF size(picture.width() * scale, picture.height() * scale);
    const QRectF target(x, area.center().y() - size.height() / 2, size.width(), size.height());
    // The margin of 4 on each side is half the gap of 8, so neighbouring plates meet and the row
    // reads as one strip of the bar.
    p.fillRect(target.adjusted(-4, -4, 4, 4), kFace);
    p.drawPixmap(target, picture, QRectF(picture.rect()));
    x += size.width() + 8;
  }
}

// A key cap of the keyboard with its label.
void Key(QPainter& p, const QRectF& r, const QString& label) {
  p.setPen(QPen(QColor(90, 90, 90), 1.5));
  p.setBrush(QColor(245, 245, 240));
  p.drawRoundedRect(r, 6, 6);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(200, 200, 195), 1));
  // The inner outline sits higher than the middle, 3 from the top and 7 from the bottom, which
  // makes the lower edge look thicker, like a raised cap.
  p.drawRoundedRect(r.adjusted(4, 3, -4, -7), 4, 4);
  // The label follows the cap's size: a cap 46 high gets 17 pixel text, one 60 high gets 22. Its
  // box ends 4 short of the bottom to keep the text on the raised face.
  PaintText(p, r.adjusted(0, 0, 0, -4), label, static_cast<int>(r.height() * 0.38), true);
}

// A menu opened below its title with one item highlighted.
void Menu(QPainter& p, const QRectF& area, const QString& title, const QStringList& items, int highlighted) {
  const double row = 22;
  const QRectF bar(area.left(), area.top(), area.width(), row);
  p.fillRect(bar, kFace);
  PaintText(p, QRectF(bar.left() + 8, bar.top(), 80, row), title, 13, false, kInk, Qt::AlignLeft | Qt::AlignVCenter);
  // The height is 22 for each item plus 3 of padding above and below, so four items give 94. The
  // items below start at that same padding of 3.
  const QRectF menu(bar.left() + 4, bar.bottom(), area.width() * 0.7, row * items.size() + 6);
  p.setPen(QPen(QColor(120, 120, 120), 1));
  p.setBrush(QColor(250, 250, 248));
  p.drawRect(menu);
  for (int i = 0; i < items.size(); ++i) {
    const QRectF line(menu.left() + 2, menu.top() + 3 + i * row, menu.width() - 4, row);
    // The index counts from 0, so 1 marks the second item; an index outside the list marks none.
    const bool on = i == highlighted;
    if (on) p.fillRect(line, QColor(10, 36, 106));
    PaintText(p, line.adjusted(10, 0, 0, 0), items[i], 13, false, on ? Qt::white : kInk, Qt::AlignLeft | Qt::AlignVCenter);
  }
}

// The program's logo: its icon and its name.
void Logo(QPainter& p, const QRectF& area, const QString& caption) {
  const QPixmap icon = ZembraxAppIcon().pixmap(72, 72);
  const QRectF iconBox(area.left() + 24, area.center().y() - 36, 72, 72);
  if (!icon.isNull()) p.drawPixmap(iconBox.topLeft(), icon);
  // The text box starts 12 right of the icon and its width takes off 20, so it ends 8 before the
  // right edge of the area.
  PaintText(p, QRectF(iconBox.right() + 12, area.top(), area.right() - iconBox.right() - 20, area.height()), "ZEMBRAX",
       34, true, QColor(49, 93, 125), Qt::AlignLeft | Qt::AlignVCenter);
  if (!caption.isEmpty()) {
    const QRectF tag(area.right() - 70, area.bottom() - 34, 60, 24);
    p.setPen(QPen(QColor(160, 110, 0), 1.5));
    p.setBrush(QColor(255, 236, 150));
    p.drawRoundedRect(tag, 8, 8);
    PaintText(p, tag, caption, 13, true);
  }
}

// The top left of an image window: its title with the facts it gives.
void WindowTitle(QPainter& p, const QRectF& area) {
  const QRectF title(area.left() + 10, area.top() + 30, area.width() - 20, 26);
  QLinearGradient g(title.topLeft(), title.topRight());
  g.setColorAt(0, QColor(10, 36, 106));
  g.setColorAt(1, QColor(166, 202, 240));
  p.fillRect(title, g);
  PaintText(p, title.adjusted(8, 0, 0, 0), "TT-0003 - Image 7/8 Normal Tiling (110%)", 13, true, Qt::white,
       Qt::AlignLeft | Qt::AlignVCenter);
  // The glow is centred 60 below the middle of the title bar, inside the strip filled next. That
  // strip reaches 140 to each side in a tip picture, so beyond the radius of 120 it keeps the
  // outer colour.
  QRadialGradient picture(title.center() + QPointF(0, 60), 120);
  picture.setColorAt(0, QColor(250, 200, 90));
  picture.setColorAt(1, QColor(150, 40, 90));
  p.fillRect(QRectF(title.left(), title.bottom(), title.width(), 70), picture);
}

// The thumbnails of a sequence, one of them marked.
void Thumbnails(QPainter& p, const QRectF& area) {
  const QColor colours[] = {QColor(200, 60, 60), QColor(60, 140, 200), QColor(240, 190, 40), QColor(60, 170, 90),
                            QColor(150, 80, 190), QColor(240, 120, 40), QColor(40, 60, 120), QColor(200, 200, 60)};
  const double side = 40;
  for (int i = 0; i < 8; ++i) {
    // Four cells to a row, 54 apart. Cell 5 is column 1 of row 1 and so starts 94 right of and 84
    // below the area's corner.
    const QRectF cell(area.left() + 40 + (i % 4) * (side + 14), area.top() + 30 + (i / 4) * (side + 14), side, side);
    QLinearGradient g(cell.topLeft(), cell.bottomRight());
    g.setColorAt(0, colours[i]);
    // The second colour is taken three places on and wraps round: cell 6 runs from colours[6] to
    // colours[1]. Both the loop and the remainder rely on eight colours.
    g.setColorAt(1, colours[(i + 3) % 8]);
    p.fillRect(cell, g);
    if (i == 5) {
      p.setPen(QPen(QColor(255, 0, 0), 3));
      // Without a brush drawRect only outlines, so the thumbnail under the mark stays visible.
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell.adjusted(-3, -3, 3, 3));
    }
  }
}

// A feather in blue.
void Feather(QPainter& p, const QRectF& area) {
  const QPointF base(area.center().x() - 60, area.bottom() - 20);
  const QPointF tip(area.center().x() + 70, area.top() + 20);
  QPainterPath vane;
  vane.moveTo(base);
  vane.cubicTo(base + QPointF(10, -90), tip + QPointF(-80, 10), tip);
  // The second curve leads from the tip back to the base along the other side, which closes the
  // outline so that it can be filled.
  vane.cubicTo(tip + QPointF(10, 70), base + QPointF(100, -10), base);
  QLinearGradient g(base, tip);
  g.setColorAt(0, QColor(20, 60, 170));
  g.setColorAt(1, QColor(120, 180, 255));
  p.setPen(QPen(QColor(10, 30, 100), 1.5));
  p.setBrush(g);
  p.drawPath(vane);
  p.setPen(QPen(QColor(240, 240, 255), 2));
  p.drawLine(base + QPointF(-10, 10), tip);
}

using Painter = std::function<void(QPainter&, const QRectF&)>;

// Maps a picture id to the function that paints it. The table is built on the first call and
// shared by later ones; a new picture needs only a new entry here.
const std::map<int, Painter>& TipPainters() {
  static const std::map<int, Painter> table = {
      {179, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"GOBUT"}); }},
      {180, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"GOFIRSTICON", "GOBAKICON", "GOFWDICON", "GOLASTICON"}); }},
      {182, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"SEQBUT"}, 2.5); }},
      {188, [](QPainter& p, const QRectF& r) { Logo(p, r, "Tip!"); }},
      {189, [](QPainter& p, const QRectF& r) { Logo(p, r, QString()); }},
      {192, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"STOPBUT"}, 3); }},
      {193, [](QPainter& p, const QRectF& r) {
         Menu(p, r.adjusted(20, 10, -20, 0), "Help", {"Help Topics", "Quick start tutorials", "Show me a Tip", "About Zembrax"}, 1);
       }},
      {194, [](QPainter& p, const QRectF& r) {
         const QPointF c = r.center();
         // The caps are 50 wide with gaps of 5, the up arrow standing over the down arrow as on a
         // keyboard.
         Key(p, QRectF(c.x() - 25, c.y() - 55, 50, 46), QString::fromUtf8("\u2191"));
         Key(p, QRectF(c.x() - 80, c.y() - 2, 50, 46), QString::fromUtf8("\u2190"));
         Key(p, QRectF(c.x() - 25, c.y() - 2, 50, 46), QString::fromUtf8("\u2193"));
         Key(p, QRectF(c.x() + 30, c.y() - 2, 50, 46), QString::fromUtf8("\u2192"));
       }},
      {207, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"TILEBUT"}, 3); }},
      {208, [](QPainter& p, const QRectF& r) {
         const QRectF button(r.center().x() - 45, r.center().y() - 16, 90, 32);
         p.setPen(QPen(QColor(90, 90, 90), 1));
         p.setBrush(kFace);
         p.drawRect(button);
         PaintText(p, button, "Set...", 15);
       }},
      {210, [](QPainter& p, const QRectF& r) {
         const QPointF c = r.center();
         Key(p, QRectF(c.x() - 95, c.y() - 28, 90, 56), "Ctrl");
         PaintText(p, QRectF(c.x() - 5, c.y() - 20, 20, 40), "+", 22, true);
         Key(p, QRectF(c.x() + 20, c.y() - 28, 56, 56), "W");
       }},
      {213, [](QPainter& p, const QRectF& r) {
         Menu(p, r.adjusted(20, 10, -20, 0), "Colors", {"Change Color Scheme...", "Manage Image Schemes...", "Change Individual Colors..."}, 1);
       }},
      {218, [](QPainter& p, const QRectF& r) { Feather(p, r); }},
      {228, [](QPainter& p, const QRectF& r) { WindowTitle(p, r); }},
      {229, [](QPainter& p, const QRectF& r) {
         const QRectF window = r.adjusted(30, 16, -30, -16);
         p.setPen(QPen(QColor(120, 120, 120), 1));
         p.setBrush(Qt::white);
         p.drawRect(window);
         const char* tabs[] = {"Contents", "Index", "Search"};
         for (int i = 0; i < 3; ++i) {
           const QRectF tab(window.left() + 6 + i * 76, window.top() + 6, 72, 24);
           // The first tab takes the light colour and plain text of the open page, the other two a
           // yellow fill and bold text.
           p.setBrush(i == 0 ? QColor(250, 250, 248) : QColor(255, 236, 150));
           p.drawRect(tab);
           PaintText(p, tab, tabs[i], 13, i != 0);
         }
       }},
      {270, [](QPainter& p, const QRectF& r) {
         const QRectF box(r.center().x() - 80, r.center().y() - 16, 160, 32);
         p.setPen(QPen(QColor(90, 90, 90), 1));
         p.setBrush(Qt::white);
         p.drawRect(box);
         PaintText(p, box.adjusted(8, 0, -30, 0), "Full Auto", 15, false, kInk, Qt::AlignLeft | Qt::AlignVCenter);
         p.setBrush(kFace);
         p.drawRect(QRectF(box.right() - 26, box.top() + 2, 24, box.height() - 4));
         PaintText(p, QRectF(box.right() - 26, box.top(), 24, box.height()), QString::fromUtf8("\u25bc"), 11);
       }},
      {271, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"GOCOL"}, 2); }},
      {272, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"GOINTERP"}, 2); }},
      {273, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"GOLAY"}, 2); }},
      {274, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"GOLAY", "GOCOL", "GOINTERP"}, 1.2); }},
      {275, [](QPainter& p, const QRectF& r) { Key(p, QRectF(r.center().x() - 30, r.center().y() - 30, 60, 60), "W"); }},
      {277, [](QPainter& p, const QRectF& r) { Buttons(p, r, {"PIXSIZE"}, 3); }},
      {278, [](QPainter& p, const QRectF& r) { Thumbnails(p, r); }},
  };
  return table;
}

}  // namespace

QPixmap DrawTipPicture(int pictureId) {
  const auto found = TipPainters().find(pictureId);
  // An id without an entry gives a null pixmap, which the tip dialog tests for with isNull.
  if (found == TipPainters().end()) return {};
  QPixmap picture(kTipWidth, kTipHeight);
  // A new pixmap has undefined content, so it is filled before the entry paints only parts of it.
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  found->second(p, QRectF(0, 0, kTipWidth, kTipHeight));
  return picture;
}

QPixmap DrawSplashPicture() {
  QPixmap picture(kSplashWidth, kSplashHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, kSplashWidth, kSplashHeight);
  sky.setColorAt(0, QColor(255, 250, 235));
  sky.setColorAt(1, QColor(215, 232, 245));
  // The gradient covers the whole pixmap, so no separate fill is needed before it.
  p.fillRect(picture.rect(), sky);
  // A rosette of petals on the right, in the colours of a warm scheme.
  const QPointF centre(482, 150);
  const QColor petals[] = {QColor(214, 69, 65), QColor(242, 153, 74), QColor(246, 203, 82), QColor(92, 170, 120),
                           QColor(60, 120, 190), QColor(140, 90, 170)};
  for (int ring = 0; ring < 3; ++ring) {
    // The rings have 12, 10 and 8 petals with lengths 112, 80 and 48. The shorter rings come later
    // and lie on top. The longest petal reaches x 594, still inside the width of 600.
    const int count = 12 - ring * 2;
    const double length = 112 - ring * 32;
    for (int i = 0; i < count; ++i) {
      // Each ring is turned 15 degrees further than the one before: petal 1 of ring 2 stands at 45
      // + 30 = 75 degrees.
      const double angle = 360.0 * i / count + ring * 15;
      // Translation and rotation add up on the painter, so each petal starts from the saved state;
      // otherwise the next one would be turned and moved from here.
      p.save();
      p.translate(centre);
      p.rotate(angle);
      QPainterPath petal;
      petal.moveTo(0, 0);
      petal.cubicTo(length * 0.3, -length * 0.22, length * 0.8, -length * 0.16, length, 0);
      petal.cubicTo(length * 0.8, length * 0.16, length * 0.3, length * 0.22, 0, 0);
      // The ring number shifts the colours, so petals of equal index differ between rings. The
      // fill is a copy, and its alpha does not change the list that the dots use again.
      QColor fill = petals[(i + ring) % 6];
      fill.setAlpha(200);
      p.setPen(QPen(fill.darker(140), 1.2));
      p.setBrush(fill);
      p.drawPath(petal);
      p.restore();
    }
  }
  // Stays in force for the dots below too, which are therefore drawn without an outline.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 240, 210));
  p.drawEllipse(centre, 16, 16);
  // Rows of dots across the top left, growing to the right.
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 14; ++i) {
      // The radius grows from 2 to 7.85 while the centres stay 21 apart, so dots in a row do not
      // touch.
      const double r = 2 + i * 0.45;
      QColor c = petals[(i + row) % 6];
      c.setAlpha(150);
      p.setBrush(c);
      // The sine moves each dot up or down by at most 4, and adding the row number shifts the wave
      // from row to row.
      p.drawEllipse(QPointF(24 + i * 21, 28 + row * 22 + std::sin(i * 0.7 + row) * 4), r, r);
    }
  }
  // The name, above the place where the text lines go.
  QFont font = p.font();
  font.setPixelSize(56);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(font);
  // A faint copy, 4 right and 4 down, is drawn first so that it lies under the name as its shadow.
  p.setPen(QColor(49, 93, 125, 60));
  p.drawText(QPointF(14, 165), "ZEMBRAX");
  p.setPen(QColor(49, 93, 125));
  p.drawText(QPointF(10, 161), "ZEMBRAX");
  font.setPixelSize(14);
  font.setBold(false);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  // The painter holds its own copy of the font, so the smaller size takes effect only when it is
  // set again.
  p.setFont(font);
  p.drawText(QPointF(14, 188), "decorative, abstract and patterned pictures");
  return picture;
}

// Drawing calls with any coordinates, sizes, widths and indices: the raster
// device context never crashes, hangs or writes outside its pixels, and every
// pixel it writes keeps the top byte clear.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/RasterDeviceContext.h"

namespace {

// Turns the input into arguments, taken byte by byte in the order they are asked for. Past the end
// it yields zeros rather than failing, so a drawing call that runs out midway is still made in
// full; More tells the loop when to stop.
class Reader {
 public:
  Reader(const std::uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}
  bool More() const { return m_Pos < m_Size; }
  std::uint8_t Byte() { return m_Pos < m_Size ? m_Data[m_Pos++] : 0; }
  // The first byte modulo 4 picks the form: a signed byte, 16 or 32 bits with the low byte first,
  // or an entry of the table. Bytes 01 FF 7F give 32767 and 01 00 80 give -32768; with the input
  // used up, the result is 0.
  int Int() {
    static const int extremes[] = {0, 1, -1, 2, kMaxDeviceCoord, -kMaxDeviceCoord,
                                   kMaxDeviceCoord + 1, -kMaxDeviceCoord - 1, INT_MAX, INT_MIN,
                                   32000, -32000, 64, 1 << 20};
    switch (Byte() % 4) {
      case 0:
        return static_cast<std::int8_t>(Byte());
      case 1: {
        const int lo = Byte();
        const int hi = Byte();
        return static_cast<std::int16_t>(lo | (hi << 8));
      }
      case 2: {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
          // Widened before the shift, because a byte of 0x80 or more moved up 24 bits would not
          // fit an int.
          v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        }
        return static_cast<int>(v);
      }
      default:
        return extremes[Byte() % (sizeof extremes / sizeof extremes[0])];
    }
  }
  POINT Point() {
    const int x = Int();
    const int y = Int();
    return POINT{x, y};
  }
  RECT Rect() {
    const int l = Int();
    const int t = Int();
    const int r = Int();
    const int b = Int();
    return RECT{l, t, r, b};
  }
  COLORREF Colour() {
    // Each part is read in a statement of its own: the order in which a call's arguments are
    // evaluated is not fixed, and the same input must give the same colour.
    const int r = Byte();
    const int g = Byte();
    const int b = Byte();
    return RGB(r, g, b);
  }

 private:
  const std::uint8_t* m_Data;
  size_t m_Size;
  size_t m_Pos = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  Reader in(data, size);
  auto dc = RasterDeviceContext::Create(37, 23);
  auto other = RasterDeviceContext::Create(11, 29);
  if (!dc || !other) {
    std::abort();
  }
  // The limit of 48 calls bounds the length of a run. The index also picks the variant of some
  // calls below, so the same bytes can act differently by position.
  for (int op = 0; op < 48 && in.More(); ++op) {
    switch (in.Byte() % 18) {
      case 0:
      {
        const COLORREF colour = in.Colour();
        dc->SelectSolidPen(colour, in.Int());
      }
        break;
      case 1:
        dc->SelectNullPen();
        break;
      case 2: {
        const int kind = in.Byte() % 3;
        if (kind == 0) {
          dc->SelectSolidBrush(in.Colour());
        } else if (kind == 1) {
          dc->SelectHollowBrush();
        } else {
          dc->SelectNullBrush();
        }
        break;
      }
      case 3:
      case 4:
      case 5: {
        std::vector<POINT> pts(in.Byte() % 12);
        for (POINT& p : pts) {
          p = in.Point();
        }
        // Chosen by the position, not by the case: at op 4 each of the three cases draws a
        // polyline. The list has 0 to 11 points, so it may be empty or too short for a shape.
        const int which = op % 3;
        if (which == 0) {
          dc->Polygon(pts.data(), pts.size());
        } else if (which == 1) {
          dc->Polyline(pts.data(), pts.size());
        } else {
          dc->ClipToPolygon(pts.data(), pts.size());
        }
        break;
      }
      case 6: {
        const POINT a = in.Point();
        const POINT b = in.Point();
        dc->Line(a.x, a.y, b.x, b.y);
        break;
      }
      case 7:
        dc->Ellipse(in.Rect());
        break;
      case 8: {
        const RECT box = in.Rect();
        const POINT a = in.Point();
        const POINT b = in.Point();
        dc->Arc(box, a, b);
        break;
      }
      case 9:
      {
        const RECT rect = in.Rect();
        dc->FillSolidRect(rect, in.Colour());
      }
        break;
      case 10:
        if (in.Byte() % 8 == 0) {
          const POINT at = in.Point();
          std::string text(in.Byte() % 6, 'x');
          for (char& c : text) {
            c = static_cast<char>(in.Byte());
          }
          dc->TextOut(at.x, at.y, text);
        }
        break;
      case 11:
        dc->ClipToEllipse(in.Rect());
        break;
      case 12:
        dc->RemoveClip();
        break;
      case 13: {
        std::vector<GradientVertex> v(in.Byte() % 6);
        for (GradientVertex& g : v) {
          g.x = in.Int();
          g.y = in.Int();
          const int hi = in.Byte();
          g.red = static_cast<std::uint16_t>(hi << 8 | in.Byte());
          g.green = static_cast<std::uint16_t>(in.Byte() << 8);
          g.blue = static_cast<std::uint16_t>(in.Byte() << 8);
        }
        std::vector<GradientTriangle> t(in.Byte() % 4);
        for (GradientTriangle& tri : t) {
          // Indexes run to 7 while there are at most 5 vertices, so a triangle may name a vertex
          // past the count passed to GradientFill.
          tri.v0 = in.Byte() % 8;
          tri.v1 = in.Byte() % 8;
          tri.v2 = in.Byte() % 8;
        }
        dc->GradientFill(v.data(), v.size(), t.data(), t.size());
        break;
      }
      case 14:
      case 15: {
        // An odd byte makes dc its own source, so the areas read and written may overlap.
        const RasterDeviceContext& src = in.Byte() % 2 ? *dc : *other;
        const POINT d = in.Point();
        const POINT e = in.Point();
        const POINT s = in.Point();
        if (op % 2 == 0) {
          dc->BitBlt(d.x, d.y, e.x, e.y, src, s.x, s.y);
        } else {
          const POINT f = in.Point();
          dc->StretchBlt(d.x, d.y, e.x, e.y, src, s.x, s.y, f.x, f.y);
        }
        break;
      }
      case 16: {
        const POINT p = in.Point();
        dc->SetPixel(p.x, p.y, in.Colour());
        const COLORREF c = dc->GetPixel(p.x, p.y);
        // CLR_INVALID is no colour and has its own top byte set, so it is left out of the check.
        if (c != CLR_INVALID && (c >> 24) != 0) {
          std::abort();
        }
        break;
      }
      default:
        other->CopyFrom(*dc);
        break;
    }
  }
  // Both surfaces are checked, since CopyFrom writes to other as well. The stride counts bytes, so
  // each row is found through a byte pointer before it is read as 32-bit pixels.
  for (const RasterDeviceContext* surface : {dc.get(), other.get()}) {
    for (int y = 0; y < surface->Height(); ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          reinterpret_cast<const std::uint8_t*>(surface->Pixels()) +
          static_cast<size_t>(y) * static_cast<size_t>(surface->StrideBytes()));
      for (int x = 0; x < surface->Width(); ++x) {
        if ((row[x] >> 24) != 0) {
          std::abort();
        }
      }
    }
  }
  return 0;
}

/*
 * Reduces pairs of whole numbers to lowest terms and derives picture sizes, boxes and tile offsets
 * from them. Text passes through ParseAspectString or LoadFromPreset, and the resulting pair
 * through Set or CAspectFromRatio, which divide it by gcd. Both refuse a zero side and the default
 * is 1:1, so the stored sides are never 0 and the later divisions by them need no check.
 */
#include "render/Aspect.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of the text, as atoi reads it (saturating instead
// of overflowing). A negative number reads as 0, so that it is refused like
// any other empty side instead of wrapping round to a huge one.
unsigned AtoiUnsigned(std::string_view text) {
  const int v = PresetTextToInt(text);
  return v < 0 ? 0u : static_cast<unsigned>(v);
}

unsigned SaturateToUnsigned(unsigned __int128 v) {
  return v > UINT_MAX ? UINT_MAX : static_cast<unsigned>(v);
}

// a x b / c without overflow: the product is formed exactly before dividing.
unsigned MulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  // Two 64-bit factors fit in 128 bits. The quotient is rounded down, and c must not be 0.
  unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return SaturateToUnsigned(product / c);
}

}  // namespace

unsigned CAspect::gcd(unsigned a, unsigned b) {
  if (a == 0 || b == 0) {
    g_Logger.Log(0, "Error in CAspect::gcd(%d,%d)\n", static_cast<int>(a), static_cast<int>(b));
    return 1;
  }
  // The remainder leaves a below b, so the swap puts the larger number first again: 16 and 9 run
  // (16,9), (9,7), (7,2), (2,1), where 2 % 1 = 0 returns 1.
  for (;;) {
    if (a >= b) {
      a %= b;
      if (a == 0) return b;
    }
    const unsigned t = a;
    a = b;
    b = t;
  }
}

CAspect CAspect::CAspectFromRatio(unsigned width, unsigned height) {
  CAspect aspect;
  const double r = height == 0 ? 0.0 : static_cast<double>(width) / height;
  if (width == 0 || height == 0 || r < 0.05 || r > 20) {
    g_Logger.Log(0, "WARNING: Bad data for aspect ratio constructor:%d:%d\n", static_cast<int>(width),
                 static_cast<int>(height));
    return aspect;
  }
  const unsigned g = gcd(width, height);
  aspect.m_Width = width / g;
  aspect.m_Height = height / g;
  return aspect;
}

bool CAspect::Set(unsigned width, unsigned height) {
  if (width == 0 || height == 0) {
    g_Logger.Log(0, "iWide =%d iHigh=%d in CAspect::Set", static_cast<int>(width), static_cast<int>(height));
    return false;
  }
  const unsigned g = gcd(width, height);
  m_Width = width / g;
  m_Height = height / g;
  return true;
}

bool CAspect::SetFromString(const char* text) {
  unsigned w = 0, h = 0;
  // Parsing into locals keeps the aspect unchanged on failure; "16:0" parses but is then refused
  // by Set.
  if (!ParseAspectString(text, w, h)) return false;
  return Set(w, h);
}

void CAspect::GetDescription(std::string& out) const {
  const char* shape = m_Width == m_Height ? "Square" : (m_Height < m_Width ? "Wide" : "Tall");
  out = StrPrintf("%u:%u (%s)", m_Width, m_Height, shape);
}

std::string CAspect::GetDescription() const {
  std::string out;
  GetDescription(out);
  return out;
}

double CAspect::GetRatio() const { return static_cast<double>(m_Width) / m_Height; }

// At 16:9 a width of 100 gives 900 / 16, rounded down to 56.
unsigned CAspect::GetHeightForWidth(unsigned a) const { return MulDiv(a, m_Height, m_Width); }

unsigned CAspect::GetWidthForHeight(unsigned a) const { return MulDiv(a, m_Width, m_Height); }

void CAspect::GetSizeForLargestSide(unsigned& width, unsigned& height, unsigned largestSide, unsigned xRepeats,
                                    unsigned yRepeats) const {
  const std::uint64_t L = largestSide;
  std::uint64_t bw = m_Width;
  std::uint64_t bh = m_Height;
  // Equal repeats leave the ratio as it is. With 4:3 tiles repeated 2 x 1 the whole is 8:3, so a
  // largest side of 800 gives 800 x 300.
  if (xRepeats != yRepeats) {
    bw *= xRepeats;
    bh *= yRepeats;
  }
  // The divisor is the larger side in both branches, so a zero repeat on one axis gives a zero
  // size, not a division by zero.
  if (bw < bh) {
    height = largestSide;
    width = MulDiv(L, bw, bh);
  } else if (bw > bh) {
    width = largestSide;
    height = MulDiv(L, bh, bw);
  } else {
    width = height = largestSide;
  }
}

// 16:9 gives 1 x 0.5625 and 3:4 gives 0.75 x 1.
void CAspect::GetUnitBoxSize(double& shorterSide, CVec& box) const {
  const double r = GetRatio();
  if (r > 1) {
    box.x = 1;
    box.y = 1 / r;
    shorterSide = box.y;
  } else if (r < 1) {
    box.x = r;
    box.y = 1;
    shorterSide = r;
  } else {
    box = CVec(1, 1, 0);
    shorterSide = 1;
  }
}

void CAspect::GetBoxCorners(CVec& min, CVec& max) const {
  double shorter;
  CVec box;
  GetUnitBoxSize(shorter, box);
  min.x = -box.x / 2;
  min.y = -box.y / 2;
  max.x = box.x / 2;
  max.y = box.y / 2;
}

// The steps equal the box sides of GetUnitBoxSize, so tiles meet edge to edge and the two must
// change together. At 3:4, tile (2, 1) lies at (1.5, 1).
void CAspect::GetTileOffset(CVec& offset, int ix, int iy) const {
  const double r = GetRatio();
  if (r > 1) {
    offset.x = ix;
    offset.y = iy / r;
  } else if (r < 1) {
    offset.x = ix * r;
    offset.y = iy;
  } else {
    offset.x = ix;
    offset.y = iy;
  }
}

void CAspect::SaveToPreset(std::FILE* file) const {
  if (file == nullptr) return;
  std::string line = StrPrintf("Aspect=%u:%u", m_Width, m_Height);
  std::fputs(line.c_str(), file);
}

void CAspect::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  // The search covers the whole file, wherever its position stood before.
  std::rewind(file);
  std::string text = "1:1";
  // Lines are read in pieces of at most 259 characters, as they always were.
  char buffer[260];
  while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
    if (strncasecmp(buffer, "Aspect=", 7) == 0) {
      text = buffer + 7;
      break;
    }
  }
  const unsigned w = AtoiUnsigned(text);
  // Without a colon the height stays 1, so "Aspect=2" gives 2:1.
  unsigned h = 1;
  const size_t colon = text.find(':');
  if (colon != std::string::npos) h = AtoiUnsigned(std::string_view(text).substr(colon + 1));
  *this = CAspectFromRatio(w, h);
}

bool ParseAspectString(const char* text, unsigned& width, unsigned& height) {
  if (text == nullptr) return false;
  const std::string_view s(text);
  size_t i = 0;
  while (i < s.size() && !IsDigit(s[i])) ++i;
  if (i == s.size()) return false;
  const unsigned w = AtoiUnsigned(s.substr(i));
  while (i < s.size() && s[i] != ':') ++i;
  while (i < s.size() && !IsDigit(s[i])) ++i;
  // A text without a colon also ends here, since the search for one has run to the end.
  if (i == s.size()) return false;
  width = w;
  height = AtoiUnsigned(s.substr(i));
  return true;
}

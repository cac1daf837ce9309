// The one colour type of the program: three 8-bit channels, red, green, blue,
// and nothing else (an array of colours holds 3 bytes per colour). Beside it
// stand the colour operations of the generators and the drawing code:
// conversion to and from hue/saturation/value, the random jitter that is the
// source of all colour variation in drawings, blends and a distance.
//
// Hue is in degrees (0 <= h < 360 as produced), saturation and value in 0..1.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "foundation/BasicTypes.h"

class CColor {
 public:
  constexpr CColor() = default;

  // Each channel is stored as its low 8 bits: callers clamp first.
  static constexpr CColor CColorRGB(int red, int green, int blue) {
    CColor c;
    c.m_Red = static_cast<BYTE>(red & 0xFF);
    c.m_Green = static_cast<BYTE>(green & 0xFF);
    c.m_Blue = static_cast<BYTE>(blue & 0xFF);
    return c;
  }

  constexpr int GetRed() const { return m_Red; }
  constexpr int GetGreen() const { return m_Green; }
  constexpr int GetBlue() const { return m_Blue; }

  constexpr bool operator==(const CColor&) const = default;

  // Sum over the channels of the absolute differences: 0..765.
  int GetDistance(const CColor& other) const;

  void GetHsv(double& hue, double& saturation, double& value) const;
  void SetFromHsv(double hue, double saturation, double value);

  // Jitters the colour in HSV space by up to +-90 degrees x amount in hue and
  // +-amount/2 in saturation and value. Always exactly three random draws.
  void Wobble(double amount);

  // For pure black cyan, magenta and yellow are 0 and black is 1.
  void GetCmyk(double& cyan, double& magenta, double& yellow, double& black) const;

  // "black", "dark grey", "grey", "white" or the nearest row of the named-colour
  // table within a distance of 60; otherwise the empty text.
  void GetColorName(std::string& name) const;
  // Each output is skipped when null. The saturation name is not provided.
  void GetHueAndValueNames(std::string* hueName, std::string* satName, std::string* valueName) const;

 private:
  BYTE m_Red = 0;
  BYTE m_Green = 0;
  BYTE m_Blue = 0;
};

static_assert(sizeof(CColor) == 3, "a colour is three bytes");

inline constexpr CColor g_ColorBlack = CColor::CColorRGB(0, 0, 0);
inline constexpr CColor g_ColorWhite = CColor::CColorRGB(255, 255, 255);
inline constexpr CColor g_ColorGreen = CColor::CColorRGB(0, 255, 0);

extern const std::array<const char*, 17> g_HueNames;
extern const std::array<const char*, 7> g_ValueNames;

constexpr COLORREF CColorToCOLORREF(const CColor& c) { return RGB(c.GetRed(), c.GetGreen(), c.GetBlue()); }
constexpr CColor COLORREFToCColor(COLORREF c) {
  return CColor::CColorRGB(GetRValue(c), GetGValue(c), GetBValue(c));
}

// t is clamped into [0, 1]; each channel is trunc(a x (1 - t) + b x t).
CColor BlendColors(const CColor& a, const CColor& b, double t);
// a -> b -> a as t runs 0 -> 0.5 -> 1.
CColor BlendColorsThereAndBack(double t, const CColor& a, const CColor& b);
// a -> b -> c as t runs 0 -> 0.5 -> 1; t outside [0, 1] is taken as 0.
CColor BlendThreeColors(double t, const CColor& a, const CColor& b, const CColor& c);
// a -> b -> c -> a over each whole turn of t.
CColor BlendThreeColorsCyclic(double t, const CColor& a, const CColor& b, const CColor& c);
// True at the first colour whose distance to c is below the limit.
bool IsNearAnyColor(const std::vector<CColor>& colors, const CColor& c, unsigned limit);
// Red, green, blue drawn in that order; three draws.
CColor RandomColorInRanges(int redMin, int redMax, int greenMin, int greenMax, int blueMin, int blueMax);

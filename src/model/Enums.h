// The named choices of generator parameters (how a shape is filled, which way
// a spiral turns, which symmetry a figure has). Each enumeration has a fixed
// table of values 0 .. n-1 and display texts: the one source of the texts that
// the settings dialogs list, in row order, and of the conversion from a chosen
// text back to its value. Generators hold the values as 32-bit ints and
// presets store them as plain integers, so every enumeration here has the
// underlying type int.
//
// For each enumeration E:
//   GetEDesc (value)    the text of the value; an unlisted value shows
//                       "GetEDesc(%d) error" and gives the first row's text;
//   GetEFromDesc (text) the value of the text, compared ignoring ASCII case;
//                       an unlisted text shows "GetEFromDesc(%s) error" and
//                       gives the first row's value, 0;
//   GetERows ()         the rows in order, for drop-down lists.
#pragma once

#include <span>
#include <string_view>

struct EnumRow {
  int value;
  const char* text;
};

// One enumeration's name and rows.
struct EnumTable {
  const char* name;
  std::span<const EnumRow> rows;
};

// the Spirals layout, the Flying leaped interpretation
enum ClockDir : int {
  CD_CLOCKWISE = 0,  // "Clockwise"
  CD_ANTI_CLOCKWISE = 1,  // "Anti-Clockwise"
  CD_RANDOM = 2,  // "Random"
};
const char* GetClockDirDesc(int value);
ClockDir GetClockDirFromDesc(std::string_view text);
std::span<const EnumRow> GetClockDirRows();

// the Clock Face layout, the Graded Grains interpretation
enum SimShape : int {
  SS_DIAMOND = 0,  // "Diamond"
  SS_SQUARE = 1,  // "Square"
  SS_DISK = 2,  // "Disk"
};
const char* GetSimShapeDesc(int value);
SimShape GetSimShapeFromDesc(std::string_view text);
std::span<const EnumRow> GetSimShapeRows();

// seven interpretations (Arabesque, Circled, Graded Grains, Tipsy Geometry, Mirrored Zee, Procreated, String Art) and the outline and fill drawing functions
enum OutFill : int {
  OF_NONE = 0,  // "None"
  OF_OUTLINED = 1,  // "Outlined"
  OF_FILLED = 2,  // "Filled"
  OF_OUTLINED_AND_FILLED = 3,  // "Outlined and Filled"
  OF_RANDOM = 4,  // "Random"
};
const char* GetOutFillDesc(int value);
OutFill GetOutFillFromDesc(std::string_view text);
std::span<const EnumRow> GetOutFillRows();

// the Flamed, Radiance and Radial Dots And Lines interpretations
enum Sidedness : int {
  SD_INNER = 0,  // "Inner"
  SD_OUTER = 1,  // "Outer"
  SD_BOTH = 2,  // "Both"
  SD_RANDOMLY = 3,  // "Randomly"
};
const char* GetSidednessDesc(int value);
Sidedness GetSidednessFromDesc(std::string_view text);
std::span<const EnumRow> GetSidednessRows();

// the Regular Triangles layout
enum Shapeness : int {
  SH_SINGLE_LINES = 0,  // "Single Lines"
  SH_CLOSED_SHAPE = 1,  // "Closed shape"
};
const char* GetShapenessDesc(int value);
Shapeness GetShapenessFromDesc(std::string_view text);
std::span<const EnumRow> GetShapenessRows();

// the Radiance interpretation
enum ColorMode : int {
  CM_GRADED = 0,  // "Graded"
  CM_RANDOM = 1,  // "Random"
};
const char* GetColorModeDesc(int value);
ColorMode GetColorModeFromDesc(std::string_view text);
std::span<const EnumRow> GetColorModeRows();

// the Warp Print interpretation (warp direction)
enum HorVer : int {
  HV_HORIZONTAL = 0,  // "Horizontal"
  HV_VERTICAL = 1,  // "Vertical"
};
const char* GetHorVerDesc(int value);
HorVer GetHorVerFromDesc(std::string_view text);
std::span<const EnumRow> GetHorVerRows();

// the Warp Print interpretation
enum WarpCol : int {
  WC_ALTERNATE = 0,  // "Alternate"
  WC_GRADED = 1,  // "Graded"
};
const char* GetWarpColDesc(int value);
WarpCol GetWarpColFromDesc(std::string_view text);
std::span<const EnumRow> GetWarpColRows();

// the Order From Chaos layout
enum Symm : int {
  SY_LEFT_RIGHT = 0,  // "Left Right Symmetry"
  SY_TOP_BOTTOM = 1,  // "Top Bottom Symmetry"
  SY_BOTH = 2,  // "Both"
  SY_NONE = 3,  // "No Symmetry"
};
const char* GetSymmDesc(int value);
Symm GetSymmFromDesc(std::string_view text);
std::span<const EnumRow> GetSymmRows();

// the Polygonal Art interpretation; the angle helper of the generators
enum AngOrient : int {
  AO_RANDOM = 0,  // "Random"
  AO_FOLLOWS_FORM = 1,  // "Follows Form"
  AO_FIXED = 2,  // "Fixed"
};
const char* GetAngOrientDesc(int value);
AngOrient GetAngOrientFromDesc(std::string_view text);
std::span<const EnumRow> GetAngOrientRows();

// the A B Check Grid layout
enum ABShape : int {
  AB_NOTHING = 0,  // "Nothing"
  AB_POINT = 1,  // "Point"
  AB_VERTICAL_LINES = 2,  // "Vertical Lines"
  AB_HORIZONTAL_LINES = 3,  // "Horizontal Lines"
  AB_CIRCLE = 4,  // "Circle"
  AB_SQUARE = 5,  // "Square"
};
const char* GetABShapeDesc(int value);
ABShape GetABShapeFromDesc(std::string_view text);
std::span<const EnumRow> GetABShapeRows();

// five gradient interpretations
enum GradShad : int {
  GS_RANDOM = 0,  // "Random Shading"
  GS_DISK = 1,  // "Disk Shading"
  GS_RECTANGULAR = 2,  // "Rectangular Shading"
};
const char* GetGradShadDesc(int value);
GradShad GetGradShadFromDesc(std::string_view text);
std::span<const EnumRow> GetGradShadRows();

// the Kites layout
enum KiteHead : int {
  KH_TRIANGLE = 0,  // "Triangle"
  KH_ELLIPSE = 1,  // "Ellipse"
  KH_DIAMOND = 2,  // "Diamond"
  KH_DOT = 3,  // "Dot"
  KH_NONE = 4,  // "None"
};
const char* GetKiteHeadDesc(int value);
KiteHead GetKiteHeadFromDesc(std::string_view text);
std::span<const EnumRow> GetKiteHeadRows();

// the Packed Triangles layout
enum TriangleType : int {
  TT_EQUILATERAL = 0,  // "Equilateral"
  TT_ISOCELES = 1,  // "Isoceles"
  TT_SCALENE = 2,  // "Scalene"
  TT_MIXED = 3,  // "Mixed"
};
const char* GetTriangleTypeDesc(int value);
TriangleType GetTriangleTypeFromDesc(std::string_view text);
std::span<const EnumRow> GetTriangleTypeRows();

// the BrickWall layout
enum PolyDraw : int {
  PD_LINES = 0,  // "Draw as lines"
  PD_CLOSED_SHAPE = 1,  // "Draw as closed shape"
};
const char* GetPolyDrawDesc(int value);
PolyDraw GetPolyDrawFromDesc(std::string_view text);
std::span<const EnumRow> GetPolyDrawRows();

// the Wallpaper layout
enum WpItem : int {
  WP_LINE = 0,  // "Line"
  WP_DOTS = 1,  // "Dots"
  WP_ELLIPSE = 2,  // "Ellipse"
  WP_DIAMOND = 3,  // "Diamond"
  WP_RECTANGLE = 4,  // "Rectangle"
  WP_CROSS = 5,  // "Cross"
};
const char* GetWpItemDesc(int value);
WpItem GetWpItemFromDesc(std::string_view text);
std::span<const EnumRow> GetWpItemRows();

// the Breakup interpretation
enum BreakupType : int {
  BT_FROM_CENTER = 0,  // "Break from center"
  BT_IN_STRIPES = 1,  // "Break in stripes"
};
const char* GetBreakupTypeDesc(int value);
BreakupType GetBreakupTypeFromDesc(std::string_view text);
std::span<const EnumRow> GetBreakupTypeRows();

// the Seeds interpretation
enum InnerShapePresence : int {
  ISP_NO = 0,  // "No"
  ISP_ALWAYS = 1,  // "Always"
  ISP_RANDOM = 2,  // "Random"
  ISP_HORIZONTAL = 3,  // "Horizontal"
  ISP_VERTICAL = 4,  // "Vertical"
};
const char* GetInnerShapePresenceDesc(int value);
InnerShapePresence GetInnerShapePresenceFromDesc(std::string_view text);
std::span<const EnumRow> GetInnerShapePresenceRows();

// the Rose Window layout
enum RoseWindowDecor : int {
  RWD_QUADRILATERAL = 0,  // "Quadrilateral"
  RWD_SEMI_CIRCLE = 1,  // "Semi-Circle"
  RWD_INVERTED_SEMI_CIRCLE = 2,  // "Inverted Semi-Circle"
  RWD_CIRCLE = 3,  // "Circle"
  RWD_DIAMOND = 4,  // "Diamond"
};
const char* GetRoseWindowDecorDesc(int value);
RoseWindowDecor GetRoseWindowDecorFromDesc(std::string_view text);
std::span<const EnumRow> GetRoseWindowDecorRows();

// the Abstract Floral interpretation
enum AbstractLeaf : int {
  AL_WHOLE = 0,  // "Whole Leaf"
  AL_TOP_HALF = 1,  // "Leaf Top Half"
  AL_BOTTOM_HALF = 2,  // "Leaf Bottom Half"
  AL_RANDOM = 3,  // "Random Leaf"
};
const char* GetAbstractLeafDesc(int value);
AbstractLeaf GetAbstractLeafFromDesc(std::string_view text);
std::span<const EnumRow> GetAbstractLeafRows();

// the Constellation interpretation
enum StarType : int {
  ST_SPHERICAL = 0,  // "Spherical Star"
  ST_EMPTY_4 = 1,  // "Empty 4 Pointed Star"
  ST_EMPTY_5 = 2,  // "Empty 5 Pointed Star"
  ST_EMPTY_6 = 3,  // "Empty 6 Pointed Star"
  ST_FILLED_4 = 4,  // "Filled 4 Pointed Star"
  ST_FILLED_5 = 5,  // "Filled 5 Pointed Star"
  ST_FILLED_6 = 6,  // "Filled 6 Pointed Star"
};
const char* GetStarTypeDesc(int value);
StarType GetStarTypeFromDesc(std::string_view text);
std::span<const EnumRow> GetStarTypeRows();

// the Velmora interpretation
enum SILineType : int {
  SIL_SIMPLE = 0,  // "Simple Line"
  SIL_ARC = 1,  // "Arc Line"
  SIL_CURVED = 2,  // "Curved Line"
  SIL_LADDER = 3,  // "Ladder"
  SIL_RANDOM = 4,  // "Random"
};
const char* GetSILineTypeDesc(int value);
SILineType GetSILineTypeFromDesc(std::string_view text);
std::span<const EnumRow> GetSILineTypeRows();

// the Arabesque interpretation (template)
enum ArabType : int {
  AT_CRESCENT = 0,  // "Crescent"
  AT_ESS = 1,  // "Ess"
  AT_RANDOM = 2,  // "Random"
};
const char* GetArabTypeDesc(int value);
ArabType GetArabTypeFromDesc(std::string_view text);
std::span<const EnumRow> GetArabTypeRows();

// the Arabesque interpretation (side of the arch)
enum ArabCurve : int {
  AC_INTERNAL = 0,  // "Internal"
  AC_EXTERNAL = 1,  // "External"
  AC_RANDOM = 2,  // "Random"
};
const char* GetArabCurveDesc(int value);
ArabCurve GetArabCurveFromDesc(std::string_view text);
std::span<const EnumRow> GetArabCurveRows();

// the Arabesque interpretation (decoration along the spine)
enum Decor : int {
  DC_NONE = 0,  // "No Decoration"
  DC_RIBBED = 1,  // "Ribbed"
  DC_DISKED = 2,  // "Disked"
  DC_RANDOM = 3,  // "Random"
};
const char* GetDecorDesc(int value);
Decor GetDecorFromDesc(std::string_view text);
std::span<const EnumRow> GetDecorRows();

// Random picks of the Arabesque enumerations: one draw each,
// GenRandInt (0, 2), (0, 2) and (0, 3).
ArabType GetRandomArabType();
ArabCurve GetRandomArabCurve();
Decor GetRandomDecor();

// An OutFill value drawn by GenRandInt (0, 4): one draw; "None" can come out.
OutFill GetRandomOutFill();

// Every enumeration above, in the order of this file.
std::span<const EnumTable> GetAllEnumTables();

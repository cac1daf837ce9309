/*
 * Turns the numbers of the drawing options into their display texts and back, and draws random
 * values for four of the options. Each option has one constant row array, wrapped with a name into
 * a table, and its public functions are thin wrappers that pass that table to the two shared
 * lookups. An unmatched value or text is logged and answered with the table's first row, so
 * callers get a usable choice instead of an error code. The tables are constants built at compile
 * time, so no call order or set-up is needed here.
 */
#include "model/Enums.h"

#include <string>

#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"

namespace {

// Searches the rows by their value field, not by position, so a table need not be sorted or
// gapless. Value 7 in kHorVerTable matches neither 0 nor 1, so "GetHorVerDesc(7) error" is logged
// and "Horizontal" comes back.
const char* DescOf(const EnumTable& table, int value) {
  for (const EnumRow& row : table.rows) {
    if (row.value == value) return row.text;
  }
  g_Logger.Log(0, "Get%sDesc(%d) error", table.name, value);
  // front() needs at least one row, so a table must not be empty. Which row stands first matters:
  // it is the answer for every unmatched value.
  return table.rows.front().text;
}

// The reverse search, ignoring case but not spelling: "vertical" finds 1 in kHorVerTable, while
// "Diagonal" is logged and gives 0, the value of the first row. A caller cannot tell that 0 from a
// real "Horizontal" by the result; only the log shows the difference.
int FromDescOf(const EnumTable& table, std::string_view text) {
  for (const EnumRow& row : table.rows) {
    if (EqualsNoCase(std::string(text), std::string(row.text))) return row.value;
  }
  // A string_view need not end in a zero byte, which %s relies on, hence the copy. The temporary
  // string lives until the Log call has returned.
  g_Logger.Log(0, "Get%sFromDesc(%s) error", table.name, std::string(text).c_str());
  return table.rows.front().value;
}


// The rows are the single source for both directions, so changing a text also changes what the
// reverse lookup accepts: without the hyphen, "Anticlockwise" would read as 0, Clockwise. The
// table name only goes into the log messages.
constexpr EnumRow kClockDirRows[] = {{0, "Clockwise"}, {1, "Anti-Clockwise"}, {2, "Random"}};
constexpr EnumTable kClockDirTable = {"ClockDir", kClockDirRows};

constexpr EnumRow kSimShapeRows[] = {{0, "Diamond"}, {1, "Square"}, {2, "Disk"}};
constexpr EnumTable kSimShapeTable = {"SimShape", kSimShapeRows};

// Values are compared whole, so 3 is a choice of its own and is not put together from 1 and 2 by
// the lookups.
constexpr EnumRow kOutFillRows[] = {{0, "None"}, {1, "Outlined"}, {2, "Filled"}, {3, "Outlined and Filled"}, {4, "Random"}};
constexpr EnumTable kOutFillTable = {"OutFill", kOutFillRows};

// The last text is "Randomly", unlike the "Random" of other tables: "Random" finds no row here and
// falls back to 0, Inner.
constexpr EnumRow kSidednessRows[] = {{0, "Inner"}, {1, "Outer"}, {2, "Both"}, {3, "Randomly"}};
constexpr EnumTable kSidednessTable = {"Sidedness", kSidednessRows};

constexpr EnumRow kShapenessRows[] = {{0, "Single Lines"}, {1, "Closed shape"}};
constexpr EnumTable kShapenessTable = {"Shapeness", kShapenessRows};

// A text has meaning only within its own table: "Graded" is 0 here but 1 in kWarpColRows, so the
// reverse lookup of one option must not be used for another.
constexpr EnumRow kColorModeRows[] = {{0, "Graded"}, {1, "Random"}};
constexpr EnumTable kColorModeTable = {"ColorMode", kColorModeRows};

constexpr EnumRow kHorVerRows[] = {{0, "Horizontal"}, {1, "Vertical"}};
constexpr EnumTable kHorVerTable = {"HorVer", kHorVerRows};

constexpr EnumRow kWarpColRows[] = {{0, "Alternate"}, {1, "Graded"}};
constexpr EnumTable kWarpColTable = {"WarpCol", kWarpColRows};

// The neutral choice stands last, so an unknown value is described as "Left Right Symmetry" and
// not as "No Symmetry".
constexpr EnumRow kSymmRows[] = {{0, "Left Right Symmetry"}, {1, "Top Bottom Symmetry"}, {2, "Both"}, {3, "No Symmetry"}};
constexpr EnumTable kSymmTable = {"Symm", kSymmRows};

constexpr EnumRow kAngOrientRows[] = {{0, "Random"}, {1, "Follows Form"}, {2, "Fixed"}};
constexpr EnumTable kAngOrientTable = {"AngOrient", kAngOrientRows};

// Here the neutral choice comes first, so an unknown value or text ends as "Nothing".
constexpr EnumRow kABShapeRows[] = {{0, "Nothing"}, {1, "Point"}, {2, "Vertical Lines"}, {3, "Horizontal Lines"}, {4, "Circle"}, {5, "Square"}};
constexpr EnumTable kABShapeTable = {"ABShape", kABShapeRows};

constexpr EnumRow kGradShadRows[] = {{0, "Random Shading"}, {1, "Disk Shading"}, {2, "Rectangular Shading"}};
constexpr EnumTable kGradShadTable = {"GradShad", kGradShadRows};

// "None" is 4 here but 0 in kOutFillRows; an unknown text therefore gives a Triangle head, not a
// missing one.
constexpr EnumRow kKiteHeadRows[] = {{0, "Triangle"}, {1, "Ellipse"}, {2, "Diamond"}, {3, "Dot"}, {4, "None"}};
constexpr EnumTable kKiteHeadTable = {"KiteHead", kKiteHeadRows};

// The reverse lookup accepts the texts exactly as spelled here apart from case; any other spelling
// of row 1 reads as 0, Equilateral.
constexpr EnumRow kTriangleTypeRows[] = {{0, "Equilateral"}, {1, "Isoceles"}, {2, "Scalene"}, {3, "Mixed"}};
constexpr EnumTable kTriangleTypeTable = {"TriangleType", kTriangleTypeRows};

constexpr EnumRow kPolyDrawRows[] = {{0, "Draw as lines"}, {1, "Draw as closed shape"}};
constexpr EnumTable kPolyDrawTable = {"PolyDraw", kPolyDrawRows};

// "Diamond" is 3 here, 2 in kKiteHeadRows and 0 in kSimShapeRows, so the numbers cannot be carried
// from one option to another.
constexpr EnumRow kWpItemRows[] = {{0, "Line"}, {1, "Dots"}, {2, "Ellipse"}, {3, "Diamond"}, {4, "Rectangle"}, {5, "Cross"}};
constexpr EnumTable kWpItemTable = {"WpItem", kWpItemRows};

constexpr EnumRow kBreakupTypeRows[] = {{0, "Break from center"}, {1, "Break in stripes"}};
constexpr EnumTable kBreakupTypeTable = {"BreakupType", kBreakupTypeRows};

// The two directions share the range with the plain answers: "Horizontal" is 3 and "Vertical" 4,
// against 0 and 1 in kHorVerRows.
constexpr EnumRow kInnerShapePresenceRows[] = {{0, "No"}, {1, "Always"}, {2, "Random"}, {3, "Horizontal"}, {4, "Vertical"}};
constexpr EnumTable kInnerShapePresenceTable = {"InnerShapePresence", kInnerShapePresenceRows};

constexpr EnumRow kRoseWindowDecorRows[] = {{0, "Quadrilateral"}, {1, "Semi-Circle"}, {2, "Inverted Semi-Circle"}, {3, "Circle"}, {4, "Diamond"}};
constexpr EnumTable kRoseWindowDecorTable = {"RoseWindowDecor", kRoseWindowDecorRows};

constexpr EnumRow kAbstractLeafRows[] = {{0, "Whole Leaf"}, {1, "Leaf Top Half"}, {2, "Leaf Bottom Half"}, {3, "Random Leaf"}};
constexpr EnumTable kAbstractLeafTable = {"AbstractLeaf", kAbstractLeafRows};

// The empty and filled stars run in the same order of points, so a filled star is its empty one
// plus 3: 2 is the empty star with 5 points and 5 the filled one. Value 0 stands outside this
// pattern.
constexpr EnumRow kStarTypeRows[] = {{0, "Spherical Star"}, {1, "Empty 4 Pointed Star"}, {2, "Empty 5 Pointed Star"}, {3, "Empty 6 Pointed Star"}, {4, "Filled 4 Pointed Star"}, {5, "Filled 5 Pointed Star"}, {6, "Filled 6 Pointed Star"}};
constexpr EnumTable kStarTypeTable = {"StarType", kStarTypeRows};

// "Random" is a stored choice like the others; the lookups return 4 for it and pick no line type
// themselves.
constexpr EnumRow kSILineTypeRows[] = {{0, "Simple Line"}, {1, "Arc Line"}, {2, "Curved Line"}, {3, "Ladder"}, {4, "Random"}};
constexpr EnumTable kSILineTypeTable = {"SILineType", kSILineTypeRows};

constexpr EnumRow kArabTypeRows[] = {{0, "Crescent"}, {1, "Ess"}, {2, "Random"}};
constexpr EnumTable kArabTypeTable = {"ArabType", kArabTypeRows};

constexpr EnumRow kArabCurveRows[] = {{0, "Internal"}, {1, "External"}, {2, "Random"}};
constexpr EnumTable kArabCurveTable = {"ArabCurve", kArabCurveRows};

constexpr EnumRow kDecorRows[] = {{0, "No Decoration"}, {1, "Ribbed"}, {2, "Disked"}, {3, "Random"}};
constexpr EnumTable kDecorTable = {"Decor", kDecorRows};

// Kept by hand in the order of the definitions above. A new table left out here still works
// through its own functions, but whoever walks GetAllEnumTables never sees it.
constexpr EnumTable kAllTables[] = {kClockDirTable, kSimShapeTable, kOutFillTable, kSidednessTable, kShapenessTable, kColorModeTable, kHorVerTable, kWarpColTable, kSymmTable, kAngOrientTable, kABShapeTable, kGradShadTable, kKiteHeadTable, kTriangleTypeTable, kPolyDrawTable, kWpItemTable, kBreakupTypeTable, kInnerShapePresenceTable, kRoseWindowDecorTable, kAbstractLeafTable, kStarTypeTable, kSILineTypeTable, kArabTypeTable, kArabCurveTable, kDecorTable};

}  // namespace

// Takes a plain int, so a number outside the option's range can arrive and is dealt with in
// DescOf. The returned text belongs to the table and must not be freed.
const char* GetClockDirDesc(int value) { return DescOf(kClockDirTable, value); }
// The cast checks nothing: it is right only while the row values agree with the enumerators of
// ClockDir. The same holds for each reverse lookup below.
ClockDir GetClockDirFromDesc(std::string_view text) { return static_cast<ClockDir>(FromDescOf(kClockDirTable, text)); }
// Gives a view of the constant array, not a copy; it stays valid for the whole run of the program.
std::span<const EnumRow> GetClockDirRows() { return kClockDirRows; }

const char* GetSimShapeDesc(int value) { return DescOf(kSimShapeTable, value); }
SimShape GetSimShapeFromDesc(std::string_view text) { return static_cast<SimShape>(FromDescOf(kSimShapeTable, text)); }
std::span<const EnumRow> GetSimShapeRows() { return kSimShapeRows; }

const char* GetOutFillDesc(int value) { return DescOf(kOutFillTable, value); }
OutFill GetOutFillFromDesc(std::string_view text) { return static_cast<OutFill>(FromDescOf(kOutFillTable, text)); }
std::span<const EnumRow> GetOutFillRows() { return kOutFillRows; }

const char* GetSidednessDesc(int value) { return DescOf(kSidednessTable, value); }
Sidedness GetSidednessFromDesc(std::string_view text) { return static_cast<Sidedness>(FromDescOf(kSidednessTable, text)); }
std::span<const EnumRow> GetSidednessRows() { return kSidednessRows; }

const char* GetShapenessDesc(int value) { return DescOf(kShapenessTable, value); }
Shapeness GetShapenessFromDesc(std::string_view text) { return static_cast<Shapeness>(FromDescOf(kShapenessTable, text)); }
std::span<const EnumRow> GetShapenessRows() { return kShapenessRows; }

const char* GetColorModeDesc(int value) { return DescOf(kColorModeTable, value); }
ColorMode GetColorModeFromDesc(std::string_view text) { return static_cast<ColorMode>(FromDescOf(kColorModeTable, text)); }
std::span<const EnumRow> GetColorModeRows() { return kColorModeRows; }

const char* GetHorVerDesc(int value) { return DescOf(kHorVerTable, value); }
HorVer GetHorVerFromDesc(std::string_view text) { return static_cast<HorVer>(FromDescOf(kHorVerTable, text)); }
std::span<const EnumRow> GetHorVerRows() { return kHorVerRows; }

const char* GetWarpColDesc(int value) { return DescOf(kWarpColTable, value); }
WarpCol GetWarpColFromDesc(std::string_view text) { return static_cast<WarpCol>(FromDescOf(kWarpColTable, text)); }
std::span<const EnumRow> GetWarpColRows() { return kWarpColRows; }

const char* GetSymmDesc(int value) { return DescOf(kSymmTable, value); }
Symm GetSymmFromDesc(std::string_view text) { return static_cast<Symm>(FromDescOf(kSymmTable, text)); }
std::span<const EnumRow> GetSymmRows() { return kSymmRows; }

const char* GetAngOrientDesc(int value) { return DescOf(kAngOrientTable, value); }
AngOrient GetAngOrientFromDesc(std::string_view text) { return static_cast<AngOrient>(FromDescOf(kAngOrientTable, text)); }
std::span<const EnumRow> GetAngOrientRows() { return kAngOrientRows; }

const char* GetABShapeDesc(int value) { return DescOf(kABShapeTable, value); }
ABShape GetABShapeFromDesc(std::string_view text) { return static_cast<ABShape>(FromDescOf(kABShapeTable, text)); }
std::span<const EnumRow> GetABShapeRows() { return kABShapeRows; }

const char* GetGradShadDesc(int value) { return DescOf(kGradShadTable, value); }
GradShad GetGradShadFromDesc(std::string_view text) { return static_cast<GradShad>(FromDescOf(kGradShadTable, text)); }
std::span<const EnumRow> GetGradShadRows() { return kGradShadRows; }

const char* GetKiteHeadDesc(int value) { return DescOf(kKiteHeadTable, value); }
KiteHead GetKiteHeadFromDesc(std::string_view text) { return static_cast<KiteHead>(FromDescOf(kKiteHeadTable, text)); }
std::span<const EnumRow> GetKiteHeadRows() { return kKiteHeadRows; }

const char* GetTriangleTypeDesc(int value) { return DescOf(kTriangleTypeTable, value); }
TriangleType GetTriangleTypeFromDesc(std::string_view text) { return static_cast<TriangleType>(FromDescOf(kTriangleTypeTable, text)); }
std::span<const EnumRow> GetTriangleTypeRows() { return kTriangleTypeRows; }

const char* GetPolyDrawDesc(int value) { return DescOf(kPolyDrawTable, value); }
PolyDraw GetPolyDrawFromDesc(std::string_view text) { return static_cast<PolyDraw>(FromDescOf(kPolyDrawTable, text)); }
std::span<const EnumRow> GetPolyDrawRows() { return kPolyDrawRows; }

const char* GetWpItemDesc(int value) { return DescOf(kWpItemTable, value); }
WpItem GetWpItemFromDesc(std::string_view text) { return static_cast<WpItem>(FromDescOf(kWpItemTable, text)); }
std::span<const EnumRow> GetWpItemRows() { return kWpItemRows; }

const char* GetBreakupTypeDesc(int value) { return DescOf(kBreakupTypeTable, value); }
BreakupType GetBreakupTypeFromDesc(std::string_view text) { return static_cast<BreakupType>(FromDescOf(kBreakupTypeTable, text)); }
std::span<const EnumRow> GetBreakupTypeRows() { return kBreakupTypeRows; }

const char* GetInnerShapePresenceDesc(int value) { return DescOf(kInnerShapePresenceTable, value); }
InnerShapePresence GetInnerShapePresenceFromDesc(std::string_view text) { return static_cast<InnerShapePresence>(FromDescOf(kInnerShapePresenceTable, text)); }
std::span<const EnumRow> GetInnerShapePresenceRows() { return kInnerShapePresenceRows; }

const char* GetRoseWindowDecorDesc(int value) { return DescOf(kRoseWindowDecorTable, value); }
RoseWindowDecor GetRoseWindowDecorFromDesc(std::string_view text) { return static_cast<RoseWindowDecor>(FromDescOf(kRoseWindowDecorTable, text)); }
std::span<const EnumRow> GetRoseWindowDecorRows() { return kRoseWindowDecorRows; }

const char* GetAbstractLeafDesc(int value) { return DescOf(kAbstractLeafTable, value); }
AbstractLeaf GetAbstractLeafFromDesc(std::string_view text) { return static_cast<AbstractLeaf>(FromDescOf(kAbstractLeafTable, text)); }
std::span<const EnumRow> GetAbstractLeafRows() { return kAbstractLeafRows; }

const char* GetStarTypeDesc(int value) { return DescOf(kStarTypeTable, value); }
StarType GetStarTypeFromDesc(std::string_view text) { return static_cast<StarType>(FromDescOf(kStarTypeTable, text)); }
std::span<const EnumRow> GetStarTypeRows() { return kStarTypeRows; }

const char* GetSILineTypeDesc(int value) { return DescOf(kSILineTypeTable, value); }
SILineType GetSILineTypeFromDesc(std::string_view text) { return static_cast<SILineType>(FromDescOf(kSILineTypeTable, text)); }
std::span<const EnumRow> GetSILineTypeRows() { return kSILineTypeRows; }

const char* GetArabTypeDesc(int value) { return DescOf(kArabTypeTable, value); }
ArabType GetArabTypeFromDesc(std::string_view text) { return static_cast<ArabType>(FromDescOf(kArabTypeTable, text)); }
std::span<const EnumRow> GetArabTypeRows() { return kArabTypeRows; }

const char* GetArabCurveDesc(int value) { return DescOf(kArabCurveTable, value); }
ArabCurve GetArabCurveFromDesc(std::string_view text) { return static_cast<ArabCurve>(FromDescOf(kArabCurveTable, text)); }
std::span<const EnumRow> GetArabCurveRows() { return kArabCurveRows; }

const char* GetDecorDesc(int value) { return DescOf(kDecorTable, value); }
Decor GetDecorFromDesc(std::string_view text) { return static_cast<Decor>(FromDescOf(kDecorTable, text)); }
std::span<const EnumRow> GetDecorRows() { return kDecorRows; }

// The bounds are literals equal to the first and last values in kArabTypeRows and are not read
// from it, so a row added there is not drawn until the upper bound is raised as well.
ArabType GetRandomArabType() {
  const int value = GenRandInt(0, 2);
  return static_cast<ArabType>(value);
}

ArabCurve GetRandomArabCurve() {
  const int value = GenRandInt(0, 2);
  return static_cast<ArabCurve>(value);
}

// Upper bound 3, as kDecorRows has one row more than the two tables drawn from above.
Decor GetRandomDecor() {
  const int value = GenRandInt(0, 3);
  return static_cast<Decor>(value);
}

OutFill GetRandomOutFill() {
  const int value = GenRandInt(0, 4);
  return static_cast<OutFill>(value);
}

// The view covers kAllTables itself, so callers can hold on to it, and its order is the order of
// that array.
std::span<const EnumTable> GetAllEnumTables() { return kAllTables; }

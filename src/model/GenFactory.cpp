/*
 * Translates between a generator's type id, its display name and its row through linear searches
 * of three constant tables, one each for layouts, interpretations and schemes. The by-id and
 * by-name functions are thin wrappers that hand their table and a log format to one of two shared
 * templates, while the by-row functions index the table directly after a bounds check. Nothing
 * here changes after start-up, so the lookups need no order of calls. A miss is logged at level 0
 * and answered with a fallback value.
 */
#include "model/GenFactory.h"

#include <cstring>

#include "foundation/Format.h"
#include "foundation/Logger.h"

// A row's position is not its id: row 2 holds id 6, "Regular Polygon", and row 5 holds id 2. Since
// presets store the names, rewording one, or trimming the blank that ends "Random Ellipses ",
// makes older presets miss. A new row needs kNumLayoutRows raised too: too many rows do not
// compile, but too few leave trailing rows with id 0 and a null name.
const std::array<GenIdRow, kNumLayoutRows> g_LayoutIdTable = {{
    {0, ""},
    {1, "Mandala"},
    {6, "Regular Polygon"},
    {3, "Random Dots"},
    {4, "Random Sticks"},
    {2, "Random Shapes"},
    {7, "Grid Of Polygons"},
    {8, "Trellis"},
    {5, "Flying Leap"},
    {10, "Sticks And Waves"},
    {11, "Spoked Wheel"},
    {12, "BioGrowth"},
    {13, "Chequer Squares"},
    {14, "Regular Dots"},
    {15, "Single Line"},
    {16, "Paisley"},
    {17, "Random Circles"},
    {18, "Chevrons"},
    {19, "Stripes"},
    {21, "Gridded Shapes"},
    {9, "DottedTrellis"},
    {22, "Random Ellipses "},
    {23, "Regular Triangles"},
    {20, "StringArt"},
    {24, "Spirals"},
    {26, "Stars"},
    {27, "Connected Squares"},
    {28, "Grid of Ellipses"},
    {29, "CelticCircles"},
    {30, "Stream of Bubbles"},
    {31, "Order From Chaos"},
    {32, "Clock Face"},
    {33, "Tavo' Stars"},
    {34, "DumbBells"},
    {35, "Serpentine"},
    {36, "Grid of Shapes"},
    {37, "Complex Paisley"},
    {38, "A B Check Grid"},
    {39, "Packed Disks"},
    {40, "Stick Flowers"},
    {41, "Kites"},
    {42, "Crazy Paving"},
    {43, "BrickWall"},
    {25, "User Form"},
    {44, "Wallpaper"},
    {45, "Parallel Lines"},
    {46, "Rose Window"},
    {47, "Textual"},
    {48, "Packed Triangles"},
    {49, "Stick People"},
    {50, "Komposition"},
}};

// Names need to be unique only within their own table: "Paisley" is id 27 here and id 16 among the
// layouts.
const std::array<GenIdRow, kNumInterpRows> g_InterpIdTable = {{
    {0, ""},
    {1, "Standard"},
    {2, "Circled"},
    {3, "Flying leaped"},
    {4, "Graphic leaved"},
    {5, "Diamond barred"},
    {6, "Sparkled"},
    {24, "Floral"},
    {7, "Ess Disked"},
    {8, "Ribboned"},
    {9, "Garvo Folen"},
    {10, "Arabesque"},
    {11, "Zig Zag"},
    {12, "Tipsy Geometry"},
    {13, "Procreated"},
    {14, "Flamed"},
    {15, "Curves And Rings"},
    {16, "String Art"},
    {17, "Graded Grains"},
    {18, "Radiance"},
    {25, "Seeds"},
    {26, "Gradient Shapes"},
    {19, "Warp Print"},
    {20, "Grass"},
    {21, "ILOL"},
    {22, "Colorful Magnetism"},
    {23, "Clumps"},
    {27, "Paisley"},
    {28, "Polygonal Art"},
    {29, "Optical Art"},
    {30, "Ameba"},
    {31, "Psychedelic"},
    {32, "Rough Sketch"},
    {33, "Gradient Triangles"},
    {34, "Ostrevant"},
    {35, "Breakup"},
    {36, "Wrigglies"},
    {37, "Waviness"},
    {38, "Abstract Floral"},
    {39, "Constellation"},
    {40, "Velmora"},
    {41, "Radial Dots And Lines"},
    {42, "Persian Decor"},
    {43, "Mirrored Zee"},
}};

// In this table each id equals its row number, unlike in the other two.
const std::array<GenIdRow, kNumSchemeRows> g_SchemeIdTable = {{
    {0, ""},
    {1, "Random colors"},
    {2, "Hsv selected colors"},
    {3, "Colors from an image"},
    {4, "Complementary"},
}};

namespace {

// missFormat must hold exactly one %d, which receives the id.
template <size_t N>
const char* NameOfId(const std::array<GenIdRow, N>& table, int id, const char* missFormat) {
  for (const GenIdRow& row : table) {
    if (row.id == id) return row.name;
  }
  g_Logger.Log(0, missFormat, id);
  // Null marks an unknown id, distinct from the "" that id 0 finds in row 0.
  return nullptr;
}

// missFormat must hold exactly one %s, which receives the name.
template <size_t N>
int IdOfName(const std::array<GenIdRow, N>& table, const char* name, const char* missFormat) {
  // Null becomes "", which matches row 0 and so returns 0 before the log line is reached.
  if (name == nullptr) name = "";
  for (const GenIdRow& row : table) {
    if (EqualsNoCase(row.name, name)) return row.id;
  }
  g_Logger.Log(0, missFormat, name);
  // The same 0 comes back for an empty name, so only the log tells an unknown name apart.
  return 0;
}

}  // namespace

const char* GetLayoutNameString(int id) { return NameOfId(g_LayoutIdTable, id, "GLNS: could not find string for %d"); }
const char* GetInterpNameString(int id) { return NameOfId(g_InterpIdTable, id, "GINS: could not find string for %d"); }
const char* GetSchemeNameString(int id) {
  return NameOfId(g_SchemeIdTable, id, "GetSchemeNameString: could not find string for %d");
}

int GetLayoutNumFromString(const char* name) {
  return IdOfName(g_LayoutIdTable, name, "GLNFS: could not find match to %s");
}
int GetInterpNumFromString(const char* name) {
  return IdOfName(g_InterpIdTable, name, "GINFS: could not find match to %s");
}
int GetSchemeNumFromString(const char* name) {
  return IdOfName(g_SchemeIdTable, name, "GCNFS: could not find match to %s");
}

// Being unsigned, row needs one comparison: a caller's -1 arrives as 4294967295, fails it, and is
// logged as -1 again through the cast. Unlike the lookup by id, a miss gives row 0's "" and not
// null.
const char* GetLayoutNameStringByIndex(unsigned row) {
  if (row < kNumLayoutRows) return g_LayoutIdTable[row].name;
  g_Logger.Log(0, "GLNSBI: %d", static_cast<int>(row));
  return g_LayoutIdTable[0].name;
}

// Turns a list position into a type id, for example row 8 into 5, "Flying Leap".
int GetLayoutNumByIndex(unsigned row) {
  if (row < kNumLayoutRows) return g_LayoutIdTable[row].id;
  g_Logger.Log(0, "GLNBI: %d", static_cast<int>(row));
  return 0;
}

const char* GetInterpNameByIndex(unsigned row) {
  if (row < kNumInterpRows) return g_InterpIdTable[row].name;
  g_Logger.Log(0, "GINBI: %d", static_cast<int>(row));
  return g_InterpIdTable[0].name;
}

const char* GetSchemeNameByIndex(unsigned row) {
  if (row < kNumSchemeRows) return g_SchemeIdTable[row].name;
  g_Logger.Log(0, "GCNBI: %d", static_cast<int>(row));
  return g_SchemeIdTable[0].name;
}

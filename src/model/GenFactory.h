// The three id tables that join a generator's type id with its display name,
// and the lookups over them. Presets store display names, the choose lists
// show the rows in table order, and the random factories pick by row; the
// factories themselves are static members of the generator bases.
//
// Row 0 of each table is {0, ""}; the other rows hold ids 1..n once each in
// an order of their own. Display names are kept exactly, blanks included.
#pragma once

#include <array>

struct GenIdRow {
  int id;
  const char* name;
};

constexpr unsigned kNumLayoutRows = 51;
constexpr unsigned kNumInterpRows = 44;
constexpr unsigned kNumSchemeRows = 5;

extern const std::array<GenIdRow, kNumLayoutRows> g_LayoutIdTable;
extern const std::array<GenIdRow, kNumInterpRows> g_InterpIdTable;
extern const std::array<GenIdRow, kNumSchemeRows> g_SchemeIdTable;

// By id: the display name, or null with a level-0 line. Id 0 gives "".
const char* GetLayoutNameString(int id);
const char* GetInterpNameString(int id);
const char* GetSchemeNameString(int id);

// By name, ignoring case, whole text: the id, or 0 with a level-0 line. An
// empty (or null) name gives 0 without a message.
int GetLayoutNumFromString(const char* name);
int GetInterpNumFromString(const char* name);
int GetSchemeNumFromString(const char* name);

// By row: out of range gives a level-0 line and "" (or 0).
const char* GetLayoutNameStringByIndex(unsigned row);
int GetLayoutNumByIndex(unsigned row);
const char* GetInterpNameByIndex(unsigned row);
const char* GetSchemeNameByIndex(unsigned row);

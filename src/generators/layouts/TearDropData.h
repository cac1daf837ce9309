// The paisley teardrop: a tapering, curled drop built on a growing-line
// centre line, wide with a rounded start and narrowing to a small rounded tip.
// CTearDropData holds how one drop is drawn: the ribs that cross it, and
// whether its outline shape, its centre line, dots along the centre line and
// dots along the outline are added. A record is written to a preset as five
// lines whose keys are the owner's prefix, two underscores and the field name
// ("m_BigTearDropData__bShapeOutlined").
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

#include "foundation/Vec.h"
#include "model/Enums.h"
#include "model/GenHelpers.h"
#include "model/GenUtils.h"

class CTeskLay;

enum RibsType : int {
  RT_NO_RIBS = 0,          // "No Ribs"
  RT_HORIZONTAL_RIBS = 1,  // "Horizontal Ribs": straight across, to the outline on both sides
  RT_UPWARD_RIBS = 2,      // "Upward Ribs": slanting forward, to beside the next centre point
  RT_DOWNWARD_RIBS = 3,    // "Downward Ribs": short spokes back towards the centre point two behind
};
// The text of a value; an unlisted value logs "GetRibsTypeDesc(%d) error" and
// gives "No Ribs".
const char* GetRibsTypeDesc(int value);
// The value of a text, compared ignoring case; an unlisted text logs
// "GetRibsTypeFromDesc(%s) error" and gives 0.
RibsType GetRibsTypeFromDesc(std::string_view text);
// The four rows in value order, for a drop-down list.
std::span<const EnumRow> GetRibsTypeRows();

struct CTearDropData {
  RibsType eRibsType = RT_NO_RIBS;
  bool bShapeOutlined = false;
  bool bCenterLined = false;
  bool bCenterDotted = false;
  bool bOutlineDotted = false;

  bool operator==(const CTearDropData&) const = default;

  // Draws one teardrop into the form, then fits the whole form into the box
  // with corners a (lower left) and b (upper right). Since the fit moves
  // every primitive of the form, draw each drop into an empty form. Three
  // draws (the bend of the centre line), whatever the record says.
  void DrawIntoLayout(CTeskLay& form, const CVec& a, const CVec& b) const;
};

// The record's five preset members under "<prefix>__<field>", in the order
// they are written: the four flags, then the ribs type. The visitor is
// called as f(key, member) for the flags and f(key, member, guard) for the
// ribs type, with the key valid for that call only: a ribs type that no
// choice gives takes first's.
template <class Record, class F>
void VisitTearDropData(const char* prefix, Record& record, F&& f, const CTearDropData& first = {}) {
  std::string key;
  f(GetFullPresetName(key, "bShapeOutlined", prefix).c_str(), record.bShapeOutlined);
  f(GetFullPresetName(key, "bCenterLined", prefix).c_str(), record.bCenterLined);
  f(GetFullPresetName(key, "bCenterDotted", prefix).c_str(), record.bCenterDotted);
  f(GetFullPresetName(key, "bOutlineDotted", prefix).c_str(), record.bOutlineDotted);
  f(GetFullPresetName(key, "eRibsType", prefix).c_str(), record.eRibsType,
    PresetGuardOrDefault(RT_NO_RIBS, RT_DOWNWARD_RIBS, first.eRibsType));
}

// The record as one line of a generator's parameter list,
// Record(CTearDropData{...}), under the member's name as the prefix; first
// is the record's first value.
template <class F>
void VisitPresetRecord(const char* prefix, CTearDropData& record, F&& f, const CTearDropData& first) {
  VisitTearDropData(prefix, record, f, first);
}
template <class F>
void VisitPresetRecord(const char* prefix, const CTearDropData& record, F&& f, const CTearDropData& first) {
  VisitTearDropData(prefix, record, f, first);
}

// Writes or reads the five lines; a missing key gives false or 0 with the
// reader's message, a ribs type that no choice gives "No Ribs". A null file
// is left alone.
void SaveTearDropData(std::FILE* file, const char* prefix, const CTearDropData& record);
void LoadTearDropData(std::FILE* file, const char* prefix, CTearDropData& record);

/*
 * Builds a teardrop from a random centre line by setting points off to both sides at a shrinking
 * width, then adds the ribs, dots, outline and centre line that the record asks for. Everything is
 * drawn at the centre line's own scale and fitted into the caller's box at the end. The rest turns
 * rib types into texts and back, and passes records to and from presets.
 */
#include "generators/layouts/TearDropData.h"

#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "generators/layouts/GrowthLine.h"
#include "model/GenHelpers.h"
#include "model/TeskLay.h"
#include "render/GPline.h"
#include "render/Shape.h"

namespace {

// The first row must stay "No Ribs": GetRibsTypeDesc falls back to it by position. The texts are
// also what GetRibsTypeFromDesc matches.
constexpr EnumRow kRibsTypeRows[] = {
    {RT_NO_RIBS, "No Ribs"},
    {RT_HORIZONTAL_RIBS, "Horizontal Ribs"},
    {RT_UPWARD_RIBS, "Upward Ribs"},
    {RT_DOWNWARD_RIBS, "Downward Ribs"},
};

// The drop's width along its centre line, from its start to its end.
constexpr double kStartWidth = 0.75;
constexpr double kEndWidth = 0.1;
// The length of a slanting rib against the half width.
constexpr double kRibLengthFactor = 0.8;
// The points of the start cap of the outline, its two ends included.
constexpr unsigned kStartCapPoints = 30;

// The point d from a, square to the direction from a to b: on its right-hand
// side seen along that direction, or on its left-hand side.
CVec RightOffset(const CVec& a, const CVec& b, double d) {
  // Going from (0, 0) towards (1, 0) with d = 0.2, the right-hand point is (0, -0.2) and the
  // left-hand one (0, 0.2).
  CVec v(d, 0.0, 0.0);
  v.Rotate(a.AngleTo(b) - g_HalfPi);
  return a + v;
}

CVec LeftOffset(const CVec& a, const CVec& b, double d) {
  CVec v(d, 0.0, 0.0);
  v.Rotate(a.AngleTo(b) + g_HalfPi);
  return a + v;
}

}  // namespace

const char* GetRibsTypeDesc(int value) {
  for (const EnumRow& row : kRibsTypeRows) {
    if (row.value == value) return row.text;
  }
  g_Logger.Log(0, "GetRibsTypeDesc(%d) error", value);
  return kRibsTypeRows[0].text;
}

RibsType GetRibsTypeFromDesc(std::string_view text) {
  for (const EnumRow& row : kRibsTypeRows) {
    if (EqualsNoCase(std::string(text), std::string(row.text))) return static_cast<RibsType>(row.value);
  }
  g_Logger.Log(0, "GetRibsTypeFromDesc(%s) error", std::string(text).c_str());
  return RT_NO_RIBS;
}

std::span<const EnumRow> GetRibsTypeRows() { return kRibsTypeRows; }

// Saving and loading go through the same visitor, so the keys and their order cannot drift apart.
void SaveTearDropData(std::FILE* file, const char* prefix, const CTearDropData& record) {
  if (file == nullptr) return;
  VisitTearDropData(prefix, record, PresetMemberWriter(file));
}

void LoadTearDropData(std::FILE* file, const char* prefix, CTearDropData& record) {
  if (file == nullptr) return;
  VisitTearDropData(prefix, record, PresetMemberReader(file));
}

void CTearDropData::DrawIntoLayout(CTeskLay& form, const CVec& a, const CVec& b) const {
  CGrowthLine growth;
  growth.SetRandomTeardrop();
  CGPline centre;
  growth.FillVertList(centre, CGrowthLine::kTeardropMinDist);
  const VecList_t& c = centre.GetPoints();
  const unsigned m = centre.GetNumPoints();
  const double total = centre.GetLength();
  CGPline right;
  CGPline left;

  // Each step handles the segment from c[i - 1] to c[i], so m centre points give m - 1 points per
  // side. The caps below read the first and last of these, which needs at least two centre points.
  for (unsigned i = 1; i < m; ++i) {
    const double t = centre.GetLengthOfFirstSegments(i) / total;
    // The width falls evenly with the distance travelled: at t = 0.5 it is 0.425, so hw is 0.2125.
    const double width = t * (kEndWidth - kStartWidth) + kStartWidth;
    const double hw = width / 2;
    const CVec& p = c[i - 1];
    const CVec& q = c[i];
    const CVec r = RightOffset(p, q, hw);
    const CVec l = LeftOffset(p, q, hw);
    right.AddPoint(r);
    left.AddPoint(l);
    if (bCenterDotted) form.AddPointVec(p);
    if (bOutlineDotted) {
      form.AddPointVec(r);
      form.AddPointVec(l);
    }
    switch (eRibsType) {
      case RT_HORIZONTAL_RIBS:
        form.AddLineVec(p, r);
        form.AddLineVec(p, l);
        break;
      case RT_UPWARD_RIBS:
        // The rib ends beside q, square to the segment after it, so the last segment, with no c[i
        // + 1], gets none.
        if (i < m - 1) {
          const CVec& n = c[i + 1];
          form.AddLineVec(p, RightOffset(q, n, kRibLengthFactor * hw));
          form.AddLineVec(p, LeftOffset(q, n, kRibLengthFactor * hw));
        }
        break;
      case RT_DOWNWARD_RIBS:
        // c[i - 2] does not exist for the first centre point.
        if (i >= 2) {
          const CVec& n = c[i - 2];
          form.AddLineVec(p, RightOffset(p, n, kRibLengthFactor * hw));
          form.AddLineVec(p, LeftOffset(p, n, kRibLengthFactor * hw));
        }
        break;
      default:
        break;
    }
  }

  const unsigned k = m / 3;
  // The start cap: ribs fanning from the first centre point, and its dots.
  if (eRibsType != RT_NO_RIBS || bOutlineDotted) {
    CGPline cap;
    cap.AddSemicircle(right.GetFirstPoint(), left.GetFirstPoint(), k, true);
    for (const CVec& p : cap.GetPoints()) {
      if (eRibsType != RT_NO_RIBS) form.AddLineVec(c[0], p);
      if (bOutlineDotted) form.AddPointVec(p);
    }
  }

  if (bShapeOutlined) {
    CShape outline;
    // The pieces must follow one another round the drop: up the left side, across the tip, back
    // down the right side in reverse, and across the start to the first left point. Another order
    // would make the outline cross itself.
    for (const CVec& p : left.GetPoints()) outline.AddPoint(p);
    outline.AddSemicircle(left.GetLastPoint(), right.GetLastPoint(), k, false);
    const VecList_t& rightPoints = right.GetPoints();
    for (auto it = rightPoints.rbegin(); it != rightPoints.rend(); ++it) outline.AddPoint(*it);
    outline.AddSemicircle(right.GetFirstPoint(), left.GetFirstPoint(), kStartCapPoints, false);
    form.AddShape(outline);
  }

  if (bCenterLined) {
    for (unsigned i = 1; i < m; ++i) form.AddLineVec(c[i - 1], c[i]);
  }

  // This has to come last, as anything added later would miss the move into the box.
  form.FitIntoBox(a, b);
}

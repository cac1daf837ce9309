#include "generators/interps/PaisleyInt.h"

#include <cmath>
#include <string>

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/DrawData.h"
#include "model/DrawingNotices.h"
#include "model/Enums.h"
#include "model/GenUtils.h"
#include "model/ShapeUtils.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

namespace {

constexpr const char* kInKey = "m_InShpData";
constexpr const char* kOutKey = "m_OutShpData";
constexpr const char* kFillKey = "m_FillShpData";
constexpr const char* kLineKey = "m_LineShpData";

void StartRecord(CShapeData& d) {
  d.m_Width = CPaisleyInt::kDefaultShapeSize;
  d.m_Height = CPaisleyInt::kDefaultShapeSize;
  d.m_WidthMax = CPaisleyInt::kMaxShapeSize;
  d.m_HeightMax = CPaisleyInt::kMaxShapeSize;
  d.m_WidthMin = 0;
  d.m_HeightMin = 0;
  d.m_szFullName = g_ShapeCatalog.GetRandomShapeName();
}

void RandomizeRecord(CShapeData& d) {
  d.m_Width = GenRandDouble(0, 0.1);
  d.m_Height = GenRandDouble(0, 0.1);
  d.m_szFullName = g_ShapeCatalog.GetRandomShapeName();
}

// The slider limits of a record, the ranges the shape chooser offers: each
// within the bounds of the value it limits, or, outside them or not a
// number, the limit a generator starts with; a least past its most takes
// its own first value (0), so that the chooser never gets an empty range.
void GuardRecordLimits(CShapeData& d, const char* prefix) {
  constexpr PresetGuard<double> kShapeSizeLimitGuard =
      PresetGuardOrDefault(0.0, CPaisleyInt::kMaxPresetShapeSize, CPaisleyInt::kMaxShapeSize).WithDrawSlack();
  struct Pair {
    double CShapeData::*min;
    double CShapeData::*max;
    const char* minName;
    const char* maxName;
    PresetGuard<double> maxGuard;
  };
  const Pair pairs[] = {
      {&CShapeData::m_WidthMin, &CShapeData::m_WidthMax, "m_WidthMin", "m_WidthMax", kShapeSizeLimitGuard},
      {&CShapeData::m_HeightMin, &CShapeData::m_HeightMax, "m_HeightMin", "m_HeightMax", kShapeSizeLimitGuard},
      {&CShapeData::m_LineWidthMin, &CShapeData::m_LineWidthMax, "m_LineWidthMin", "m_LineWidthMax",
       PresetGuardOrDefault(0.0, CPaisleyInt::kMaxPresetLineWidth, CPaisleyInt::kMaxPresetLineWidth)},
      {&CShapeData::m_SizeVarMin, &CShapeData::m_SizeVarMax, "m_SizeVarMin", "m_SizeVarMax",
       PresetGuardOrDefault(0.0, 1.0, 1.0)},
  };
  std::string key;
  for (const Pair& p : pairs) {
    double& min = d.*p.min;
    double& max = d.*p.max;
    GetFullPresetName(key, p.maxName, prefix);
    max = GuardPresetValue(key.c_str(), max, p.maxGuard);
    GetFullPresetName(key, p.minName, prefix);
    min = GuardPresetValue(key.c_str(), min, PresetGuardOrDefault(0.0, max, 0.0));
  }
}

// Brings the numbers of a loaded record that the drawing reads into bounds
// (see the class's guards), and the chooser's ranges with them.
void GuardRecord(CShapeData& d, const char* prefix) {
  GuardRecordLimits(d, prefix);
  std::string key;
  auto size = [&](double& v, const char* name) {
    GetFullPresetName(key, name, prefix);
    if (v < 0) {
      v = GuardPresetValue(key.c_str(), v, 0.0, CPaisleyInt::kMaxPresetShapeSize);
    } else {
      v = GuardPresetValue(
          key.c_str(), v,
          PresetGuardOrDefault(0.0, CPaisleyInt::kMaxPresetShapeSize, CPaisleyInt::kDefaultShapeSize).WithDrawSlack());
    }
  };
  size(d.m_Width, "m_Width");
  size(d.m_Height, "m_Height");
  const CShapeData fresh;
  GetFullPresetName(key, "m_LineWidth", prefix);
  if (!(d.m_LineWidth <= CPaisleyInt::kMaxPresetLineWidth)) {
    d.m_LineWidth = GuardPresetValue(key.c_str(), d.m_LineWidth,
                                     PresetGuardOrDefault(-1e300, CPaisleyInt::kMaxPresetLineWidth, fresh.m_LineWidth));
  }
  GetFullPresetName(key, "m_SizeVar", prefix);
  d.m_SizeVar = GuardPresetValue(key.c_str(), d.m_SizeVar, PresetGuardOrDefault(0.0, 1.0, fresh.m_SizeVar));
}

// A shape that stands taller than wide is spaced by the record's height and
// turned a further eighth of a turn.
double PieceLength(const CShapeData& d, double orientation) { return orientation == 0 ? d.m_Width : d.m_Height; }

// One shape of a row: colours fill then outline, the height's and then the
// width's variation, then the shape placed by its origin at p.
void PlaceShape(CGrafDest* dest, CTolvanePalette& palette, const CMatrix& device, const CShape* shape,
                const CShapeData& d, const CVec& origin, double turn, const CVec& p, unsigned fillPart,
                unsigned outlinePart) {
  CSolidBrush brush;
  brush.m_Color1 = palette.GetIndexedColor(fillPart);
  brush.m_OutlineColor = palette.GetIndexedColor(outlinePart);
  brush.m_OutlineWidth = d.m_LineWidth;
  brush.m_iStyle = d.m_LineWidth > 0 ? 1 : 0;
  const double sy = DoRandomVarition(d.m_Height, d.m_SizeVar);
  const double sx = DoRandomVarition(d.m_Width, d.m_SizeVar);
  DSSAT(dest, shape, origin, CVec(sx, sy, 0), turn, p, &brush, device);
}

// A row of shapes of the record along the closed outline, on its inner or
// outer side.
void DoClosedShape(CGrafDest* dest, const CVertList& outline, const CShapeData& d, Sidedness side,
                   CTolvanePalette& palette, unsigned fillPart, unsigned outlinePart, const CMatrix& device,
                   const CPaisleyInt& gen) {
  // A row that failed before has stopped the picture: no second message.
  if (g_bAbort) return;
  const CShape* shape = FindCatalogShape(d.m_szFullName.c_str());
  if (shape == nullptr) {
    g_Logger.Log(1, "PaisleyIntOutliner,GetShapePtrFromName(%s) failed", d.m_szFullName.c_str());
    StopPictureFromGenerator();
    return;
  }
  CVec origin;
  if (side == SD_INNER) {
    origin = CVec(0, -gen.GetInShpOffset(), 0);
  } else if (side == SD_OUTER) {
    origin = CVec(0, gen.GetOutShpOffset(), 0);
  } else {
    g_Logger.Log(1, "DoClosedShape bad sidedness parameter:%d", static_cast<int>(side));
    StopPictureFromGenerator();
    return;
  }
  const double o = shape->GetOrientationAngle();
  const unsigned pieces = GetNumSegmentsAlongVertList(outline, PieceLength(d, o));
  // Both ends of the walk fall on the outline's start: it carries two shapes,
  // along the first and along the closing edge.
  for (unsigned i = 0; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces;
    const CVec p = outline.GetPointAtTee(t, "DoClosedShape");
    SegPoint sp;
    outline.GetSegPointAtTee(sp, t, "PaisleyIntLiner");
    PlaceShape(dest, palette, device, shape, d, origin, sp.m_SegmentAngle + o, p, fillPart, outlinePart);
    if (g_bAbort) break;
  }
}

}  // namespace

CPaisleyInt::CPaisleyInt() {
  m_NamedCols.AddPartNames({"Inner Shape Outline", "Innner Shape Fill", "Outer Shape Outline", "Outer Shape Fill",
                            "Filler Shape Outline", "Filler Shape Fill", "Liner Shape Outline", "Liner Shape Fill"});
  StartRecord(m_InShpData);
  StartRecord(m_FillShpData);
  StartRecord(m_LineShpData);
  StartRecord(m_OutShpData);
}

void CPaisleyInt::Randomize() {
  NextRandom();
  RandomizeRecord(m_InShpData);
  m_InShpOffset = GenRandDouble(0, 0.1);
  RandomizeRecord(m_OutShpData);
  m_OutShpOffset = GenRandDouble(0, 0.1);
  RandomizeRecord(m_FillShpData);
  RandomizeRecord(m_LineShpData);
}

void CPaisleyInt::SaveToPreset(std::FILE* file) const {
  if (file == nullptr) return;
  SavePresetMembers(*this, file);
  m_InShpData.SaveToPreset(file, kInKey);
  m_OutShpData.SaveToPreset(file, kOutKey);
  m_FillShpData.SaveToPreset(file, kFillKey);
  m_LineShpData.SaveToPreset(file, kLineKey);
}

void CPaisleyInt::LoadFromPreset(std::FILE* file) {
  if (file == nullptr) return;
  LoadPresetMembers(*this, file);
  struct Record {
    CShapeData* data;
    const char* key;
  };
  for (const Record& r : {Record{&m_InShpData, kInKey}, Record{&m_OutShpData, kOutKey},
                          Record{&m_FillShpData, kFillKey}, Record{&m_LineShpData, kLineKey}}) {
    r.data->LoadFromPreset(file, r.key);
    GuardRecord(*r.data, r.key);
  }
}

ZX_DRAW_CALLBACK(CPaisleyIntLiner, CPaisleyInt, CGLine, "Bad pointer in CPaisleyIntLiner()") {
  if (g_bAbort) return;
  const CShapeData& d = a.gen.GetLineShpData();
  const CShape* shape = FindCatalogShape(d.m_szFullName.c_str());
  if (shape == nullptr) {
    g_Logger.Log(1, "PaisleyIntLiner,GetShapePtrFromName(%s) failed", d.m_szFullName.c_str());
    StopPictureFromGenerator();
    return;
  }
  const double o = shape->GetOrientationAngle();
  // At least 2 and at most 200 shapes, the first and last on the line's ends.
  const unsigned n = GetNumSegmentsAlongLine(a.prim, PieceLength(d, o));
  const double turn = a.prim.GetAngle() + o;
  for (unsigned i = 0; i < n; ++i) {
    const CVec p = a.prim.GetPointAtTee(static_cast<double>(i) / (n - 1), "Paisley, ShapePos");
    PlaceShape(a.dest, a.palette, a.matrix, shape, d, g_ZeroVec, turn, p, CPaisleyInt::kLinerFillCol,
               CPaisleyInt::kLinerOutlineCol);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CPaisleyIntOutliner, CPaisleyInt, CVertList, "Bad pointer in CPaisleyIntOutliner()") {
  const CShapeData& out = a.gen.GetOutShpData();
  if (out.m_Height > 0 && out.m_Width > 0) {
    DoClosedShape(a.dest, a.prim, out, SD_OUTER, a.palette, CPaisleyInt::kOuterFillCol,
                  CPaisleyInt::kOuterOutlineCol, a.matrix, a.gen);
  }
  const CShapeData& in = a.gen.GetInShpData();
  if (in.m_Height > 0 && in.m_Width > 0) {
    DoClosedShape(a.dest, a.prim, in, SD_INNER, a.palette, CPaisleyInt::kInnerFillCol,
                  CPaisleyInt::kInnerOutlineCol, a.matrix, a.gen);
  }
}

ZX_DRAW_CALLBACK(CPaisleyIntEllipser, CPaisleyInt, CGEllipse, "Bad pointer in CPaisleyIntEllipser()") {
  DrawEllipseAsOutline(a, CPaisleyInt::kEllipsePoints, CPaisleyIntOutlinerChecked);
}

ZX_DRAW_CALLBACK(CPaisleyIntPointer, CPaisleyInt, CGPoint, "Bad pointer in CPaisleyIntPointer()") {
  const CGEllipse circle(a.prim.GetPos(), CPaisleyInt::kPointRadius, CPaisleyInt::kPointRadius);
  CPaisleyIntEllipserChecked(a.With<CGEllipse>(circle));
}

const DrawCallbacks CPaisleyInt::kCallbacks{.outliner = CPaisleyIntOutliner, .liner = CPaisleyIntLiner,
                                            .pointer = CPaisleyIntPointer, .ellipser = CPaisleyIntEllipser};

ZX_DEFINE_INTERP_MAKER(CPaisleyInt)

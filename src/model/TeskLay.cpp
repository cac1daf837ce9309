/*
 * Builds and edits a form: a generator lays out primitives into a list that owns them, and the
 * geometric operations then change that list in place. The constructor seeds the random stream,
 * settles the generator's parameters, runs LayOut on this object and sorts the result, and each
 * step relies on the one before. The add methods all end in Append with a fresh copy, so the list
 * never holds a caller's object. Presets keep the name, the seed and the parameters but no
 * primitives, so loading one runs the layout again.
 */
#include "model/TeskLay.h"

#include "foundation/Geometry.h"
#include "foundation/Logger.h"
#include "foundation/PresetLines.h"
#include "foundation/Random.h"
#include "model/GenFactory.h"
#include "model/GenHelpers.h"
#include "model/PresetFile.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"

namespace {

// The layout id whose generator carries a file name, which CreateTickledTeskLay has to preserve
// across Randomize.
constexpr int kUserFormLayId = 25;
// Lines ending this close to a tested segment's ends do not count as crossed.
constexpr double kSharedEndDistance = 0.0005;

// Scale x and y by s about the origin, z by 0.
CMatrix ScaleXY(double s) {
  CMatrix m;
  m.SetScale(s, s, 0.0);
  return m;
}

CMatrix Translation(const CVec& t) {
  CMatrix m;
  m.SetTranslation(t);
  return m;
}

}  // namespace

CTeskLay::CTeskLay() : CTesk(1) {}

CTeskLay::CTeskLay(const CAsLayGen* gen, int seed) : CTesk(seed) {
  // Declared outside the if because gen may point into it until the clone is made. m_pGen is a
  // separate clone, so the fallback can go when the constructor ends.
  std::unique_ptr<CAsLayGen> fallback;
  if (gen == nullptr) {
    g_Logger.Log(0, "CTeskLay constructor, bad asexual generator:%p", static_cast<const void*>(gen));
    fallback = CAsLayGen::MakeDefaultLayGen(1);
    g_Logger.Log(0, "CTeskLay constructor,\ncreative error handling?");
    gen = fallback.get();
    // If the factory gives nothing either, the form stays empty and without a generator, which the
    // other methods allow for.
    if (gen == nullptr) return;
  }
  m_pGen = gen->Clone();
  // Seeding comes before Randomize and LayOut, so the same generator and seed start from the same
  // point in the stream.
  SeedRandom(static_cast<std::uint32_t>(seed));
  if (m_pGen->m_bRandomizeOnBuild) {
    m_pGen->Randomize();
  } else {
    // Spends the random draws on a copy. LayOut then finds the stream advanced as after a real
    // Randomize, while m_pGen keeps its parameters, as a form loaded from a preset needs.
    std::unique_ptr<CAsLayGen> throwAway = m_pGen->Clone();
    throwAway->Randomize();
  }
  // Runs only once the parameters are final, since the primitives are made from them.
  m_pGen->LayOut(this);
  SortBySize();
}

CTeskLay::CTeskLay(const CTeskLay& other) : CTesk(other) { CopyMembers(other); }

CTeskLay& CTeskLay::operator=(const CTeskLay& other) {
  // Clear would empty the source too if both were the same form. For a different source it is
  // needed, because CopyMembers appends to the list and would otherwise add to the old primitives.
  if (this != &other) {
    Clear();
    CopyMembers(other);
  }
  return *this;
}

CTeskLay::~CTeskLay() = default;

void CTeskLay::CopyMembers(const CTeskLay& other) {
  m_RandSeed = other.m_RandSeed;
  m_Prims.reserve(other.m_Prims.size());
  // Makes a deep copy in the source's order, so no new sort is needed.
  for (const auto& prim : other.m_Prims) AddPrimitive(*prim);
  if (other.m_pGen) {
    m_pGen = other.m_pGen->Clone();
  } else {
    g_Logger.Log(0, "CTeskLay::CopyMembers with no asexual generator");
  }
}

void CTeskLay::Clear() {
  m_Prims.clear();
  m_pGen.reset();
}

void CTeskLay::AddShape(const CVertList& outline) { Append(std::make_unique<CShape>(CShape::CShapeCopy(outline))); }

void CTeskLay::AddPoint(const CGPoint& point) { Append(std::make_unique<CGPoint>(point)); }

void CTeskLay::AddPointXY(double x, double y) { Append(std::make_unique<CGPoint>(CVec(x, y, 0.0))); }

void CTeskLay::AddPointVec(const CVec& p) { Append(std::make_unique<CGPoint>(p)); }

void CTeskLay::AddLine(const CGLine& line) { Append(std::make_unique<CGLine>(line)); }

void CTeskLay::AddLineVec(const CVec& start, const CVec& end) { AddLine(CGLine(start, end)); }

void CTeskLay::AddLineXY(double x1, double y1, double x2, double y2) {
  AddLine(CGLine::CGLineFromCoords(x1, y1, x2, y2));
}

void CTeskLay::AddEllipse(const CGEllipse& ellipse) { Append(std::make_unique<CGEllipse>(ellipse)); }

void CTeskLay::AddEllipseVec(const CVec& centre, double xRadius, double yRadius) {
  AddEllipse(CGEllipse(centre, xRadius, yRadius));
}

void CTeskLay::AddCircle(const CVec& centre, double radius) { AddEllipseVec(centre, radius, radius); }

// Copies by kind: GetType picks the class for the cast. The casts are unchecked, so a primitive
// must report the kind that matches its real class.
void CTeskLay::AddPrimitive(const CGrafPrim& prim) {
  switch (prim.GetType()) {
    case kGrafPoint:
      AddPoint(static_cast<const CGPoint&>(prim));
      break;
    case kGrafLine:
      AddLine(static_cast<const CGLine&>(prim));
      break;
    case kGrafEllipse:
      AddEllipse(static_cast<const CGEllipse&>(prim));
      break;
    case kGrafShape:
      AddShape(static_cast<const CVertList&>(prim));
      break;
    default:
      g_Logger.Log(1, "Bad gpShape:%d in AddPrimitive", prim.GetType());
      break;
  }
}

unsigned CTeskLay::AppendPrimitives(const CTeskLay& other) {
  // A form appended to itself adds each of its primitives once.
  const size_t n = other.m_Prims.size();
  // Goes by index, because adding may reallocate the list when other is this form, which would
  // break an iterator. The primitives themselves are on the heap and do not move.
  for (size_t i = 0; i < n; ++i) AddPrimitive(*other.m_Prims[i]);
  return static_cast<unsigned>(n);
}

unsigned CTeskLay::AppendTransformedPrimitives(const CTeskLay& other, const CVec& scale, double angle,
                                               const CVec& translation) {
  CMatrix m;
  m.SetScaleRotateTranslate(scale, angle, translation);
  const size_t n = other.m_Prims.size();
  for (size_t i = 0; i < n; ++i) {
    // Transform changes a primitive in place, so it works on a clone and the source stays as it
    // was. AddPrimitive then stores its own copy, and the clone is freed at the end of each turn.
    std::unique_ptr<CGrafPrim> clone = other.m_Prims[i]->Clone();
    clone->Transform(m);
    AddPrimitive(*clone);
  }
  return static_cast<unsigned>(n);
}

const CGrafPrim* CTeskLay::GetShape(unsigned i) const {
  if (i < m_Prims.size()) return m_Prims[i].get();
  g_Logger.Log(1, "CTeskLay::GetShape(%d), bad index", static_cast<int>(i));
  // A null result therefore means an empty form, not merely a bad index.
  return m_Prims.empty() ? nullptr : m_Prims[0].get();
}

int CTeskLay::GetLayId() const { return m_pGen ? m_pGen->GetLayId() : 0; }

const char* CTeskLay::GetLayoutName() const { return m_pGen ? GetLayoutNameString(m_pGen->GetLayId()) : nullptr; }

void CTeskLay::GetKeywords(std::string* buffer) const {
  if (m_pGen) m_pGen->GetKeywords(buffer);
}

void CTeskLay::GetDescription(std::string* buffer) const {
  if (buffer == nullptr) return;
  *buffer = m_pGen ? TextOrEmpty(GetLayoutName()) : "Sexual Layout";
}

unsigned CTeskLay::GetExtents(CVec& min, CVec& max) const {
  // The box starts inside out, so the first primitive replaces all four limits. Points (0, 1) and
  // (2, -1) give min (0, -1) and max (2, 1). z stays 0.
  min = CVec(1e10, 1e10, 0.0);
  max = CVec(-1e10, -1e10, 0.0);
  for (const auto& prim : m_Prims) {
    CVec pmin;
    CVec pmax;
    prim->GetExtents(pmin, pmax);
    if (pmin.x < min.x) min.x = pmin.x;
    if (pmin.y < min.y) min.y = pmin.y;
    if (pmax.x > max.x) max.x = pmax.x;
    if (pmax.y > max.y) max.y = pmax.y;
  }
  return GetNumPrims();
}

CVec CTeskLay::GetExtentsSize() const {
  CVec min;
  CVec max;
  GetExtents(min, max);
  // For an empty form this gives -2e10 in x and y, so a caller should check GetNumPrims before
  // relying on the size.
  return max - min;
}

bool CTeskLay::SegmentCrossesLine(const CVec& a, const CVec& b) const {
  for (const auto& prim : m_Prims) {
    if (prim->GetType() != kGrafLine) continue;
    const auto& line = static_cast<const CGLine&>(*prim);
    const CVec& s = line.GetStart();
    const CVec& e = line.GetEnd();
    // Lines that join at an end would otherwise count as crossing there. The whole line is
    // skipped: an end 0.0003 away from a rules it out, one 0.001 away does not.
    if (s.Dist2D(a) < kSharedEndDistance || s.Dist2D(b) < kSharedEndDistance || e.Dist2D(a) < kSharedEndDistance ||
        e.Dist2D(b) < kSharedEndDistance) {
      continue;
    }
    if (SegmentsIntersect(a, b, s, e)) return true;
  }
  return false;
}

unsigned CTeskLay::TransformPrimitives(const CMatrix& m) {
  for (auto& prim : m_Prims) prim->Transform(m);
  return GetNumPrims();
}

void CTeskLay::Scale(double s) { TransformPrimitives(ScaleXY(s)); }

unsigned CTeskLay::WobblePrimitives(unsigned sizePcent, unsigned anglePcent, unsigned posPcent) {
  // The list is not sorted again, so after a wobble it may no longer run from largest to smallest.
  for (auto& prim : m_Prims) prim->Wobble(sizePcent, anglePcent, posPcent);
  return GetNumPrims();
}

unsigned CTeskLay::NormaliseToUnitBox() {
  CVec min;
  CVec max;
  GetExtents(min, max);
  if (m_Prims.empty()) return 0;
  const CVec centre((min.x + max.x) / 2, (min.y + max.y) / 2, 0.0);
  const double w = max.x - min.x;
  const double h = max.y - min.y;
  const double side = h <= w ? w : h;
  // A form of a single point has no side to bring to 1: it is only centred.
  const double s = side > 0.0 ? 1.0 / side : 1.0;
  // The translation is applied first, then the scale. A form from (2, 1) to (6, 3) has sides 4 and
  // 2 and centre (4, 2), so s is 0.25 and it ends up from (-0.5, -0.25) to (0.5, 0.25).
  const CMatrix m = ScaleXY(s) * Translation(CVec(-centre.x, -centre.y, 0.0));
  return TransformPrimitives(m);
}

void CTeskLay::FitIntoBox(const CVec& boxMin, const CVec& boxMax) {
  CVec min;
  CVec max;
  GetExtents(min, max);
  if (m_Prims.empty()) return;
  const double w = max.x - min.x;
  const double h = max.y - min.y;
  // One factor per side, and the smaller one wins so that both sides fit and the proportions hold.
  // A form of 4 by 1 and a box of 2 by 1 give sx 0.5 and sy 1, so s is 0.5. The tests for 0 avoid
  // a division by zero.
  const double sx = w > 0.0 ? (boxMax.x - boxMin.x) / w : 0.0;
  const double sy = h > 0.0 ? (boxMax.y - boxMin.y) / h : 0.0;
  double s = sy > sx ? sx : sy;
  // A side without extent sets no limit; a form without any is not scaled.
  if (w <= 0.0) s = sy;
  // A level line has h 0 and so sy 0, which the choice above would take as the smaller factor,
  // shrinking the line to a point. Here the other side's factor replaces it.
  if (h <= 0.0) s = sx;
  if (w <= 0.0 && h <= 0.0) s = 1.0;
  const CVec t((boxMin.x + boxMax.x) / 2 - (min.x + max.x) / 2, (boxMin.y + boxMax.y) / 2 - (min.y + max.y) / 2, 0.0);
  TransformPrimitives(Translation(t) * ScaleXY(s));
}

int CompareBySize(const CGrafPrim& a, const CGrafPrim& b) {
  CVec amin;
  CVec amax;
  CVec bmin;
  CVec bmax;
  a.GetExtents(amin, amax);
  b.GetExtents(bmin, bmax);
  const double ax = amax.x - amin.x;
  const double ay = amax.y - amin.y;
  const double bx = bmax.x - bmin.x;
  const double by = bmax.y - bmin.y;
  // Both sides must be strictly larger to decide here; otherwise the sums do. 4 by 1 against 2 by
  // 2 compares 5 with 4 and comes first, while 3 by 1 against 2 by 2 is a tie at 4 and gives 0.
  if (bx < ax && by < ay) return -1;
  if (bx > ax && by > ay) return 1;
  const double asum = ax + ay;
  const double bsum = bx + by;
  if (bsum < asum) return -1;
  if (bsum > asum) return 1;
  return 0;
}

void CTeskLay::SortBySize() {
  const size_t n = m_Prims.size();
  if (n < 2) return;
  // Bottom-up merge sort: the same order on every machine, and primitives
  // that compare equal keep the order the layout made them in.
  std::vector<std::unique_ptr<CGrafPrim>> from = std::move(m_Prims);
  std::vector<std::unique_ptr<CGrafPrim>> to(n);
  // Each pass merges neighbouring sorted runs of length width into runs twice as long. With 5
  // primitives the passes use widths 1, 2 and 4.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // The limits are cut off at n for the last, short run. With n 5, width 2 and lo 4, mid and
      // hi are both 5, so the right run is empty and primitive 4 is just moved across.
      const size_t mid = std::min(lo + width, n);
      const size_t hi = std::min(lo + 2 * width, n);
      size_t i = lo;
      size_t j = mid;
      size_t k = lo;
      while (i < mid && j < hi) {
        // The right run goes first only when it is strictly ahead. Taking it on a tie as well
        // would lose the order of equal primitives.
        if (CompareBySize(*from[j], *from[i]) < 0) {
          to[k++] = std::move(from[j++]);
        } else {
          to[k++] = std::move(from[i++]);
        }
      }
      while (i < mid) to[k++] = std::move(from[i++]);
      while (j < hi) to[k++] = std::move(from[j++]);
    }
    // After the swap from holds the merged runs, and to holds only moved-out null pointers for the
    // next pass to overwrite. The final result is therefore in from.
    std::swap(from, to);
  }
  m_Prims = std::move(from);
}

std::unique_ptr<CTeskLay> CTeskLay::CreateTickledTeskLay(int newSeed) const {
  if (!m_pGen) {
    g_Logger.Log(1, "CTeskLay::CreateTickledTeskLay, bad pointer %d", 0);
    return nullptr;
  }
  std::unique_ptr<CAsLayGen> c = m_pGen->Clone();
  if (c->GetLayId() == kUserFormLayId) {
    // Saved before Randomize and put back after it, so the new form uses the same file whatever
    // Randomize does to the name.
    const std::string file = c->GetUserFormFileName();
    c->Randomize();
    c->SetUserFormFileName(file);
    // The constructor then lays out this clone as it stands; a second Randomize there could
    // replace the file name just restored.
    c->m_bRandomizeOnBuild = false;
  } else {
    // Set even if this form came from a preset, where the flag was cleared; otherwise the new seed
    // would not draw new parameters.
    c->m_bRandomizeOnBuild = true;
  }
  return std::make_unique<CTeskLay>(c.get(), newSeed);
}

// Changes made to the primitives after the layout, such as scaling or added lines, are not
// recorded here, so a reloaded form does not have them.
void CTeskLay::WritePresetSection(std::FILE* file) const {
  if (!m_pGen) return;
  SavePreset(file, "LayoutName", TextOrEmpty(GetLayoutName()));
  SavePreset(file, "LayoutSeed", m_RandSeed);
  m_pGen->SaveToPreset(file);
}

void CTeskLay::SaveToPreset(const std::filesystem::path& path) const {
  if (path.empty()) {
    g_Logger.Log(0, "Save to preset with null name");
    return;
  }
  // Tested before the writer opens the path, so a form assembled by hand creates no preset.
  if (!m_pGen) {
    g_Logger.Log(0, "Save to preset with null generator");
    return;
  }
  CPresetFileWriter writer;
  if (!writer.Open(path)) {
    writer.ReportFailure(path, StrPrintf("CTeskLay::SaveToPreset (%s) could not open file for write", path.c_str()));
    return;
  }
  WritePresetSection(writer.File());
  // Commit is the one place where a failure while writing the section shows up, and the success
  // message below is logged only after it.
  if (!writer.Commit()) {
    writer.ReportFailure(path, StrPrintf("CTeskLay::SaveToPreset (%s) could not write the file: %s", path.c_str(),
                                         writer.ErrorText().c_str()));
    return;
  }
  g_Logger.Log(2, "Savelayout %s seed=%d\n", TextOrEmpty(GetLayoutName()), m_RandSeed);
}

std::unique_ptr<CTeskLay> ReadTeskLayPresetSection(std::FILE* file, std::string* problem) {
  std::string name;
  unsigned seed = 0;
  LoadPreset(file, "LayoutName", &name);
  LoadPreset(file, "LayoutSeed", &seed);
  std::unique_ptr<CAsLayGen> gen;
  {
    const CLogBoxHold hold(problem != nullptr);
    gen = CAsLayGen::MakeDefaultLayGen(GetLayoutNumFromString(name.c_str()));
  }
  // The factory finds no generator for the name, so the keys after it cannot be read; the caller
  // gets null and, if it asked, the reason.
  if (!gen) {
    if (problem != nullptr) *problem = PresetNameProblem("form", "LayoutName", name);
    return nullptr;
  }
  gen->LoadFromPreset(file);
  // Has to follow LoadFromPreset and precede the constructor, which would otherwise randomise the
  // loaded parameters away.
  gen->m_bRandomizeOnBuild = false;
  auto form = std::make_unique<CTeskLay>(gen.get(), static_cast<int>(seed));
  g_Logger.Log(2, "Loadlayout %s seed=%d\n", TextOrEmpty(form->GetLayoutName()), form->GetRandSeed());
  return form;
}

std::unique_ptr<CTeskLay> CreateTeskLayFromPreset(const std::filesystem::path& path, std::string* problem) {
  UniqueFile file = OpenCheckedPreset(path, "LayoutName", "CreateTeskLayFromPreset", problem);
  if (!file) return nullptr;
  return ReadTeskLayPresetSection(file.get(), problem);
}

// Without a place for the problem text, failures are left to the log messages.
std::unique_ptr<CTeskLay> CreateTeskLayFromPreset(const std::filesystem::path& path) { return CreateTeskLayFromPreset(path, nullptr); }

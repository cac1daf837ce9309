/*
 * Paints closed shapes with a linear gradient and sets catalogue shapes, painted the same way,
 * along lines and on points. The Liner and the Pointer each pick names at random from their own
 * list, look the shape up in the catalogue, vary its size and angle, and draw it with a brush from
 * MakeBrush. An empty list draws nothing, and a name the catalogue cannot resolve is logged and
 * passed over. Ellipses become outlines and go through the Filler, so they take the fill colours.
 */
#include "generators/interps/GradientShapesInt.h"

#include "foundation/AppServices.h"
#include "foundation/Constants.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "generators/interps/DrawByParts.h"
#include "model/DrawingNotices.h"
#include "model/GenUtils.h"
#include "model/ShapeCatalog.h"
#include "model/ShapeUtils.h"
#include "model/TeskInterp.h"
#include "render/Brushes.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "render/TolvanePalette.h"

CGradientShapesInt::CGradientShapesInt() {
  m_NamedCols.AddPartNames({"PntShapesOutlineCol", "PntShapesColor1", "PntShapesColor2", "LineShapesOutlineCol",
                            "LineShapesColor1", "LineShapesColor2", "FillOutlineCol", "FillColor1", "FillColor2"});
  g_ShapeCatalog.InitShapeListForConstructor(m_LineShapeList);
  g_ShapeCatalog.InitShapeListForConstructor(m_PointShapeList);
}

namespace {

// Twelve shapes of one random category, as the catalogue picks them. A
// catalogue of fewer than twelve shapes gives an empty list without a draw;
// that is noted in the log file only, since every picture of this
// interpretation would otherwise raise the same error.
void RandomShapeList(CSzArray& list) {
  if (g_ShapeCatalog.GetNumShapes() < 12) {
    // The old names are dropped rather than kept, so the Liner or the Pointer that reads this list
    // then draws nothing.
    list.RemoveAll();
    g_Logger.Log(2, "Gradient Shapes: %d shapes in the catalogue, too few for a random list",
                 static_cast<int>(g_ShapeCatalog.GetNumShapes()));
    return;
  }
  g_ShapeCatalog.RandomInitShapeList(list);
}

// A coin decides whether the shapes turn: a turned shape may turn freely, an
// unturned one varies a little (the angle in degrees, then its variation).
void RandomizeTurn(double& angle, double& variation) {
  // The unturned case makes one draw fewer, so the settings randomized afterwards get different
  // numbers depending on this coin.
  const bool turned = GenCoinFlip();
  if (turned) {
    angle = GenRandDouble(-180, 180);
    variation = GenRandDouble(0, 1);
  } else {
    angle = 0;
    variation = GenRandDouble(0, 0.1);
  }
}

}  // namespace

void CGradientShapesInt::Randomize() {
  NextRandom();
  // A density of 0 is a possible result and leaves lines without shapes.
  m_iLineDensity = static_cast<unsigned>(GenRandInt(0, 100));
  // The outline widths take the lower third of their range only.
  m_PntOutlineWidth = GenRandDouble(0, 0.01 / 3);
  m_LineOutlineWidth = GenRandDouble(0, 0.01 / 3);
  m_FillOutlineWidth = GenRandDouble(0, 0.01 / 3);
  RandomizeTurn(m_PntAngle, m_PntAngleVar);
  RandomizeTurn(m_LineAngle, m_LineAngleVar);
  m_LineShapeSize = GenRandDouble(0.01, 0.2);
  m_LineShapeSizeVar = GenRandDouble(0, 1);
  m_PointShapeSize = GenRandDouble(0.01, 0.2);
  m_PointShapeSizeVar = GenRandDouble(0, 1);
  // The two lists are filled by separate calls, so lines and points may end up with shapes of
  // different categories.
  RandomShapeList(m_LineShapeList);
  RandomShapeList(m_PointShapeList);
}

void CGradientShapesInt::GetKeywords(std::string* buffer) const {
  if (buffer == nullptr) {
    g_Logger.Log(0, "CGradientShapesInt::GetKeywords called with NULL pointer");
    return;
  }
  // The buffer's old text is replaced, not added to. Line shape names come first, then point shape
  // names, each followed by a comma: lists of A, B and C, D give "A,B,C,D,". A name in both lists
  // appears twice.
  std::string& text = *buffer;
  text.clear();
  for (int i = 0; i < m_LineShapeList.GetCount(); ++i) {
    text += TextOrEmpty(m_LineShapeList.GetStringAt(static_cast<unsigned>(i)));
    text += ",";
  }
  // The length is tested after each list. If the line shapes alone exceed the limit, the text is
  // cut there, possibly in the middle of a name, and the point shapes are left out altogether.
  if (text.size() > kMaxKeywords) {
    text.resize(kMaxKeywords);
    g_Logger.LogText(0, "Suspicious length of Gradient Shapes LineShapes keywords\n" + text);
    return;
  }
  for (int i = 0; i < m_PointShapeList.GetCount(); ++i) {
    text += TextOrEmpty(m_PointShapeList.GetStringAt(static_cast<unsigned>(i)));
    text += ",";
  }
  if (text.size() > kMaxKeywords) {
    text.resize(kMaxKeywords);
    g_Logger.LogText(0, "Suspicious length of Gradient Shapes Line And Point Shapes keywords\n" + text);
  }
}

namespace {

// The linear gradient brush every callback paints with, outlined.
CGradientRect MakeBrush(const CTolvanePalette& palette, unsigned first, unsigned second, unsigned outline,
                        double width) {
  CGradientRect brush;
  brush.m_bHorizontal = 0;
  // Style 1 is the outlined one, so the outline colour and width set below take effect.
  brush.m_iStyle = 1;
  brush.m_Color1 = palette.GetIndexedColor(first);
  brush.m_Color2 = palette.GetIndexedColor(second);
  brush.m_OutlineColor = palette.GetIndexedColor(outline);
  brush.m_OutlineWidth = width;
  return brush;
}

}  // namespace

ZX_DRAW_CALLBACK(CGradientShapesIntFiller, CGradientShapesInt, CVertList, "Bad pointer in CGradientShapesIntFiller()") {
  const CVec size = a.prim.GetSize();
  CGradientRect brush = MakeBrush(a.palette, CGradientShapesInt::kFillCol1, CGradientShapesInt::kFillCol2,
                                  CGradientShapesInt::kFillOutlineCol, a.gen.GetFillOutlineWidth());
  // The brush is as large as the shape's extents and must therefore be centred on them; the centre
  // of gravity of a lopsided shape lies elsewhere, and the gradient would run off one side and
  // fall short on the other.
  brush.SetBrushXform(g_ZeroVec, size, 0, a.prim.GetCenterOfExtents());
  brush.PaintWithMe(a.dest, a.prim, g_IdentityMatrix, 0, a.matrix);
}

ZX_DRAW_CALLBACK(CGradientShapesIntEllipser, CGradientShapesInt, CGEllipse,
                 "Bad pointer in CGradientShapesIntEllipser()") {
  DrawEllipseAsOutline(a, CGradientShapesInt::kEllipsePoints, CGradientShapesIntFillerChecked);
}

ZX_DRAW_CALLBACK(CGradientShapesIntLiner, CGradientShapesInt, CGLine, "Bad pointer in CGradientShapesIntLiner()") {
  const CGradientShapesInt& g = a.gen;
  // Density 0 has to be caught here, because the minimum count of 2 further down would otherwise
  // still place two shapes.
  if (g.GetLineDensity() == 0 || g_bAbort) return;
  const CSzArray names = g.LineShapeList();
  if (names.GetCount() == 0) return;
  const unsigned n = GetNumSegmentsAlongLine(a.prim, g.GetLineShapeSize());
  // Full density gives two shapes per segment: 10 segments make 20 shapes at density 100 and 10 at
  // density 50. Multiplying before dividing keeps the integer division from losing small
  // densities. Density 5 gives 1, which is raised to 2 so that both ends get a shape and count - 1
  // below is not zero.
  unsigned count = g.GetLineDensity() * 2 * n / 100;
  if (count < 2) count = 2;
  for (unsigned i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / (count - 1);
    const CVec position = a.prim.GetPointAtTee(t, "GradientShapes, shape pos");
    CGradientRect brush = MakeBrush(a.palette, CGradientShapesInt::kLineCol1, CGradientShapesInt::kLineCol2,
                                    CGradientShapesInt::kLineOutlineCol, g.GetLineOutlineWidth());
    // Size and name are chosen before the lookup and the angle after it, so a shape that is not
    // found skips the angle step. Reordering these calls changes which random numbers each one
    // gets.
    const double size = DoRandomVarition(g.GetLineShapeSize(), g.GetLineShapeSizeVar());
    const int k = GenRandInt(0, names.GetCount() - 1);
    const CShape* shape = FindCatalogShape(names.GetStringAt(static_cast<unsigned>(k)));
    if (shape == nullptr) {
      // The shape is left out; the rest of the row and of the picture is drawn.
      LogOncePerDrawing(1, "GetRandomShape failed");
      continue;
    }
    // The stored angle is in degrees and is converted before it is varied. The line's own
    // direction plays no part, so shapes do not turn to follow the line.
    const double angle = RandomAngleVariation(GenDegToRad(g.GetLineAngle()), g.GetLineAngleVar());
    DSSAT(a.dest, shape, g_ZeroVec, CVec(size, size, 0), angle, position, &brush, a.matrix);
    if (g_bAbort) break;
  }
}

ZX_DRAW_CALLBACK(CGradientShapesIntPointer, CGradientShapesInt, CGPoint,
                 "Bad pointer in CGradientShapesIntPointer()") {
  const CGradientShapesInt& g = a.gen;
  const CSzArray names = g.PointShapeList();
  // An empty list must stop here, since the draw below would otherwise ask for an index between 0
  // and -1.
  if (names.GetCount() == 0) return;
  const int k = GenRandInt(0, names.GetCount() - 1);
  const char* name = names.GetStringAt(static_cast<unsigned>(k));
  const CShape* shape = FindCatalogShape(name);
  if (shape == nullptr) {
    LogOncePerDrawing(1, StrPrintf("Could not find shape %d, %s", k, TextOrEmpty(name)));
    return;
  }
  const double angle = RandomAngleVariation(GenDegToRad(g.GetPntAngle()), g.GetPntAngleVar());
  CGradientRect brush = MakeBrush(a.palette, CGradientShapesInt::kPntCol1, CGradientShapesInt::kPntCol2,
                                  CGradientShapesInt::kPntOutlineCol, g.GetPntOutlineWidth());
  // The size is varied last here, after the name and the angle, whereas the Liner varies it first.
  const double size = DoRandomVarition(g.GetPointShapeSize(), g.GetPointShapeSizeVar());
  DSSAT(a.dest, shape, g_ZeroVec, CVec(size, size, 0), angle, a.prim.GetPos(), &brush, a.matrix);
}

// No outliner is registered: a closed shape gets its outline from the Filler's brush, in the same
// step as its gradient.
const DrawCallbacks CGradientShapesInt::kCallbacks{
    .filler = CGradientShapesIntFiller, .liner = CGradientShapesIntLiner, .pointer = CGradientShapesIntPointer,
    .ellipser = CGradientShapesIntEllipser};

ZX_DEFINE_INTERP_MAKER(CGradientShapesInt)

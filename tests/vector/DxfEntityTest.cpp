// The DXF entities: colours, layers, the polyline and mesh containers,
// extents, rotation, copies and drawing.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "platform/RecordingDeviceContext.h"
#include "vector/DxfFile.h"

namespace {

// Builds entities of ten kinds, filled well enough that each can be measured, rotated and cloned,
// for tests that run the same checks over all of them.
std::vector<std::unique_ptr<CDxfEntity>> OneOfEachKind() {
  std::vector<std::unique_ptr<CDxfEntity>> all;
  all.push_back(std::make_unique<CDxfPoint>(CVec(1, 2, 3)));
  all.push_back(std::make_unique<CDxfLine>(CVec(1, 2, 0), CVec(3, -4, 0), 5));
  auto pline = std::make_unique<CDxfPline>();
  pline->AddVertex(1, 1, 0);
  pline->AddVertex(CVec(2, 5, 0), 0.5, 0, 0);
  all.push_back(std::move(pline));
  all.push_back(std::make_unique<CDxfCircle>(CVec(2, 3, 0), 1.5, nullptr));
  all.push_back(std::make_unique<CDxfEllipse>(CVec(-2, 3, 0), 2.0, 1.0, nullptr));
  auto arc = std::make_unique<CDxfArc>();
  arc->m_Centre = CVec(4, 4, 0);
  arc->m_StartAngle = 10;
  arc->m_EndAngle = 80;
  all.push_back(std::move(arc));
  auto text = std::make_unique<CDxfText>();
  text->SetText("ABC");
  text->m_Insertion = CVec(1, 1, 0);
  all.push_back(std::move(text));
  auto mesh = std::make_unique<CDxfMesh>();
  mesh->AddMeshPoint(CVec(0, 0, 0));
  mesh->AddMeshPoint(CVec(1, 0, 2));
  mesh->AddMeshPoint(CVec(1, 1, 0));
  // Corners are point numbers counted from 1. A triangle leaves the fourth at 0.
  mesh->AddFace(CDxfMeshFace{3, {1, 2, 3, 0}});
  all.push_back(std::move(mesh));
  auto pgon = std::make_unique<CDxfPgonMesh>();
  pgon->SetM(2);
  pgon->SetN(2);
  // A 2 by 2 mesh needs its four points, or Clone would return null.
  for (int i = 0; i < 4; ++i) pgon->AddPoint(CVec(i, i * i, 0));
  all.push_back(std::move(pgon));
  all.push_back(std::make_unique<CDxfInsert>());
  return all;
}

}  // namespace

// Indexes outside 1 to 255 give black, and so does 7. Among the hues, an even index has its lowest
// channel at 0 and the odd one after it lifts that channel to about half the highest: 12 is
// (165,0,0) and 13 is (165,82,82).
TEST(DxfColour, TableEntries) {
  struct Case {
    int index;
    int r, g, b;
  } cases[] = {{1, 255, 0, 0},      {7, 0, 0, 0},         {8, 120, 120, 120},  {10, 255, 0, 0},
               {11, 255, 127, 127}, {12, 165, 0, 0},      {13, 165, 82, 82},   {14, 127, 0, 0},
               {15, 127, 63, 63},   {16, 76, 0, 0},       {17, 76, 38, 38},    {18, 38, 0, 0},
               {19, 38, 19, 19},    {40, 255, 191, 0},    {42, 165, 124, 0},   {43, 165, 145, 82},
               {50, 255, 255, 0},   {90, 0, 255, 0},      {130, 0, 255, 255},  {170, 0, 0, 255},
               {210, 255, 0, 255},  {250, 84, 84, 84},    {255, 255, 255, 255}, {0, 0, 0, 0},
               {256, 0, 0, 0},      {-3, 0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(DxfColourFromIndex(c.index), RGB(c.r, c.g, c.b)) << c.index;
}

// A new entity has colour 256. Colours 0 and 257 leave that as it was, while 256 itself can be set
// again after another colour. For the layer, null changes nothing but an empty name means layer
// "0".
TEST(DxfEntity, ColourAndLayer) {
  CDxfPoint p;
  EXPECT_EQ(p.GetColour(), 256);
  p.SetColour(0);
  p.SetColour(257);
  EXPECT_EQ(p.GetColour(), 256);
  p.SetColour(3);
  p.SetColour(256);
  EXPECT_EQ(p.GetColour(), 256);
  EXPECT_EQ(p.GetLayerName(), "0");
  p.SetLayer("WALLS");
  p.SetLayer(nullptr);
  EXPECT_EQ(p.GetLayerName(), "WALLS");
  p.SetLayer("");
  EXPECT_EQ(p.GetLayerName(), "0");
}

// A bad index yields the zero vector and one message. The count of two messages further down also
// shows that IsPracticallyClosed and SetLastBulge take an empty polyline without a word.
TEST(DxfEntity, PolylineVertexAccessIsCheckedWithOneMessage) {
  CDxfPline empty;
  EXPECT_EQ(empty.GetVertexAt(0), CVec());
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "GetVertexAt index out of range error:0");
  EXPECT_EQ(Messages().Requests()[0].caption, "DxfMsg");
  EXPECT_FALSE(empty.IsPracticallyClosed(1.0));
  empty.SetLastBulge(1.0);  // nothing to set

  CDxfPline p;
  for (int i = 0; i < 11; ++i) p.AddVertex(i, 2.0 * i, 0);
  EXPECT_EQ(p.GetNumVertices(), 11u);
  EXPECT_EQ(p.GetVertexAt(10), CVec(10, 20, 0));
  EXPECT_EQ(p.GetVertexAt(11), CVec(0, 0, 0));
  EXPECT_EQ(Messages().Texts().size(), 2u);
  EXPECT_FALSE(p.IsPracticallyClosed(1.0));
  // The new end lies sqrt(0.5), about 0.707, from the start at (0,0), just inside the tolerance of
  // 0.71. Before this the ends were (0,0) and (10,20), far more than 1 apart.
  p.AddVertex(0.5, 0.5, 0);
  EXPECT_TRUE(p.IsPracticallyClosed(0.71));
}

// Each case is measured on its own and named in the failure text. The point keeps its z, while the
// line reports 0 for z although its ends lie at 5 and 6.
TEST(DxfEntity, Extents) {
  struct Case {
    const char* what;
    std::unique_ptr<CDxfEntity> entity;
    CVec min, max;
  };
  // Radius and centre stay at their defaults, which the expected boxes show to be 1 and the
  // origin.
  auto arc = [](double a0, double a1) {
    auto a = std::make_unique<CDxfArc>();
    a->m_StartAngle = a0;
    a->m_EndAngle = a1;
    return a;
  };
  auto text = [](int justify) {
    auto t = std::make_unique<CDxfText>();
    t->SetText("HELLO");
    t->m_Height = 2;
    t->m_HorzJustify = justify;
    return t;
  };
  std::vector<Case> cases;
  cases.push_back({"point", std::make_unique<CDxfPoint>(CVec(1, 2, 3)), CVec(1, 2, 3), CVec(1, 2, 3)});
  cases.push_back({"line", std::make_unique<CDxfLine>(CVec(3, 1, 5), CVec(1, 4, 6), 1), CVec(1, 1, 0), CVec(3, 4, 0)});
  cases.push_back({"circle", std::make_unique<CDxfCircle>(CVec(1, 1, 0), 2, nullptr), CVec(-1, -1, 0), CVec(3, 3, 0)});
  cases.push_back({"ellipse", std::make_unique<CDxfEllipse>(CVec(0, 0, 0), 3, 1.5, nullptr), CVec(-3, -1.5, 0),
                   CVec(3, 1.5, 0)});
  cases.push_back({"arc 0..90", arc(0, 90), CVec(0, 0, 0), CVec(1, 1, 0)});
  // The start angle is larger than the end angle, so this arc crosses 0 degrees. The expected box
  // is the one around its two end points.
  cases.push_back({"arc 350..10", arc(350, 10), CVec(std::cos(10 * g_Pi / 180), std::sin(-10 * g_Pi / 180), 0),
                   CVec(std::cos(10 * g_Pi / 180), std::sin(10 * g_Pi / 180), 0)});
  // HELLO at height 2 measures 4 wide. Justification moves that width about the insertion point: 0
  // to 4, -2 to 2 or -4 to 0. Any other value, such as 4, gives no width. In y the box reaches one
  // height up and down.
  cases.push_back({"text left", text(0), CVec(0, -2, 0), CVec(4, 2, 0)});
  cases.push_back({"text centre", text(1), CVec(-2, -2, 0), CVec(2, 2, 0)});
  cases.push_back({"text right", text(2), CVec(-4, -2, 0), CVec(0, 2, 0)});
  cases.push_back({"text other", text(4), CVec(0, -2, 0), CVec(0, 2, 0)});
  // With nothing to measure, the box stays inside out, its minimum above its maximum. Callers must
  // not take it for a real size.
  cases.push_back({"empty polyline", std::make_unique<CDxfPline>(), CVec(1e200, 1e200, 0), CVec(-1e200, -1e200, 0)});
  cases.push_back({"insert without block", std::make_unique<CDxfInsert>(), CVec(), CVec()});
  for (Case& c : cases) {
    CVec min;
    CVec max;
    c.entity->GetExtents(min, max);
    EXPECT_NEAR(min.x, c.min.x, 1e-9) << c.what;
    EXPECT_NEAR(min.y, c.min.y, 1e-9) << c.what;
    EXPECT_NEAR(min.z, c.min.z, 1e-9) << c.what;
    EXPECT_NEAR(max.x, c.max.x, 1e-9) << c.what;
    EXPECT_NEAR(max.y, c.max.y, 1e-9) << c.what;
    EXPECT_NEAR(max.z, c.max.z, 1e-9) << c.what;
  }
}

TEST(DxfEntity, RotateZeroChangesNothingAndCloneCopiesEverything) {
  // The rotation by 0 comes before the clone, so the copy is compared with the box measured after
  // it. Colour and layer are set to values that differ from the defaults, or a clone that forgot
  // them would pass.
  for (auto& e : OneOfEachKind()) {
    e->SetColour(4);
    e->SetLayer("L1");
    CVec min0;
    CVec max0;
    e->GetExtents(min0, max0);
    e->Rotate(0.0);
    CVec min1;
    CVec max1;
    e->GetExtents(min1, max1);
    EXPECT_EQ(min0, min1) << e->GetTypeName();
    EXPECT_EQ(max0, max1) << e->GetTypeName();
    std::unique_ptr<CDxfEntity> copy = e->Clone();
    ASSERT_NE(copy, nullptr) << e->GetTypeName();
    EXPECT_EQ(copy->GetType(), e->GetType());
    EXPECT_EQ(copy->GetColour(), 4);
    EXPECT_STREQ(copy->GetLayer(), "L1");
    copy->GetExtents(min1, max1);
    EXPECT_EQ(max0, max1) << e->GetTypeName();
  }
}

// Rotate takes radians and turns about the origin, while arcs and inserts hold their angles in
// degrees: pi / 2 takes the arc from 10..20 to 100..110 and its centre from (2,0) to (0,2), with z
// unchanged.
TEST(DxfEntity, RotateTurnsPointsAndAngles) {
  const double quarter = g_Pi / 2;
  CDxfArc arc;
  arc.m_Centre = CVec(2, 0, 5);
  arc.m_StartAngle = 10;
  arc.m_EndAngle = 20;
  arc.Rotate(quarter);
  EXPECT_NEAR(arc.m_Centre.x, 0, 1e-12);
  EXPECT_NEAR(arc.m_Centre.y, 2, 1e-12);
  EXPECT_EQ(arc.m_Centre.z, 5);
  EXPECT_NEAR(arc.m_StartAngle, 100, 1e-9);
  EXPECT_NEAR(arc.m_EndAngle, 110, 1e-9);
  CDxfInsert insert;
  insert.m_Insertion = CVec(0, 3, 0);
  insert.Rotate(quarter);
  EXPECT_NEAR(insert.m_Insertion.x, -3, 1e-12);
  EXPECT_NEAR(insert.m_Rotation, 90, 1e-9);
  CDxfMesh mesh;
  mesh.AddMeshPoint(CVec(1, 0, 0));
  mesh.Rotate(quarter);
  // Mesh points are not changed by Rotate.
  EXPECT_EQ(mesh.GetPoint(1), CVec(1, 0, 0));
}

// Points are numbered from 1. Three are stored here, yet GetPointCount gives 4, one past the last
// valid number. Numbers 0 and 4 yield the zero vector and, as the last line checks, no message.
TEST(DxfMesh, PointTableAndNormals) {
  CDxfMesh mesh;
  EXPECT_EQ(mesh.GetPoint(1), CVec());
  EXPECT_EQ(mesh.AddMeshPoint(CVec(0, 0, 0)), 1u);
  EXPECT_EQ(mesh.AddMeshPoint(CVec(1, 0, 0)), 2u);
  // The flags decide what a vertex record becomes: 64 and 128 together add a point, 128 alone adds
  // a face.
  mesh.AddVertexRecord(CVec(0, 1, 0), 64 | 128, CDxfMeshFace{});
  mesh.AddVertexRecord(CVec(), 128, CDxfMeshFace{3, {1, 2, 3, 0}});
  EXPECT_EQ(mesh.GetPointCount(), 4u);
  ASSERT_EQ(mesh.Faces().size(), 1u);
  EXPECT_EQ(mesh.GetPoint(0), CVec());
  EXPECT_EQ(mesh.GetPoint(4), CVec());
  // Corners that run counterclockwise seen from above give a normal towards +z. ReverseFaces turns
  // the order round and so the normal too.
  EXPECT_EQ(mesh.GetFaceNormal(mesh.Faces()[0]), CVec(0, 0, 1));
  CVec pts[4];
  EXPECT_EQ(mesh.GetFacePoints(pts, mesh.Faces()[0]), 3);
  EXPECT_EQ(pts[2], CVec(0, 1, 0));
  mesh.ReverseFaces();
  EXPECT_EQ(mesh.GetFaceNormal(mesh.Faces()[0]), CVec(0, 0, -1));
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(DxfMesh, MergeTrianglesJoinsCoplanarPairs) {
  CDxfMesh mesh;
  mesh.AddMeshPoint(CVec(0, 0, 0));  // 1
  mesh.AddMeshPoint(CVec(1, 0, 0));  // 2
  mesh.AddMeshPoint(CVec(0, 1, 0));  // 3
  mesh.AddMeshPoint(CVec(1, 1, 0));  // 4
  mesh.AddMeshPoint(CVec(0, 0, 1));  // 5
  mesh.AddFace(CDxfMeshFace{3, {1, 2, 3, 0}});
  mesh.AddFace(CDxfMeshFace{3, {1, 3, 5, 0}});  // shares 1-3 but stands upright
  // Shares the edge 2-3 with the first face and lies in the same plane. Point 4 goes between those
  // two corners, which makes {1,2,4,3}. The face used up stays in the list with 0 corners, so the
  // numbers of the other faces do not shift.
  mesh.AddFace(CDxfMeshFace{3, {2, 4, 3, 0}});
  mesh.MergeTriangles();
  const auto& f = mesh.Faces();
  EXPECT_EQ(f[0].m_NumCorners, 4);
  EXPECT_EQ(std::vector<int>(f[0].m_Corners, f[0].m_Corners + 4), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(f[1].m_NumCorners, 3);
  EXPECT_EQ(f[2].m_NumCorners, 0);
}

namespace {

// The pairwise search the edge map replaces, step by step.
void PairwiseMerge(CDxfMesh& mesh, std::vector<CDxfMeshFace>& faces) {
  auto in = [](const CDxfMeshFace& f, int p) {
    return f.m_Corners[0] == p || f.m_Corners[1] == p || f.m_Corners[2] == p;
  };
  // Each triangle takes the first later triangle that shares two corners and lies in the same
  // plane. The outcome depends on this order, so MergeTriangles has to keep to it.
  for (size_t a = 0; a < faces.size(); ++a) {
    CDxfMeshFace& A = faces[a];
    if (A.m_NumCorners != 3) continue;
    // A triangle with a repeated corner has no area and is left as it is.
    if (A.m_Corners[0] == A.m_Corners[1] || A.m_Corners[1] == A.m_Corners[2] || A.m_Corners[0] == A.m_Corners[2])
      continue;
    CVec na = mesh.GetFaceNormal(A);
    for (size_t b = a + 1; b < faces.size(); ++b) {
      CDxfMeshFace& B = faces[b];
      if (B.m_NumCorners != 3) continue;
      // Holds positions within A, not point numbers, in rising order. Two entries can therefore be
      // 0 and 1, 1 and 2, or 0 and 2.
      std::vector<int> shared;
      for (int k = 0; k < 3; ++k)
        if (in(B, A.m_Corners[k])) shared.push_back(k);
      if (shared.size() != 2) continue;
      CVec nb = mesh.GetFaceNormal(B);
      CVec neg = nb;
      neg.Negate();
      // The opposite normal counts as well, so two triangles in one plane join even if their
      // corners run in opposite directions.
      if (na.Dist3D(nb) > 0.01 && na.Dist3D(neg) > 0.01) continue;
      // Stays -1 if B has no corner that A lacks. Then nothing is merged, but the break below
      // still ends the search for A.
      int fourth = -1;
      for (int k = 0; k < 3 && fourth == -1; ++k)
        if (!in(A, B.m_Corners[k])) fourth = B.m_Corners[k];
      if (fourth != -1) {
        int c[3] = {A.m_Corners[0], A.m_Corners[1], A.m_Corners[2]};
        // The new corner goes between the two shared ones so that the outline does not cross
        // itself. For positions 0 and 2 that place is the end, between the last corner and the
        // first.
        if (shared[0] == 0 && shared[1] == 1) A = CDxfMeshFace{4, {c[0], fourth, c[1], c[2]}};
        else if (shared[0] == 1 && shared[1] == 2) A = CDxfMeshFace{4, {c[0], c[1], fourth, c[2]}};
        else A = CDxfMeshFace{4, {c[0], c[1], c[2], fourth}};
        // A count of 0 takes B out of all later searches. A now has 4 corners, so it is not merged
        // a second time.
        B.m_NumCorners = 0;
      }
      break;
    }
  }
}

}  // namespace

TEST(DxfMesh, MergeTrianglesMatchesThePairwiseSearch) {
  // Grids of points on a few planes with random triangles among neighbours:
  // many shared edges, coplanar and not, and some degenerate faces.
  std::mt19937 rng(7);
  // The seed is fixed, so every run tests the same 40 meshes and a failure can be repeated from
  // its round number.
  for (int round = 0; round < 40; ++round) {
    CDxfMesh mesh;
    const int side = 5;
    for (int i = 0; i < side * side; ++i) {
      double x = i % side;
      double y = i / side;
      // Beyond x 2 a point either lies on a slope, up to z 2 at x 4, or is dropped to 0 at random.
      // This gives neighbours with equal and with different normals.
      double z = (rng() % 3 == 0) ? 0.0 : (x > 2 ? x - 2 : 0.0);
      mesh.AddMeshPoint(CVec(x, y, z));
    }
    std::vector<CDxfMeshFace> faces;
    for (int f = 0; f < 60; ++f) {
      // Gives 1 to 19, which leaves out the last row. The other corners reach at most 19 + 6 = 25,
      // the last point of the grid.
      int a = 1 + static_cast<int>(rng() % (side * (side - 1) - 1));
      int b = a + 1;
      int c = a + (rng() % 2 == 0 ? side : side + 1);
      if (rng() % 10 == 0) b = a;
      if (c > side * side) c = a + side;
      faces.push_back(CDxfMeshFace{3, {a, b, c, 0}});
      // Faces with four corners stand among the triangles to show that the merge passes over them
      // and keeps every position.
      if (rng() % 4 == 0) faces.push_back(CDxfMeshFace{4, {a, b, c, a}});
    }
    for (const auto& f : faces) mesh.AddFace(f);
    mesh.MergeTriangles();
    // Works on the separate list and takes just the normals from the mesh, so it does not see the
    // faces already merged there.
    PairwiseMerge(mesh, faces);
    ASSERT_EQ(mesh.Faces().size(), faces.size());
    for (size_t i = 0; i < faces.size(); ++i) {
      EXPECT_EQ(mesh.Faces()[i].m_NumCorners, faces[i].m_NumCorners) << round << " face " << i;
      // Corners are compared up to the count; a face that was merged away has 0 and nothing to
      // compare.
      for (int k = 0; k < faces[i].m_NumCorners; ++k)
        EXPECT_EQ(mesh.Faces()[i].m_Corners[k], faces[i].m_Corners[k]) << round << " face " << i;
    }
  }
}

TEST(DxfPgonMesh, FacesPointsAndOverflow) {
  TempDir dir;
  std::string log = (dir / "log.txt").string();
  g_Logger.SetToFile(log.c_str(), true);
  CDxfPgonMesh mesh;
  mesh.SetM(3);
  mesh.SetN(4);
  mesh.SetFlags(1);
  // An open grid of 3 by 4 points has 2 * 3 = 6 faces. Flag 1 adds another three.
  EXPECT_EQ(mesh.GetNumFaces(), 9u);
  mesh.SetFlags(33);
  EXPECT_EQ(mesh.GetNumFaces(), 11u);
  EXPECT_EQ(mesh.Clone(), nullptr);  // no point yet
  EXPECT_TRUE(Messages().Contains("But a M=3 by N=4 mesh requires 12 points"));
  // Twelve points fit, and the last three are refused. Together with the failed clone above this
  // makes two messages.
  for (int i = 0; i < 15; ++i) mesh.AddPoint(CVec(i, -i, 0));
  EXPECT_EQ(mesh.Points().size(), 12u);
  EXPECT_NE(mesh.Clone(), nullptr);
  // The overflow is told once, however many points follow.
  ASSERT_EQ(Messages().Texts().size(), 2u);
  EXPECT_EQ(Messages().Texts()[1], "CDxfPgonMesh::AddPoint, too many points\nM=3 N=4 NumPoints=12");
  // The log file lies in this test's temporary folder, so the logger lets go of it before the test
  // ends.
  g_Logger.ResetForTest();
  CDxfPgonMesh big;
  big.SetM(4000000000u);
  big.SetN(4000000000u);
  // The product, 1.6e19, needs an unsigned 64-bit number; 32 bits or a signed 64-bit type would
  // overflow. A mesh of this size does not take in even one point.
  EXPECT_EQ(big.GetPointCapacity(), 16000000000000000000ull);
  big.AddPoint(CVec());
  EXPECT_TRUE(big.Points().empty());
}

TEST(DxfInsert, ExtentsFollowTheBlockAndStopAtDepth) {
  CDxfFile file;
  const char* layer = file.Layers().GetLayer(0)->GetName();
  CDxfBlock square;
  square.SetName("SQ");
  square.SetBasePoint(CVec(1, 1, 0));
  CDxfLine diag(CVec(1, 1, 0), CVec(3, 2, 0), 1);
  square.AddEntity(&diag, file.Layers().GetLayer(0));
  const CDxfBlock* stored = file.Blocks().Add(square);
  CDxfInsert insert;
  // The insert must refer to the copy held by the block table, because Add hands back its own
  // stored block and not the local one.
  insert.SetBlock(stored);
  insert.m_Insertion = CVec(10, 0, 0);
  insert.m_Scale = CVec(2, 3, 1);
  insert.m_Rotation = 90;
  CVec min;
  CVec max;
  // A quarter turn takes the scaled box of 4 by 3 to x -3..0 and y 0..4. Adding 10 to x gives the
  // 7 to 10 checked below.
  insert.GetExtents(min, max);
  // Block box (0,0)-(2,1), scaled to (4,3), turned a quarter, moved to x 10.
  EXPECT_NEAR(min.x, 7, 1e-9);
  EXPECT_NEAR(min.y, 0, 1e-9);
  EXPECT_NEAR(max.x, 10, 1e-9);
  EXPECT_NEAR(max.y, 4, 1e-9);

  // A block that inserts itself (only code can build one) is measured and
  // drawn without running away.
  CDxfBlock self;
  self.SetName("SELF");
  CDxfBlock* selfStored = file.Blocks().Add(self);
  CDxfInsert loop;
  // The block has to be set before AddEntity, which stores a clone of the insert. Entities added
  // to the stored block afterwards are still seen through it.
  loop.SetBlock(selfStored);
  selfStored->AddEntity(&diag, file.Layers().GetLayer(0));
  selfStored->AddEntity(&loop, file.Layers().GetLayer(0));
  // A second insert of itself doubles the work at each level, so a depth limit that is too high
  // shows up at once.
  selfStored->AddEntity(&loop, file.Layers().GetLayer(0));
  loop.GetExtents(min, max);
  RecordingDeviceContext dc;
  loop.DrawIntoDC(dc, CMatrix());
  EXPECT_GT(dc.Calls().size(), 0u);
  // Each level draws one line and enters two inserts. Sixteen levels give 1 + 2 + ... + 32768 =
  // 65535 lines, which fits; a seventeenth would go past the limit.
  EXPECT_LE(dc.Calls().size(), (1u << 16) + 1);
  (void)layer;
}

TEST(DxfEntity, DrawIntoDC) {
  RecordingDeviceContext dc;
  CMatrix view;
  // The view maps x to 100 + 10x and y to 100 - 10y, so y points up in the drawing and down on the
  // device. The point (1,1) lands on (110,90).
  view.SetScale(10, -10, 1);
  view.setval(0, 3, 100);
  view.setval(1, 3, 100);
  CDxfPoint(CVec(1, 1, 0)).DrawIntoDC(dc, view);
  CDxfLine(CVec(0, 0, 0), CVec(1, 2, 0), 1).DrawIntoDC(dc, view);
  CDxfCircle(CVec(0, 0, 0), 2, nullptr).DrawIntoDC(dc, view);
  CDxfArc arc;
  arc.m_StartAngle = 0;
  arc.m_EndAngle = 90;
  arc.DrawIntoDC(dc, view);
  CDxfPline pline;
  pline.AddVertex(0, 0, 0);
  pline.AddVertex(1, 0, 0);
  // Closing adds a line back to the first vertex without storing another vertex.
  pline.SetClosed(true);
  pline.DrawIntoDC(dc, view);
  CDxfText text;
  text.SetText("%%c10 %%uX");
  text.DrawIntoDC(dc, view);
  const auto& calls = dc.Calls();
  ASSERT_EQ(calls.size(), 8u);
  // A point is drawn as two crossing diagonals that reach 2 device units to each side of (110,90).
  EXPECT_EQ(calls[0].ToString(), "Line 108 88 112 92");
  EXPECT_EQ(calls[1].ToString(), "Line 112 88 108 92");
  EXPECT_EQ(calls[2].ToString(), "Line 100 100 110 80");
  EXPECT_EQ(calls[3].ToString(), "Ellipse 80 80 120 120");
  EXPECT_EQ(calls[4].name, "Polyline");
  // The arc goes out as 50 points, with x and y for each.
  EXPECT_EQ(calls[4].args.size(), 100u);
  EXPECT_EQ(calls[4].args[0], 110);  // from (r, 0) ...
  EXPECT_EQ(calls[4].args[98], 99);  // ... to (0, r) above the centre (the program's pi is a little long)
  EXPECT_EQ(calls[4].args[99], 90);
  EXPECT_EQ(calls[5].ToString(), "Line 100 100 110 100");
  EXPECT_EQ(calls[6].ToString(), "Line 110 100 100 100");
  EXPECT_EQ(calls[7].name, "TextOut");
  // The code %%c is written as D, and %%u leaves no trace in the text.
  EXPECT_EQ(calls[7].text, "D10 X");
  // Nothing is drawn for a point far outside the device range.
  dc.Clear();
  CDxfLine(CVec(1e300, 0, 0), CVec(0, 0, 0), 1).DrawIntoDC(dc, view);
  EXPECT_TRUE(dc.Calls().empty());
}

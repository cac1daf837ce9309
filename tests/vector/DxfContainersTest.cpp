// The drawing containers: entity list, layer table, blocks and the drawing.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "vector/DxfFile.h"
#include "vector/DxfLib.h"

// Reset must bring a used drawing back to the state of a new one, so a layer, an entity, a block
// and a rotation are put in first.
TEST(DxfDrawing, NewAndResetDrawingsHaveLayerZeroOnly) {
  CDxfFile file;
  ASSERT_EQ(file.Layers().GetCount(), 1u);
  const CDxfLayer* zero = file.Layers().GetLayer(0);
  EXPECT_STREQ(zero->GetName(), "0");
  EXPECT_EQ(zero->GetColour(), 7);
  EXPECT_TRUE(zero->IsOn());
  EXPECT_EQ(zero->GetPen(1).GetColour(), RGB(0, 0, 0));
  file.Layers().AddLayer("WALLS", 3, 0, true);
  CDxfLine line(CVec(), CVec(1, 1, 0), 1);
  file.AddEntity(line);
  CDxfBlock block;
  block.SetName("B");
  block.AddEntity(&line, zero);
  file.Blocks().Add(block);
  file.SetRotation(1.0);
  file.Reset();
  EXPECT_EQ(file.Layers().GetCount(), 1u);
  EXPECT_EQ(file.GetEntityCount(), 0u);
  EXPECT_EQ(file.Blocks().GetCount(), 0u);
  EXPECT_EQ(file.Blocks().Lookup("B"), nullptr);
  EXPECT_EQ(file.GetRotation(), 0.0);
  // An empty drawing gives null for index 0. Once there are entities, an index past the end gives
  // the first one instead.
  EXPECT_EQ(file.GetEntity(0), nullptr);
}

TEST(DxfDrawing, LayerTable) {
  CLayerTable table;
  CDxfLayer* walls = table.AddLayer("Walls", 3, 0, true);
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(walls->GetPen(1).GetColour(), RGB(0, 255, 0));
  EXPECT_EQ(walls->GetPen(0).GetColour(), RGB(0, 0, 0));
  // Names match without regard to case, so this updates the first layer instead of adding one. The
  // colour becomes 5 and pen 0 turns from black to blue, but the false for the on state is not
  // taken over.
  EXPECT_EQ(table.AddLayer("WALLS", 5, 0, false), walls);
  EXPECT_EQ(walls->GetColour(), 5);
  EXPECT_TRUE(walls->IsOn());
  EXPECT_EQ(walls->GetPen(0).GetColour(), RGB(0, 0, 255));
  EXPECT_EQ(table.AddLayer("", 1, 0, true), nullptr);
  // A name may have 255 characters; one more is refused, not cut.
  EXPECT_EQ(table.AddLayer(std::string(256, 'A'), 1, 0, true), nullptr);
  EXPECT_NE(table.AddLayer(std::string(255, 'A'), 1, 0, true), nullptr);
  // The colour is kept as its low byte: 300 becomes 44.
  EXPECT_EQ(table.AddLayer("BIG", 300, 0, true)->GetColour(), 300 & 0xFF);
  // Unknown, empty and null names all fall back to the first layer, so callers get null only from
  // a table without layers, as after Clear below.
  EXPECT_EQ(table.GetLayerPtrFromName("nosuch"), table.GetLayer(0));
  EXPECT_EQ(table.GetLayerPtrFromName(""), table.GetLayer(0));
  EXPECT_EQ(table.GetLayerPtrFromName(nullptr), table.GetLayer(0));
  EXPECT_EQ(table.GetLayerPtrFromName("walls"), walls);
  // Naming each layer after the current count keeps the names distinct, so every call adds one and
  // the loop ends.
  while (table.GetCount() < CLayerTable::kMaxLayers)
    ASSERT_NE(table.AddLayer('L' + std::to_string(table.GetCount()), 1, 0, true), nullptr);
  EXPECT_EQ(table.AddLayer("ONE MORE", 1, 0, true), nullptr);
  EXPECT_EQ(table.AddLayer("walls", 2, 0, true), walls);  // an existing one is still updated
  table.Clear();
  EXPECT_EQ(table.GetLayerPtrFromName("0"), nullptr);
  EXPECT_FALSE(table.IsLayerOn("0"));
}

TEST(DxfDrawing, EntityListKeepsOrderAndRefusesBadInput) {
  CDxfFile file;
  for (int i = 0; i < 101; ++i) {
    CDxfPoint p(CVec(i, 0, 0));
    ASSERT_TRUE(file.AddEntity(p));
  }
  ASSERT_EQ(file.GetEntityCount(), 101u);
  for (unsigned i = 0; i < 101; ++i) EXPECT_EQ(static_cast<CDxfPoint*>(file.GetEntity(i))->m_Position.x, i);
  EXPECT_EQ(file.GetEntity(101), file.GetEntity(0));
  EXPECT_TRUE(Messages().Contains("GetEntityPtr(101) but only 101 entities"));
  CEntList list;
  CDxfPoint p;
  EXPECT_FALSE(list.AddEntity(nullptr, "0"));
  EXPECT_FALSE(list.AddEntity(&p, nullptr));
  // A 2 by 2 mesh without its four points cannot be cloned. The list stores clones, so it must
  // refuse the entity and stay empty.
  CDxfPgonMesh incomplete;
  incomplete.SetM(2);
  incomplete.SetN(2);
  EXPECT_FALSE(list.AddEntity(&incomplete, "0"));
  EXPECT_TRUE(Messages().Contains("Could not clone entity"));
  EXPECT_EQ(list.GetCount(), 0u);
  CEntList copy = file.Entities();
  EXPECT_EQ(copy.GetCount(), 101u);
  // This compares addresses, not text: the copied entity must refer to the same layer name string
  // as the original.
  EXPECT_EQ(copy.GetEntityPtr(5)->GetLayer(), file.GetEntity(5)->GetLayer());
}

TEST(DxfDrawing, ExtentsSkipLayersThatAreOff) {
  CDxfFile file;
  file.Layers().AddLayer("OFF", 1, 0, false);
  file.SetCurrentLayer("off");
  CDxfLine line(CVec(1, 1, 0), CVec(5, 3, 0), 1);
  file.AddEntity(line);
  // The nines show that GetExtents overwrites its arguments with zero when no visible entity is
  // found.
  CVec min(9, 9, 9);
  CVec max(9, 9, 9);
  file.GetExtents(min, max, CVec());
  EXPECT_EQ(min, CVec());
  EXPECT_EQ(max, CVec());
  file.SetCurrentLayer("0");
  file.AddEntity(line);
  // The third argument is a border as a share of the size: the line is 4 wide, so half of that, 2,
  // is added on both sides and x runs from -1 to 7. GetSize below leaves the border out.
  file.GetExtents(min, max, CVec(0.5, 0.0, 0.0));
  EXPECT_EQ(min, CVec(-1, 1, 0));
  EXPECT_EQ(max, CVec(7, 3, 0));
  CVec size;
  file.GetSize(size);
  EXPECT_EQ(size, CVec(4, 2, 0));
}

TEST(DxfDrawing, RotationAndNamedLayer) {
  CDxfFile file;
  file.Layers().AddLayer("A", 1, 0, true);
  file.SetRotation(g_Pi / 2);
  CDxfPoint p(CVec(1, 0, 0));
  // The drawing's rotation is applied as the entity is added: (1,0) is stored as (0,1). The layer
  // is found as "a" but stored in the table's spelling.
  file.AddEntity(p, "a");
  const auto* stored = static_cast<const CDxfPoint*>(file.GetEntity(0));
  EXPECT_NEAR(stored->m_Position.y, 1.0, 1e-12);
  EXPECT_STREQ(stored->GetLayer(), "A");
  file.SetCurrentLayer("nosuch");  // unknown: layer "0"
  EXPECT_STREQ(file.GetCurrentLayer()->GetName(), "0");
}

TEST(DxfDrawing, BlockTable) {
  CDxfFile file;
  CDxfBlock block;
  block.SetName("Door");
  block.SetName("");
  // Unlike a layer name, a block name that is too long is cut to kMaxName.
  block.SetName(std::string(300, 'N'));
  EXPECT_EQ(block.GetName().size(), CDxfBlock::kMaxName);
  block.SetName("Door");
  CVec min(1, 1, 1);
  CVec max(1, 1, 1);
  block.GetExtents(min, max);
  EXPECT_EQ(min, CVec());
  CDxfBlock* stored = file.Blocks().Add(block);
  ASSERT_NE(stored, nullptr);
  CDxfBlock other;
  other.SetName("DOOR");
  CDxfPoint p(CVec(5, 5, 5));
  other.AddEntity(&p, file.Layers().GetLayer(0));
  // Adding a name that exists returns the stored block and drops the new one, so the count of
  // entities stays 0 although other holds a point.
  EXPECT_EQ(file.Blocks().Add(other), stored);
  EXPECT_EQ(stored->GetEntityCount(), 0u);
  EXPECT_EQ(file.Blocks().Lookup("door"), stored);
  while (file.Blocks().GetCount() < CDxfBlockTable::kMaxBlocks) {
    other.SetName('B' + std::to_string(file.Blocks().GetCount()));
    ASSERT_NE(file.Blocks().Add(other), nullptr);
  }
  other.SetName("LAST");
  // A full table refuses with null and shows no box, as the last check proves.
  EXPECT_EQ(file.Blocks().Add(other), nullptr);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(DxfDrawing, SkipPrefixDropsEntitiesOnMatchingLayers) {
  CDxfFile file;
  std::string text =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\ndims1\n62\n1\n0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\ndims1\n10\n1\n0\nPOINT\n8\n0\n10\n2\n0\nENDSEC\n0\nEOF\n";
  // The prefix is compared without regard to case, so DIM matches layer dims1 and its point at x 1
  // is dropped. The point at x 2 on layer 0 stays.
  ASSERT_TRUE(file.ReadMemory(text.data(), text.size(), "DIM", 0));
  ASSERT_EQ(file.GetEntityCount(), 1u);
  EXPECT_EQ(static_cast<CDxfPoint*>(file.GetEntity(0))->m_Position.x, 2.0);
}

TEST(DxfLibrary, MessagesAndExtensions) {
  // Outside a read every box is shown; a bad icon is reported first.
  DxfAlert(5, "text %d", 1);
  ASSERT_EQ(Messages().Texts().size(), 2u);
  EXPECT_EQ(Messages().Texts()[0], "Bad icon in DxfWalertBox:5");
  EXPECT_EQ(Messages().Texts()[1], "text 1");
  EXPECT_EQ(Messages().Requests()[1].icon, 48u);
  Messages().Clear();
  {
    // While the scope lives, the first message is shown and the second only logged, so a bad
    // drawing does not raise a box for each fault.
    DxfMessageScope scope;
    // The percent sign in the argument must come out unchanged, which would fail if the finished
    // text were used as a format again.
    DxfMsg("first %s", "100%");
    DxfMsg("second");
    EXPECT_EQ(scope.Shown(), 1);
    EXPECT_EQ(scope.Logged(), 1);
  }
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "first 100%");
  // Case is ignored, but there must be a name before the dot, nothing may follow the extension,
  // and a two-letter extension is not matched.
  EXPECT_TRUE(DxfHasExtension("a.DxF", "dxf"));
  EXPECT_FALSE(DxfHasExtension(".dxf", "dxf"));
  EXPECT_FALSE(DxfHasExtension("a.dxfx", "dxf"));
  EXPECT_FALSE(DxfHasExtension("abc.dx", "dx"));
}

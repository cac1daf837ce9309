/*
 * Checks the interpretation generator that draws lines as leaves and shapes as flowers: its
 * defaults, setters, random settings, preset text and five drawing callbacks. The callbacks are
 * called directly with a primitive, a palette and a Recorder, which keeps the device calls for
 * counting and inspection. DrawsOf counts the random draws a piece of code takes; these counts
 * matter because one draw more or less shifts every later random choice in a picture. The final
 * test pins whole pictures and each callback by hash. The abort flag and the queue of raw draws
 * are global state, so tests that use them must leave them clean.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "foundation/AppServices.h"
#include "generators/interps/AbstractFloralInt.h"
#include "generators/interps/BreakupInt.h"

using namespace interp_test;

TEST(AbstractFloralInt, DefaultsPartsCallbacksAndKeywords) {
  CAbstractFloralInt gen;
  EXPECT_EQ(gen.GetLeavesPerShape(), 6u);
  EXPECT_EQ(gen.GetOutlineDetail(), 17u);
  EXPECT_EQ(gen.GetDotsPerLine(), 6u);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.2);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0.01);
  EXPECT_DOUBLE_EQ(gen.GetCenterSizePcent(), 25);
  EXPECT_DOUBLE_EQ(gen.GetFlowerRadius(), 0.0325);
  EXPECT_EQ(gen.GetAbstractLeaf(), AL_WHOLE);
  EXPECT_EQ(gen.GetGradShad(), GS_RECTANGULAR);
  EXPECT_EQ(gen.GetIntId(), 38);
  const char* parts[] = {"Background",       "Line Fill Col 1",  "Line Fill Col 2",    "Line Outline Col",
                         "Line Dot Col 1",   "Line Dot Col 2",   "Circle Fil Col 1",   "Circle Fil Col 2",
                         "Circle Outline Col", "Shape Fill Col 1", "Shape Fill Col 2", "Shape Outline Col"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 12u);
  for (unsigned i = 0; i < 12; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, " some inpterp key words ");
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAbstractFloralIntOutliner);
  EXPECT_EQ(interp.GetFiller(), &CAbstractFloralIntFiller);
  EXPECT_EQ(interp.GetLiner(), &CAbstractFloralIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAbstractFloralIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAbstractFloralIntEllipser);
  // This generator installs no callback for the overall pass, so that slot must stay empty.
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(AbstractFloralInt, SettersClampAndTheDialogBounds) {
  CAbstractFloralInt gen;
  // Each value lies outside its range and must stop at the nearer bound, for instance 13 leaves at
  // the maximum and a centre size of 70 at 50.
  gen.SetLeavesPerShape(13);
  gen.SetOutlineDetail(0);
  gen.SetDotsPerLine(0);
  gen.SetLineWidth(1);
  gen.SetOutlineWidth(-1);
  gen.SetCenterSizePcent(70);
  gen.SetFlowerRadius(0);
  EXPECT_EQ(gen.GetLeavesPerShape(), CAbstractFloralInt::kMaxLeavesPerShape);
  EXPECT_EQ(gen.GetOutlineDetail(), CAbstractFloralInt::kMinOutlineDetail);
  EXPECT_EQ(gen.GetDotsPerLine(), CAbstractFloralInt::kMinDotsPerLine);
  EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.4);
  EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0);
  EXPECT_DOUBLE_EQ(gen.GetCenterSizePcent(), 50);
  EXPECT_DOUBLE_EQ(gen.GetFlowerRadius(), 0.005);
  // The two enum setters do not check their argument: 8 and -3 are stored as they are, so code
  // that reads these members can meet values outside the enum.
  gen.SetAbstractLeaf(static_cast<AbstractLeaf>(8));
  gen.SetGradShad(static_cast<GradShad>(-3));
  EXPECT_EQ(gen.GetAbstractLeaf(), 8);
  EXPECT_EQ(gen.GetGradShad(), -3);
}

TEST(AbstractFloralInt, RandomizeDrawsEachMemberInOrder) {
  // The leaf kind is drawn only when the coin comes up low. With a coin of 32766 the leaf stays
  // whole and the next value is already the shading, which makes 8 + 2 = 10 draws; a coin of 0
  // adds the kind and makes 11.
  struct Case {
    std::vector<int> tail;  // leaf coin (and kind), shading
    AbstractLeaf leaf;
    GradShad shading;
    std::uint64_t draws;
  };
  const Case cases[] = {
      {{32766, 0}, AL_WHOLE, GS_RANDOM, 10},
      {{0, 0, 16383}, AL_TOP_HALF, GS_DISK, 11},
      {{0, 32766, 32766}, AL_RANDOM, GS_RECTANGULAR, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draws);
    CAbstractFloralInt gen;
    // These eight values are the same in every case, so the numeric members must come out alike
    // and only the tail decides leaf and shading. Mixing low and high values makes a changed order
    // of draws visible in the members.
    std::vector<int> raw = {1, 0, 32766, 0, 32767, 0, 32767, 0};
    raw.insert(raw.end(), c.tail.begin(), c.tail.end());
    RandomTestHooks::QueueRawDraws(raw);
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), c.draws);
    EXPECT_EQ(gen.GetLeavesPerShape(), 3u);
    EXPECT_EQ(gen.GetOutlineDetail(), 30u);
    EXPECT_EQ(gen.GetDotsPerLine(), 1u);
    EXPECT_DOUBLE_EQ(gen.GetLineWidth(), 0.4);
    EXPECT_DOUBLE_EQ(gen.GetOutlineWidth(), 0);
    EXPECT_DOUBLE_EQ(gen.GetCenterSizePcent(), 50);
    EXPECT_DOUBLE_EQ(gen.GetFlowerRadius(), 0.005);
    EXPECT_EQ(gen.GetAbstractLeaf(), c.leaf);
    EXPECT_EQ(gen.GetGradShad(), c.shading);
  }
}

TEST(AbstractFloralInt, PresetLinesInTheirOrderAndAbsurdValues) {
  CAbstractFloralInt gen;
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_LineWidth=          0.200000000000\n"
            "m_iLeavesPerShape=6\n"
            "m_iOutlineDetail=17\n"
            "m_OutlineWidth=          0.010000000000\n"
            "m_CenterSizePcent=         25.000000000000\n"
            "m_FlowerRadius=          0.032500000000\n"
            "m_iDotsPerLine=6\n"
            "m_eAbstractLeaf=0\n"
            "m_eGradShad=2\n");
  // Loading the written text and writing it again must give the same text, so no member is lost or
  // altered by the bounds applied on loading.
  EXPECT_EQ(PresetTextOf(*LoadGen(38, text)), text);
  // Loading has lower bounds of its own, looser than the setters': an outline detail of 0 stays 0,
  // and a flower radius of 0 becomes 0.0001 where the setter gives 0.005. A member without a line,
  // here the dots per line, reads as 0 and not as its default of 6. The largest unsigned value
  // stops at 12 leaves.
  auto loaded = LoadGen(38, "m_iLeavesPerShape=4294967295\nm_iOutlineDetail=0\nm_FlowerRadius=0\n");
  // The cast holds because 38 is the id this class returns from GetIntId.
  const auto& g = static_cast<const CAbstractFloralInt&>(*loaded);
  EXPECT_EQ(g.GetLeavesPerShape(), 12u);
  EXPECT_EQ(g.GetOutlineDetail(), 0u);
  EXPECT_EQ(g.GetDotsPerLine(), 0u);
  EXPECT_DOUBLE_EQ(g.GetFlowerRadius(), 0.0001);
  // Past every upper bound: each stops at the dialog's largest.
  auto high = LoadGen(38,
                      "m_LineWidth=5\nm_iLeavesPerShape=50\nm_iOutlineDetail=500\nm_OutlineWidth=1\n"
                      "m_CenterSizePcent=100\nm_FlowerRadius=2\nm_iDotsPerLine=50\n");
  const auto& h = static_cast<const CAbstractFloralInt&>(*high);
  EXPECT_DOUBLE_EQ(h.GetLineWidth(), 0.4);
  EXPECT_EQ(h.GetLeavesPerShape(), 12u);
  EXPECT_EQ(h.GetOutlineDetail(), 30u);
  EXPECT_DOUBLE_EQ(h.GetOutlineWidth(), 0.02);
  EXPECT_DOUBLE_EQ(h.GetCenterSizePcent(), 50);
  EXPECT_DOUBLE_EQ(h.GetFlowerRadius(), 0.06);
  EXPECT_EQ(h.GetDotsPerLine(), 12u);
}

TEST(CAbstractFloralIntLiner, DrawsAndDotsByLeafKindShadingAndDotCount) {
  // A colour costs three draws, so a fixed leaf and shading take 2 * 8 + 3 * 3 + 2 * 3 = 31.
  // Making both random adds one draw each, which gives 33. The number of dots changes the disks
  // drawn but not the draws.
  struct Case {
    AbstractLeaf leaf;
    GradShad shading;
    unsigned dots;
    std::uint64_t draws;
    std::size_t tubeDisks;  // disks of radius above 0 in both tubes
  };
  // Two arches (8 draws each), the three brush colours, the two dot colours;
  // a random leaf kind and random shading one draw each.
  const Case cases[] = {
      {AL_WHOLE, GS_RECTANGULAR, 6, 31, 4},
      {AL_RANDOM, GS_RANDOM, 6, 33, 4},
      {AL_TOP_HALF, GS_DISK, 3, 31, 0},  // one disk per tube: none drawn
      {AL_TOP_HALF, GS_DISK, 5, 31, 2},  // both at the middle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.leaf << " " << c.shading << " " << c.dots);
    CAbstractFloralInt gen;
    gen.SetAbstractLeaf(c.leaf);
    gen.SetGradShad(c.shading);
    gen.SetDotsPerLine(c.dots);
    gen.SetOutlineWidth(0);
    CTolvanePalette pal = MakePalette(0);
    CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
    Recorder rec;
    // The queued values settle the random leaf kind and shading, which are drawn first; the other
    // draws come from the stream as usual.
    if (c.shading == GS_RANDOM) RandomTestHooks::QueueRawDraws({0, 0});  // bottom half, disk
    EXPECT_EQ(DrawsOf([&] { CAbstractFloralIntLiner(&rec.dest, &line, &pal, &kDevice, &gen); }), c.draws);
    RandomTestHooks::ClearQueuedDraws();
    EXPECT_EQ(rec.Count("Ellipse"), c.tubeDisks);
    EXPECT_EQ(rec.Count("GradientFill"), 1u);
  }
}

TEST(CAbstractFloralIntLiner, HalfLeavesKeepTheirFlatSideOnTheLine) {
  struct Case {
    AbstractLeaf leaf;
    long long tipRow;  // device row of the leaf's tip at the line's start
  };
  // Every leaf fills the box 0.2 of its length wide (12 px, rows 44..56); a
  // whole leaf has its tips on the line, a half leaf on its flat side (y is
  // down on the device).
  for (const Case& c : {Case{AL_WHOLE, 50}, Case{AL_TOP_HALF, 54}, Case{AL_BOTTOM_HALF, 45}}) {
    SCOPED_TRACE(c.leaf);
    CAbstractFloralInt gen;
    gen.SetAbstractLeaf(c.leaf);
    gen.SetOutlineWidth(0);
    CTolvanePalette pal = MakePalette(0);
    CGLine line(CVec(-0.3, 0, 0), CVec(0.3, 0, 0));
    Recorder rec;
    CAbstractFloralIntLiner(&rec.dest, &line, &pal, &kDevice, &gen);
    const auto clip = rec.Named("ClipToPolygon");
    ASSERT_EQ(clip.size(), 1u);
    // The polygon arrives as a flat list of x and y in turn, 78 points in all; the loop below
    // starts at 1 and steps by 2 to read only the rows.
    ASSERT_EQ(clip[0].args.size(), 2u * 78u);
    long long top = 1000, bottom = -1000;
    for (std::size_t i = 1; i < clip[0].args.size(); i += 2) {
      top = std::min(top, clip[0].args[i]);
      bottom = std::max(bottom, clip[0].args[i]);
    }
    EXPECT_EQ(top, 44);
    EXPECT_EQ(bottom, 56);
    // The outline begins at the start of the line, so its first point is in column 20 whatever the
    // leaf kind.
    EXPECT_EQ(clip[0].args[0], 20);
    EXPECT_EQ(clip[0].args[1], c.tipRow);
  }
}

TEST(AbstractFloralInt, FlowersLeavesAndAbort) {
  CAbstractFloralInt gen;
  gen.SetOutlineWidth(0);
  CTolvanePalette pal = MakePalette(0);
  const FixedPrims prims;
  struct Case {
    unsigned leaves;
    std::uint64_t draws;
  };
  // The centre's three colours, then 31 draws a leaf.
  for (const Case& c : {Case{6, 9 + 6 * 31}, Case{0, 9}}) {
    // Six leaves take 9 + 186 = 195 draws. Zero is accepted too and leaves just the centre, with
    // its nine draws and single clip.
    gen.SetLeavesPerShape(c.leaves);
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { CAbstractFloralIntFiller(&rec.dest, &prims.pentagon, &pal, &kDevice, &gen); }),
              c.draws);
    EXPECT_EQ(rec.Count("ClipToPolygon"), 1u + c.leaves);
  }
  // Outline leaves: one per detail step; an abort stops after the first.
  gen.SetOutlineDetail(5);
  Recorder ring;
  EXPECT_EQ(DrawsOf([&] { CAbstractFloralIntOutliner(&ring.dest, &prims.pentagon, &pal, &kDevice, &gen); }),
            5u * 31u);
  // The flag is already set when the outliner is called, and not one random number may be drawn.
  g_bAbort = true;
  Recorder aborted;
  EXPECT_EQ(DrawsOf([&] { CAbstractFloralIntOutliner(&aborted.dest, &prims.pentagon, &pal, &kDevice, &gen); }), 0u);
  // The flag is global: left set, it would also stop the pointer call below and the drawing in
  // later tests.
  g_bAbort = false;
  // A point is a flower of the flower radius: a disk, its centre and leaves.
  gen.SetLeavesPerShape(2);
  Recorder point;
  // Nine draws for the disk, nine for the centre and 62 for the two leaves make 80.
  EXPECT_EQ(DrawsOf([&] { CAbstractFloralIntPointer(&point.dest, &prims.point, &pal, &kDevice, &gen); }),
            9u + 9u + 2u * 31u);
}

TEST(AbstractFloralInt, CallbacksRefuseAMissingOrForeignGenerator) {
  const FixedPrims prims;
  // A generator of another class reaches the callbacks through the same parameter as the right
  // one, so each must check the type before using its members. The expected message names the
  // callback, which shows up a name copied from a neighbour.
  CBreakupInt other;
  ExpectCallbacksRefuse(prims.pentagon, other,
                        {{&CAbstractFloralIntOutliner, "Bad pointer in CAbstractFloralIntOutliner()"},
                         {&CAbstractFloralIntFiller, "Bad pointer in CAbstractFloralIntFiller()"},
                         {&CAbstractFloralIntLiner, "Bad pointer in CAbstractFloralIntLiner()", &prims.line},
                         {&CAbstractFloralIntPointer, "Bad pointer in CAbstractFloralIntPointer()", &prims.point},
                         {&CAbstractFloralIntEllipser, "Bad pointer in CAbstractFloralIntEllipser()",
                          &prims.ellipse}});
}

TEST(AbstractFloralInt, PicturesAndCallbacksArePinned) {
  CAbstractFloralInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 11733222074762386753ull);
  // With this off the build keeps the members as they are, so the second picture shows the default
  // settings and has a hash of its own.
  gen.m_bRandomizeOnBuild = false;
  EXPECT_EQ(PictureHash(gen, 12, 7), 13607192625467145791ull);
  gen.SetAbstractLeaf(AL_RANDOM);
  gen.SetGradShad(GS_RANDOM);
  const FixedPrims prims;
  // The first number in each row is the count of draws and follows from the settings. With leaf
  // and shading both random a leaf takes 33, so the outliner needs 17 * 33 = 561, the filler 9 + 6
  // * 33 = 207 and the pointer 9 + 9 + 6 * 33 = 216. When a row fails, this tells a changed draw
  // order from a change in the drawing alone.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAbstractFloralIntOutliner, &prims.pentagon, 561, 405, 11950918548055120737ull},
      {"Filler", &CAbstractFloralIntFiller, &prims.pentagon, 207, 144, 16135306540230248555ull},
      {"Liner", &CAbstractFloralIntLiner, &prims.line, 33, 27, 1752769236959412123ull},
      {"Pointer", &CAbstractFloralIntPointer, &prims.point, 216, 155, 7549341717171642190ull},
      {"Ellipser", &CAbstractFloralIntEllipser, &prims.ellipse, 216, 161, 15876460572999935018ull},
  });
}

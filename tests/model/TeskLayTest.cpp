/*
 * Checks the layout form CTeskLay, from its build by a generator and a seed through sorting,
 * fitting, crossing tests, copying, tickling and presets. Two small generators defined here feed
 * it: one draws primitives of mixed kinds, the other carries a file name that must outlive a
 * tickle. Forms are mostly compared as text, so a change of order or of a last digit shows. The
 * random stream, the logger and Messages() are shared state, so a test seeds the stream or clears
 * the messages where a later check depends on them.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Random.h"
#include "generators/layouts/SingleLineLay.h"
#include "model/FormHash.h"
#include "model/PresetFile.h"
#include "model/TeskLay.h"
#include "render/GArc.h"
#include "render/GPline.h"
#include "render/Shape.h"

namespace {

// A layout that scatters a few primitives of every kind, drawing as it goes,
// so the order of the stream and of the sort both show.
class CScatterLay : public CAsLayGen {
 public:
  void Randomize() override {
    NextRandom();
    m_iCount = GenRandInt(3, 12);
  }
  void SaveToPreset(std::FILE* file) const override { SavePreset(file, "m_iCount", m_iCount); }
  void LoadFromPreset(std::FILE* file) override { LoadPreset(file, "m_iCount", &m_iCount); }
  int GetLayId() const override { return 15; }
  bool LayOut(CTeskLay* form) override {
    for (int i = 0; i < m_iCount; ++i) {
      // x and r are drawn in statements of their own, because C++ leaves the evaluation order of
      // call arguments open. Both come before the switch, so the kind of primitive does not alter
      // these draws. A count of 6 gives point, line, circle, pentagon, point, line.
      double x = GenRandDouble(-0.5, 0.5);
      double r = GenRandDouble(0.01, 0.2);
      switch (i % 4) {
        case 0:
          form->AddPointXY(x, r);
          break;
        case 1:
          form->AddLineXY(x, 0, x + r, r);
          break;
        case 2:
          form->AddCircle(CVec(x, 0, 0), r);
          break;
        default:
          form->AddShape(CShape::CShapeRegularPolygon(CVec(x, 0, 0), r, 5, 0.0));
          break;
      }
    }
    return true;
  }
  std::unique_ptr<CAsLayGen> Clone() const override { return std::make_unique<CScatterLay>(*this); }
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, "scatter"); }
  int m_iCount = 6;
};

}  // namespace

TEST(FormInstance, SameGeneratorAndSeedGiveTheSamePrimitivesEitherWay) {
  CScatterLay gen;
  // The randomised pass runs first, so the 6 primitives expected in the second pass, the default
  // of m_iCount, also show that the first builds left gen's own count unchanged.
  for (bool randomize : {true, false}) {
    gen.m_bRandomizeOnBuild = randomize;
    CTeskLay a(&gen, 31);
    // The second build starts from the state the first one left and must still end in that same
    // state, which needs the constructor to seed the stream itself.
    const std::uint32_t after = RandomTestHooks::State();
    CTeskLay b(&gen, 31);
    EXPECT_EQ(RandomTestHooks::State(), after);
    EXPECT_EQ(FormText(a), FormText(b));
    EXPECT_GT(a.GetNumPrims(), 0u);
    if (!randomize) {
      EXPECT_EQ(a.GetNumPrims(), 6u);
    }
  }
  // The discarded first draw of Randomize is part of the sequence.
  gen.m_bRandomizeOnBuild = true;
  // A fixed hash catches a change that alters both forms above alike, such as another order of
  // draws. The second build feeds the failure message.
  EXPECT_EQ(FormHash(CTeskLay(&gen, 31)), 0x88aa5908b50b3c6eu) << std::hex << FormHash(CTeskLay(&gen, 31));
}

TEST(FormInstance, SortPutsLargerPrimitivesFirstAndKeepsTies) {
  CTeskLay form;
  form.AddPointXY(0.3, 0.3);
  form.AddCircle(CVec(0, 0, 0), 0.1);
  form.AddPointXY(0.1, 0.1);
  form.AddLineXY(0, 0, 0.5, 0.5);
  form.AddLineXY(0, 0, 0.05, 0.1);  // sum 0.15 against the circle's 0.4
  form.AddPointXY(0.2, 0.2);
  // Size is width plus height: 1.0 for the long line, 0.4 for the circle, 0.15 for the short line
  // and 0 for the points. The three points tie, so they must stay in the order added: 0.3, 0.1,
  // 0.2.
  form.SortBySize();
  EXPECT_EQ(FormText(form),
            "1 0 0 0.5 0.5\n2 0 0 0.10000000000000001 0.10000000000000001\n1 0 0 0.050000000000000003 "
            "0.10000000000000001\n0 0.29999999999999999 0.29999999999999999\n0 0.10000000000000001 "
            "0.10000000000000001\n0 0.20000000000000001 0.20000000000000001\n");
  // A negative answer puts the first argument ahead, as the larger one; two points compare as
  // equal.
  EXPECT_EQ(CompareBySize(*form.GetShape(0), *form.GetShape(1)), -1);
  EXPECT_EQ(CompareBySize(*form.GetShape(3), *form.GetShape(4)), 0);
}

TEST(FormInstance, OnlyPointsLinesEllipsesAndShapesAreAdded) {
  CTeskLay form;
  CGPline pline = CGPline::CGPlineFromVecList({CVec(0, 0, 0), CVec(1, 0, 0), CVec(1, 1, 0)});
  form.AddPrimitive(pline);
  form.AddPrimitive(CGArc(CVec(0, 0, 0), CVec(1, 0, 0), 0.5));
  // Refused primitives leave the form empty, and index 0 of an empty form gives null instead of a
  // shape.
  EXPECT_EQ(form.GetNumPrims(), 0u);
  EXPECT_NE(g_Logger.GetPendingErrorText().find("Bad gpShape:5 in AddPrimitive"), std::string::npos);
  EXPECT_EQ(form.GetShape(0), nullptr);

  form.AddPrimitive(CGPoint(CVec(1, 2, 0)));
  form.AddPrimitive(CGLine(CVec(0, 0, 0), CVec(1, 1, 0)));
  form.AddPrimitive(CGEllipse(CVec(0, 0, 0), 0.2, 0.1));
  EXPECT_EQ(form.GetNumPrims(), 3u);
  // With three primitives, index 5 is logged and answered with the first shape, so a caller still
  // gets a usable pointer.
  EXPECT_EQ(form.GetShape(5), form.GetShape(0));
  EXPECT_NE(g_Logger.GetPendingErrorText().find("CTeskLay::GetShape(5), bad index"), std::string::npos);
  // Appending a form to itself must take the three primitives present at the start and not chase
  // its own growing list.
  EXPECT_EQ(form.AppendPrimitives(form), 3u);
  EXPECT_EQ(form.GetNumPrims(), 6u);
}

TEST(FormInstance, NormaliseFitAndTransforms) {
  CTeskLay form;
  form.AddLineXY(2, 1, 4, 2);
  // The line is 2 wide and 1 high. The longer side becomes 1, a factor of 0.5, and the result is
  // centred on the origin: x from -0.5 to 0.5, y from -0.25 to 0.25. The return value is the
  // number of primitives.
  EXPECT_EQ(form.NormaliseToUnitBox(), 1u);
  CVec min;
  CVec max;
  form.GetExtents(min, max);
  EXPECT_DOUBLE_EQ(min.x, -0.5);
  EXPECT_DOUBLE_EQ(max.x, 0.5);
  EXPECT_DOUBLE_EQ(min.y, -0.25);
  EXPECT_DOUBLE_EQ(max.y, 0.25);

  // The line is now 1 by 0.5. The box would allow a factor of 1 across and 8 upward; the smaller
  // one wins, so the width stays 1 and the middle moves to y = 2.
  form.FitIntoBox(CVec(0, 0, 0), CVec(1, 4, 0));
  form.GetExtents(min, max);
  EXPECT_DOUBLE_EQ(max.x - min.x, 1.0);
  EXPECT_DOUBLE_EQ((min.y + max.y) / 2, 2.0);

  // A single point has no extent: it is centred, never scaled by 1/0.
  CTeskLay dot;
  dot.AddPointXY(3, 4);
  dot.NormaliseToUnitBox();
  dot.FitIntoBox(CVec(-1, -1, 0), CVec(1, 1, 0));
  dot.GetExtents(min, max);
  EXPECT_EQ(min.x, 0.0);
  EXPECT_EQ(min.y, 0.0);

  CTeskLay empty;
  // With nothing to measure, the extents stay inverted, the minimum above the maximum. Normalising
  // must notice the empty form and return 0.
  empty.GetExtents(min, max);
  EXPECT_EQ(min.x, 1e10);
  EXPECT_EQ(max.y, -1e10);
  EXPECT_EQ(empty.NormaliseToUnitBox(), 0u);

  CTeskLay turned;
  turned.AppendTransformedPrimitives(form, CVec(2, 2, 1), g_Pi / 2, CVec(1, 0, 0));
  EXPECT_EQ(turned.GetNumPrims(), 1u);
  turned.Scale(0.5);
  EXPECT_EQ(turned.GetNumPrims(), 1u);
}

TEST(FormInstance, SegmentCrossingIgnoresLinesSharingAnEnd) {
  CTeskLay form;
  form.AddLineXY(-1, 0, 1, 0);
  EXPECT_TRUE(form.SegmentCrossesLine(CVec(0, -1, 0), CVec(0, 1, 0)));
  EXPECT_FALSE(form.SegmentCrossesLine(CVec(0, 0.1, 0), CVec(0, 1, 0)));
  // The line starts 0.0004 from the segment's end: not counted, though they cross.
  CTeskLay near;
  near.AddLineXY(0.0004, -1, 0.0004, 1);
  // The segment reaches x = 0.0004 at y = -0.9984, so this is a real crossing, dropped because the
  // ends at y = -1 nearly coincide.
  EXPECT_FALSE(near.SegmentCrossesLine(CVec(0, -1, 0), CVec(0.5, 1, 0)));
}

TEST(FormInstance, CopiesTicklesAndMissingGenerators) {
  CScatterLay gen;
  CTeskLay form(&gen, 8);
  CTeskLay copy(form);
  EXPECT_EQ(FormText(copy), FormText(form));
  // The copy owns a generator of its own; sharing one would tie the lifetimes of the two forms
  // together.
  EXPECT_NE(copy.GetAsLayGen(), form.GetAsLayGen());
  const CTeskLay& itself = copy;
  // Self-assignment must not release the form's parts before they have been copied.
  copy = itself;
  EXPECT_EQ(FormText(copy), FormText(form));

  auto tickled = form.CreateTickledTeskLay(9);
  ASSERT_NE(tickled, nullptr);
  // A tickle draws new parameters, so it must equal a fresh build with seed 9 and randomising on.
  gen.m_bRandomizeOnBuild = true;
  EXPECT_EQ(FormText(*tickled), FormText(CTeskLay(&gen, 9)));

  CTeskLay bare;
  std::string text;
  bare.GetDescription(&text);
  EXPECT_EQ(text, "Sexual Layout");
  EXPECT_EQ(bare.GetLayId(), 0);
  EXPECT_EQ(bare.GetLayoutName(), nullptr);
  EXPECT_EQ(bare.CreateTickledTeskLay(3), nullptr);
  CTeskLay bareCopy(bare);
  EXPECT_TRUE(Messages().Contains("CTeskLay::CopyMembers with no asexual generator"));

  // front() and back() below refer to the messages of the next constructor, so earlier ones have
  // to go.
  Messages().Clear();
  CTeskLay fromNull(nullptr, 4);
  const auto texts = Messages().Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts.front(), "CTeskLay constructor, bad asexual generator:(nil)");
  EXPECT_EQ(texts.back(), "CTeskLay constructor,\ncreative error handling?");
  // Building goes on with a default Mandala.
  EXPECT_EQ(fromNull.GetLayId(), 1);
  EXPECT_GT(fromNull.GetNumPrims(), 0u);
}

TEST(FormInstance, FormPresetRoundTripsByteIdentically) {
  TempDir dir;
  CAsSingleLineLay gen;
  CTeskLay form(&gen, 1234);
  const auto first = dir / "form.LPR";
  form.SaveToPreset(first);
  // The two header lines take 23 and 16 characters, so the 40th is the first letter of the
  // generator's own keys.
  EXPECT_EQ(ReadFileBytes(first).substr(0, 40), "LayoutName=Single Line\nLayoutSeed=1234\nm");
  // Loading has to manage with a file it may read but not write.
  std::filesystem::permissions(first, std::filesystem::perms::owner_read);
  auto loaded = CreateTeskLayFromPreset(first);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(FormText(*loaded), FormText(form));
  loaded->SaveToPreset(dir / "again.LPR");
  EXPECT_EQ(ReadFileBytes(dir / "again.LPR"), ReadFileBytes(first));
  auto again = CreateTeskLayFromPreset(dir / "again.LPR");
  EXPECT_EQ(FormText(*again), FormText(*loaded));
  EXPECT_TRUE(Messages().Texts().empty());

  CTeskLay bare;
  bare.SaveToPreset(dir / "bare.LPR");
  EXPECT_TRUE(Messages().Contains("Save to preset with null generator"));
  EXPECT_FALSE(std::filesystem::exists(dir / "bare.LPR"));
  Messages().Clear();
  form.SaveToPreset(dir / "no" / "such" / "folder.LPR");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + (dir / "no" / "such" / "folder.LPR").string() +
                                                         ":\nthe folder " + (dir / "no" / "such").string() +
                                                         " does not exist"});
  WriteFileBytes(dir / "unknown.LPR", "LayoutName=Nothing\nLayoutSeed=3\n");
  EXPECT_EQ(CreateTeskLayFromPreset(dir / "unknown.LPR"), nullptr);
}

namespace {

// A layout of the User Form's type id: its file stays through tickling.
class CFakeUserFormLay : public CAsLayGen {
 public:
  void Randomize() override {
    NextRandom();
    m_iCount = GenRandInt(1, 9);
    // Randomising overwrites the file name, so a tickle that failed to put the old name back would
    // show "drawn".
    m_File = "drawn";
  }
  void SaveToPreset(std::FILE*) const override {}
  void LoadFromPreset(std::FILE*) override {}
  int GetLayId() const override { return 25; }
  bool LayOut(CTeskLay* form) override {
    for (int i = 0; i < m_iCount; ++i) form->AddPointXY(0.01 * i, 0.0);
    return true;
  }
  std::unique_ptr<CAsLayGen> Clone() const override { return std::make_unique<CFakeUserFormLay>(*this); }
  void GetKeywords(std::string* buffer) const override { CopyKeywords(buffer, ""); }
  std::string GetUserFormFileName() const override { return m_File; }
  void SetUserFormFileName(const std::string& file) override { m_File = file; }
  int m_iCount = 3;
  std::string m_File = "leaf.dxf";
};

}  // namespace

TEST(FormInstance, TickledUserFormKeepsItsFileAndParametersDrawnBeforeSeeding) {
  CFakeUserFormLay gen;
  // With randomising off the build keeps the default count, hence the three points asserted below.
  gen.m_bRandomizeOnBuild = false;
  CTeskLay form(&gen, 5);
  ASSERT_EQ(form.GetNumPrims(), 3u);

  // Its new parameters come from the stream as it stands, before the new seed.
  CFakeUserFormLay expected;
  // The stream is set to 999 twice: once to work out the expected parameters by hand, and again so
  // that the tickle starts from the same state.
  SeedRandom(999);
  expected.Randomize();
  SeedRandom(999);
  auto tickled = form.CreateTickledTeskLay(6);
  ASSERT_NE(tickled, nullptr);
  const auto* own = static_cast<const CFakeUserFormLay*>(tickled->GetAsLayGen());
  EXPECT_EQ(own->m_File, "leaf.dxf");
  // Left on, the flag would make a later build from this generator draw again and lose both the
  // file and the count.
  EXPECT_FALSE(own->m_bRandomizeOnBuild);
  EXPECT_EQ(own->m_iCount, expected.m_iCount);
  EXPECT_EQ(tickled->GetNumPrims(), static_cast<unsigned>(expected.m_iCount));
  EXPECT_EQ(tickled->GetRandSeed(), 6);
}

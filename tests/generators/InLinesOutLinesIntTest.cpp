/*
 * Pins the interpretation of type 21 from its defaults, setters, preset text and random draws down
 * to the device calls and pixels its four drawing callbacks produce. Tests with chosen widths
 * build the generator through InLinesOutLinesGen, run a callback on a Recorder and compare integer
 * pixel coordinates. The random stream is shared state: where colours are compared, a test seeds
 * it, fetches the expected colours, seeds it again and only then runs the callback, so the
 * callback passes only if it fetches in the same order. The last test hashes whole call logs to
 * catch changes that the named checks don't look at.
 */
#include <gtest/gtest.h>

#include "InterpTestKit.h"
#include "generators/interps/CloudsInt.h"
#include "generators/interps/InLinesOutLinesInt.h"

using namespace interp_test;

namespace {

// Values pass through the setters, so one out of range comes back clamped: 99 for all four gives
// widths of 5 and an outline of 1. The arguments run from the inside outwards, with the pen width
// of the rails last.
CAsInLinesOutLinesInt InLinesOutLinesGen(double inner, double middle, double outer, double outline) {
  CAsInLinesOutLinesInt gen;
  gen.SetIntInnerWidthPcent(inner);
  gen.SetIntMiddleWidthPcent(middle);
  gen.SetIntOuterWidthPcent(outer);
  gen.SetIntOutlineWidthPcent(outline);
  return gen;
}

// The pen (colour, width) in use at each call of that name.
std::vector<std::vector<long long>> PensAt(const Recorder& rec, const std::string& name) {
  std::vector<std::vector<long long>> out;
  // A pen stays in use until the next Pen call, so it is carried over from call to call. A drawing
  // call made before any Pen call gets an empty list.
  std::vector<long long> pen;
  for (const DcCall& c : rec.dc.Calls()) {
    if (c.name == "Pen") pen = c.args;
    if (c.name == name) out.push_back(pen);
  }
  return out;
}

}  // namespace

TEST(InLinesOutLinesInt, DefaultsPartsCallbacksAndKeywords) {
  CAsInLinesOutLinesInt gen;
  EXPECT_DOUBLE_EQ(gen.GetIntInnerWidthPcent(), 2.75);
  EXPECT_DOUBLE_EQ(gen.GetIntMiddleWidthPcent(), 2.75);
  EXPECT_DOUBLE_EQ(gen.GetIntOuterWidthPcent(), 2.75);
  EXPECT_DOUBLE_EQ(gen.GetIntOutlineWidthPcent(), 0.525);
  EXPECT_EQ(gen.GetIntId(), 21);

  // The order matters beyond the names: the liner and pointer tests fetch colours by these
  // positions, 3 for OutLine, 2 for MiddleLine and 1 for InnerLine.
  const char* parts[] = {"Background", "InnerLine", "MiddleLine", "OutLine", "Shapes"};
  ASSERT_EQ(gen.NamedCols().GetCount(), 5u);
  for (unsigned i = 0; i < 5; ++i) EXPECT_STREQ(gen.NamedCols().GetPartName(i), parts[i]);

  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "lines , points , circles , circle, line , point");

  // Starts without a generator, so the slots read below hold what InstallCallbacks puts there. The
  // filler and the overaller have to stay null, as shapes are drawn by their edges and one
  // primitive at a time.
  CTeskInterp interp(nullptr, 1);
  gen.InstallCallbacks(&interp);
  EXPECT_EQ(interp.GetOutliner(), &CAsInLinesOutLinesIntOutliner);
  EXPECT_EQ(interp.GetFiller(), nullptr);
  EXPECT_EQ(interp.GetLiner(), &CAsInLinesOutLinesIntLiner);
  EXPECT_EQ(interp.GetPointer(), &CAsInLinesOutLinesIntPointer);
  EXPECT_EQ(interp.GetEllipser(), &CAsInLinesOutLinesIntEllipser);
  EXPECT_EQ(interp.GetOveraller(), nullptr);
}

TEST(InLinesOutLinesInt, SettersClampButKeepTheWidthsInAnyOrder) {
  struct Case {
    double value;
    double width, outline;
  };
  // One value goes to all four setters and shows both ranges, 0.5 to 5 for the widths and 0.05 to
  // 1 for the outline. So 0.07 is raised to 0.5 as a width but kept as an outline, while 3 is kept
  // as a width but cut to 1 as an outline.
  for (const Case& c : {Case{-1, 0.5, 0.05}, Case{0.07, 0.5, 0.07}, Case{0.8, 0.8, 0.8}, Case{3, 3, 1},
                        Case{99, 5, 1}}) {
    const CAsInLinesOutLinesInt gen = InLinesOutLinesGen(c.value, c.value, c.value, c.value);
    EXPECT_DOUBLE_EQ(gen.GetIntInnerWidthPcent(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetIntMiddleWidthPcent(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetIntOuterWidthPcent(), c.width);
    EXPECT_DOUBLE_EQ(gen.GetIntOutlineWidthPcent(), c.outline);
  }
  // The setters look at one value at a time: an inner width above the outer one is kept. Only
  // Randomize nests the widths.
  const CAsInLinesOutLinesInt backwards = InLinesOutLinesGen(5, 1, 0.5, 0.3);
  EXPECT_DOUBLE_EQ(backwards.GetIntInnerWidthPcent(), 5);
  EXPECT_DOUBLE_EQ(backwards.GetIntMiddleWidthPcent(), 1);
  EXPECT_DOUBLE_EQ(backwards.GetIntOuterWidthPcent(), 0.5);
}

TEST(InLinesOutLinesInt, PresetLinesInTheirOrderAndBack) {
  // None of these values is a default, so a line lost on the way out or back would show up.
  CAsInLinesOutLinesInt gen = InLinesOutLinesGen(1, 2, 4.5, 0.25);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(text,
            "m_IntInnerWidthPcent=          1.000000000000\n"
            "m_IntMiddleWidthPcent=          2.000000000000\n"
            "m_IntOuterWidthPcent=          4.500000000000\n"
            "m_IntOutlineWidthPcent=          0.250000000000\n");
  // The text goes into a fresh default generator of type 21, so equal text means that all four
  // values came from the preset.
  EXPECT_EQ(PresetTextOf(*LoadGen(21, text)), text);
  // Without a file the values stay as they are and do not fall back to the defaults.
  gen.LoadFromPreset(nullptr);
  EXPECT_EQ(PresetTextOf(gen), text);
}

TEST(InLinesOutLinesInt, RandomizeDrawsEachWidthBelowTheOneBefore) {
  struct Case {
    std::vector<int> raw;  // dropped, outer, middle, inner, outline
    double outer, middle, inner, outline;
  };
  // A raw draw r gives low + (high - low) * r / 32767, where high is the width drawn just before.
  // In the second row the middle draw 0 gives 0.5, which leaves the inner width a range of 0.5 to
  // 0.5, so even 32767 gives 0.5. The outline has its own range: in the third row the outer width
  // is 0.5 and the outline still reaches 1.
  const Case cases[] = {
      {{7, 32767, 32767, 32767, 32767}, 5, 5, 5, 1},
      {{7, 32767, 0, 32767, 0}, 5, 0.5, 0.5, 0.05},
      {{7, 0, 32767, 32767, 32767}, 0.5, 0.5, 0.5, 1},
      // outer 0.5 + 4.5 x 2/3 = 3.5, middle halfway to it = 2, inner halfway to that = 1.25.
      {{7, 21845, 16384, 16384, 16384}, 0.5 + 4.5 * 21845 / 32767.0, 0, 0, 0.05 + 0.95 * 16384 / 32767.0},
  };
  for (const Case& c : cases) {
    CAsInLinesOutLinesInt gen;
    RandomTestHooks::QueueRawDraws(c.raw);
    // Five draws use up the queued row exactly, so the next row starts on its own values.
    EXPECT_EQ(DrawsOf([&] { gen.Randomize(); }), 5u);
    EXPECT_DOUBLE_EQ(gen.GetIntOuterWidthPcent(), c.outer);
    // A zero in the row marks a width to be worked out here. It can't be mistaken for an expected
    // width, since those start at 0.5.
    const double middle = c.middle != 0 ? c.middle : 0.5 + (c.outer - 0.5) * 16384 / 32767.0;
    EXPECT_DOUBLE_EQ(gen.GetIntMiddleWidthPcent(), middle);
    const double inner = c.inner != 0 ? c.inner : 0.5 + (middle - 0.5) * 16384 / 32767.0;
    EXPECT_DOUBLE_EQ(gen.GetIntInnerWidthPcent(), inner);
    EXPECT_DOUBLE_EQ(gen.GetIntOutlineWidthPcent(), c.outline);
  }
}

TEST(InLinesOutLinesIntLiner, RailsBesideTheLineThenTheMiddleAndInnerBands) {
  // Outer 3 % puts the rails 3 px to each side; bands 5 and 2 px wide, rails 1 px.
  const CAsInLinesOutLinesInt gen = InLinesOutLinesGen(2, 5, 3, 1);
  const CTolvanePalette pal = MakePalette(0.3);
  // With a variation of 0.3 the same index gives a new colour at each fetch, so the two rails
  // differ although both ask for index 3. The order of these fetches is the order the callback has
  // to keep.
  SeedRandom(21);
  const CColor rail1 = pal.GetIndexedColor(3);
  const CColor rail2 = pal.GetIndexedColor(3);
  const CColor middle = pal.GetIndexedColor(2);
  const CColor inner = pal.GetIndexedColor(1);

  SeedRandom(21);
  CTolvanePalette drawPal = pal;
  // On the 100 pixel device x becomes 50 + 100x and y becomes 50 - 100y, so this line runs from
  // (20, 40) to (70, 40).
  const CGLine line(CVec(-0.3, 0.1, 0), CVec(0.2, 0.1, 0));
  Recorder rec;
  // Twelve draws over four colours is three a colour, which leaves none for the placement: the
  // rails and bands follow from the widths alone.
  EXPECT_EQ(DrawsOf([&] { CAsInLinesOutLinesIntLiner(&rec.dest, &line, &drawPal, &kDevice, &gen); }), 12u);

  const auto lines = rec.Named("Line");
  ASSERT_EQ(lines.size(), 4u);
  // The first rail lies to the left of start -> end (above it), the second
  // to the right; both exactly as long as the line.
  EXPECT_EQ(lines[0].args, (std::vector<long long>{19, 37, 69, 37}));
  EXPECT_EQ(lines[1].args, (std::vector<long long>{19, 43, 69, 43}));
  // Both bands follow the line itself and differ only in pen and colour. The inner one comes last,
  // so its 2 pixels lie on top of the middle band's 5.
  EXPECT_EQ(lines[2].args, (std::vector<long long>{20, 40, 70, 40}));
  EXPECT_EQ(lines[3].args, (std::vector<long long>{20, 40, 70, 40}));
  EXPECT_EQ(PensAt(rec, "Line"), (std::vector<std::vector<long long>>{
                                     {Ref(rail1), 1}, {Ref(rail2), 1}, {Ref(middle), 5}, {Ref(inner), 2}}));
}

TEST(InLinesOutLinesInt, OutlinesAndEllipsesAreDrawnEdgeByEdge) {
  const CAsInLinesOutLinesInt gen;
  CTolvanePalette pal = MakePalette(0);
  static const double kTri[3][2] = {{-0.2, -0.2}, {0.2, -0.2}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  const CGEllipse wide(CVec(0, 0, 0), 0.3, 0.1);
  struct Case {
    const CGrafPrim* prim;
    InterpCallbackFn cb;
    std::size_t edges;
  };
  // Each edge is drawn as a line of its own, with 4 lines and 12 draws. The triangle thus takes 36
  // draws, and the ellipse, followed by 12 straight edges, takes 144 draws and 48 lines.
  for (const Case& c : {Case{&tri, &CAsInLinesOutLinesIntOutliner, 3}, Case{&wide, &CAsInLinesOutLinesIntEllipser, 12}}) {
    SCOPED_TRACE(c.prim->GetTypeName());
    Recorder rec;
    EXPECT_EQ(DrawsOf([&] { c.cb(&rec.dest, c.prim, &pal, &kDevice, &gen); }), 12 * c.edges);
    EXPECT_EQ(rec.Count("Line"), 4 * c.edges);
  }
  // The first edge of the triangle runs along y = -0.2: its rails lie 2.75 px
  // above and below it, and stop at its corners.
  Recorder rec;
  CAsInLinesOutLinesIntOutliner(&rec.dest, &tri, &pal, &kDevice, &gen);
  const auto lines = rec.Named("Line");
  // The edge lies on row 70, so the rails fall at 67.25 and 72.75. The expected rows 67 and 72
  // show that the fraction is dropped, not rounded.
  EXPECT_EQ(lines[0].args, (std::vector<long long>{29, 67, 69, 67}));
  EXPECT_EQ(lines[1].args, (std::vector<long long>{29, 72, 69, 72}));
}

TEST(InLinesOutLinesIntPointer, RingAroundTwoDisks) {
  // For a point the widths act as radii around pixel (50, 50): 4 puts the ring at 46 to 54, 2 and
  // 1 put the disks at 48 to 52 and 49 to 51. A line takes the inner and middle values as full pen
  // widths instead.
  const CAsInLinesOutLinesInt gen = InLinesOutLinesGen(1, 2, 4, 1);
  const CTolvanePalette pal = MakePalette(0.3);
  SeedRandom(8);
  const CColor ring = pal.GetIndexedColor(3);
  const CColor middle = pal.GetIndexedColor(2);
  const CColor inner = pal.GetIndexedColor(1);

  SeedRandom(8);
  CTolvanePalette drawPal = pal;
  const CGPoint point(CVec(0, 0, 0));
  Recorder rec;
  EXPECT_EQ(DrawsOf([&] { CAsInLinesOutLinesIntPointer(&rec.dest, &point, &drawPal, &kDevice, &gen); }), 9u);
  const auto ellipses = rec.Named("Ellipse");
  ASSERT_EQ(ellipses.size(), 3u);
  EXPECT_EQ(ellipses[0].args, (std::vector<long long>{46, 54, 54, 46}));
  EXPECT_EQ(ellipses[1].args, (std::vector<long long>{48, 52, 52, 48}));
  EXPECT_EQ(ellipses[2].args, (std::vector<long long>{49, 51, 51, 49}));
  EXPECT_EQ(PensAt(rec, "Ellipse").at(0), (std::vector<long long>{Ref(ring), 1}));
  // Each filled disk selects its brush; the white one is the brush restored.
  auto brushes = rec.Colours("Brush");
  std::erase(brushes, 0xFFFFFF);
  EXPECT_EQ(brushes, (std::vector<long long>{Ref(middle), Ref(inner)}));
}

TEST(InLinesOutLinesInt, CallbacksRefuseAMissingOrForeignGenerator) {
  static const double kTri[3][2] = {{0, 0}, {0.2, 0}, {0, 0.2}};
  const CShape tri = CShape::CShapeFromVex(kTri, 3, nullptr);
  // Any other interpretation class would do as the foreign generator. The triangle serves all four
  // callbacks, because they have to refuse before they draw anything.
  CCloudsInt other;
  ExpectCallbacksRefuse(tri, other,
                        {{&CAsInLinesOutLinesIntOutliner, "Bad pointer in CAsInLinesOutLinesIntOutliner()"},
                         {&CAsInLinesOutLinesIntLiner, "Bad pointer in CAsInLinesOutLinesIntLiner()"},
                         {&CAsInLinesOutLinesIntPointer, "Bad pointer in CAsInLinesOutLinesIntPointer()"},
                         {&CAsInLinesOutLinesIntEllipser, "Bad pointer in CAsInLinesOutLinesIntEllipser()"}});
}

TEST(InLinesOutLinesInt, PictureOfTheFixedFormIsPinnedAndIgnoresTheShapesPart) {
  CAsInLinesOutLinesInt gen;
  EXPECT_EQ(PictureHash(gen, 12, 7), 9643834987608051768ull);
  // Building the interpretation now keeps the default widths instead of drawing new ones, which is
  // why the two pinned hashes differ.
  gen.m_bRandomizeOnBuild = false;
  const std::uint64_t plain = PictureHash(gen, 12, 7);
  EXPECT_EQ(plain, 5774148398282300170ull);
  // Red is set and then marked as fixed. With both seeds unchanged, an equal hash shows that the
  // colour of this part doesn't reach the picture.
  gen.NamedCols().SetColByIndex(CAsInLinesOutLinesInt::kShapesCol, CColor::CColorRGB(255, 0, 0));
  gen.NamedCols().SetFixedVal(true, CAsInLinesOutLinesInt::kShapesCol);
  EXPECT_EQ(PictureHash(gen, 12, 7), plain);
}

TEST(InLinesOutLinesInt, RecordedCallsOfEachCallbackArePinned) {
  const CAsInLinesOutLinesInt gen = InLinesOutLinesGen(1.5, 3, 4, 0.6);
  const FixedPrims prims;
  // The numbers are draws, then device calls. The pentagon's 60 draws are 12 for each of 5 edges,
  // and the ellipse's 144 are 12 for each of 12 edges, in line with the single line's 12.
  ExpectPinnedCallbacks(gen, {
      {"Outliner", &CAsInLinesOutLinesIntOutliner, &prims.pentagon, 60, 60, 5799955545922920519ull},
      {"Liner", &CAsInLinesOutLinesIntLiner, &prims.line, 12, 12, 7813859474693862377ull},
      {"Pointer", &CAsInLinesOutLinesIntPointer, &prims.point, 9, 15, 929366669247074849ull},
      {"Ellipser", &CAsInLinesOutLinesIntEllipser, &prims.ellipse, 144, 144, 14442827913266093028ull},
  });
}

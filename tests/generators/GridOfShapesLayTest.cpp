/*
 * Checks a layout that places catalogue shapes on the cells of a grid, either on every cell or on
 * a chequer of them. The tests queue raw random numbers or fix a seed, then randomise, load or lay
 * out a generator and compare its settings, its draw count and the placed shapes with worked
 * values. Draw counts matter as much as results, because one draw more or less shifts all later
 * ones for the same seed. The catalogue, the logger and the draw queue are global, so a test that
 * changes one puts it back.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/frame/DialogRegistry.h"
#include "dialogs/frame/DialogSpec.h"
#include "foundation/AppServices.h"
#include "foundation/Format.h"
#include "generators/LayoutTestKit.h"
#include "generators/layouts/GridOfShapesLay.h"
#include "model/ShapeCatalog.h"
#include "render/Shape.h"

namespace {

// Grows g_ShapeCatalog by a category of fourteen squares ("TESTA\S00" ..)
// and one of two ("TESTB\..."), and puts it back afterwards.
class GrownCatalogue {
 public:
  // The mark is taken before the first shape is added, so it describes the catalogue to return to.
  // The index runs on across both categories: 0 to 13 go to TESTA, 14 and 15 to TESTB.
  GrownCatalogue() : m_Mark(g_ShapeCatalog.GetTestMark()) {
    for (int i = 0; i < 16; ++i) {
      CShape s = CShape::CShapeRegularPolygon(CVec(0, 0, 0), 0.5, static_cast<unsigned>(3 + i), 0.0);
      s.SetName(StrPrintf("%s\\S%02d", i < 14 ? "TESTA" : "TESTB", i).c_str());
      g_ShapeCatalog.AddShape(&s);
    }
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later tests
  // still find the three shapes they count on.
  ~GrownCatalogue() { g_ShapeCatalog.RestoreTestMark(m_Mark); }
  // Categories are indexed from 0, so the count held in the mark is the index of the first
  // category added, TESTA.
  unsigned CategoryA() const { return static_cast<unsigned>(m_Mark.categories); }

 private:
  CShapeCatalog::TestMark m_Mark;
};

// The cast is to a reference, so a primitive of another kind throws std::bad_cast instead of being
// compared. The result points into the form, which has to outlive it.
const CShape& FormShape(const CTeskLay& form, unsigned i) { return dynamic_cast<const CShape&>(*form.GetShape(i)); }

std::vector<std::string> GridShapeNames(const CSzArray& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.GetCount(); ++i) out.emplace_back(list.GetStringAt(static_cast<unsigned>(i)));
  return out;
}

// What the logger wrote while the action ran.
template <class F>
std::string LogOf(F&& action) {
  // The directory has to last until the return value is built: the file is read first, and only
  // then is this local destroyed.
  TempDir dir;
  const std::string path = (dir / "log.txt").string();
  g_Logger.SetToFile(path.c_str(), true);
  action();
  // The reset has to come before the read and before the directory goes, so that the logger is
  // done with the file by then.
  g_Logger.ResetForTest();
  return ReadFileBytes(path);
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  // The search resumes one character after the start of the last match, so overlapping matches
  // count too: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

const std::vector<std::string> kConstructorList = {"LEAVES\\IVY", "PETALS\\FOLENA", "GEOMETRIC\\EQUITRIG"};

}  // namespace

TEST(GridOfShapesLayout, RandomizeDrawsInOrderAndKeepsTheConstructorListForASmallCatalogue) {
  // The queue below holds no draw for the list, which fits only the three-shape catalogue; a
  // larger one makes Randomize draw a category and members as well.
  ASSERT_EQ(g_ShapeCatalog.GetNumShapes(), 3u);
  CGridOfShapesLay gen;
  // Every coin heads: 13 draws, and no draw for the list.
  RandomTestHooks::QueueRawDraws({5, RawForInt(1, 20, 4), RawForInt(1, 20, 20), kRawCoinTrue, kRawHigh, kRawLow,
                                  kRawCoinTrue, kRawLow, kRawHigh, kRawHigh, kRawCoinTrue, kRawHigh, kRawCoinTrue});
  RandomTestHooks::ResetDrawCount();
  // Randomize runs inside LogOf so that the test can also show that keeping the old list writes no
  // message about it.
  const std::string log = LogOf([&] { gen.Randomize(); });
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 13u);
  EXPECT_EQ(gen.GetNumXShapes(), 4);
  EXPECT_EQ(gen.GetNumYShapes(), 20);
  // A heads coin comes before the values it guards: the first covers both position variations, the
  // second the angle and its variation, the third the size variation. The last coin is itself the
  // grid type. The shape size has no coin and is drawn either way.
  EXPECT_EQ(gen.GetHPosVar(), 0.15);
  EXPECT_EQ(gen.GetVPosVar(), 0.0);
  EXPECT_EQ(gen.GetAngle(), -180.0);
  EXPECT_EQ(gen.GetAngleVar(), 1.0 / 3.0);
  EXPECT_EQ(gen.GetShapeSize(), 0.25 / 1.2);
  EXPECT_EQ(gen.GetShapeSizeVar(), 0.5);
  EXPECT_EQ(gen.GetGridType(), 1);
  EXPECT_EQ(GridShapeNames(gen.GetShapeList()), kConstructorList);
  EXPECT_EQ(log.find("RandomInitShapeList"), std::string::npos) << log;

  // Every coin tails: 8 draws and zeros.
  RandomTestHooks::QueueRawDraws(std::vector<int>(8, kRawCoinFalse));
  RandomTestHooks::ResetDrawCount();
  // The same generator is used again, so the zeros show that tails overwrites the earlier values,
  // such as 0.15 for the horizontal variation, and does not just leave them alone.
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  EXPECT_EQ(RandomTestHooks::DrawCount(), 8u);
  EXPECT_EQ(gen.GetHPosVar(), 0.0);
  EXPECT_EQ(gen.GetAngle(), 0.0);
  EXPECT_EQ(gen.GetAngleVar(), 0.0);
  EXPECT_EQ(gen.GetShapeSize(), 0.02);
  EXPECT_EQ(gen.GetShapeSizeVar(), 0.0);
  EXPECT_EQ(gen.GetGridType(), 0);
}

TEST(GridOfShapesLayout, RandomizeTakesTwelveShapesOfOneRandomCategory) {
  GrownCatalogue grown;
  CGridOfShapesLay gen;
  // Eight tails get through the settings with the fewest draws, so the ninth raw number is the
  // category and the rest are members.
  std::vector<int> raws(8, kRawCoinFalse);
  raws.push_back(RawForInt(0, static_cast<int>(g_ShapeCatalog.GetNumCategories()) - 1, static_cast<int>(grown.CategoryA())));
  // A repeat of member 3 is drawn again.
  for (int k : {3, 0, 3, 1, 2, 13, 4, 5, 6, 7, 8, 9, 10}) raws.push_back(RawForInt(0, 13, k));
  RandomTestHooks::QueueRawDraws(raws);
  RandomTestHooks::ResetDrawCount();
  gen.Randomize();
  RandomTestHooks::ClearQueuedDraws();
  // Thirteen member draws give twelve names because the second 3 is refused, yet it still uses up
  // a draw: 8 + 1 + 13 = 22.
  EXPECT_EQ(RandomTestHooks::DrawCount(), 8u + 1 + 13);
  // The names stand in the order drawn, not in catalogue order, so S13 comes before S04.
  EXPECT_EQ(GridShapeNames(gen.GetShapeList()),
            (std::vector<std::string>{"TESTA\\S03", "TESTA\\S00", "TESTA\\S01", "TESTA\\S02", "TESTA\\S13", "TESTA\\S04",
                                      "TESTA\\S05", "TESTA\\S06", "TESTA\\S07", "TESTA\\S08", "TESTA\\S09",
                                      "TESTA\\S10"}));
}

TEST(GridOfShapesLayout, UsedCellsAndFiveDrawsEach) {
  struct Case {
    int nx, ny, gridType;
    unsigned shapes;
  };
  // Chequer keeps the cells with i + j odd, except for a single cell.
  for (const Case& c : {Case{1, 1, 0, 1}, Case{3, 2, 0, 3}, Case{3, 2, 1, 6}, Case{4, 5, 0, 10}, Case{2, 1, 0, 1}}) {
    CGridOfShapesLay gen;
    gen.SetNumXShapes(c.nx);
    gen.SetNumYShapes(c.ny);
    gen.SetGridType(c.gridType);
    SeedRandom(5);
    LaidOut out;
    LayOutCounting(gen, out);
    EXPECT_TRUE(out.result);
    EXPECT_EQ(PrimKinds(out.form), std::string(c.shapes, 'S')) << c.nx << "x" << c.ny;
    // Zero variations still draw: x, y, the shape, the size and the angle.
    EXPECT_EQ(out.draws, 5u * c.shapes);
  }
}

TEST(GridOfShapesLayout, CellsWithoutVariationSitAtTheirCentres) {
  CGridOfShapesLay gen;
  gen.SetNumXShapes(2);
  gen.SetNumYShapes(3);
  gen.SetGridType(0);
  gen.SetHPosVar(0);
  gen.SetVPosVar(0);
  gen.SetAngleVar(0);
  gen.SetShapeSize(0.2);
  CSzArray one;
  // The lower-case name must still find the catalogue's upper-case shape, and the placed shape
  // carries the catalogue's spelling. With one name in the list the pick cannot change the result.
  one.AddString("geometric\\equitrig");
  gen.SetShapeList(one);
  LaidOut out;
  LayOutCounting(gen, out);
  ASSERT_EQ(PrimKinds(out.form), "SSS");
  const CShape& source = *g_ShapeCatalog.Get(2);
  // Cells (0, 1), (1, 0) and (1, 2).
  const CVec centres[3] = {{0.25 - 0.5, 0.5 - 0.5, 0}, {0.75 - 0.5, 1 / 6.0 - 0.5, 0}, {0.75 - 0.5, 5 / 6.0 - 0.5, 0}};
  for (unsigned i = 0; i < 3; ++i) {
    const CShape& s = FormShape(out.form, i);
    EXPECT_STREQ(s.GetName(), "GEOMETRIC\\EQUITRIG");
    for (unsigned p = 0; p < s.GetNumPoints(); ++p) {
      EXPECT_NEAR(s.GetPointAtIndex(p).x, centres[i].x + 0.2 * source.GetPointAtIndex(p).x, 1e-12);
      EXPECT_NEAR(s.GetPointAtIndex(p).y, centres[i].y + 0.2 * source.GetPointAtIndex(p).y, 1e-12);
    }
  }

  // The variations in their order: x, y, the pick, the size, the angle.
  gen.SetNumXShapes(1);
  gen.SetNumYShapes(1);
  gen.SetHPosVar(0.5);
  gen.SetVPosVar(0.5);
  gen.SetShapeSizeVar(0.5);
  gen.SetAngleVar(1);
  gen.SetAngle(90);
  // The size is still 0.2 from above, and its highest draw at variation 0.5 gives 0.2 x 1.5 = 0.3.
  // The third number picks the only name in the list.
  RandomTestHooks::QueueRawDraws({kRawHigh, kRawLow, 0, kRawHigh, kRawLow});
  LaidOut varied;
  LayOutCounting(gen, varied);
  RandomTestHooks::ClearQueuedDraws();
  ASSERT_EQ(varied.form.GetNumPrims(), 1u);
  const CShape& s = FormShape(varied.form, 0);
  // x = 0.5 x 1.5 - 0.5, y = 0.5 x 0.5 - 0.5, size 0.3, turned by a half
  // turn less than 90 degrees: -90 degrees, (px, py) -> (py, -px).
  for (unsigned p = 0; p < s.GetNumPoints(); ++p) {
    EXPECT_NEAR(s.GetPointAtIndex(p).x, 0.25 + 0.3 * source.GetPointAtIndex(p).y, 1e-9);
    EXPECT_NEAR(s.GetPointAtIndex(p).y, -0.25 - 0.3 * source.GetPointAtIndex(p).x, 1e-9);
  }
}

TEST(GridOfShapesLayout, EmptyListAndMissingNames) {
  // A preset whose list is empty would lay out nothing: the list reads as a
  // new generator's, with a note, and the form is laid out.
  std::unique_ptr<CAsLayGen> empty;
  std::string log = LogOf([&] {
    // The list is the last thing a preset holds, so cutting the text at its first key keeps the
    // other settings as a new generator writes them.
    empty = LoadedLayGen(36, PresetTextOf(CGridOfShapesLay()).substr(0, PresetTextOf(CGridOfShapesLay()).find("m_ShapeList")) +
                                 "m_ShapeList_Count=0\n");
  });
  EXPECT_NE(log.find("Preset value m_ShapeList_Count=0 taken as"), std::string::npos);
  bool ok = false;
  std::unique_ptr<CTeskLay> form = LayOutAlone(*empty, nullptr, &ok);
  EXPECT_TRUE(ok);
  EXPECT_GT(form->GetNumPrims(), 0u);
  EXPECT_FALSE(g_bAbort);

  // The list emptied in the dialog is the list read from such a preset, and
  // lays out the same form.
  const DialogSpec* spec = FindLayoutDialogSpec(36);
  ASSERT_NE(spec, nullptr);
  CGridOfShapesLay edited;
  // The empty list goes through the dialog's own setter, so this covers the path an edit takes and
  // not only the loading of a preset.
  for (const ControlSpec& c : spec->controls) {
    if (c.kind == ControlKind::ShapeList) c.setList(edited, CSzArray());
  }
  EXPECT_EQ(PresetTextOf(edited), PresetTextOf(*empty));
  bool editedOk = false;
  std::unique_ptr<CTeskLay> editedForm = LayOutAlone(edited, nullptr, &editedOk);
  EXPECT_TRUE(editedOk);
  EXPECT_EQ(editedForm->GetNumPrims(), form->GetNumPrims());

  // A name the catalogue lacks leaves its cells empty, says so once, and
  // the draws go on as for a found shape.
  CGridOfShapesLay gen;
  CSzArray list;
  list.AddString("LEAVES\\IVY");
  list.AddString("LEAVES\\GONE");
  gen.SetShapeList(list);
  gen.SetGridType(1);
  SeedRandom(11);
  LaidOut out;
  log = LogOf([&] { LayOutCounting(gen, out); });
  EXPECT_TRUE(out.result);
  // All 100 cells of the default 10 x 10 grid take five draws, whether or not their pick is found.
  // About half pick the missing name, so the shape count is only bounded loosely.
  EXPECT_EQ(out.draws, 500u);
  EXPECT_GT(out.form.GetNumPrims(), 20u);
  EXPECT_LT(out.form.GetNumPrims(), 80u);
  for (unsigned i = 0; i < out.form.GetNumPrims(); ++i) EXPECT_STREQ(FormShape(out.form, i).GetName(), "LEAVES\\IVY");
  EXPECT_EQ(Occurrences(log, "LEAVES\\GONE"), 1) << log;

  // Only missing names: nothing drawn, one message, false.
  list.RemoveAll();
  list.AddString("NONE\\AT ALL");
  gen.SetShapeList(list);
  LaidOut none;
  log = LogOf([&] { LayOutCounting(gen, none); });
  EXPECT_FALSE(none.result);
  EXPECT_EQ(none.form.GetNumPrims(), 0u);
  EXPECT_EQ(Occurrences(log, "NONE\\AT ALL"), 1);
}

TEST(GridOfShapesLayout, DefaultsSettersKeywordsPresetAndCopies) {
  CGridOfShapesLay gen;
  EXPECT_EQ(gen.GetNumXShapes(), 10);
  EXPECT_EQ(gen.GetNumYShapes(), 10);
  EXPECT_EQ(gen.GetHPosVar(), 0.25);
  EXPECT_EQ(gen.GetVPosVar(), 0.25);
  EXPECT_EQ(gen.GetAngle(), 0.0);
  EXPECT_EQ(gen.GetAngleVar(), 0.5);
  EXPECT_EQ(gen.GetShapeSize(), 0.1255);
  EXPECT_EQ(gen.GetShapeSizeVar(), 0.0);
  EXPECT_EQ(gen.GetGridType(), 1);
  EXPECT_EQ(GridShapeNames(gen.GetShapeList()), kConstructorList);
  // Values out of range stop at the nearest limit. The angle does too: -200 becomes -180 and is
  // not wrapped round to 160.
  gen.SetNumXShapes(0);
  gen.SetNumYShapes(21);
  gen.SetHPosVar(0.6);
  gen.SetVPosVar(-1);
  gen.SetAngle(-200);
  gen.SetAngleVar(2);
  gen.SetShapeSize(0);
  gen.SetShapeSizeVar(1.5);
  EXPECT_EQ(gen.GetNumXShapes(), 1);
  EXPECT_EQ(gen.GetNumYShapes(), 20);
  EXPECT_EQ(gen.GetHPosVar(), 0.5);
  EXPECT_EQ(gen.GetVPosVar(), 0.0);
  EXPECT_EQ(gen.GetAngle(), -180.0);
  EXPECT_EQ(gen.GetAngleVar(), 1.0);
  EXPECT_EQ(gen.GetShapeSize(), 0.001);
  EXPECT_EQ(gen.GetShapeSizeVar(), 1.0);
  // The grid type is not clamped like the numbers: 2 and 7 fall to 0, not to the nearer 1.
  for (int t : {0, 2, -1, 7}) {
    gen.SetGridType(t);
    EXPECT_EQ(gen.GetGridType(), 0) << t;
  }
  gen.SetGridType(1);
  EXPECT_EQ(gen.GetGridType(), 1);
  std::string words;
  gen.GetKeywords(&words);
  EXPECT_EQ(words, "regular , geometric , geometrical , grid , chequer , grid ");

  // The list is the last thing written, and copies own their own list.
  CSzArray list;
  list.AddString("PETALS\\FOLENA");
  gen.SetShapeList(list);
  const std::string text = PresetTextOf(gen);
  EXPECT_EQ(PresetKeysOf(text),
            (std::vector<std::string>{"m_iNumXShapes", "m_iNumYShapes", "m_HPosVar", "m_VPosVar", "m_Angle", "m_AngleVar",
                                      "m_ShapeSize", "m_ShapeSizeVar", "m_eGridType", "m_ShapeList_Count",
                                      "m_ShapeList_0_SzArray"}));
  EXPECT_NE(text.find("m_ShapeList_0_SzArray=PETALS\\FOLENA\n"), std::string::npos);
  // The copy is taken before the original gets a second name; if both shared one list, the copy's
  // text would change with it.
  auto copy = gen.Clone();
  list.AddString("LEAVES\\IVY");
  gen.SetShapeList(list);
  EXPECT_EQ(PresetTextOf(*copy), text);
  auto loaded = LoadedLayGen(36, text);
  EXPECT_EQ(PresetTextOf(*loaded), text);
}

TEST(GridOfShapesLayout, AbsurdPresetValuesAreGuarded) {
  // No value here equals 1, the number of list texts present, so the list count is wrong in each
  // round.
  for (const char* v : {"0", "-1", "4294967295", "nan", "1e300"}) {
    const std::string text = std::string("m_iNumXShapes=") + v + "\nm_iNumYShapes=" + v + "\nm_HPosVar=" + v +
                             "\nm_VPosVar=" + v + "\nm_Angle=" + v + "\nm_AngleVar=" + v + "\nm_ShapeSize=" + v +
                             "\nm_ShapeSizeVar=" + v + "\nm_eGridType=" + v + "\nm_ShapeList_Count=" + v +
                             "\nm_ShapeList_0_SzArray=LEAVES\\IVY\n";
    auto gen = LoadedLayGen(36, text);
    const auto& g = dynamic_cast<const CGridOfShapesLay&>(*gen);
    EXPECT_GE(g.GetNumXShapes(), 1) << v;
    // This bound is wider than the setter's limit of 20, as loading does not have to agree with
    // the setter here.
    EXPECT_LE(g.GetNumXShapes(), 100) << v;
    // A count that is not the texts present leaves a new generator's list.
    EXPECT_EQ(g.GetShapeList().GetCount(), CGridOfShapesLay().GetShapeList().GetCount()) << v;
    SeedRandom(1);
    std::string log = LogOf([&] { LayOutAlone(*gen); });
    EXPECT_EQ(log.find("DoRandomVarition"), std::string::npos) << v;
  }
}

TEST(GridOfShapesLayout, RandomizedPresetsLoadUnchanged) {
  ExpectRandomizedPresetsLoadUnchanged(CGridOfShapesLay());
  // With three shapes Randomize keeps the constructor's list, so the second run is needed to save
  // and load lists that were drawn.
  GrownCatalogue grown;
  ExpectRandomizedPresetsLoadUnchanged(CGridOfShapesLay());
}

TEST(GridOfShapesLayout, PinnedFormsForFixedSeeds) {
  ASSERT_EQ(g_ShapeCatalog.GetNumShapes(), 3u);
  std::uint64_t hash = PinnedFormsHash(CGridOfShapesLay());
  // The hash depends on the draw order, the arithmetic and the catalogue, so the grown catalogue
  // comes only after this check. On failure the new value is printed in hex.
  EXPECT_EQ(hash, 0xd243865a0610a7f4u) << std::hex << hash;
  GrownCatalogue grown;
  hash = PinnedFormsHash(CGridOfShapesLay());
  EXPECT_EQ(hash, 0x219558d0814274f5u) << std::hex << hash;
}

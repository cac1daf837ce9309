// Forms exported alone: DXF round trips for every built layout, the
// PostScript page once and tiled, the extension choice, and the tiled bitmap.
#include <cerrno>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/Files.h"
#include "foundation/Format.h"
#include "foundation/VectorFolders.h"
#include "generators/FormFileFixtures.h"
#include "foundation/Logger.h"
#include "model/AsGenerator.h"
#include "model/GenHelpers.h"
#include "render/Shape.h"
#include "model/TeskLay.h"
#include "render/VertList.h"
#include "render/DADC.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/PrimTestSupport.h"
#include "vector/DxfFile.h"
#include "vector/FormExport.h"

namespace {

// Gives one of each primitive kind. Later tests depend on these exact numbers: the ellipse must
// start at x 0.3 (0.1 + 0.2), and the bounding box of the encapsulated page comes from the line's
// ends and the ellipse's top, so moving either changes the expected text.
CTeskLay SmallForm() {
  CTeskLay form;
  form.AddPointXY(0, 0);
  form.AddLineXY(-0.5, -0.25, 0.5, 0.25);
  form.AddEllipseVec(CVec(0.1, 0.1, 0), 0.2, 0.3);
  form.AddCircle(CVec(-0.2, 0.2, 0), 0.1);
  const CVec tri[3] = {CVec(0, 0, 0), CVec(0.25, 0, 0), CVec(0, 0.25, 0)};
  form.AddShape(CShape::CShapeFromPoints(tri, 3));
  return form;
}

// One primitive as a kind letter and its numbers.
struct Prim {
  // P for a point, L for a line, E for an ellipse or circle, S for a shape, and ? for anything
  // else.
  char kind;
  // Two numbers for P, four for L and E (centre, then both radii), two per vertex for S, and none
  // for ?.
  std::vector<double> v;
};
using Prims = std::vector<Prim>;

// The primitives a DXF drawing holds: what the form import will make of them.
Prims PrimitivesOf(const CDxfFile& file) {
  Prims s;
  for (const auto& e : file.Entities().Entities()) {
    switch (e->GetType()) {
      case DXF_POINT: {
        const CVec& p = static_cast<const CDxfPoint&>(*e).m_Position;
        s.push_back({'P', {p.x, p.y}});
        break;
      }
      case DXF_LINE: {
        const auto& l = static_cast<const CDxfLine&>(*e);
        s.push_back({'L', {l.m_Start.x, l.m_Start.y, l.m_End.x, l.m_End.y}});
        break;
      }
      case DXF_CIRCLE: {
        const auto& c = static_cast<const CDxfCircle&>(*e);
        // The radius goes in twice, so a circle compares directly with an ellipse of the form
        // whose radii are almost equal.
        s.push_back({'E', {c.m_Centre.x, c.m_Centre.y, c.m_Radius, c.m_Radius}});
        break;
      }
      case DXF_ELLIPSE: {
        const auto& c = static_cast<const CDxfEllipse&>(*e);
        s.push_back({'E', {c.m_Centre.x, c.m_Centre.y, c.m_XRadius, c.m_YRadius}});
        break;
      }
      case DXF_POLYLINE: {
        Prim shape{'S', {}};
        for (const CDxfVertex& v : static_cast<const CDxfPline&>(*e).Vertices()) {
          shape.v.push_back(v.m_Point.x);
          shape.v.push_back(v.m_Point.y);
        }
        s.push_back(shape);
        break;
      }
      // An unexpected entity keeps its place in the list, so the indices of those after it still
      // match the form's.
      default: s.push_back({'?', {}});
    }
  }
  return s;
}

// The same from the form itself (a circle-like ellipse as a circle).
Prims PrimitivesOf(const CTeskLay& form) {
  Prims s;
  for (unsigned i = 0; i < form.GetNumPrims(); ++i) {
    const CGrafPrim* p = form.GetShape(i);
    switch (p->GetType()) {
      case kGrafPoint: {
        const CVec& v = static_cast<const CGPoint*>(p)->GetPos();
        s.push_back({'P', {v.x, v.y}});
        break;
      }
      case kGrafLine: {
        const auto* l = static_cast<const CGLine*>(p);
        s.push_back({'L', {l->GetStart().x, l->GetStart().y, l->GetEnd().x, l->GetEnd().y}});
        break;
      }
      case kGrafEllipse: {
        const auto* e = static_cast<const CGEllipse*>(p);
        // This mirrors the writer, which turns radii this close into a circle of the x radius.
        // Radii 0.2 and 0.2005 differ by 0.0005 and give 0.2 twice; 0.2 and 0.3 stay as they are.
        // The tolerance must follow the writer's, or round trips of nearly round ellipses fail
        // here.
        double ry = std::fabs(e->GetXRadius() - e->GetYRadius()) <= 0.001 ? e->GetXRadius() : e->GetYRadius();
        s.push_back({'E', {e->GetCentre().x, e->GetCentre().y, e->GetXRadius(), ry}});
        break;
      }
      case kGrafShape: {
        const auto* shape = static_cast<const CShape*>(p);
        Prim out{'S', {}};
        for (unsigned k = 0; k < shape->GetNumPoints(); ++k) {
          out.v.push_back(shape->GetPointAtIndex(k).x);
          out.v.push_back(shape->GetPointAtIndex(k).y);
        }
        s.push_back(out);
        break;
      }
      default: s.push_back({'?', {}});
    }
  }
  return s;
}

// Same kinds in the same order, every number within the file's six decimals.
void ExpectSamePrimitives(const Prims& got, const Prims& want) {
  // The size checks are ASSERTs because the loops index both lists with one counter. They leave
  // only this helper; the calling test goes on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].kind, want[i].kind) << i;
    ASSERT_EQ(got[i].v.size(), want[i].v.size()) << i;
    // Rounding to six decimals moves a number by at most 5e-7, and the little extra allows for
    // floating-point error. For example, 0.1234564 comes back as 0.123456, off by 4e-7.
    for (size_t k = 0; k < got[i].v.size(); ++k) ASSERT_NEAR(got[i].v[k], want[i].v[k], 5.1e-7) << i << " " << k;
  }
}

}  // namespace

TEST(FormExport, EveryBuiltLayoutSurvivesADxfRoundTrip) {
  TempDir dir;
  // The User Form layout draws a file of the user-forms folder.
  std::filesystem::create_directories(dir / "UserForms");
  formfix::WriteUserForms(dir / "UserForms");
  // The folder is a program-wide setting, so the old one is kept here and put back after the loop.
  const std::filesystem::path oldForms = GetUserFormsDir();
  SetUserFormsDir(dir / "UserForms");
  int layouts = 0;
  for (int id = 1; id <= 120; ++id) {
    // Ids without a layout are passed over, so the range may have gaps; the count taken below
    // shows that the loop did not skip nearly everything.
    if (FindLayoutMaker(id) == nullptr) continue;
    ++layouts;
    auto gen = CAsLayGen::MakeDefaultLayGen(id);
    ASSERT_NE(gen, nullptr) << id;
    for (int seed : {1, 7, 23}) {
      SCOPED_TRACE(testing::Message() << gen->GetLayoutName() << " / " << seed);
      CTeskLay form(gen.get(), seed);
      // The name holds the id but not the seed, so the second and third seeds also test writing
      // over an existing file.
      std::string path = (dir / ("form" + std::to_string(id) + ".dxf")).string();
      ASSERT_TRUE(WriteDXFLayout(form, path));
      CDxfFile back;
      ASSERT_TRUE(back.ReadFile(path)) << back.GetReadError();
      ExpectSamePrimitives(PrimitivesOf(back), PrimitivesOf(form));
    }
  }
  SetUserFormsDir(oldForms);
  EXPECT_GT(layouts, 10);
  // Checked once for all layouts: neither building, writing nor reading any of them may raise a
  // message.
  EXPECT_TRUE(Messages().Texts().empty()) << ::testing::PrintToString(Messages().Texts());
}

TEST(FormExport, EllipsesBecomeCirclesOrEllipsesAndFailuresAreReported) {
  TempDir dir;
  CTeskLay form;
  // The radii differ by 0.0005, near enough to be written as a circle; the next ellipse, 0.2 by
  // 0.3, is not.
  form.AddEllipseVec(CVec(0, 0, 0), 0.2, 0.2005);
  form.AddEllipseVec(CVec(0, 0, 0), 0.2, 0.3);
  // The path has no extension, and the writer adds .DXF itself, which is why the file is read back
  // as e.DXF.
  ASSERT_TRUE(WriteDXFLayout(form, (dir / "e").string()));
  CDxfFile back;
  ASSERT_TRUE(back.ReadFile((dir / "e.DXF").string()));
  ASSERT_EQ(back.GetEntityCount(), 2u);
  EXPECT_EQ(back.GetEntity(0)->GetType(), DXF_CIRCLE);
  // An exact comparison works here, since 0.200000 in the file reads back as the same double as
  // 0.2.
  EXPECT_EQ(static_cast<const CDxfCircle*>(back.GetEntity(0))->m_Radius, 0.2);
  const auto* e = static_cast<const CDxfEllipse*>(back.GetEntity(1));
  ASSERT_EQ(e->GetType(), DXF_ELLIPSE);
  EXPECT_NEAR(e->m_XRadius, 0.2, 1e-6);
  EXPECT_NEAR(e->m_YRadius, 0.3, 1e-6);
  // The folder was never created, so the write fails. The single message counted next also shows
  // that the successful write above raised none.
  EXPECT_FALSE(WriteDXFLayout(form, (dir / "missing" / "e.dxf").string()));
  EXPECT_EQ(Messages().Texts().size(), 1u);
}

TEST(FormExport, PostScriptPageIsExact) {
  CTeskLay form;
  form.AddPointXY(0, 0);
  form.AddLineXY(-0.5, -0.25, 0.5, 0.25);
  // The scale of 500 and the shift of 0.5 map form coordinates -0.5 to 0.5 onto 0 to 500, so the
  // origin lands at 250, 250. The point has no size of its own and is drawn as a short diagonal
  // stroke, from -0.001 to 0.001.
  std::string want =
      "%!PS-Adobe-3.0\r\n/DeviceRGB setcolorspace\r\nsave\r\n\r\n\r\n  500.000000   500.000000 scale\r\n"
      "    0.500000     0.500000 translate\r\n0.001 setlinewidth\r\n"
      "   -0.001000    -0.001000 moveto     0.001000     0.001000 lineto stroke\r\n"
      "   -0.500000    -0.250000 moveto     0.500000     0.250000 lineto stroke\r\nrestore\r\nshowpage\r\n";
  EXPECT_EQ(FormPostScriptText(form, false), want);
  std::string tiled = FormPostScriptText(form, true);
  // Both pages share their opening lines; the tiled one then sets its clip square exactly where
  // the single page has its first save.
  EXPECT_EQ(tiled.find("0 0 500.000 500.000 rectclip\r\n"), want.find("save"));
  size_t saves = 0;
  for (size_t at = tiled.find("save\r\n"); at != std::string::npos; at = tiled.find("save\r\n", at + 1)) ++saves;
  // One save per copy in a grid of three by three. The copies are shifted by -0.5, 0.5 and 1.5
  // each way, and the two opposite corners are looked for below.
  EXPECT_EQ(saves, 9u);
  EXPECT_NE(tiled.find("   -0.500000    -0.500000 translate"), std::string::npos);
  EXPECT_NE(tiled.find("    1.500000     1.500000 translate"), std::string::npos);
  std::string ellipse = FormPostScriptText(SmallForm(), false);
  // The ellipse's path starts at its rightmost point: centre 0.1 plus x radius 0.2 is 0.3, at the
  // centre's height of 0.1.
  EXPECT_NE(ellipse.find("    0.300000     0.100000 moveto\r\n"), std::string::npos);
  EXPECT_NE(ellipse.find("closepath stroke \r\n\r\n"), std::string::npos);
}

TEST(FormExport, NonFiniteLinesAreLeftOutWithALogLine) {
  TempDir dir;
  std::string log = (dir / "log.txt").string();
  // The logger is shared by the whole program; it is pointed at a file here so that its text can
  // be read, and reset at the end.
  g_Logger.SetToFile(log.c_str(), true);
  CTeskLay form;
  form.AddLineXY(0, 0, NAN, 1);
  form.AddLineXY(0, 0, 1, 1);
  std::string text = FormPostScriptText(form, false);
  EXPECT_EQ(text.find("nan"), std::string::npos);
  // The good line comes after the bad one, so this shows that a skipped line does not end the
  // page.
  EXPECT_NE(text.find("    1.000000     1.000000 lineto"), std::string::npos);
  EXPECT_NE(ReadFileBytes(log).find("Odd coords in WritePSLine"), std::string::npos);
  g_Logger.ResetForTest();
}

TEST(FormExport, WriteFileChoosesByExtension) {
  TempDir dir;
  CTeskLay form = SmallForm();
  // The answers are used up in order, one for each PostScript or EPS write below: No gives a
  // single page, Yes a tiled one, Cancel no file. A write added or moved among them shifts the
  // answers of those after it.
  Messages().ScriptAnswers({IDNO, IDYES, IDCANCEL, IDNO, IDYES});
  ASSERT_TRUE(form.WriteFile((dir / "one.ps").string()));
  ASSERT_TRUE(form.WriteFile((dir / "tiled.PS").string()));
  // Cancelling counts as success although no file appears, since the user chose it.
  ASSERT_TRUE(form.WriteFile((dir / "cancel.ps").string()));
  // The export offers EPS too: the same pages as the command line writes.
  ASSERT_TRUE(form.WriteFile((dir / "one.eps").string()));
  ASSERT_TRUE(form.WriteFile((dir / "tiled.EPS").string()));
  EXPECT_EQ(ReadFileBytes(dir / "one.ps"), FormPostScriptText(form, false));
  EXPECT_EQ(ReadFileBytes(dir / "tiled.PS"), FormPostScriptText(form, true));
  EXPECT_EQ(ReadFileBytes(dir / "one.eps"), FormPostScriptText(form, false, true));
  EXPECT_EQ(ReadFileBytes(dir / "tiled.EPS"), FormPostScriptText(form, true, true));
  EXPECT_FALSE(std::filesystem::exists(dir / "cancel.ps"));
  // Five equal questions, one per write, the cancelled one included.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>(5, "Tile the PostScript form?"));
  // Cleared so that the count below sees only the refusal of the unknown extension.
  Messages().Clear();
  EXPECT_FALSE(form.WriteFile((dir / "form.txt").string()));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  // An rfind from position 0 that returns 0 means the text starts with this.
  EXPECT_EQ(Messages().Texts()[0].rfind("Currently I can only save forms in DXF\nor PS format.", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "form.txt"));
  ASSERT_TRUE(form.WriteFile((dir / "form.dxf").string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "form.dxf"));
  for (const char* name : {"one.ps", "tiled.PS"}) RenderInGhostscriptAtEnd(dir / name);
  ASSERT_TRUE(WritePSForm(form, false, (dir / "form.eps").string(), true));
  EXPECT_EQ(ReadFileBytes(dir / "form.eps").rfind("%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: -3 122 503 453\r\n", 0), 0u);
  RenderInGhostscriptAtEnd(dir / "form.eps");
}

// A form that cannot be written shows one box naming the file and saying
// why; the writers' own texts go to the log.
TEST(FormExport, FailedWritesNameTheFileAndWhy) {
  TempDir dir;
  LogCapture log;
  const CTeskLay form = SmallForm();
  // A folder already bearing the target's name makes the write fail by itself, with no injected
  // error.
  std::filesystem::create_directory(dir / "folder.dxf");
  std::filesystem::create_directory(dir / "folder.ps");
  const struct {
    const char* name;
    // Only the full-disk cases need an injected error; the error code must lead to the wording in
    // the next field.
    int injected;  // a failure of the last step, or 0
    const char* why;
    // A format whose %s stands for the path, filled in when the log is checked.
    const char* logged;
  } cases[] = {{"full.dxf", ENOSPC, "the disk is full", "Could not open %s for write"},
               {"full.ps", ENOSPC, "the disk is full", "Can't open %s postscript\nfile for writing."},
               {"folder.dxf", 0, "it is a folder, not a regular file", "Could not open %s for write"},
               {"folder.ps", 0, "it is a folder, not a regular file", "Can't open %s postscript\nfile for writing."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Messages().Clear();
    const std::string path = (dir / c.name).string();
    // Set in every round, so that a 0 also clears whatever an earlier round left.
    AtomicFileTestHooks::FailNextCommit(c.injected);
    const bool dxf = HasExtension(path, "DXF");
    EXPECT_FALSE(dxf ? WriteDXFLayout(form, path) : WritePSForm(form, false, path, false));
    // Comparing the whole list proves there was exactly one box, with the path and the reason in
    // it and none of the writer's own text.
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Cannot write " + path + ":\n" + c.why});
    // The program's error, as a box of the program with the error sign.
    if (!Messages().Requests().empty()) {
      EXPECT_EQ(Messages().Requests()[0].caption, "Zembrax");
      EXPECT_EQ(Messages().Requests()[0].icon, MB_ICONSTOP);
    }
    EXPECT_TRUE(log.Has(StrPrintf(c.logged, path.c_str())));
  }
  AtomicFileTestHooks::FailNextCommit(0);
  // A write that fails at its last step must leave nothing under the target name.
  EXPECT_FALSE(std::filesystem::exists(dir / "full.dxf"));
  EXPECT_FALSE(std::filesystem::exists(dir / "full.ps"));
}

TEST(FormExport, EncapsulatedPageIsBoundedByWhatItDraws) {
  // A point past the corner and a circle over the right edge reach beyond the
  // page square; a line that is not written does not count.
  CTeskLay beyond;
  beyond.AddPointXY(-0.6, -0.6);
  beyond.AddCircle(CVec(0.5, 0, 0), 0.2);
  beyond.AddLineXY(0, 0, NAN, 9);
  CTeskLay empty;
  struct Case {
    const char* what;
    // A reference, so the forms are locals declared before the table.
    const CTeskLay& form;
    bool tiled;
    const char* box;
  };
  const CTeskLay small = SmallForm();
  // A coordinate c lands at (c + 0.5) * 500, and the box lies a little outside what is drawn. In
  // the small form the line spans 0 to 500 across and starts at 125, and the ellipse's top, 0.4,
  // is at 450, giving -3 122 503 453. In the other, the circle reaches 0.7 and 0.2, or 600 and
  // 350, giving 603 and 353. The unwritten line's 9 would have reached 4750.
  const Case cases[] = {
      {"small", small, false, "-3 122 503 453"},
      {"tiled: the clip square", small, true, "0 0 500 500"},
      {"beyond the square", beyond, false, "-53 -53 603 353"},
      {"empty", empty, false, "0 0 500 500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = FormPostScriptText(c.form, c.tiled, true);
    EXPECT_EQ(text.rfind(std::string("%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: ") + c.box + "\r\n", 0), 0u);
  }
  g_Logger.ResetForTest();
}

TEST(FormExport, MakeTiledVersion) {
  // A tile whose every pixel has a colour of its own, so that a copy at a
  // wrong place, a missing one or one scaled wrongly shows in the pixels.
  struct Case {
    const char* what;
    int tileW, tileH, nx, ny, width;
  };
  const Case cases[] = {
      {"copies at the tile's size", 30, 20, 2, 3, 60},
      {"copies at twice the tile's size", 15, 10, 3, 2, 90},
      {"one copy", 25, 25, 1, 1, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDADC tile(c.tileW, c.tileH, RGB(0, 0, 0));
    for (int y = 0; y < c.tileH; ++y) {
      // Red follows the column and green the row: pixel 2, 3 is 24, 43, 200.
      for (int x = 0; x < c.tileW; ++x) tile.GetDC()->SetPixel(x, y, RGB(10 + 7 * x, 10 + 11 * y, 200));
    }
    const auto tiled = MakeTiledVersion(&tile, c.nx, c.ny, c.width);
    ASSERT_NE(tiled, nullptr);
    // Whole-number division, so a new case needs a width that is a multiple of nx * tileW. The
    // second case gives 90 / (3 * 15) = 2.
    const int scale = c.width / (c.nx * c.tileW);
    ASSERT_EQ(tiled->GetWidth(), c.width);
    ASSERT_EQ(tiled->GetHeight(), c.ny * c.tileH * scale);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < tiled->GetHeight(); ++y) {
      for (int x = 0; x < tiled->GetWidth(); ++x) {
        // Maps an output pixel back to its source: the remainder finds the place within the copy,
        // the division undoes the scale. In the second case a copy is 30 wide, so x = 37 gives 7,
        // then source column 3.
        const COLORREF expected = tile.GetDC()->GetPixel(x % (c.tileW * scale) / scale, y % (c.tileH * scale) / scale);
        if (tiled->GetDC()->GetPixel(x, y) == expected) continue;
        // Only the first wrong pixel is kept, so a misplaced copy gives one readable failure
        // instead of one for each pixel.
        if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
      }
    }
    EXPECT_EQ(wrong, 0) << "the first wrong pixel is at " << first;
  }

  CDADC tile(100, 80, RGB(10, 20, 30));
  // Each refused call returns null and raises one message: too few or too many copies across, too
  // many down, and no tile at all.
  EXPECT_EQ(MakeTiledVersion(&tile, 0, 1, 400), nullptr);
  EXPECT_EQ(MakeTiledVersion(&tile, 8, 1, 400), nullptr);
  EXPECT_EQ(MakeTiledVersion(&tile, 1, 8, 400), nullptr);
  EXPECT_EQ(MakeTiledVersion(nullptr, 1, 1, 400), nullptr);
  // The messages come in the order of the calls; since the whole list is compared, the good cases
  // above must have raised none.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"MakeTiledVersion, num x tiles error, 0",
                                                          "MakeTiledVersion, num x tiles error, 8",
                                                          "MakeTiledVersion, num y tiles error, 8",
                                                          "Bad original pointer in MakeTiledVersion"}));
}

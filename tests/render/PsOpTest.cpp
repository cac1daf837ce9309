/*
 * Drives CPsOp, the writer of PostScript and EPS files, and compares the text it produces
 * character for character. Many tests hand a drawing lambda to Body, which runs it between
 * WriteHeader and WriteEndAndClose, strips the fixed header and trailer and returns the rest;
 * others build CPsOp directly to look at names, page boxes, replaced targets and failed writes. A
 * writer gets its target from the constructor or SetData, then needs WriteHeader before the
 * drawing calls and WriteEndAndClose to put the file in place. Errors and messages land in the
 * global g_Logger and in Messages(), so the fixture resets the logger around each test.
 */
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/Format.h"
#include "foundation/Logger.h"
#include "foundation/Random.h"
#include "render/PrimTestSupport.h"
#include "render/PsOp.h"

namespace fs = std::filesystem;

namespace {

// Text of a .ps file before its first drawing call. EPS files start differently (EPSF and a
// bounding box line), so this prefix fits .ps output only.
const char kPsHeader[] = "%!PS-Adobe-3.0\n1 setlinecap\n1 setlinejoin\n";
const char kPsTrailer[] = "showpage\n";

// Tests also pass a count below 3 to use just the first one or two points as a dot or a line.
const CVec kTriangle[3] = {CVec(0, 0, 0), CVec(1, 0, 0), CVec(0, 1, 0)};

// The newline ends a line and does not start another: "a\n" gives one element, "a\n\nb" gives "a",
// "" and "b". A last line without a newline is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Lists one level, subfolders included. The order of a directory iterator is unspecified, so
// callers compare the size or a list of at most one name.
std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  return names;
}

class PsOpTest : public ::testing::Test {
 protected:
  // Reset on both sides, so that an error left pending by one test cannot satisfy or break an
  // expectation in the next.
  void SetUp() override { g_Logger.ResetForTest(); }
  void TearDown() override { g_Logger.ResetForTest(); }

  // Only builds a path and creates nothing. The counter runs across extensions, so one test gets
  // file0.ps, then file1.eps, without clashes.
  fs::path NewFile(const char* ext = ".ps") { return m_Dir / StrPrintf("file%d%s", m_iFiles++, ext); }

  // Writes a PostScript file with the given calls between header and
  // trailer and returns the text they wrote.
  std::string Body(const std::function<void(CPsOp&)>& draw, fs::path* written = nullptr) {
    fs::path file = NewFile();
    {
      // The page size and margin leave no trace in .ps text; they show up only in the bounding box
      // of an EPS file.
      CPsOp ps(file.c_str(), SIZE{300, 300}, 20);
      ps.WriteHeader();
      draw(ps);
      ps.WriteEndAndClose();
    }
    // Set before the header is compared, so the caller has a valid path for rendering even when
    // the text turns out wrong.
    if (written != nullptr) *written = file;
    std::string text = ReadFileBytes(file);
    const std::string head = kPsHeader;
    const std::string tail = kPsTrailer;
    // The length comes first: on a shorter text the unsigned subtraction for the tail position
    // would wrap, and header and trailer could overlap.
    if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
      // ASSERT macros cannot be used in a function that returns a value, so the failure is
      // recorded here and the whole text is returned for the caller's comparison to show.
      ADD_FAILURE() << "no header or trailer in:\n" << text;
      return text;
    }
    return text.substr(head.size(), text.size() - head.size() - tail.size());
  }

  TempDir m_Dir;
  int m_iFiles = 0;
};

// Circle around (1, 2) with radius 0.5. It starts at the rightmost point (1.5, 2); each arct then
// names a corner of the enclosing square, such as (1.5, 2.5), and the next touching point, (1,
// 2.5), and so rounds off one quarter.
const char kCircle[] =
    "1.500000 2.000000 moveto\n"
    "  1.500000 2.500000 1.000000 2.500000 0.500000 arct\n"
    "  0.500000 2.500000 0.500000 2.000000 0.500000 arct\n"
    "  0.500000 1.500000 1.000000 1.500000 0.500000 arct\n"
    "  1.500000 1.500000 1.500000 2.000000 0.500000 arct\n";

// Tail shared by the shading cases: a linear blend from C0, red, to C1, blue. The last ">>" closes
// the dictionary that each case's own text opens with "<<".
const char kShadingFunction[] =
    "   /Function <<\n"
    "               /FunctionType 2\n"
    "               /Domain [ 0 1 ]\n"
    "               /C0 [ 1.000000 0.000000 0.000000 ]\n"
    "               /C1 [ 0.000000 0.000000 1.000000 ]\n"
    "               /N 1\n"
    "             >>\n"
    ">>\n"
    "shfill\n";

// The expected text is what Body returns, without header and trailer. Some lambdas hold references
// to locals of the test, so the cases must not outlive it.
struct GoldenCase {
  const char* name;
  std::function<void(CPsOp&)> draw;
  std::string expected;
};

// Each case gets a file and a writer of its own, so no path, colour or name carries over from one
// case to the next.
TEST_F(PsOpTest, EachOperatorWritesItsExactText) {
  const COLORREF red = RGB(255, 0, 0);
  const COLORREF blue = RGB(0, 0, 255);
  const std::vector<GoldenCase> cases = {
      {"ScaleAndTranslate", [](CPsOp& ps) { ps.ScaleAndTranslate(300, 300, 0.8, 0.8); },
       "\n\n  300.000000   300.000000 scale\n    0.800000     0.800000 translate\n"},
      {"Concat takes the 2-D part column by column",
       [](CPsOp& ps) { ps.Concat(CMatrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16)); },
       "[    1.000000     5.000000     2.000000     6.000000     4.000000     8.000000] concat \n"},
      {"GSave GRestore", [](CPsOp& ps) { ps.GSave(); ps.GRestore(); }, "gsave\ngrestore\n"},
      {"InitClip Stroke Fill Clip",
       [](CPsOp& ps) {
         ps.InitClip();
         ps.Stroke();
         ps.Fill();
         ps.Clip();
       },
       "\n\ninitclip\n\nstroke\n\neofill\n\neoclip\n"},
      {"SetLineWidth, not-a-number and infinite widths",
       [](CPsOp& ps) {
         // A width that is not finite is replaced by 0.001 and raises no error, unlike a bad
         // coordinate, which drops the whole call and leaves an error pending.
         ps.SetLineWidth(0.25);
         ps.SetLineWidth(kNaN);
         ps.SetLineWidth(-kInf);
       },
       "0.250000 setlinewidth\n0.001 setlinewidth\n0.001 setlinewidth\n"},
      {"SetColor SetColorRgb",
       [](CPsOp& ps) {
         // Colour bytes are divided by 255, so 51 becomes 0.2. SetColorRgb takes fractions and
         // writes them as they are.
         ps.SetColor(RGB(255, 0, 51));
         ps.SetColorRgb(0.5, 0.25, 1);
       },
       "1.000000 0.000000 0.200000 setrgbcolor\n0.500000 0.250000 1.000000 setrgbcolor\n"},
      {"WriteLine", [](CPsOp& ps) { ps.WriteLine(0, 0, 0.5, -0.25); },
       "0.000000 0.000000 moveto 0.500000 -0.250000 lineto stroke\n"},
      {"StrokePolygon", [](CPsOp& ps) { ps.StrokePolygon(kTriangle, 3); },
       "newpath\n0.000000 0.000000 moveto\n  1.000000 0.000000 lineto\n  0.000000 1.000000 lineto\n  closepath\n"
       "    stroke\n"},
      {"FillPolygon", [](CPsOp& ps) { ps.FillPolygon(kTriangle, 3); },
       "newpath\n0.000000 0.000000 moveto\n  1.000000 0.000000 lineto\n  0.000000 1.000000 lineto\n  closepath\n"
       "    eofill\n"},
      {"polygons need three points",
       [](CPsOp& ps) {
         // Too few points and a null array are both refused before anything is written; even a
         // lone "newpath" would break the empty expectation.
         EXPECT_FALSE(ps.PolygonPath(kTriangle, 2));
         ps.StrokePolygon(kTriangle, 2);
         ps.FillPolygon(nullptr, 3);
       },
       ""},
      {"PolygonPath",
       [](CPsOp& ps) {
         // Leaves a closed path without painting it, so the caller chooses the operator; true says
         // that there is a path to paint.
         EXPECT_TRUE(ps.PolygonPath(kTriangle, 3));
         ps.Fill();
       },
       "newpath\n0.000000 0.000000 moveto\n  1.000000 0.000000 lineto\n  0.000000 1.000000 lineto\n  closepath\n"
       "\neofill\n"},
      {"StrokePolyline of two points, none of one",
       [](CPsOp& ps) {
         // An open line: no newpath and no closepath, unlike the polygon calls. One point makes no
         // segment, so nothing is written for it.
         ps.StrokePolyline(kTriangle, 2);
         ps.StrokePolyline(kTriangle, 1);
       },
       "0.000000 0.000000 moveto\n  1.000000 0.000000 lineto\n  stroke\n"},
      {"PointsPath indented",
       [](CPsOp& ps) {
         // The last argument is the number of blanks before each point; newpath and closepath stay
         // at the left edge. With no points the frame is left out too.
         ps.PointsPath(kTriangle, 2, 2);
         ps.PointsPath(kTriangle, 0, 2);
       },
       "newpath\n  0.000000 0.000000 moveto\n  1.000000 0.000000 lineto\nclosepath\n"},
      {"ClipToPoints", [](CPsOp& ps) { ps.ClipToPoints(kTriangle, 3); },
       "newpath\n0.000000 0.000000 moveto\n1.000000 0.000000 lineto\n0.000000 1.000000 lineto\nclosepath\neoclip\n"
       "newpath\n"},
      {"RectPath", [](CPsOp& ps) { ps.RectPath(0, 0, 1, 2); },
       "0.000000 0.000000 moveto 1.000000 0.000000 lineto\n  1.000000 2.000000 lineto\n  0.000000 2.000000 lineto\n"
       "  closepath\n"},
      {"FillRect runs from p.x, q.y", [&](CPsOp& ps) { ps.FillRect(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), blue); },
       "0.000000 0.000000 1.000000 setrgbcolor\n-0.500000 0.500000 moveto 0.500000 0.500000 lineto\n"
       "  0.500000 -0.500000 lineto\n  -0.500000 -0.500000 lineto\n  closepath\n  fill\n"},
      {"CirclePath StrokeCircle",
       [](CPsOp& ps) {
         // CirclePath stops after the four arcs, while StrokeCircle repeats them and adds
         // closepath and stroke. That is why the expected text holds the circle twice but a single
         // ending.
         ps.CirclePath(1, 2, 0.5);
         ps.StrokeCircle(1, 2, 0.5);
       },
       std::string(kCircle) + kCircle + "  closepath stroke\n"},
      {"FillCircle FillCircleAt",
       [](CPsOp& ps) {
         ps.FillCircle(1, 2, 0.5);
         ps.FillCircleAt(CVec(1, 2, 0), 0.5);
       },
       std::string(kCircle) + "  closepath fill\n" + kCircle + "  closepath fill\n"},
      // A zero radius (or one lost at six decimals) makes arct fail and would
      // end the whole file, so such circles are left out.
      {"circles that cannot be built",
       [](CPsOp& ps) {
         ps.FillCircle(1, 2, 0);
         ps.FillCircle(1, 2, -0.5);
         ps.StrokeCircle(1, 2, 0);
         // Above zero, yet it would print as 0.000000, so comparing the radius with zero alone
         // would not catch it.
         ps.StrokeCircle(1, 2, 1e-7);
         ps.CirclePath(1, 2, 0);
       },
       ""},
      {"ArcStroke in degrees; none without a radius",
       [](CPsOp& ps) {
         // Angles come in as radians and are written as degrees: pi / 2 becomes 90. The moveto
         // goes to the start of the arc, (1, 0), because arc otherwise draws a line there from the
         // current point.
         ps.ArcStroke(CVec(0, 0, 0), 1, 0, g_Pi / 2);
         ps.ArcStroke(CVec(0, 0, 0), 0, 0, g_Pi / 2);
       },
       "1.000000 0.000000 moveto\n0.000000 0.000000 1.000000 0.000000 90.000000 arc stroke\n"},
      {"AxialShading", [&](CPsOp& ps) { ps.AxialShading(CVec(0, 0, 0), CVec(1, 0.5, 0), red, blue); },
       std::string("<<\n   /ShadingType 2\n   /ColorSpace [ /DeviceRGB ]\n"
                   "   /Coords [0.000000 0.000000 1.000000 0.500000 ]\n") +
           kShadingFunction},
      {"RadialShading", [&](CPsOp& ps) { ps.RadialShading(CVec(0.25, 0.5, 0), 0.75, red, blue); },
       std::string("<<\n   /ShadingType 3\n   /ColorSpace [ /DeviceRGB ]\n"
                   "   /Coords [0.250000 0.500000 0 0.250000 0.500000 0.750000]\n") +
           kShadingFunction},
      {"UnitRadialShading; a negative radius is left out",
       [&](CPsOp& ps) {
         // Same text as a radial shading around the origin with radius 0.5. The negative radius
         // after it adds nothing and, by the expectations below the loop, reports nothing.
         ps.UnitRadialShading(red, blue);
         ps.RadialShading(CVec(0, 0, 0), -1, red, blue);
       },
       std::string("<<\n   /ShadingType 3\n   /ColorSpace [ /DeviceRGB ]\n"
                   "   /Coords [0.000000 0.000000 0 0.000000 0.000000 0.500000]\n") +
           kShadingFunction},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file;
    // Body fills in the path as a side effect, which the rendering call on the next line relies
    // on.
    EXPECT_EQ(Body(c.draw, &file), c.expected);
    RenderInGhostscriptAtEnd(file);
  }
  // Holds for all cases together, as the loop never resets the logger: refused shapes and replaced
  // line widths are silent.
  EXPECT_FALSE(g_Logger.IsErrorPending());
  EXPECT_TRUE(Messages().Texts().empty());
}

// The path has 100 points, one each 2 * pi / 100. With newpath, one moveto, 99 lineto and
// closepath that makes 102 lines.
TEST_F(PsOpTest, EllipseIsAHundredPointPath) {
  fs::path file;
  std::string body = Body(
      [](CPsOp& ps) {
        ps.EllipsePath(1, 2, 0.5, 0.25);
        ps.StrokeEllipse(1, 2, 0.5, 0.25);
        ps.FillEllipse(1, 2, 0.5, 0.25);
        // Nothing without both radii.
        ps.FillEllipse(1, 2, 0, 0.25);
        ps.StrokeEllipse(1, 2, 0.5, -1);
      },
      &file);
  // The three paths are the same.
  std::string path = body.substr(0, body.find("  closepath\n") + 12);
  // The path is cut after the first closepath line, whose length with its newline is 12. Equality
  // also proves that the calls with a zero or negative radius added nothing.
  EXPECT_EQ(body, path + path + "  stroke\n" + path + "  fill\n");
  std::vector<std::string> lines = Lines(path);
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "newpath");
  EXPECT_EQ(lines[1], "1.500000 2.000000 moveto");
  // Point k stands in lines[k + 1]. Here k = 1: x = 1 + 0.5 * cos(0.0628) = 1.499013 and y = 2 +
  // 0.25 * sin(0.0628) = 2.015698.
  EXPECT_EQ(lines[2], "1.499013 2.015698 lineto");
  EXPECT_EQ(lines[26], "1.000000 2.250000 lineto");  // theta = pi / 2
  EXPECT_EQ(lines[51], "0.500000 2.000000 lineto");  // theta = pi
  EXPECT_EQ(lines[100], "1.499013 1.984302 lineto");
  EXPECT_EQ(lines[101], "  closepath");
  // Every line of the path, pinned.
  EXPECT_EQ(Fnv1a64(path), 0xe9b06f4493f94681ull) << std::hex << Fnv1a64(path);
  RenderInGhostscriptAtEnd(file);
}

// Twenty filled ellipses, each painted over the one before. The large ones must come first, or
// they would cover the smaller ones.
TEST_F(PsOpTest, SteppedRadialFillGoesFromOuterToInner) {
  fs::path file;
  std::string body = Body(
      [](CPsOp& ps) { ps.SteppedRadialFill(CVec(0, 0, 0), 0.4, 0.2, RGB(255, 255, 255), RGB(0, 0, 0)); }, &file);
  std::vector<std::string> lines = Lines(body);
  std::vector<std::string> colours;
  std::vector<std::string> starts;
  // Each ellipse contributes one colour line and one moveto, so equal indexes in the two lists
  // belong to the same step.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find("setrgbcolor") != std::string::npos) colours.push_back(lines[i]);
    if (lines[i].find("moveto") != std::string::npos) starts.push_back(lines[i]);
  }
  ASSERT_EQ(colours.size(), 20u);
  ASSERT_EQ(starts.size(), 20u);
  EXPECT_EQ(colours.front(), "0.000000 0.000000 0.000000 setrgbcolor");  // outermost: the outer colour
  EXPECT_EQ(starts.front(), "0.400000 0.000000 moveto");
  // Step i mixes i / 20 of the inner colour into the outer one and shrinks the radii by the same
  // share. Step 10 is half white; step 19 is 0.95 white with an x radius of 0.4 * 0.05 = 0.02.
  EXPECT_EQ(colours[10], "0.500000 0.500000 0.500000 setrgbcolor");
  EXPECT_EQ(colours.back(), "0.950000 0.950000 0.950000 setrgbcolor");  // innermost: 95 % inner
  EXPECT_EQ(starts.back(), "0.020000 0.000000 moveto");
  EXPECT_EQ(lines[0], colours.front());
  EXPECT_EQ(lines[1], "newpath");
  EXPECT_EQ(lines.back(), "  fill");
  // Every colour and every ellipse, pinned.
  EXPECT_EQ(Fnv1a64(body), 0x4fc695ed464c42cfull) << std::hex << Fnv1a64(body);
  RenderInGhostscriptAtEnd(file);
}

TEST_F(PsOpTest, NamedPathIsDefinedOnceAndCalledAfter) {
  fs::path file;
  std::string body = Body(
      [](CPsOp& ps) {
        EXPECT_FALSE(ps.NamedPathExists("Leaf"));
        ps.DefineNamedPath("Leaf", kTriangle, 3);
        EXPECT_TRUE(ps.NamedPathExists("Leaf"));
        EXPECT_TRUE(ps.NamedPathExists("LEAF"));
        ps.CallNamedPath("Leaf");
        ps.Fill();
        // Names match ignoring case; the call uses the spelling defined, as
        // PostScript names are case-sensitive.
        ps.CallNamedPath("lEAF");
        ps.Stroke();
        // Undefined: nothing.
        ps.CallNamedPath("Stem");
      },
      &file);
  // The procedure holds only the path, so each call needs a Fill or Stroke after it. The undefined
  // "Stem" must leave neither text nor a message, since calling an undefined name would stop the
  // PostScript program.
  EXPECT_EQ(body,
            "\n\n/Draw_Leaf {\nnewpath\n  0.000000 0.000000 moveto\n  1.000000 0.000000 lineto\n"
            "  0.000000 1.000000 lineto\nclosepath\n} bind def\n\n\n"
            "\nDraw_Leaf\n\neofill\n"
            "\nDraw_Leaf\n\nstroke\n");
  RenderInGhostscriptAtEnd(file);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(PsOpTest, NamedPathNamesStayValidPostScriptNames) {
  // Shape names are "Category\Short" and may hold blanks and delimiters.
  fs::path file;
  std::string body = Body(
      [](CPsOp& ps) {
        ps.DefineNamedPath("Flowers\\Rose Bud (2)#", kTriangle, 3);
        // Given in lower case on purpose: the call has to find the name and still write the
        // escaped spelling of the definition.
        ps.CallNamedPath("flowers\\rose bud (2)#");
        ps.Fill();
      },
      &file);
  // Blanks, parentheses and "#" become "#" and their hex code: " (" turns into #20#28 and ")" into
  // #29. The backslash stays. Escaping "#" itself keeps it from looking like the start of another
  // escape.
  EXPECT_NE(body.find("/Draw_Flowers\\Rose#20Bud#20#282#29#23 {\n"), std::string::npos) << body;
  EXPECT_NE(body.find("\nDraw_Flowers\\Rose#20Bud#20#282#29#23\n\neofill\n"), std::string::npos) << body;
  RenderInGhostscriptAtEnd(file);
}

TEST_F(PsOpTest, NamedPathErrorsAndTheListLimit) {
  // The header is never written here; looking up a name needs no open file.
  CPsOp closed("unused.ps", SIZE{1, 1}, 0);
  EXPECT_FALSE(closed.NamedPathExists(""));
  EXPECT_FALSE(closed.NamedPathExists(nullptr));
  // An empty name and a null one give the same message, once per call.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"Empty name in NamedPathExists() call",
                                                           "Empty name in NamedPathExists() call"}));
  // The lambda below expects an empty list after 2500 definitions, so the two messages from above
  // have to go first.
  Messages().Clear();

  // The list holds 2500 names; the procedure of a further name is written
  // but the name is not kept, so callers write it again at every use.
  fs::path file;
  std::string body = Body(
      [](CPsOp& ps) {
        // One point per path is enough here and keeps the file small. Filling the list to its very
        // end must not report anything yet.
        for (int i = 0; i < 2500; ++i) ps.DefineNamedPath(StrPrintf("P%d", i).c_str(), kTriangle, 1);
        EXPECT_TRUE(Messages().Texts().empty());
        ps.DefineNamedPath("Extra", kTriangle, 1);
        EXPECT_FALSE(ps.NamedPathExists("Extra"));
      },
      &file);
  // Exactly one message, caused by name number 2501.
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"CSzArray::AddString, too many strings:2500"});
  EXPECT_NE(body.find("/Draw_Extra {\nnewpath\n  0.000000 0.000000 moveto\nclosepath\n} bind def\n"),
            std::string::npos);
  RenderInGhostscriptAtEnd(file);
}

// One file name as given, with the name, type and message expected from it.
struct NameCase {
  const char* given;
  const char* fileName;  // relative to the folder; empty when refused
  int type;
  const char* message;  // level-0 message, or empty
};

TEST_F(PsOpTest, FileNameAndTypeComeFromTheExtension) {
  const std::vector<NameCase> cases = {
      {"pic", "pic.PS", CPsOp::kTypePs, ""},
      {"pic.ps", "pic.ps", CPsOp::kTypePs, ""},
      {"pic.Ps", "pic.Ps", CPsOp::kTypePs, ""},
      {"pic.eps", "pic.eps", CPsOp::kTypeEps, ""},
      {"pic.EPS", "pic.EPS", CPsOp::kTypeEps, ""},
      {"pic.tar.eps", "pic.tar.eps", CPsOp::kTypeEps, ""},
      {"my.folder/pic", "my.folder/pic.PS", CPsOp::kTypePs, ""},
      {"my.folder/pic.eps", "my.folder/pic.eps", CPsOp::kTypeEps, ""},
      {"pic.jpg", "", CPsOp::kTypePs,
       "CPsOp::SetData, Incorrect extension for vector file:.jpg\nShould be .PS or .EPS"},
      {"pic.eps.bak", "", CPsOp::kTypePs,
       "CPsOp::SetData, Incorrect extension for vector file:.bak\nShould be .PS or .EPS"},
      {"my.eps/pic.", "", CPsOp::kTypePs,
       "CPsOp::SetData, Incorrect extension for vector file:.\nShould be .PS or .EPS"},
  };
  // The writer does not create folders, so they must exist before the cases that put files into
  // them.
  fs::create_directories(m_Dir / "my.folder");
  fs::create_directories(m_Dir / "my.eps");
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.given);
    Messages().Clear();
    // Only the last path component decides: "my.folder/pic" has no extension and gets .PS, while
    // "my.eps/pic." ends in a bare dot and is refused. Case is ignored when matching, but the
    // given spelling is kept.
    std::string given = (m_Dir / c.given).string();
    std::string expected = *c.fileName ? (m_Dir / c.fileName).string() : std::string();
    CPsOp ps(given.c_str(), SIZE{100, 50}, -10);
    EXPECT_EQ(ps.GetFileName(), expected);
    EXPECT_EQ(ps.GetType(), c.type);
    // The margin was passed as -10; its sign is dropped.
    EXPECT_EQ(ps.GetMarginPercent(), 10.0);
    EXPECT_EQ(Messages().Texts(), *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    // These calls also run for refused names, where there is no file and they must do nothing.
    ps.WriteHeader();
    ps.WriteLine(0, 0, 1, 1);
    ps.WriteEndAndClose();
    if (*c.fileName) {
      EXPECT_TRUE(fs::exists(expected));
      RenderInGhostscriptAtEnd(expected);
    }
  }
  // Refused names wrote nothing anywhere.
  EXPECT_EQ(FilesIn(m_Dir / "my.eps"), std::vector<std::string>{});

  Messages().Clear();
  CPsOp none(nullptr, SIZE{1, 1}, 0);
  EXPECT_EQ(none.GetFileName(), "");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"CPsOp::SetData, NULL name"});
}

TEST_F(PsOpTest, WholeFilesOfBothTypes) {
  // The drawing code's page: 300 x 300 with a 20 % margin,
  // m = trunc(424.26 * 0.2) = 84.
  fs::path eps = NewFile(".eps");
  {
    CPsOp ps(eps.c_str(), SIZE{300, 300}, 20);
    ps.WriteHeader();
    ps.WriteEndAndClose();
  }
  // The margin of 84 is added on all four sides, so the box runs from -84 to 300 + 84 = 384. EPS
  // also gets an EndDocument line after showpage, which .ps files lack.
  EXPECT_EQ(ReadFileBytes(eps), "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -84 -84 384 384\n1 setlinecap\n1 setlinejoin\n"
            "showpage\n%%EndDocument\n");
  RenderInGhostscriptAtEnd(eps);

  // A margin near the int range does not wrap around the page size (the
  // diagonal of this page is 1, its width squared wrapping to 0).
  fs::path wide = NewFile(".eps");
  {
    CPsOp ps(wide.c_str(), SIZE{1 << 30, 1}, 2e11);
    ps.WriteHeader();
    ps.WriteEndAndClose();
  }
  // The margin is 1 * 2e11 / 100 = 2000000000. The right edge, 1073741824 + 2000000000 =
  // 3073741824, is beyond a 32-bit int, so the sum needs a wider type.
  EXPECT_EQ(ReadFileBytes(wide),
            "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -2000000000 -2000000000 3073741824 2000000001\n"
            "1 setlinecap\n1 setlinejoin\nshowpage\n"
            "%%EndDocument\n");

  fs::path ps0 = NewFile(".ps");
  {
    CPsOp ps(ps0.c_str(), SIZE{300, 300}, 20);
    ps.WriteHeader();
    ps.WriteEndAndClose();
    // Closed: further calls write nothing, a second close does nothing.
    ps.WriteLine(0, 0, 1, 1);
    ps.WriteEndAndClose();
    // Closing also forgets the name, so a further file needs SetData first.
    EXPECT_EQ(ps.GetFileName(), "");
  }
  EXPECT_EQ(ReadFileBytes(ps0), std::string(kPsHeader) + kPsTrailer);
  RenderInGhostscriptAtEnd(ps0);

  // A small picture drawn the way the drawing code does, in an EPS file.
  fs::path pic = NewFile(".EPS");
  {
    CPsOp ps(pic.c_str(), SIZE{300, 300}, 20);
    ps.WriteHeader();
    // The scale is written before the translation, so the shift counts in units of 300 points: the
    // origin lands at 0.8 * 300 = 240.
    ps.ScaleAndTranslate(300, 300, 0.8, 0.8);
    ps.FillRect(CVec(-0.5, -0.5, 0), CVec(0.5, 0.5, 0), RGB(10, 20, 30));
    // This pair of GSave and GRestore keeps the elliptical clip to the shading; without it, later
    // shapes would depend on the clip state left behind.
    ps.GSave();
    ps.EllipsePath(0, 0, 0.4, 0.3);
    ps.Clip();
    ps.AxialShading(CVec(-0.5, 0, 0), CVec(0.5, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0));
    ps.InitClip();
    ps.GRestore();
    ps.GSave();
    // Concat takes the upper left 2 x 2 part and the last column, so this scales by 0.1 and moves
    // by (0.2, -0.1).
    CMatrix local(0.1, 0, 0, 0.2, 0, 0.1, 0, -0.1, 0, 0, 1, 0, 0, 0, 0, 1);
    ps.Concat(local);
    ps.SetLineWidth(0.05);
    ps.DefineNamedPath("Star", kTriangle, 3);
    ps.CallNamedPath("Star");
    ps.SetColor(RGB(0, 0, 255));
    ps.Fill();
    ps.GRestore();
    // GRestore brought back the colour and line width from before GSave, so both are set again for
    // the strokes that follow.
    ps.SetColor(RGB(255, 255, 0));
    ps.SetLineWidth(0.01);
    ps.WriteLine(-0.5, -0.5, 0.5, 0.5);
    ps.StrokePolyline(kTriangle, 3);
    ps.ArcStroke(CVec(0, 0, 0), 0.3, 0, g_Pi);
    ps.SteppedRadialFill(CVec(0.2, 0.2, 0), 0.1, 0.05, RGB(255, 255, 255), RGB(0, 0, 128));
    ps.UnitRadialShading(RGB(0, 0, 0), RGB(255, 255, 255));
    ps.WriteEndAndClose();
  }
  std::string text = ReadFileBytes(pic);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: -84 -84 384 384\n", 0), 0u);
  EXPECT_EQ(text.find(','), std::string::npos) << "a number was written with the locale";
  RenderInGhostscriptAtEnd(pic);
}

TEST_F(PsOpTest, CoordinatesPostScriptCannotHoldAreSkippedWithAMessage) {
  const double huge = 1e300;
  // The first point is valid on purpose. The expected empty text shows that all points are
  // examined before the first is written, so no half path is left in the file.
  const CVec badPolygon[3] = {CVec(0, 0, 0), CVec(kInf, 0, 0), CVec(0, 1, 0)};
  const std::vector<std::pair<const char*, std::function<void(CPsOp&)>>> cases = {
      {"WriteLine", [](CPsOp& ps) { ps.WriteLine(0, kNaN, 1, 1); }},
      {"WriteLine huge", [&](CPsOp& ps) { ps.WriteLine(0, 0, huge, 1); }},
      {"ScaleAndTranslate", [](CPsOp& ps) { ps.ScaleAndTranslate(300, kInf, 0, 0); }},
      {"Concat", [](CPsOp& ps) { ps.Concat(CMatrix(kNaN, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)); }},
      {"SetColorRgb", [](CPsOp& ps) { ps.SetColorRgb(kNaN, 0, 0); }},
      {"PolygonPath", [&](CPsOp& ps) { EXPECT_FALSE(ps.PolygonPath(badPolygon, 3)); }},
      {"FillPolygon", [&](CPsOp& ps) { ps.FillPolygon(badPolygon, 3); }},
      {"StrokePolyline", [&](CPsOp& ps) { ps.StrokePolyline(badPolygon, 3); }},
      {"ClipToPoints", [&](CPsOp& ps) { ps.ClipToPoints(badPolygon, 3); }},
      {"RectPath", [](CPsOp& ps) { ps.RectPath(0, 0, kNaN, 1); }},
      {"StrokeCircle", [](CPsOp& ps) { ps.StrokeCircle(kNaN, 0, 1); }},
      {"FillCircle", [](CPsOp& ps) { ps.FillCircle(0, 0, kInf); }},
      {"FillEllipse", [&](CPsOp& ps) { ps.FillEllipse(0, huge, 1, 1); }},
      {"ArcStroke", [](CPsOp& ps) { ps.ArcStroke(CVec(0, 0, 0), 1, kNaN, 1); }},
      {"AxialShading", [](CPsOp& ps) { ps.AxialShading(CVec(kNaN, 0, 0), CVec(1, 0, 0), 0, 0); }},
      {"RadialShading", [](CPsOp& ps) { ps.RadialShading(CVec(0, 0, 0), kInf, 0, 0); }},
      {"SteppedRadialFill", [](CPsOp& ps) { ps.SteppedRadialFill(CVec(kNaN, 0, 0), 1, 1, 0, 0); }},
      {"DefineNamedPath",
       [&](CPsOp& ps) {
         // A rejected definition must not register its name, or a later CallNamedPath would call a
         // procedure that the file does not contain.
         ps.DefineNamedPath("Bad", badPolygon, 3);
         EXPECT_FALSE(ps.NamedPathExists("Bad"));
       }},
  };
  for (const auto& [name, draw] : cases) {
    SCOPED_TRACE(name);
    // Without this reset, the error of the previous case would still be pending and could hide a
    // case that reports nothing.
    g_Logger.ResetForTest();
    fs::path file;
    EXPECT_EQ(Body(draw, &file), "");
    ASSERT_TRUE(g_Logger.IsErrorPending());
    // The text names WriteLine whichever call was refused. What follows this prefix is not
    // compared in full, only the closing remark.
    EXPECT_EQ(g_Logger.GetPendingErrorText().rfind("Strange coordinate in WriteLine:\n", 0), 0u);
    EXPECT_NE(g_Logger.GetPendingErrorText().find("\nLine not written"), std::string::npos);
    RenderInGhostscriptAtEnd(file);
  }
  // The largest values written.
  g_Logger.ResetForTest();
  fs::path file;
  // 1e30 is still accepted. It has no exact double, so the nearest one,
  // 1000000000000000019884624838656, appears with all its digits.
  EXPECT_EQ(Body([](CPsOp& ps) { ps.WriteLine(0, 0, 1e30, -1e30); }, &file),
            "0.000000 0.000000 moveto 1000000000000000019884624838656.000000 "
            "-1000000000000000019884624838656.000000 lineto stroke\n");
  EXPECT_FALSE(g_Logger.IsErrorPending());
  RenderInGhostscriptAtEnd(file);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(PsOpTest, TargetIsReplacedOnlyByAFinishedFile) {
  fs::path target = m_Dir / "keep.ps";
  WriteFileBytes(target, "old");
  {
    CPsOp ps(target.c_str(), SIZE{1, 1}, 0);
    ps.WriteHeader();
    ps.WriteLine(0, 0, 1, 1);
    EXPECT_EQ(ReadFileBytes(target), "old");
    // Output goes to a second file in the target's folder, so readers of the target see the old
    // content until the writer finishes.
    EXPECT_EQ(FilesIn(m_Dir.Path()).size(), 2u);  // the target and the file being written
    // Destroyed without its trailer, as after a failed drawing.
  }
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(FilesIn(m_Dir.Path()), std::vector<std::string>{"keep.ps"});

  {
    CPsOp ps(target.c_str(), SIZE{1, 1}, 0);
    ps.WriteHeader();
    ps.WriteLine(0, 0, 1, 1);
    // A new name abandons the open file too.
    ps.SetData((m_Dir / "other.ps").c_str(), SIZE{1, 1}, 0);
    // SetData drops the unfinished file and does not open the new one; that waits for WriteHeader.
    EXPECT_FALSE(ps.IsOpen());
  }
  EXPECT_EQ(FilesIn(m_Dir.Path()), std::vector<std::string>{"keep.ps"});

  {
    CPsOp ps(target.c_str(), SIZE{1, 1}, 0);
    ps.WriteHeader();
    ps.WriteLine(0, 0, 1, 1);
    ps.WriteEndAndClose();
  }
  EXPECT_EQ(ReadFileBytes(target),
            std::string(kPsHeader) + "0.000000 0.000000 moveto 1.000000 1.000000 lineto stroke\n" + kPsTrailer);
  // After success the working file is gone as well, having taken the place of the target.
  EXPECT_EQ(FilesIn(m_Dir.Path()), std::vector<std::string>{"keep.ps"});
  RenderInGhostscriptAtEnd(target);
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

TEST_F(PsOpTest, ReplacedFileKeepsItsLinkAndPermissions) {
  fs::create_directories(m_Dir / "real");
  const fs::path real = m_Dir / "real" / "pic.ps";
  WriteFileBytes(real, "old");
  // Owner-only access differs from what a new file gets under a common umask, so losing the old
  // mode would show.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write;
  fs::permissions(real, mode, fs::perm_options::replace);
  const fs::path link = m_Dir / "link.ps";
  fs::create_symlink(real, link);
  {
    CPsOp ps(link.c_str(), SIZE{1, 1}, 0);
    ps.WriteHeader();
    ps.WriteEndAndClose();
  }
  // Renaming the finished file over the link itself would replace the link by a regular file. The
  // link has to be followed and the file behind it replaced.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), std::string(kPsHeader) + kPsTrailer);
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all, mode);
  EXPECT_EQ(FilesIn(m_Dir / "real"), std::vector<std::string>{"pic.ps"});
  EXPECT_FALSE(g_Logger.IsErrorPending());
}

// The error names the file and says why; the writer's own texts go to the log.
TEST_F(PsOpTest, UnwritableTargetIsReported) {
  LogCapture log;
  fs::create_directories(m_Dir / "folder.ps");
  fs::path readOnly = m_Dir / "locked.ps";
  WriteFileBytes(readOnly, "old");
  fs::permissions(readOnly, fs::perms::owner_read, fs::perm_options::replace);
  // Root may write to read-only files, so that target would open without an error and is left out.
  const bool rootIgnoresPermissions = ::geteuid() == 0;
  std::vector<std::pair<fs::path, std::string>> targets = {
      {m_Dir / "missing" / "pic.ps", "the folder " + (m_Dir / "missing").string() + " does not exist"},
      {m_Dir / "folder.ps", "it is a folder, not a regular file"}};
  if (!rootIgnoresPermissions) targets.push_back({readOnly, "the file is read-only"});
  for (const auto& [target, why] : targets) {
    SCOPED_TRACE(target.string());
    CPsOp ps(target.c_str(), SIZE{1, 1}, 0);
    ps.WriteHeader();
    EXPECT_FALSE(ps.IsOpen());
    EXPECT_EQ(ps.GetFileName(), "");
    // The logger is not reset inside this loop, so the pending text has to belong to the newest
    // failure.
    EXPECT_EQ(g_Logger.GetPendingErrorText(), "Cannot write " + target.string() + ":\n" + why);
    EXPECT_TRUE(log.Has("Can't open vector file:\n" + target.string() + "\nIs it open in another application?"));
    // After a failed open the caller may carry on drawing and closing; the expectations after the
    // loop show that this touches none of the targets.
    ps.WriteLine(0, 0, 1, 1);
    ps.WriteEndAndClose();
  }
  EXPECT_EQ(ReadFileBytes(readOnly), "old");
  EXPECT_FALSE(fs::exists(m_Dir / "missing"));
  EXPECT_TRUE(fs::is_directory(m_Dir / "folder.ps"));
  EXPECT_TRUE(fs::is_empty(m_Dir / "folder.ps"));

  // A file that cannot be finished (a full disk) is not left behind.
  const fs::path full = m_Dir / "full.eps";
  CPsOp ps(full.c_str(), SIZE{1, 1}, 0);
  ps.WriteHeader();
  ps.WriteLine(0, 0, 1, 1);
  // Armed only after the drawing calls, so the file opens and fills normally and the failure hits
  // the commit inside WriteEndAndClose. ENOSPC is what turns into "the disk is full".
  AtomicFileTestHooks::FailNextCommit(ENOSPC);
  ps.WriteEndAndClose();
  EXPECT_EQ(g_Logger.GetPendingErrorText(), "Cannot write " + full.string() + ":\nthe disk is full");
  EXPECT_TRUE(log.Has("CPsOp::WriteEndAndClose(" + full.string() + "), could not close\n"));
  EXPECT_FALSE(fs::exists(full));
}

// One writer object is used for two files. The procedure is defined in the first file only, so a
// name remembered into the second would be called there without a definition.
TEST_F(PsOpTest, EachFileStartsWithNoNamedPaths) {
  fs::path first = NewFile();
  fs::path second = NewFile();
  CPsOp ps(first.c_str(), SIZE{1, 1}, 0);
  ps.WriteHeader();
  ps.DefineNamedPath("Leaf", kTriangle, 3);
  ps.WriteEndAndClose();
  ps.SetData(second.c_str(), SIZE{1, 1}, 0);
  ps.WriteHeader();
  EXPECT_FALSE(ps.NamedPathExists("Leaf"));
  ps.CallNamedPath("Leaf");
  ps.WriteEndAndClose();
  // Only header and trailer: the call to the forgotten name wrote nothing.
  EXPECT_EQ(ReadFileBytes(second), std::string(kPsHeader) + kPsTrailer);
  RenderInGhostscriptAtEnd(first);
  RenderInGhostscriptAtEnd(second);
}

}  // namespace

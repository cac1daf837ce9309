// The metafile reader: headers, each understood record, and hostile files.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "foundation/Logger.h"
#include "model/TeskLay.h"
#include "render/GEllipse.h"
#include "render/GLine.h"
#include "render/Shape.h"
#include "vector/RawWmf.h"
#include "wmf/WmfFixtures.h"

using namespace wmffix;

namespace {

unsigned PrimCount(const std::string& bytes, CTeskLay& form) {
  CRawWmf wmf(bytes.data(), bytes.size(), "t.wmf");
  wmf.CopyToLayout(form);
  return form.GetNumPrims();
}

}  // namespace

TEST(RawWmf, PlaceableAndPlainHeadersGiveTheSameForm) {
  const Wmf w = Sampler();
  CTeskLay a, b;
  Wmf::Header placeable;
  placeable.placeable = true;
  EXPECT_EQ(PrimCount(w.Bytes(), a), PrimCount(w.Bytes(placeable), b));
  // lines 2 + polygon 1 + polyline 3 + ellipse 1 + polypolygon 1
  EXPECT_EQ(a.GetNumPrims(), 8u);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST(RawWmf, HeaderFaultsAreRefused) {
  struct Case {
    Wmf::Header h;
    const char* message;
  };
  Wmf::Header badHandle;
  badHandle.placeable = true;
  badHandle.handle = 7;
  Wmf::Header type2;
  type2.type = 2;
  Wmf::Header size8;
  size8.headerSize = 8;
  Wmf::Header params;
  params.params = 1;
  Wmf::Header small;
  small.fileSize = 9;
  const Case cases[] = {
      {badHandle, "Aldus header but bad handle: 7"},
      {type2, "CRawWmf, bad type in header:2 (expected 1)"},
      {size8, "CRawWMf, bad header size:8(expected 9)"},
      {params, "CRawWMf, bad header param count :1(expected 0)"},
      {small, "CRawWMf, bad file size in header :9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Messages().Clear();
    const std::string bytes = Sampler().Bytes(c.h);
    CRawWmf wmf(bytes.data(), bytes.size(), "t.wmf");
    EXPECT_FALSE(wmf.HasRecords());
    EXPECT_TRUE(Messages().Contains(c.message));
    CTeskLay form;
    EXPECT_FALSE(wmf.CopyToLayout(form));
    EXPECT_TRUE(Messages().Contains("CRawWmf::CopyToLayout, but no raw data"));
  }
  for (size_t n : {0u, 3u, 10u, 21u, 30u}) {
    const std::string bytes = Sampler().Bytes(badHandle).substr(0, n);
    CRawWmf wmf(bytes.data(), bytes.size(), "t.wmf");
    EXPECT_FALSE(wmf.HasRecords());
  }
}

TEST(RawWmf, Records) {
  {  // MoveTo, LineTo, LineTo: two lines; a negative y extent does not mirror
    Wmf w;
    w.Rec(kSetWindowExt, {-100, 100}).Rec(kMoveTo, {0, 0}).Rec(kLineTo, {0, 10}).Rec(kLineTo, {10, 10}).End();
    CTeskLay f;
    ASSERT_EQ(PrimCount(w.Bytes(), f), 2u);
    CVec min, max;
    f.GetExtents(min, max);
    EXPECT_DOUBLE_EQ(max.x - min.x, 1.0);
    EXPECT_DOUBLE_EQ(max.y - min.y, 1.0);
  }
  {  // positive y extent mirrors: the second line goes down
    Wmf up, down;
    up.Rec(kSetWindowExt, {-100, 100}).Rec(kMoveTo, {0, 0}).Rec(kLineTo, {10, 10}).End();
    down.Rec(kSetWindowExt, {100, 100}).Rec(kMoveTo, {0, 0}).Rec(kLineTo, {10, 10}).End();
    CTeskLay a, b;
    ASSERT_EQ(PrimCount(up.Bytes(), a), 1u);
    ASSERT_EQ(PrimCount(down.Bytes(), b), 1u);
    const auto& la = static_cast<const CGLine&>(*a.GetShape(0));
    const auto& lb = static_cast<const CGLine&>(*b.GetShape(0));
    EXPECT_GT(la.GetEnd().y, la.GetStart().y);
    EXPECT_LT(lb.GetEnd().y, lb.GetStart().y);
  }
  struct Case {
    const char* what;
    Wmf w;
    unsigned prims;
  };
  const Case cases[] = {
      {"polyline of 3", Wmf().Rec(kPolyline, {3, 0, 0, 10, 0, 0, 10}).End(), 3},
      {"polyline of 1", Wmf().Rec(kPolyline, {1, 5, 5}).Rec(kPolyline, {3, 0, 0, 10, 0, 0, 10}).End(), 3},
      {"polygon", Wmf().Rec(kPolygon, {4, 0, 0, 10, 0, 10, 10, 0, 10}).End(), 1},
      {"polygon of 2", Wmf().Rec(kPolygon, {2, 0, 0, 10, 0}).Rec(kPolyline, {2, 0, 0, 1, 1}).End(), 2},
      {"polypolygon", Wmf().Rec(kPolyPolygon, {2, 5, 4, 0, 0, 8, 0, 8, 8, 0, 8, 0, 0, 20, 20, 30, 20, 25, 30, 20, 20}).End(), 2},
      // A polygon left with fewer than three points outlines nothing.
      {"polypolygon of two points", Wmf().Rec(kPolyPolygon, {2, 3, 4, 0, 0, 8, 0, 0, 0, 0, 0, 8, 0, 8, 8, 0, 0}).End(), 1},
      {"flat ellipse", Wmf().Rec(kEllipse, {10, 5, 0, 5}).Rec(kPolyline, {2, 0, 0, 1, 1}).End(), 2},
      {"ellipse", Wmf().Rec(kEllipse, {10, 20, 0, 0}).End(), 1},
      {"unsupported only", Wmf().Rec(0x0102, {1}).Rec(0x0201, {0, 0}).End(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTeskLay f;
    EXPECT_EQ(PrimCount(c.w.Bytes(), f), c.prims);
  }
  // A polypolygon of five points whose last equals its first: four points.
  CTeskLay f;
  ASSERT_EQ(PrimCount(Wmf().Rec(kPolyPolygon, {1, 5, 0, 0, 8, 0, 8, 8, 0, 8, 0, 0}).End().Bytes(), f), 1u);
  EXPECT_EQ(static_cast<const CShape&>(*f.GetShape(0)).GetNumPoints(), 4u);
}

TEST(RawWmf, HostileRecordsEndTheWalkAndKeepWhatWasRead) {
  const std::vector<int> line = {3, 0, 0, 10, 0, 0, 10};
  struct Case {
    const char* what;
    Wmf w;
    unsigned prims;
  };
  const Case cases[] = {
      {"size 0", Wmf().Rec(kPolyline, line).RawRec(0, kLineTo, {1, 1}).Rec(kPolyline, line).End(), 3},
      {"size 1", Wmf().Rec(kPolyline, line).RawRec(1, kLineTo, {1, 1}).Rec(kPolyline, line).End(), 3},
      {"size 2", Wmf().Rec(kPolyline, line).RawRec(2, kLineTo, {1, 1}).Rec(kPolyline, line).End(), 3},
      {"count beyond record", Wmf().RawRec(5, kPolyline, {400, 0}).Rec(kPolyline, line).End(), 3},
      {"polypolygon counts beyond", Wmf().Rec(kPolyPolygon, {3, 60000, 2, 2, 0, 0}).Rec(kPolyline, line).End(), 3},
      {"polypolygon k beyond", Wmf().Rec(kPolyPolygon, {65535}).Rec(kPolyline, line).End(), 3},
      {"no end record", Wmf().Rec(kPolyline, line), 3},
      {"a partial record after the last", Wmf().Rec(kPolyline, line).W(9).W(0), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTeskLay f;
    EXPECT_EQ(PrimCount(c.w.Bytes(), f), c.prims);
  }
}

TEST(RawWmf, TheRecordsAreWhatTheFileHoldsUpToItsEndRecord) {
  const std::vector<int> line = {3, 0, 0, 10, 0, 0, 10};
  const Wmf w = Sampler();
  const unsigned words = static_cast<unsigned>(w.Bytes().size() / 2);
  // Sizes within the file, or counting the placeable header too (11 words
  // more) where the file has one and ends with its end record: the same form
  // as the true size, and anything after the end record is not read.
  const struct {
    long long size;
    bool placeable;
    std::size_t after;  // bytes after the end record
  } cases[] = {
      {words + 11ll, false, 30}, {words + 11ll, true, 30}, {words + 11ll, true, 0},
      {12ll, false, 30},         {12ll, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << (c.placeable ? " placeable" : "") << " +" << c.after);
    Wmf::Header h;
    h.placeable = c.placeable;
    h.fileSize = c.size;
    Messages().Clear();
    CTeskLay f;
    EXPECT_EQ(PrimCount(w.Bytes(h) + std::string(c.after, '\x7F'), f), 8u);
    EXPECT_TRUE(Messages().Texts().empty());
  }
  // A record that runs past the data refuses the file.
  struct Case {
    const char* what;
    Wmf w;
  } damaged[] = {
      {"past the end", Wmf().Rec(kPolyline, line).RawRec(0x7FFFFFFF, kPolyline, line)},
      {"truncated record", Wmf().Rec(kPolyline, line).W(9).W(0).W(kPolyline).W(3)},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    Messages().Clear();
    const std::string bytes = c.w.Bytes();
    CRawWmf wmf(bytes.data(), bytes.size(), "t.wmf");
    EXPECT_FALSE(wmf.HasRecords());
    EXPECT_TRUE(Messages().Contains("could not read raw data"));
  }
}

// A file that holds fewer bytes than its header's size says has been cut
// short and is refused, at every length from its header on, whether or not
// the cut falls between records; a size that counts the placeable header
// too is allowed only for a file that ends with its end record.
TEST(RawWmf, AFileShorterThanItsHeaderSaysIsRefused) {
  const Wmf w = Sampler();
  const unsigned words = static_cast<unsigned>(w.Bytes().size() / 2);
  const struct {
    const char* what;
    bool placeable;
    long long size;
  } files[] = {
      {"plain", false, -1},
      {"placeable", true, -1},
      {"placeable, counted with its placeable header", true, words + 11ll},
      {"plain, far beyond the file", false, 0xFFFFFFFFll},
  };
  for (const auto& file : files) {
    Wmf::Header h;
    h.placeable = file.placeable;
    h.fileSize = file.size;
    const std::string whole = w.Bytes(h);
    const std::size_t headerEnd = (file.placeable ? 22 : 0) + 18;
    const std::size_t last = file.size == 0xFFFFFFFFll ? whole.size() : whole.size() - 1;
    for (std::size_t n = headerEnd; n <= last; ++n) {
      SCOPED_TRACE(testing::Message() << file.what << ", cut to " << n << " of " << whole.size() << " bytes");
      Messages().Clear();
      CRawWmf wmf(whole.data(), n, "t.wmf", true);
      EXPECT_FALSE(wmf.HasRecords());
      EXPECT_NE(wmf.GetReadError().find("CRawWMf, could not read raw data,\nFile size ="), std::string::npos)
          << wmf.GetReadError();
      // Quiet: the caller names the drawing; no box is raised.
      EXPECT_TRUE(Messages().Texts().empty());
    }
  }
  CRawWmf cut(w.Bytes().data(), w.Bytes().size() - 2, "t.wmf");
  EXPECT_EQ(cut.GetReadError(), StrPrintf("CRawWMf, could not read raw data,\nFile size =%u, raw bytes = %u:\nit is cut "
                                          "short: its header gives %u bytes, the file holds %u",
                                          words, 2 * words - 2, 2 * words, 2 * words - 2));
  EXPECT_TRUE(Messages().Contains("it is cut short"));
}

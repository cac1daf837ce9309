// The file that keeps how many shapes each part of a Shapes folder gave:
// what reads as one, and the digest that keys a count.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "vector/ShapeCounts.h"

namespace {

const std::string kDigestA = "0123456789abcdef0123456789abcdef";
const std::string kDigestB = "fedcba9876543210fedcba9876543210";
const std::string kHeaderLine = "zembrax shape counts 1\n";

}  // namespace

TEST(ShapeCounts, WhatReadsAsACountsFile) {
  using Counts = std::vector<ShapeCount>;
  const struct {
    const char* what;
    std::string text;
    std::optional<Counts> counts;
  } cases[] = {
      {"nothing", "", Counts{}},
      {"the first line alone", kHeaderLine, Counts{}},
      {"two counts", kHeaderLine + kDigestA + " 12\n" + kDigestB + " 0\n", Counts{{kDigestA, 12}, {kDigestB, 0}}},
      {"another file", "my notes\n" + kDigestA + " 12\n", std::nullopt},
      {"another layout", "zembrax shape counts 2\n" + kDigestA + " 12\n", std::nullopt},
      {"the first line cut", "zembrax shape counts 1", std::nullopt},
      // A file cut short, or damaged after some lines, keeps those lines.
      {"a last line cut", kHeaderLine + kDigestA + " 12\n" + kDigestB + " 3", Counts{{kDigestA, 12}}},
      {"capital digits", kHeaderLine + "0123456789ABCDEF0123456789abcdef 1\n" + kDigestA + " 2\n", Counts{}},
      {"a short digest", kHeaderLine + kDigestA.substr(1) + " 1\n", Counts{}},
      {"no count", kHeaderLine + kDigestA + " \n", Counts{}},
      {"two spaces", kHeaderLine + kDigestA + "  1\n", Counts{}},
      {"a leading zero", kHeaderLine + kDigestA + " 01\n", Counts{}},
      {"a sign", kHeaderLine + kDigestA + " -1\n", Counts{}},
      {"more shapes than a part holds", kHeaderLine + kDigestA + " 100000001\n", Counts{}},
      {"the most", kHeaderLine + kDigestA + " 100000000\n", Counts{{kDigestA, 100000000}}},
      {"a carriage return", kHeaderLine + kDigestA + " 1\r\n", Counts{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseShapeCounts(c.text), c.counts);
    if (c.counts && !c.counts->empty()) {
      EXPECT_EQ(ParseShapeCounts(ShapeCountsText(*c.counts)), c.counts);
    }
  }
}

// The digest of a part: the same files in any order give one digest; a
// file added, removed, renamed or changed gives another.
TEST(ShapeCounts, TheDigestFollowsEveryFileOfThePart) {
  TempDir dir;
  const std::string a = (dir / "a.dxf").string();
  const std::string b = (dir / "b.dxf").string();
  WriteFileBytes(a, "one");
  WriteFileBytes(b, "two");
  const std::optional<std::string> both = ShapePartDigest({a, b});
  ASSERT_TRUE(both.has_value());
  EXPECT_EQ(both->size(), 32u);
  EXPECT_EQ(ShapePartDigest({b, a}), both);
  EXPECT_NE(ShapePartDigest({a}), both);
  EXPECT_NE(ShapePartDigest({a, b, (dir / "c.dxf").string()}), both);  // one that is not there
  std::filesystem::rename(b, dir / "c.dxf");
  EXPECT_NE(ShapePartDigest({a, (dir / "c.dxf").string()}), both);
  std::filesystem::rename(dir / "c.dxf", b);
  WriteFileBytes(b, "three");
  EXPECT_NE(ShapePartDigest({a, b}), both);
}

// Counts added are kept in the file, the newest when the file would grow
// past its bound; a file in its place that is not a counts file is left.
TEST(ShapeCounts, CountsAreKeptInTheFileAndNoOtherFileIsReplaced) {
  TempDir dir;
  const std::filesystem::path file = dir / "cache" / "counts";
  CShapeCounts counts;
  counts.SetFile(file);
  EXPECT_FALSE(counts.Find(kDigestA).has_value());
  counts.Add({{kDigestA, 7}});
  EXPECT_EQ(ReadFileBytes(file), kHeaderLine + kDigestA + " 7\n");
  // Another run's counts, added since, are kept beside this one's.
  CShapeCounts other;
  other.SetFile(file);
  other.Add({{kDigestB, 9}});
  counts.Add({{kDigestA, 8}});
  EXPECT_EQ(ReadFileBytes(file), kHeaderLine + kDigestB + " 9\n" + kDigestA + " 8\n");
  EXPECT_EQ(counts.Find(kDigestB), 9u);
  std::vector<ShapeCount> many;
  for (std::size_t i = 0; i < CShapeCounts::kMaxCounts + 5; ++i) {
    char digest[33];
    std::snprintf(digest, sizeof digest, "%032zx", i);
    many.emplace_back(digest, i);
  }
  counts.Add(many);
  const std::optional<std::vector<ShapeCount>> kept = ParseShapeCounts(ReadFileBytes(file));
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->size(), CShapeCounts::kMaxCounts);
  EXPECT_EQ(kept->back(), many.back());
  EXPECT_EQ(kept->front(), many[5]);
  for (const std::string& foreign : {std::string("my notes\n"), std::string()}) {
    SCOPED_TRACE(foreign);
    std::filesystem::remove_all(file);
    if (foreign.empty()) {
      std::filesystem::create_directory(file);  // a folder
    } else {
      WriteFileBytes(file, foreign);
    }
    CShapeCounts beside;
    beside.SetFile(file);
    beside.Add({{kDigestA, 1}});
    EXPECT_FALSE(beside.Find(kDigestA).has_value());
    if (foreign.empty()) {
      EXPECT_TRUE(std::filesystem::is_directory(file));
    } else {
      EXPECT_EQ(ReadFileBytes(file), foreign);
    }
  }
}

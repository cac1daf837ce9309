// Writes the metafile reader's seed corpus: small files from the fixture
// generator, one per header form and record kind.
//   g++ -std=c++20 -Itools tools/make_wmf_corpus.cpp -o /tmp/make_wmf_corpus && /tmp/make_wmf_corpus fuzz/corpus/wmf_reader_fuzz
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "wmf/WmfFixtures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_wmf_corpus <folder>\n");
    return 2;
  }
  using namespace wmffix;
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  };
  Wmf::Header placeable;
  placeable.placeable = true;
  write("sampler.wmf", Sampler().Bytes());
  write("sampler_placeable.wmf", Sampler().Bytes(placeable));
  write("lines.wmf", Wmf().Rec(kSetWindowExt, {-50, 50}).Rec(kMoveTo, {0, 0}).Rec(kLineTo, {0, 9}).Rec(kLineTo, {9, 9}).End().Bytes());
  write("polypolygon.wmf", Wmf().Rec(kPolyPolygon, {2, 4, 3, 0, 0, 8, 0, 8, 8, 0, 0, 1, 1, 2, 1, 1, 2}).End().Bytes());
  write("ellipse.wmf", Wmf().Rec(kSetWindowOrg, {5, 5}).Rec(kEllipse, {10, 20, 0, 0}).End().Bytes());
  write("zero_size.wmf", Wmf().Rec(kPolyline, {2, 0, 0, 1, 1}).RawRec(0, kLineTo, {1, 1}).End().Bytes());
  return 0;
}

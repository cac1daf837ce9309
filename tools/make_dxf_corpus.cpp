// Writes the seed corpus of the DXF reader's fuzz target (fuzz/corpus/
// dxf_reader_fuzz): the reader fixtures of tools/dxf/DxfFixtures.h, each with
// LF line ends, plus a few in CR LF and CR, and without a final newline.
// Build and run from the source folder:
//
//   g++ -std=c++20 -Itools tools/make_dxf_corpus.cpp -o /tmp/make_dxf_corpus && /tmp/make_dxf_corpus fuzz/corpus
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dxf/DxfFixtures.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_dxf_corpus CORPUS_FOLDER\n");
    return 2;
  }
  fs::path dir = fs::path(argv[1]) / "dxf_reader_fuzz";
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream out(dir / (name + ".dxf"), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  };
  for (const dxffix::Fixture& f : dxffix::ReaderFixtures()) {
    // The long polylines only slow the fuzzer down; short ones cover the same code.
    if (f.text.size() > 64 * 1024) continue;
    write(f.name, f.text);
  }
  using dxffix::LineEnd;
  dxffix::Groups small = dxffix::Drawing(dxffix::Line(0, 0, 1, 1).Add(dxffix::Circle(0, 0, 2)));
  write("crlf", small.Text(LineEnd::CRLF));
  write("cr", small.Text(LineEnd::CR));
  write("no_final_newline", small.Text(LineEnd::LF, false));
  return 0;
}

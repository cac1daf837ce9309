// Replays the fuzz targets without libFuzzer, all in one program so that the
// test build links one program rather than one per target:
//     zx_fuzz_replay TARGET CORPUS_FOLDER
// runs every file of the corpus folder through the target, then generated
// inputs (mutations of the corpus, random bytes, random text lines and two
// 10 MB inputs). ZX_FUZZ_RUNS sets the number of generated inputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzReplayTargets.h"

namespace {

// Set by main from the target's name and called through Run for every input; while it is null no
// target has matched, and main ends before anything is run.
FuzzEntry g_Entry = nullptr;

void Run(const std::string& input) {
  g_Entry(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

// Applies one to eight edits, each to the result of the one before. The text is taken by value, so
// the corpus entry it came from stays as read. Once the text is empty, only the insertion of
// random bytes can change it.
std::string Mutate(std::string s, std::mt19937& rng) {
  int steps = 1 + static_cast<int>(rng() % 8);
  for (int i = 0; i < steps; ++i) {
    switch (rng() % 6) {
      case 0:
        if (!s.empty()) s[rng() % s.size()] ^= static_cast<char>(1u << (rng() % 8));
        break;
      case 1:
        if (!s.empty()) s.resize(rng() % s.size());
        break;
      case 2: {
        size_t at = s.empty() ? 0 : rng() % (s.size() + 1);
        std::string junk(1 + rng() % 16, '\0');
        for (char& c : junk) c = static_cast<char>(rng());
        s.insert(at, junk);
        break;
      }
      case 3:
        if (!s.empty()) {
          size_t from = rng() % s.size();
          // The piece cannot run past the end: with 10 bytes and from at 7, len is 1 to 3.
          size_t len = 1 + rng() % (s.size() - from);
          s.insert(rng() % (s.size() + 1), s.substr(from, len));
        }
        break;
      case 4:
        // The literal holds 12 characters, a NUL among them; index 12 picks its terminating NUL,
        // so all 13 indexes are in range.
        if (!s.empty()) s[rng() % s.size()] = static_cast<char>("=\n\r-0.9e%\xff\x00 "[rng() % 13]);
        break;
      case 5:
        if (s.size() >= 4) {
          // Overwrite four bytes with an extreme 32-bit value: sizes and counts.
          static const std::uint32_t extremes[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x10000};
          std::uint32_t v = extremes[rng() % 7];
          // The last start is size - 4: a text of 10 bytes gives 0 to 6, and the four writes end
          // at index 9 at most.
          size_t at = rng() % (s.size() - 3);
          for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
        }
        break;
    }
  }
  return s;
}

std::string RandomText(std::mt19937& rng) {
  static const char* pieces[] = {"m_",  "=",   "\n",  "-1", "nan", "inf", "1e308", "0.5", "4294967295", "TRUE",
                                 "abc", "\r\n", " ",  "9999999999999999999999", "[", "]", ",", "."};
  std::string s;
  int n = static_cast<int>(rng() % 64);
  for (int i = 0; i < n; ++i) s += pieces[rng() % (sizeof pieces / sizeof pieces[0])];
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  for (const FuzzTarget& target : kFuzzTargets) {
    if (argc > 1 && std::string(argv[1]) == target.name) g_Entry = target.entry;
  }
  if (g_Entry == nullptr) {
    std::fprintf(stderr, "usage: zx_fuzz_replay TARGET [CORPUS_FOLDER]; targets:");
    for (const FuzzTarget& target : kFuzzTargets) std::fprintf(stderr, " %s", target.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  std::vector<std::string> corpus;
  if (argc > 2 && std::filesystem::is_directory(argv[2])) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(argv[2]))
      if (e.is_regular_file()) files.push_back(e.path());
    // A directory is listed in no fixed order; sorting gives each file a fixed index, which the
    // seeded choice of corpus entries below needs to repeat itself.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  for (const auto& c : corpus) Run(c);

  int runs = 3000;
  // atoi gives 0 for text that is not a number, which leaves just the corpus and the two large
  // inputs.
  if (const char* env = std::getenv("ZX_FUZZ_RUNS")) runs = std::atoi(env);
  // The fixed seed makes runs with the same corpus and count generate the same inputs, so a
  // failure can be repeated.
  std::mt19937 rng(20261212u);
  for (int i = 0; i < runs; ++i) {
    std::string input;
    switch (rng() % 3) {
      case 0:
        input = corpus.empty() ? RandomText(rng) : Mutate(corpus[rng() % corpus.size()], rng);
        break;
      case 1: {
        input.resize(rng() % 2048);
        for (char& c : input) c = static_cast<char>(rng());
        break;
      }
      default:
        input = RandomText(rng);
        break;
    }
    Run(input);
  }
  Run(std::string(10 * 1024 * 1024, 'A'));
  Run("m_Value=" + std::string(10 * 1024 * 1024, '9') + "\n");
  std::printf("replayed %zu corpus files and %d generated inputs\n", corpus.size(), runs + 2);
  return 0;
}

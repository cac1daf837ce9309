// What a run pays to know that it writes over no file its pictures read, as
// the Shapes folder grows: the shipped Shapes folder alone (Baseline), and
// with 2,000 and 8,000 shape files of a person's own library beside it. Each
// iteration takes the files read and asks about the 20 names a run of ten
// pictures writes (each picture and its preset), none of which exists yet,
// as the wizard's and Save All's check does: none of them can be a shape
// file, so the Shapes folder is not even listed. Counter names_resolved: the
// names resolved to the file they stand for in one iteration, each a few
// system calls. bench/shape-library.sh measures whole runs.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/core/FilesRead.h"
#include "foundation/AtomicFile.h"
#include "foundation/VectorFolders.h"

namespace fs = std::filesystem;

namespace {

// A Shapes folder of its own: a copy of the shipped one, and `extra` more
// shape files in a folder of their own.
class ShapesFolder {
 public:
  explicit ShapesFolder(int extra) {
    std::string pattern = (fs::temp_directory_path() / "zx-bench-shapes-XXXXXX").string();
    m_Root = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    if (m_Root.empty()) return;
    fs::copy(ZX_BENCH_SHAPES_DIR, m_Root / "Shapes", fs::copy_options::recursive);
    fs::create_directory(m_Root / "Shapes" / "MINE");
    const fs::path model = fs::path(ZX_BENCH_SHAPES_DIR) / "FLAMES" / "BLAZE.DXF";
    for (int i = 0; i < extra; ++i) {
      fs::copy_file(model, m_Root / "Shapes" / "MINE" / ("SHAPE" + std::to_string(i) + ".DXF"));
    }
  }
  ~ShapesFolder() {
    std::error_code ec;
    if (!m_Root.empty()) fs::remove_all(m_Root, ec);
  }
  const fs::path& Root() const { return m_Root; }

 private:
  fs::path m_Root;
};

void FilesReadCheck(benchmark::State& state) {
  const ShapesFolder folder(static_cast<int>(state.range(0)));
  if (folder.Root().empty()) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  SetShapesDir(folder.Root() / "Shapes");
  std::vector<std::string> written;
  for (int i = 1; i <= 10; ++i) {
    const std::string stem = (folder.Root() / "out" / ("Picture" + std::to_string(i))).string();
    written.push_back(stem + ".png");
    written.push_back(stem + ".TPR");
  }
  const std::size_t shapes = CFilesRead().ShapeFiles().size();
  const unsigned long long before = AtomicFileTestHooks::NamesResolved();
  for (auto _ : state) {
    CFilesRead read;
    for (const std::string& name : written) benchmark::DoNotOptimize(read.ReachedBy(name));
  }
  state.counters["shapes"] = static_cast<double>(shapes);
  state.counters["names_resolved"] = static_cast<double>(AtomicFileTestHooks::NamesResolved() - before) /
                                     static_cast<double>(state.iterations());
  SetShapesDir({});
}

}  // namespace

BENCHMARK(FilesReadCheck)->Name("FilesReadCheck/Baseline")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(FilesReadCheck)->Name("FilesReadCheck/Extra2000Shapes")->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(FilesReadCheck)->Name("FilesReadCheck/Extra8000Shapes")->Arg(8000)->Unit(benchmark::kMillisecond);

// Entry of the benchmark program. Besides the usual table it prints ratios,
// so that figures compare across machines: for every benchmark named
// "Group/Baseline", each other benchmark "Group/Name" is reported as a
// multiple of the baseline's time.
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that figures piped to a file stay plain text.
  RatioReporter() : ConsoleReporter(::isatty(1) != 0 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        m_Times.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    std::map<std::string, double> baselines;
    for (const auto& [name, time] : m_Times) {
      const auto slash = name.find('/');
      if (slash != std::string::npos && name.compare(slash + 1, 8, "Baseline") == 0) {
        baselines[name.substr(0, slash)] = time;
      }
    }
    for (const auto& [name, time] : m_Times) {
      const auto slash = name.find('/');
      if (slash == std::string::npos || name.compare(slash + 1, 8, "Baseline") == 0) {
        continue;
      }
      const auto base = baselines.find(name.substr(0, slash));
      if (base != baselines.end() && base->second > 0.0) {
        std::printf("ratio %s : %s/Baseline = %.3f\n", name.c_str(), base->first.c_str(),
                    time / base->second);
      }
    }
  }

 private:
  std::vector<std::pair<std::string, double>> m_Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

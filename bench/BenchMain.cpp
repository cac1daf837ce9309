// Entry of the benchmark program. Besides the usual table it prints ratios,
// so that figures compare across machines: for every benchmark named
// "Group/Baseline", each other benchmark "Group/Name" is reported as a
// multiple of the baseline's time. With repetitions, each side is the median
// of its repetitions, so one slow or lucky run does not move the ratio.
// A group whose name ends in "VsMedian" has no baseline benchmark: each of
// its members is reported as a multiple of the median member's time, the
// slowest first; where the members count the pixels they write (counter
// "pixels"), also as a multiple of the median member's pixels.
#include <algorithm>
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
      if (run.error_occurred) continue;
      // With repetitions reported as aggregates only, the median stands for them.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        const std::string name = median ? run.run_name.str() : run.benchmark_name();
        auto found = std::find_if(m_Times.begin(), m_Times.end(), [&](const auto& t) { return t.first == name; });
        if (found == m_Times.end()) found = m_Times.insert(m_Times.end(), {name, {}});
        found->second.push_back(run.GetAdjustedRealTime());
        const auto pixels = run.counters.find("pixels");
        if (pixels != run.counters.end()) m_Pixels[name] = pixels->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios() const {
    std::map<std::string, double> baselines;
    for (const auto& [name, times] : m_Times) {
      const auto slash = name.find('/');
      if (slash != std::string::npos && name.compare(slash + 1, 8, "Baseline") == 0) {
        baselines[name.substr(0, slash)] = Median(times);
      }
    }
    PrintRatiosToMedian();
    for (const auto& [name, times] : m_Times) {
      const auto slash = name.find('/');
      if (slash == std::string::npos || name.compare(slash + 1, 8, "Baseline") == 0) {
        continue;
      }
      const auto base = baselines.find(name.substr(0, slash));
      if (base != baselines.end() && base->second > 0.0) {
        std::printf("ratio %s : %s/Baseline = %.3f\n", name.c_str(), base->first.c_str(),
                    Median(times) / base->second);
      }
    }
  }

 private:
  void PrintRatiosToMedian() const {
    static const std::string kSuffix = "VsMedian";
    struct Member {
      std::string name;
      double time;
      double pixels;
    };
    std::map<std::string, std::vector<Member>> groups;
    for (const auto& [name, times] : m_Times) {
      const auto slash = name.find('/');
      if (slash == std::string::npos || slash < kSuffix.size() ||
          name.compare(slash - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        continue;
      }
      // The member's own name, without suffixes such as "/manual_time".
      const auto end = name.find('/', slash + 1);
      const auto pixels = m_Pixels.find(name);
      groups[name.substr(0, slash)].push_back(
          {name.substr(slash + 1, end - slash - 1), Median(times), pixels != m_Pixels.end() ? pixels->second : 0.0});
    }
    for (auto& [group, members] : groups) {
      std::vector<double> times;
      std::vector<double> pixels;
      for (const Member& member : members) {
        times.push_back(member.time);
        pixels.push_back(member.pixels);
      }
      const double median = Median(times);
      const double medianPixels = Median(pixels);
      if (median <= 0.0) continue;
      std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) { return a.time > b.time; });
      std::printf("%s: median member %.3f ms\n", group.c_str(), median);
      for (const Member& member : members) {
        std::printf("ratio %s/%s : median = %.3f", group.c_str(), member.name.c_str(), member.time / median);
        if (medianPixels > 0.0) std::printf("   pixels %.3f", member.pixels / medianPixels);
        std::printf("\n");
      }
    }
  }

  static double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
  }

  // Every repetition's time, by benchmark name in the order first run.
  std::vector<std::pair<std::string, std::vector<double>>> m_Times;
  // The last "pixels" counter of each benchmark that has one.
  std::map<std::string, double> m_Pixels;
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

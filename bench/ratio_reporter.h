// The benchmarks' reporter: shows the runs as the console reporter does and keeps each
// benchmark's time, so that a program can print its ratios against an anchor at the end.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace zeptal::bench {

// Keeps each benchmark's real time per iteration: the median when there are repetitions,
// else the mean of the runs; and the fastest repetition.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      double t = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") medians_[name] = t;
      } else {
        auto& [sum, count] = sums_[name];
        sum += t;
        ++count;
        auto [it, fresh] = mins_.emplace(name, t);
        if (!fresh) it->second = std::min(it->second, t);
      }
    }
  }

  // Real time per iteration in the reporter's unit (the same for all four), or -1.
  double Time(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return it->second;
    if (auto it = sums_.find(name); it != sums_.end() && it->second.second > 0)
      return it->second.first / it->second.second;
    return -1;
  }
  double Fastest(const std::string& name) const {
    auto it = mins_.find(name);
    return it == mins_.end() ? -1 : it->second;
  }

 private:
  std::map<std::string, double> mins_;
  std::map<std::string, double> medians_;
  std::map<std::string, std::pair<double, int>> sums_;
};

// Initialises Google Benchmark with repeated, interleaved runs by default; flags given on the
// command line win. False when an argument is not understood.
inline bool InitializeBenchmarks(int argc, char** argv, int repetitions) {
  std::vector<char*> args{argv[0]};
  std::string repeat = "--benchmark_repetitions=" + std::to_string(repetitions);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.push_back(repeat.data());
  args.push_back(interleave.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  return !benchmark::ReportUnrecognizedArguments(n, args.data());
}

}  // namespace zeptal::bench

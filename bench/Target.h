#ifndef BENCH_TARGET_H_
#define BENCH_TARGET_H_
// A benchmark that states a target says in its output whether it met it.
// Each check of a figure against its bound adds "<name> <figure> <= <bound>"
// to the run's label, after "met:" or "MISSED:", sets the counter
// "targets_missed" to the misses so far, and prints a line on stderr for a
// miss, so a miss shows in the table, in the JSON output and in a log alike.
// Nothing fails: the smoke run's figures are not measurements.
//
//   bench::Targets targets(state, "BM_Countdowns/10000");  // after the loop
//   targets.atMost("cpu_percent", cpu, 0.7);
//   targets.atLeast("bound_rows", rows, 100000);
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace bench {

class Targets {
 public:
  // `benchmark` names the run in the stderr line.
  Targets(benchmark::State& state, std::string benchmark)
      : state_(state), benchmark_(std::move(benchmark)) {}

  // Answers whether `figure` is at most `bound`.
  bool atMost(std::string_view name, double figure, double bound) {
    return check(name, figure, "<=", bound, figure <= bound);
  }
  // Answers whether `figure` is at least `bound`.
  bool atLeast(std::string_view name, double figure, double bound) {
    return check(name, figure, ">=", bound, figure >= bound);
  }
  int missed() const { return missed_; }

 private:
  bool check(std::string_view name, double figure, std::string_view relation, double bound,
             bool met) {
    std::ostringstream line;
    line << name << ' ' << figure << ' ' << relation << ' ' << bound;
    (met ? met_ : misses_) += (met ? met_ : misses_).empty() ? line.str() : ", " + line.str();
    if (!met) {
      ++missed_;
      std::fprintf(stderr, "TARGET MISSED in %s: %s\n", benchmark_.c_str(), line.str().c_str());
    }
    std::string label;
    if (!misses_.empty()) label = "MISSED: " + misses_;
    if (!met_.empty()) label += (label.empty() ? "met: " : "; met: ") + met_;
    state_.SetLabel(label);
    state_.counters["targets_missed"] = missed_;
    return met;
  }

  benchmark::State& state_;
  std::string benchmark_;
  std::string met_;
  std::string misses_;
  int missed_ = 0;
};

}  // namespace bench

#endif  // BENCH_TARGET_H_

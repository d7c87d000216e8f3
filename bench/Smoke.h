#ifndef BENCH_SMOKE_H_
#define BENCH_SMOKE_H_
// The smoke run: ctest starts every benchmark program with
// GAMEHOST_BENCH_SMOKE=1 to prove it builds and runs, reading no figure.
// Counts and sizes a benchmark fixes for measuring go through these, so
// that under the smoke run each takes one short pass over a small input
// along the same code path, while a run by hand (the variable unset)
// measures exactly what it always did. Read from the environment, not a
// flag, because benchmarks register at static initialisation, before the
// flags are parsed.
#include <cstdlib>
#include <string_view>

namespace bench {

inline bool smoke() {
  const char* value = std::getenv("GAMEHOST_BENCH_SMOKE");
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

// `measured` in a run by hand, `brief` in the smoke run.
template <class T>
T measuredOrSmoke(T measured, T brief) {
  return smoke() ? brief : measured;
}

inline int iterations(int measured) {
  return measuredOrSmoke(measured, 1);
}

inline int repetitions(int measured) {
  return measuredOrSmoke(measured, 1);
}

// Seconds, as MinTime takes them.
inline double minTime(double measured) {
  return measuredOrSmoke(measured, 0.001);
}

}  // namespace bench

#endif  // BENCH_SMOKE_H_

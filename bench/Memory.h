#ifndef BENCH_MEMORY_H_
#define BENCH_MEMORY_H_
// The process's memory as benchmarks read it, from /proc/self/status:
// resident now (VmRSS), resident at its highest (VmHWM), and the highest
// started afresh from what is resident now.
#include <fstream>
#include <string>

namespace bench {

// A field of the process's status, in megabytes ("VmHWM", "VmRSS"); 0 when
// it is not there.
inline double statusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  }
  return 0;
}

inline double residentMegabytes() {
  return statusMegabytes("VmRSS");
}

inline double peakResidentMegabytes() {
  return statusMegabytes("VmHWM");
}

// Starts the peak resident memory (VmHWM) afresh from what is resident now.
inline void resetPeakMemory() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace bench

#endif  // BENCH_MEMORY_H_

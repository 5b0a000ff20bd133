#pragma once
// How the benches time one step: the wall clock, or the CPU time of the calling thread
// (a step's own work, which the other programs of a loaded machine do not stretch; reading
// it is a system call, so it suits steps of many microseconds).

#include <time.h>

#include <chrono>

namespace bench {

template <class Step>
double SecondsOf(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Step>
double CpuSecondsOf(Step step) {
  const double start = ThreadCpuSeconds();
  step();
  return ThreadCpuSeconds() - start;
}

}  // namespace bench

#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace app {

/// Wall and CPU time (every thread of the process, the GL driver's included) over a run of frames.
class FrameTimer {
 public:
  /// Starts the run of frames now.
  void Start() {
    wall_ = std::chrono::steady_clock::now();
    cpu_ = CpuSeconds();
  }
  /// Prints the milliseconds a frame, wall and CPU, since Start over the given frames.
  void Report(long frames) const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    const double cpu = CpuSeconds() - cpu_;
    std::printf("timed %ld frames: %.3f ms a frame, %.3f ms CPU a frame\n", frames, wall * 1000 / frames,
                cpu * 1000 / frames);
    std::fflush(stdout);
  }

 private:
  static double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
  }

  std::chrono::steady_clock::time_point wall_;
  double cpu_ = 0;
};

}  // namespace app

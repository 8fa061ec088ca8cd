#pragma once

// What the benchmark programs share: the figures they print and the
// offscreen start of the windows they measure.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <vector>

#if __has_include(<QApplication>)
#include <QApplication>
#endif

namespace bench {

// The middle value; the mean of the two middle ones for an even count.
inline double median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value below which the share p (0 to 1) of the others lie, taken
// from the values themselves (no interpolation); 0 for no values.
inline double percentile(std::vector<double> values, double p) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * (values.size() - 1))];
}

// How long the work took, in milliseconds.
inline double elapsedMs(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The shortest of `runs` timings of the work, each after an untimed
// prepare: a shared machine only ever adds time, so the shortest run is
// the closest to the work's own cost.
inline double bestMs(int runs, const std::function<void()>& prepare,
                     const std::function<void()>& work) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const double took = elapsedMs(work);
    best = i == 0 ? took : std::min(best, took);
  }
  return best;
}

inline double bestMs(int runs, const std::function<void()>& work) {
  return bestMs(
      runs, [] {}, work);
}

// The median of `runs` timings of the work, each after an untimed
// prepare, for work whose runs differ by more than the machine's noise.
inline double medianMs(int runs, const std::function<void()>& prepare,
                       const std::function<void()>& work) {
  std::vector<double> took;
  for (int i = 0; i < runs; ++i) {
    prepare();
    took.push_back(elapsedMs(work));
  }
  return median(took);
}

#if __has_include(<QApplication>)
// The application of a program that measures windows: they draw
// offscreen and the browser engine runs unsandboxed, unless the caller's
// environment says otherwise, and the preview's browser shares its
// drawing context with the windows. Programs that link no windows do not
// see it.
class OffscreenApplication : public QApplication {
public:
  OffscreenApplication(int& argc, char** argv) : QApplication(prepared(argc), argv) {}

private:
  // Everything here must be set before the application is made.
  static int& prepared(int& argc) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    return argc;
  }
};
#endif

} // namespace bench

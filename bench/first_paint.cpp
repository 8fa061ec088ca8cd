// Start-up of the client against a bare program that shows one browser
// view: each is started as a fresh process, in interleaved pairs (the order
// in a pair alternates, so neither always runs on a warmer machine), and
// timed from just before its start to the paint of its first window. Prints
// each pair, then the medians and their ratio.
//   QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 first_paint [pairs]   default 7
#include "bench_support.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The steady-clock time that the program wrote at its first paint.
std::optional<long long> readMark(QProcess& program) {
  QByteArray seen;
  while (program.waitForReadyRead(30000)) {
    seen += program.readAllStandardOutput();
    const qsizetype at = seen.indexOf("first-paint ");
    const qsizetype end = at < 0 ? -1 : seen.indexOf('\n', at);
    if (end >= 0)
      return seen.mid(at + 12, end - at - 12).toLongLong();
  }
  return std::nullopt;
}

// Milliseconds from the start of the program to its first paint.
double firstPaintMs(const char* path) {
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("VORN_FIRST_PAINT_MARK", "1");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const long long started = std::chrono::nanoseconds(Clock::now().time_since_epoch()).count();
  program.start(path, {});
  const std::optional<long long> painted = readMark(program);
  program.kill();
  program.waitForFinished(10000);
  if (!painted) {
    std::fprintf(stderr, "%s painted nothing\n", path);
    std::exit(1);
  }
  return (*painted - started) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  // One unmeasured start of each, so the first pair does not pay for a
  // cold file cache.
  firstPaintMs(VORNSCRIPT_PATH);
  firstPaintMs(BARE_WINDOW_PATH);
  std::vector<double> client, bare;
  for (int i = 0; i < pairs; ++i) {
    if (i % 2 == 0) {
      client.push_back(firstPaintMs(VORNSCRIPT_PATH));
      bare.push_back(firstPaintMs(BARE_WINDOW_PATH));
    } else {
      bare.push_back(firstPaintMs(BARE_WINDOW_PATH));
      client.push_back(firstPaintMs(VORNSCRIPT_PATH));
    }
    std::printf("pair %d: client %.1f ms, bare %.1f ms\n", i + 1, client.back(), bare.back());
  }
  const double c = bench::median(client), b = bench::median(bare);
  std::printf("start to first paint, medians of %d interleaved pairs: client %.1f ms, bare "
              "WebEngine window %.1f ms, ratio %.2f\n",
              pairs, c, b, c / b);
  return 0;
}

// The map maker's cost of one change: a stamp (drawing the cell and
// writing both map files whole), an update of a position (drawing it and
// writing both files) and the showing of a position alone, offscreen, in a
// temporary adventure folder.
//   QT_QPA_PLATFORM=offscreen map_stamp [changes]     default 50
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The median and the best of `runs` calls, in milliseconds.
void report(const char* what, int runs, const std::function<void(int)>& change) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    change(i);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%-22s median %8.2f ms   best %8.2f ms   (%d runs)\n", what, times[times.size() / 2],
              times.front(), runs);
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  QTemporaryDir folder;
  CreateForms();
  Form1->AdvDir = folder.path().toStdString() + "/";
  Form1->Mapa->setBounds(0, 0, 2200, 1600);
  Form6->LoadMap();
  report("stamp", runs, [](int i) {
    Form6->Tc10Click(Form6->tiles()[i % 24]);
    Form1->MapaMouseMove((i % 20) * 110 + 5, (i / 20 % 20) * 80 + 5);
    Form1->QdrMouseDown();
  });
  report("update a position", runs, [](int i) {
    Form6->ShowPosition(i % 400);
    Form6->NoPos->setText("sala" + std::to_string(i));
    Form6->Norte->setText("norte");
    Form6->Image2Click();
  });
  report("show a position", runs, [](int i) { Form6->ShowPosition(i % 400); });
  DestroyForms();
  return 0;
}

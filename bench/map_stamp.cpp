// The map maker's cost of one change: a stamp (drawing the cell and
// writing both map files whole), an update of a position (drawing it and
// writing both files) and the showing of a position alone, offscreen, in a
// temporary adventure folder. Beside each stamp, Qt's own save of the same
// map picture to a file, flushed to the disk as the map's files are.
//   QT_QPA_PLATFORM=offscreen map_stamp [changes]     default 50
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"

#include "bench_support.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// Prints the median and the best; gives the median.
double report(const char* what, std::vector<double> times) {
  const double median = bench::median(times);
  std::printf("%-22s median %8.2f ms   best %8.2f ms   (%zu runs)\n", what, median,
              *std::min_element(times.begin(), times.end()), times.size());
  return median;
}

void stamp(int i) {
  Form6->Tc10Click(Form6->tiles()[i % 24]);
  Form1->MapaMouseMove((i % 20) * 110 + 5, (i / 20 % 20) * 80 + 5);
  Form1->QdrMouseDown();
}

// The picture as the map file holds it (24 bits a pixel), written by Qt's
// BMP writer straight into the file, which is then flushed to the disk.
void qtSave(const QImage& picture, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !picture.save(&file, "BMP") ||
      !file.flush() || ::fsync(file.handle()) != 0)
    std::fprintf(stderr, "Qt's save failed\n");
}

} // namespace

int main(int argc, char** argv) {
  bench::OffscreenApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  QTemporaryDir folder;
  CreateForms();
  Form1->AdvDir = folder.path().toStdString() + "/";
  Form1->Mapa->setBounds(0, 0, 2200, 1600);
  Form6->LoadMap();
  const QString qtFile = folder.filePath("qt.bmp");
  std::vector<double> stamps, saves;
  // Side by side, so that a busy machine slows both alike.
  for (int i = 0; i < runs; ++i) {
    stamps.push_back(bench::elapsedMs([i] { stamp(i); }));
    const QImage picture = Form1->Mapa->picture().convertToFormat(QImage::Format_RGB32);
    saves.push_back(bench::elapsedMs([&] { qtSave(picture, qtFile); }));
  }
  const double stampMedian = report("stamp", stamps);
  const double saveMedian = report("Qt save + flush", saves);
  std::printf("%-22s %.2f\n", "stamp / Qt save", stampMedian / saveMedian);
  std::vector<double> updates, shows;
  for (int i = 0; i < runs; ++i)
    updates.push_back(bench::elapsedMs([i] {
      Form6->ShowPosition(i % 400);
      Form6->NoPos->setContent("sala" + std::to_string(i));
      Form6->Norte->setContent("norte");
      Form6->Image2Click();
    }));
  report("update a position", updates);
  for (int i = 0; i < runs; ++i)
    shows.push_back(bench::elapsedMs([i] { Form6->ShowPosition(i % 400); }));
  report("show a position", shows);
  DestroyForms();
  return 0;
}

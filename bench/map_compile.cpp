// Times the map maker's compile of 400 named positions with exits against
// a local vornsrv, beside the same requests (the free-name test and the
// store of the same text) sent by plain libcurl in the same run; then one
// stamp: a cell drawn into the map picture and both map files written.
// Usage: map_compile [rounds]   (default 7 rounds)
#include "client/core/map/map_compile.h"
#include "client/core/map/map_file.h"
#include "client/core/map/map_grid.h"
#include "client/core/protocol.h"
#include "client/core/whole_file.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"
#include "platform/ui/application.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vornsrv_process.h"

#include "bench_support.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string nameOf(char kind, int round, int index) {
  return std::string(1, kind) + std::to_string(round) + "_" + std::to_string(index);
}

// Every cell named, with an exit to each neighbour on the map.
mapcore::PositionLine position(char kind, int round, int index) {
  const mapcore::Cell c = mapcore::cellOf(index);
  auto exit = [&](int dc, int dr) {
    const int col = c.column + dc, row = c.row + dr;
    if (col < 0 || row < 0 || col >= mapcore::kColumns || row >= mapcore::kRows)
      return std::string();
    return nameOf(kind, round, mapcore::positionIndex({col, row}));
  };
  return {"17", nameOf(kind, round, index), exit(0, -1), exit(1, 0), exit(0, 1), exit(-1, 0)};
}

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The compile's two requests for each position, by plain libcurl.
class PlainRequests {
public:
  PlainRequests() : mCurl(curl_easy_init()) {
    curl_easy_setopt(mCurl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(mCurl, CURLOPT_WRITEDATA, &mBody);
  }
  ~PlainRequests() { curl_easy_cleanup(mCurl); }
  bool get(const std::string& url) {
    curl_easy_setopt(mCurl, CURLOPT_HTTPGET, 1L);
    return perform(url);
  }
  bool post(const std::string& url, const std::string& text) {
    curl_mime* mime = curl_mime_init(mCurl);
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, "texto");
    curl_mime_data(part, text.data(), text.size());
    curl_easy_setopt(mCurl, CURLOPT_MIMEPOST, mime);
    const bool ok = perform(url);
    curl_easy_setopt(mCurl, CURLOPT_MIMEPOST, nullptr);
    curl_mime_free(mime);
    return ok;
  }

private:
  bool perform(const std::string& url) {
    mBody.clear();
    curl_easy_setopt(mCurl, CURLOPT_URL, url.c_str());
    return curl_easy_perform(mCurl) == CURLE_OK && mBody == "Ok";
  }
  CURL* mCurl;
  std::string mBody;
};

double timeCompile(test_support::VornsrvProcess& server, int round, int& failures) {
  Form1->Pfx = "cmp" + std::to_string(round);
  server.addAdventure(Form1->Pfx, "Mapa " + Form1->Pfx, "ana");
  mapcore::MapLines lines = mapcore::emptyMap();
  for (int i = 0; i < mapcore::kPositionCount; ++i)
    lines[i] = mapcore::positionLineText(position('c', round, i));
  Form6->Memo1->setText(mapcore::mapFileText(lines));
  const auto start = Clock::now();
  Form6->Image4Click();
  const double ms = msSince(start);
  failures += Form6->Stk->caption() != "Completa!" ||
              server.store().scriptNames(Form1->Pfx).size() != mapcore::kPositionCount;
  return ms;
}

double timePlain(test_support::VornsrvProcess& server, int round, int& failures) {
  const std::string pfx = "pln" + std::to_string(round);
  server.addAdventure(pfx, "Mapa " + pfx, "ana");
  PlainRequests plain;
  const mapcore::CompileSettings settings;
  const auto start = Clock::now();
  for (int i = 0; i < mapcore::kPositionCount; ++i) {
    const mapcore::PositionLine p = position('p', round, i);
    const QueryKeys keys{{"Pfx", pfx}, {"Scp", p.name}};
    failures += !plain.get(requestUrl(Form1->BaseUrl2, "scpTmScp", "ana", "segredo", keys));
    failures += !plain.post(requestUrl(Form1->BaseUrl2, "scpNkScp", "ana", "segredo", keys),
                            mapcore::scriptText(mapcore::positionScript(i, p, settings)));
  }
  return msSince(start);
}

// One stamp as the map maker makes it: the cell drawn, then mapa.bmp and
// mapa.txt written whole.
double timeStamp(QImage& map, const QImage& tile, mapcore::MapLines& lines, const std::string& dir,
                 int index) {
  const auto start = Clock::now();
  const mapcore::PixelRect r = mapcore::cellRect(mapcore::cellOf(index));
  {
    QPainter painter(&map);
    painter.drawImage(r.left, r.top, tile);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  map.save(&buffer, "BMP");
  replaceFileWhole(dir + "mapa.bmp", bytes.toStdString());
  lines[index] = mapcore::stampedLine(lines[index], 17);
  mapcore::saveMapFile(dir + "mapa.txt", lines);
  return msSince(start);
}

void benchStamp(int rounds) {
  test_support::TempDir dir("map_stamp");
  QImage map(mapcore::kMapWidth, mapcore::kMapHeight, QImage::Format_RGB32);
  map.fill(QColor(0xCE, 0xCE, 0xCE));
  QImage tile(mapcore::kCellWidth, mapcore::kCellHeight, QImage::Format_RGB32);
  tile.fill(Qt::white);
  mapcore::MapLines lines = mapcore::emptyMap();
  std::vector<double> times;
  for (int i = 0; i < std::max(rounds, 1) * 4; ++i)
    times.push_back(timeStamp(map, tile, lines, dir.path() + "/", (i * 37) % 400));
  std::printf("one stamp (cell drawn, mapa.bmp %lld bytes and mapa.txt written): median %.1f ms\n",
              static_cast<long long>(std::filesystem::file_size(dir.path() + "/mapa.bmp")),
              bench::median(times));
}

} // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  bench::OffscreenApplication app(argc, argv);
  test_support::VornsrvProcess server;
  server.addAccount("ana", "segredo");
  setenv("VORN_SITE_ROOT", server.root().c_str(), 1);
  setenv("VORN_SITE_ROOT2", server.root().c_str(), 1);
  CreateForms();
  Form1->Login = "ana";
  Form1->Senha = "segredo";
  // The compile runs with the map maker's window on its compile page, so
  // the gauge and the status really repaint.
  Form6->show();
  Form6->Abook->setPageIndex(3);
  int failures = 0;
  // A round of each first, uncounted: the connection, the server's first
  // writes and the first paints.
  timeCompile(server, rounds, failures);
  timePlain(server, rounds, failures);
  std::vector<double> compile, plain, ratios;
  for (int round = 0; round < rounds; ++round) {
    // Alternating which goes first, so a change of the machine's load falls
    // on both alike.
    double c = 0, p = 0;
    if (round % 2) {
      p = timePlain(server, round, failures);
      c = timeCompile(server, round, failures);
    } else {
      c = timeCompile(server, round, failures);
      p = timePlain(server, round, failures);
    }
    compile.push_back(c);
    plain.push_back(p);
    ratios.push_back(c / p);
  }
  std::printf("%d rounds, 400 named positions with exits, %d requests each\n", rounds,
              2 * mapcore::kPositionCount);
  std::printf("compile (Image4Click, the list re-read included): median %.0f ms\n",
              bench::median(compile));
  std::printf("plain libcurl, same requests and sizes:            median %.0f ms\n",
              bench::median(plain));
  std::printf("ratio compile / plain: median %.2f (rounds:", bench::median(ratios));
  for (double r : ratios)
    std::printf(" %.2f", r);
  std::printf("); failures: %d\n", failures);
  benchStamp(rounds);
  DestroyForms();
  return failures == 0 ? 0 : 1;
}

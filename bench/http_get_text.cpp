// Times the client's shared text request against plain libcurl GETs of the
// same address on a local vornsrv, and the steps of the request one by one,
// to show where the difference goes.
// Usage: http_get_text [rounds]   (default 7 rounds of 1000 calls each)
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "platform/core/http_client.h"
#include "platform/core/online.h"
#include "platform/ui/application.h"
#include "tests/support/vornsrv_process.h"

#include "bench_support.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCalls = 1000;

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

struct Measure {
  const char* label;
  std::function<void()> call;
  std::vector<double> rounds;
};

} // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  bench::OffscreenApplication app(argc, argv);
  test_support::VornsrvProcess server;
  setenv("VORN_SITE_ROOT", server.root().c_str(), 1);
  CreateForms();
  const std::string url = Form1->BaseUrl + "scpVrs.php";
  int failures = 0;

  CURL* curl = curl_easy_init();
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  std::vector<Measure> measures = {
      {"HttpGetText", [&] { failures += Form1->HttpGetText(url) != "0.2c"; }, {}},
      {"plain libcurl",
       [&] {
         body.clear();
         failures += curl_easy_perform(curl) != CURLE_OK || body != "0.2c";
       },
       {}},
      {"  Http->get", [&] { failures += Form1->Http->get(url) != "0.2c"; }, {}},
      {"  IsOnline", [&] { failures += !Form1->IsOnline(); }, {}},
      {"  SetLamp x2",
       [&] {
         Form1->SetLamp(platform::clLime);
         Form1->SetLamp(platform::clMaroon);
       },
       {}},
      {"  processMessages", [] { platform::Application::processMessages(); }, {}},
  };
  for (Measure& m : measures)
    m.call(); // warm up, the connection included
  // Call by call, each measure in turn, so a change of the machine's load
  // falls on all of them alike.
  for (int round = 0; round < rounds; ++round) {
    std::vector<Clock::duration> spent(measures.size());
    for (int i = 0; i < kCalls; ++i)
      for (std::size_t k = 0; k < measures.size(); ++k) {
        const auto start = Clock::now();
        measures[k].call();
        spent[k] += Clock::now() - start;
      }
    for (std::size_t k = 0; k < measures.size(); ++k)
      measures[k].rounds.push_back(std::chrono::duration<double, std::micro>(spent[k]).count() /
                                   kCalls);
  }
  curl_easy_cleanup(curl);

  std::printf("%d rounds of %d calls, median us a call\n", rounds, kCalls);
  for (const Measure& m : measures)
    std::printf("%-18s %7.1f\n", m.label, bench::median(m.rounds));
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round)
    ratios.push_back(measures[0].rounds[round] / measures[1].rounds[round]);
  std::printf("ratio HttpGetText / libcurl: median %.2f (rounds:", bench::median(ratios));
  for (double r : ratios)
    std::printf(" %.2f", r);
  std::printf("); failures: %d\n", failures);
  DestroyForms();
  return failures == 0 ? 0 : 1;
}

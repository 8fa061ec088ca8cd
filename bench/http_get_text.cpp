// Times the client's shared text request against plain libcurl GETs of the
// same address on a local vornsrv, in the same run.
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "tests/support/vornsrv_process.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <string>

namespace {

constexpr int kCalls = 1000;

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

double plainCurlSeconds(const std::string& url, int& failures) {
  CURL* curl = curl_easy_init();
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i) {
    body.clear();
    if (curl_easy_perform(curl) != CURLE_OK || body != "0.2c")
      ++failures;
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  curl_easy_cleanup(curl);
  return elapsed.count();
}

double httpGetTextSeconds(const std::string& url, int& failures) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCalls; ++i)
    if (Form1->HttpGetText(url) != "0.2c")
      ++failures;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count();
}

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  // The preview's browser shares its drawing context with the windows.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  test_support::VornsrvProcess server;
  setenv("VORN_SITE_ROOT", server.root().c_str(), 1);
  CreateForms();
  const std::string url = Form1->BaseUrl + "scpVrs.php";
  int failures = 0;
  Form1->HttpGetText(url); // warm the connection up
  const double ours = httpGetTextSeconds(url, failures);
  const double plain = plainCurlSeconds(url, failures);
  std::printf("HttpGetText: %d calls in %.3f s (%.1f us each)\n", kCalls, ours,
              ours * 1e6 / kCalls);
  std::printf("plain libcurl: %d calls in %.3f s (%.1f us each)\n", kCalls, plain,
              plain * 1e6 / kCalls);
  std::printf("ratio HttpGetText / libcurl: %.2f; failures: %d\n", ours / plain, failures);
  DestroyForms();
  return failures == 0 ? 0 : 1;
}

/*
 * Downloads a server file over a shared HTTP client. It clears the credentials, sets 5-second
 * time-outs and runs pending messages, then fetches the body and replaces the local file whole.
 */
#include "client/main/download_steps.h"

#include "client/core/whole_file.h"
#include "platform/ui/application.h"

namespace {
// Used for both the connect and the read time-out, in milliseconds.
constexpr int kDownloadTimeoutMs = 5000;
} // namespace

void prepareDownload(platform::HttpClient& http) {
  http.request.username.clear();
  http.request.password.clear();
  http.request.basicAuthentication = false;
  http.connectTimeoutMs = kDownloadTimeoutMs;
  http.readTimeoutMs = kDownloadTimeoutMs;
  platform::Application::processMessages();
}

void downloadFile(platform::HttpClient& http, const std::string& url, const std::string& file) {
  prepareDownload(http);
  std::string body;
  http.get(url, body);
  replaceFileWhole(file, body);
}

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class MultipartBody;

// A failed request: no connection, a time-out, or an HTTP error status.
class HttpError : public std::runtime_error {
public:
  HttpError(const std::string& message, int status = 0)
      : std::runtime_error(message), mStatus(status) {}
  int status() const { return mStatus; }

private:
  int mStatus;
};

// Per-request settings, sent with every request of the client.
struct HttpRequestSettings {
  std::string accept = "text/html, */*";
  std::string userAgent = "Mozilla/3.0 (compatible; Indy Library)";
  std::string username;
  std::string password;
  bool basicAuthentication = false;
};

// The program's one HTTP client. Blocking; one request at a time. Cookies
// that servers set are kept for the life of the client and sent back. An HTTP
// error status (400 and above) raises HttpError like any other failure.
// No proxy is used, whatever the environment names. Characters an address
// cannot carry (blanks, controls, bytes above 127 and a few punctuation
// marks) are percent-escaped on the wire; everything else of the address
// goes as given.
class HttpClient {
public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpRequestSettings request;
  // 0 means no time-out of the client's own. The read time-out is the
  // longest silence allowed while waiting for the reply's bytes.
  int connectTimeoutMs = 0;
  int readTimeoutMs = 0;

  // Work events of a reply's body. Begin: once the reply's head is in, with
  // the length it announces (0 when it announces none). Work: while the
  // body comes, with the bytes received so far; also about once a second
  // while the server is silent, so a window can handle its messages there.
  // End: after a request whose work began, however it ended. What a handler
  // raises ends the request and leaves it through the call that sent it.
  std::function<void(std::int64_t length)> onWorkBegin;
  std::function<void(std::int64_t count)> onWork;
  std::function<void()> onWorkEnd;

  // Ends the request under way (called from a work event, or from a handler
  // that runs inside one): it fails with HttpError. Idle, nothing happens.
  void disconnect();

  // GET; the body as text.
  std::string get(const std::string& url);
  // GET into memory; `body` is replaced only when the whole reply is in.
  void get(const std::string& url, std::string& body);
  // POST of a multipart body; the reply's body as text.
  std::string post(const std::string& url, const MultipartBody& body);

  // True once any request of this client got a reply's head from a server,
  // whatever its status and however the request ended afterwards.
  bool answered() const;

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};

// Escapes what an address cannot carry, leaving reserved characters alone.
std::string escapeUrl(const std::string& url);

} // namespace platform

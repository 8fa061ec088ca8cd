#include "platform/core/http_client.h"

#include "platform/core/multipart.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <mutex>
#include <strings.h>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

const char kReadTimedOut[] = "Read timed out.";
const char kDisconnected[] = "Disconnected.";

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool mustEscape(unsigned char c) {
  static const std::string unsafe = "\"<>\\^`{|}";
  return c < 0x21 || c >= 0x7F || unsafe.find(static_cast<char>(c)) != std::string::npos;
}

// "HTTP/1.1 100 Continue" and the like: another head follows.
bool isInterimStatus(const std::string& statusLine) {
  const std::size_t blank = statusLine.find(' ');
  return blank != std::string::npos && blank + 1 < statusLine.size() &&
         statusLine[blank + 1] == '1';
}

// Headers that go with every request, freed when the request ends.
class HeaderList {
public:
  ~HeaderList() { curl_slist_free_all(mList); }
  void add(const std::string& line) { mList = curl_slist_append(mList, line.c_str()); }
  curl_slist* get() const { return mList; }

private:
  curl_slist* mList = nullptr;
};

// Leaves no pointer to a request's own buffers in the handle, whichever way
// the request ends.
class RequestScope {
public:
  explicit RequestScope(CURL* handle) : mHandle(handle) {}
  ~RequestScope() {
    curl_easy_setopt(mHandle, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(mHandle, CURLOPT_POSTFIELDS, nullptr);
  }

private:
  CURL* mHandle;
};

} // namespace

std::string escapeUrl(const std::string& url) {
  std::string escaped;
  escaped.reserve(url.size());
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (!mustEscape(c)) {
      escaped += ch;
      continue;
    }
    char code[4];
    std::snprintf(code, sizeof code, "%%%02X", c);
    escaped += code;
  }
  return escaped;
}

struct HttpClient::Impl {
  CURL* handle = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  // State of the request under way.
  std::string received;
  std::string statusLine;
  long readTimeoutMs = 0;
  bool connected = false;
  curl_off_t lastUp = 0;
  Clock::time_point lastActivity;
  bool timedOut = false;
  // Kept for the client's life.
  bool answered = false;
  // Work events of the request under way.
  HttpClient* owner = nullptr;
  std::int64_t announcedLength = 0;
  bool workBegun = false;
  bool disconnected = false;
  std::exception_ptr handlerError;

  static size_t onBody(char* data, size_t size, size_t count, void* user);
  static size_t onHeader(char* data, size_t size, size_t count, void* user);
  static int onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up);
  static int onConnected(void* user, char*, char*, int, int);

  bool stopRequested() const { return disconnected || handlerError; }
  void fire(const std::function<void()>& event);
  void beginWork();
  void endWork();
  void setCommonOptions();
  void applySettings(const HttpClient& client, HeaderList& headers);
  std::string perform(const std::string& url);
};

size_t HttpClient::Impl::onBody(char* data, size_t size, size_t count, void* user) {
  Impl* impl = static_cast<Impl*>(user);
  if (impl->stopRequested())
    return 0;
  impl->lastActivity = Clock::now();
  impl->received.append(data, size * count);
  return size * count;
}

// Keeps the status line of the last reply (after a 100 Continue, the final one).
size_t HttpClient::Impl::onHeader(char* data, size_t size, size_t count, void* user) {
  Impl* impl = static_cast<Impl*>(user);
  impl->lastActivity = Clock::now();
  std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
      line.pop_back();
    impl->statusLine = line;
    impl->announcedLength = 0;
    impl->answered = true;
  } else if (line.size() > 15 && strncasecmp(line.c_str(), "content-length:", 15) == 0) {
    impl->announcedLength = std::strtoll(line.c_str() + 15, nullptr, 10);
  } else if ((line == "\r\n" || line == "\n") && !isInterimStatus(impl->statusLine)) {
    impl->beginWork(); // the end of the final reply's head
  }
  return size * count;
}

// The silence clock starts once the connection is there (made or reused), so
// a slow connect counts against the connect time-out alone.
int HttpClient::Impl::onConnected(void* user, char*, char*, int, int) {
  Impl* impl = static_cast<Impl*>(user);
  impl->connected = true;
  impl->lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

// libcurl calls this at least once a second while a transfer is idle, which is
// how a server that accepts and then says nothing is given up on. Received
// bytes reset the clock in the header and body callbacks (header bytes count
// by whole lines, which is as fine as a time-out of seconds needs).
int HttpClient::Impl::onProgress(void* user, curl_off_t, curl_off_t down, curl_off_t,
                                 curl_off_t up) {
  Impl* impl = static_cast<Impl*>(user);
  if (impl->workBegun && impl->owner->onWork)
    impl->fire([&] { impl->owner->onWork(down); });
  if (impl->stopRequested())
    return 1;
  if (!impl->connected)
    return 0;
  if (up != impl->lastUp) {
    impl->lastUp = up;
    impl->lastActivity = Clock::now();
  }
  if (impl->readTimeoutMs <= 0)
    return 0;
  auto silence =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - impl->lastActivity);
  if (silence.count() < impl->readTimeoutMs)
    return 0;
  impl->timedOut = true;
  return 1;
}

// No exception may cross libcurl: a handler's is kept and raised once the
// request has ended.
void HttpClient::Impl::fire(const std::function<void()>& event) {
  try {
    event();
  } catch (...) {
    if (!handlerError)
      handlerError = std::current_exception();
  }
}

void HttpClient::Impl::beginWork() {
  if (workBegun)
    return;
  workBegun = true;
  if (owner->onWorkBegin)
    fire([this] { owner->onWorkBegin(announcedLength > 0 ? announcedLength : 0); });
}

void HttpClient::Impl::endWork() {
  if (!workBegun)
    return;
  workBegun = false;
  if (owner->onWorkEnd)
    fire([this] { owner->onWorkEnd(); });
}

void HttpClient::Impl::setCommonOptions() {
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
  // Straight to the server, as the client always went: libcurl would
  // otherwise take a proxy from http_proxy, https_proxy or all_proxy, and
  // one that cannot reach the server (a local one, above all) fails every
  // request.
  curl_easy_setopt(handle, CURLOPT_PROXY, "");
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "*");
  // An empty cookie file turns the cookie engine on without reading any file.
  curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Impl::onBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &Impl::onConnected);
  curl_easy_setopt(handle, CURLOPT_PREREQDATA, this);
}

void HttpClient::Impl::applySettings(const HttpClient& client, HeaderList& headers) {
  const HttpRequestSettings& request = client.request;
  headers.add("Accept: " + request.accept);
  headers.add("Expect:"); // no 100-continue round trip before a body
  curl_easy_setopt(handle, CURLOPT_USERAGENT, request.userAgent.c_str());
  if (request.basicAuthentication && !request.username.empty()) {
    curl_easy_setopt(handle, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(handle, CURLOPT_USERNAME, request.username.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, request.password.c_str());
  } else {
    curl_easy_setopt(handle, CURLOPT_USERNAME, nullptr);
    curl_easy_setopt(handle, CURLOPT_PASSWORD, nullptr);
  }
  long connectMs = client.connectTimeoutMs > 0 ? client.connectTimeoutMs : 0L;
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  readTimeoutMs = client.readTimeoutMs;
}

std::string HttpClient::Impl::perform(const std::string& url) {
  std::string address = escapeUrl(url);
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  received.clear();
  statusLine.clear();
  errorText[0] = '\0';
  connected = false;
  timedOut = false;
  lastUp = 0;
  announcedLength = 0;
  workBegun = false;
  disconnected = false;
  handlerError = nullptr;
  CURLcode code = curl_easy_perform(handle);
  endWork();
  if (handlerError)
    std::rethrow_exception(std::exchange(handlerError, nullptr));
  if (disconnected)
    throw HttpError(kDisconnected);
  if (timedOut)
    throw HttpError(kReadTimedOut);
  if (code != CURLE_OK)
    throw HttpError(errorText[0] ? errorText : curl_easy_strerror(code));
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 400)
    throw HttpError(statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine,
                    static_cast<int>(status));
  return std::move(received);
}

HttpClient::HttpClient() : mImpl(std::make_unique<Impl>()) {
  initCurlOnce();
  mImpl->owner = this;
  mImpl->handle = curl_easy_init();
  if (!mImpl->handle)
    throw HttpError("The HTTP library could not be started");
  mImpl->setCommonOptions();
}

HttpClient::~HttpClient() {
  curl_easy_cleanup(mImpl->handle);
}

bool HttpClient::answered() const {
  return mImpl->answered;
}

void HttpClient::disconnect() {
  mImpl->disconnected = true;
}

std::string HttpClient::get(const std::string& url) {
  HeaderList headers;
  mImpl->applySettings(*this, headers);
  RequestScope scope(mImpl->handle);
  curl_easy_setopt(mImpl->handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(mImpl->handle, CURLOPT_HTTPHEADER, headers.get());
  return mImpl->perform(url);
}

void HttpClient::get(const std::string& url, std::string& body) {
  std::string reply = get(url);
  body.swap(reply);
}

std::string HttpClient::post(const std::string& url, const MultipartBody& body) {
  HeaderList headers;
  mImpl->applySettings(*this, headers);
  headers.add("Content-Type: " + body.contentType());
  std::string bytes = body.bytes();
  RequestScope scope(mImpl->handle);
  curl_easy_setopt(mImpl->handle, CURLOPT_POST, 1L);
  curl_easy_setopt(mImpl->handle, CURLOPT_POSTFIELDSIZE_LARGE,
                   static_cast<curl_off_t>(bytes.size()));
  curl_easy_setopt(mImpl->handle, CURLOPT_POSTFIELDS, bytes.data());
  curl_easy_setopt(mImpl->handle, CURLOPT_HTTPHEADER, headers.get());
  return mImpl->perform(url);
}

} // namespace platform

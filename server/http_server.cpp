#include "server/http_server.h"

#include "server/files.h"
#include "server/lenient_server.h"
#include "server/names.h"
#include "server/passwords.h"

#include <arpa/inet.h>
#include <cstdint>
#include <httplib.h>
#include <iostream>

namespace vornsrv {

namespace {

const std::string kScriptFolder = "/vornnc/fkolm/";

// Big enough for any picture, sound or program the client uploads.
constexpr size_t kMaxBody = 64u * 1024 * 1024;
// Every address but the scripts that take a body is answered without
// reading one; this bounds what the library could still take in.
constexpr size_t kUsualBody = 8 * 1024;

// A worker per connection: the desktop client and the preview's browser
// keep theirs open between requests, and 64 slow or idle ones must leave
// room for everybody else.
constexpr size_t kWorkers = 128;

bool isLoopbackAddress(const std::string& host) {
  in_addr address{};
  if (::inet_pton(AF_INET, host.c_str(), &address) == 1)
    return (ntohl(address.s_addr) >> 24) == 127;
  return host == "localhost" || host == "::1";
}

// The host name of a Host header: "127.0.0.1:8080" -> "127.0.0.1",
// "[::1]:8080" -> "::1".
std::string hostName(const std::string& header) {
  if (header.starts_with("[")) {
    const size_t end = header.find(']');
    return end == std::string::npos ? header : header.substr(1, end - 1);
  }
  return header.substr(0, header.find(':'));
}

// A declared length in plain digits; one too long to hold is over any
// limit. Nothing for a length that is not plain digits.
std::optional<uint64_t> declaredLength(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  if (text.size() > 18)
    return UINT64_MAX;
  return std::stoull(text);
}

// Whether the library would go on to read a body. A request with a body
// method and no length is read until the peer closes.
bool carriesBody(const httplib::Request& request) {
  if (request.has_header("Transfer-Encoding"))
    return true;
  if (request.has_header("Content-Length"))
    return declaredLength(request.get_header_value("Content-Length")) != uint64_t{0};
  const std::string& method = request.method;
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" ||
         method == "PRI";
}

} // namespace

std::string okReply(const std::vector<std::string>& lines) {
  std::string reply = "Ok";
  for (const auto& line : lines)
    reply += "\r\n" + line;
  return reply;
}

void replyText(httplib::Response& response, const std::string& text, int status) {
  response.status = status;
  response.set_content(text, "text/plain; charset=utf-8");
}

void replyHtml(httplib::Response& response, const std::string& html, int status) {
  response.status = status;
  response.set_content(html, "text/html; charset=utf-8");
}

HttpServer::HttpServer(Store& store, ServerOptions options)
    : mStore(store), mOptions(std::move(options)), mRoutes(allRoutes()), mPolicy(store),
      mServer(std::make_unique<LenientServer>()) {
  mServer->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  mServer->setBodyLimits(kUsualBody, kMaxBody);
  mServer->set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        return screen(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                         : httplib::Server::HandlerResponse::Handled;
      });
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
    dispatch(request, response);
  };
  mServer->Get(".*", handler);
  mServer->Post(".*", handler);
  if (mOptions.log) {
    // Method and path only: queries carry passwords.
    mServer->set_logger([](const httplib::Request& request, const httplib::Response& response) {
      std::cerr << request.method << ' ' << request.path << ' ' << response.status << std::endl;
    });
  }
}

HttpServer::~HttpServer() {
  stop();
}

int HttpServer::bind() {
  int port = mOptions.port;
  if (port == 0)
    port = mServer->bind_to_any_port(mOptions.listen);
  else if (!mServer->bind_to_port(mOptions.listen, port))
    port = -1;
  if (port > 0)
    mServer->widenBacklog();
  return port;
}

bool HttpServer::run() {
  return mServer->listen_after_bind();
}

void HttpServer::stop() {
  mServer->halt();
}

// Before any body is read: a web page elsewhere cannot reach a loopback
// server through a name that resolves to it; a compressed body (which the
// library would inflate without a limit) is refused; a body is read only
// for a script that takes one, after its login pair matched. A request
// answered here has its body left unread, so its connection closes after
// the reply.
bool HttpServer::screen(const httplib::Request& request, httplib::Response& response) {
  const bool passes = screenHead(request, response);
  if (!passes && carriesBody(request))
    LenientServer::closeAfterReply();
  return passes;
}

bool HttpServer::screenHead(const httplib::Request& request, httplib::Response& response) {
  // Two names could each pass a different check on the way here.
  if (request.get_header_value_count("Host") > 1) {
    replyText(response, "Bad Request", 400);
    return false;
  }
  if (isLoopbackAddress(mOptions.listen) && request.has_header("Host") &&
      !isLoopbackAddress(hostName(request.get_header_value("Host")))) {
    replyText(response, "Forbidden", 403);
    return false;
  }
  if (request.has_header("Content-Encoding")) {
    replyText(response, "Unsupported Media Type", 415);
    return false;
  }
  return screenBody(request, response);
}

bool HttpServer::screenBody(const httplib::Request& request, httplib::Response& response) {
  const size_t lengths = request.get_header_value_count("Content-Length");
  const auto length = declaredLength(request.get_header_value("Content-Length"));
  if (lengths > 1 || (lengths == 1 && !length)) {
    replyText(response, "Bad Request", 400);
    return false;
  }
  if (!carriesBody(request))
    return true;
  const ScriptEndpoint* endpoint = scriptFor(request.path);
  if (!endpoint || !endpoint->takesBody || request.method != "POST") {
    answerUnread(request, response);
    return false;
  }
  if (lengths == 0 && !request.has_header("Transfer-Encoding")) {
    replyText(response, "Length Required", 411);
    return false;
  }
  ScriptCall call(request, mStore);
  if (!checkPair(*endpoint, call, response))
    return false;
  if (length && *length > kMaxBody) {
    replyText(response, "Payload Too Large", 413);
    return false;
  }
  LenientServer::allowLargeBody();
  return true;
}

// Answered as though no body came; the connection closes after the reply,
// so the body is never read.
void HttpServer::answerUnread(const httplib::Request& request, httplib::Response& response) {
  const std::string& method = request.method;
  if (method == "GET" || method == "HEAD" || method == "POST")
    dispatch(request, response);
  else
    replyText(response, "Not found", 404);
}

const ScriptEndpoint* HttpServer::scriptFor(const std::string& path) const {
  if (!path.starts_with(kScriptFolder))
    return nullptr;
  const std::string name = path.substr(kScriptFolder.size());
  for (const auto& endpoint : mRoutes.scripts)
    if (endpoint.name == name)
      return &endpoint;
  return nullptr;
}

void HttpServer::dispatch(const httplib::Request& request, httplib::Response& response) {
  try {
    for (const auto& page : mRoutes.pages)
      if (request.path == page.path)
        return page.handler(request, response, mStore);
    if (const ScriptEndpoint* endpoint = scriptFor(request.path))
      return serveScript(*endpoint, request, response);
    if (request.method == "GET" || request.method == "HEAD")
      return serveFile(request, response);
    replyText(response, "Not found", 404);
  } catch (const std::exception& error) {
    std::cerr << "vornsrv: " << request.method << ' ' << request.path << ": " << error.what()
              << std::endl;
    replyText(response, texts::kServerError, 500);
  }
}

// Sets call.account when the pair must match and does; otherwise replies
// with the error text and returns false. A refused pair's connection closes,
// so a guesser's worker goes back to the other clients.
bool HttpServer::checkPair(const ScriptEndpoint& endpoint, ScriptCall& call,
                           httplib::Response& response) {
  const bool carriesPair = call.has("Login") || call.has("Senha");
  const bool emptyPair = call.param("Login").empty() && call.param("Senha").empty();
  const bool mustMatch = endpoint.login == LoginRule::Required ||
                         (carriesPair && !(endpoint.login == LoginRule::Optional && emptyPair));
  if (!mustMatch || verifyPair(endpoint, call, response))
    return true;
  LenientServer::closeAfterReply();
  return false;
}

// The policy decides; the reply names why a pair was refused.
bool HttpServer::verifyPair(const ScriptEndpoint& endpoint, ScriptCall& call,
                            httplib::Response& response) {
  LoginResult result = mPolicy.check(call.param("Login"), call.param("Senha"));
  switch (result.outcome) {
  case LoginOutcome::Accepted:
    call.account = std::move(result.account);
    return true;
  case LoginOutcome::BadPair:
    replyText(response, texts::kBadLogin, endpoint.refusalStatus);
    return false;
  case LoginOutcome::Locked:
    replyText(response, texts::kLoginLocked, endpoint.refusalStatus);
    return false;
  case LoginOutcome::Busy:
    replyText(response, texts::kServerBusy, endpoint.refusalStatus);
    return false;
  }
  return false;
}

void HttpServer::serveScript(const ScriptEndpoint& endpoint, const httplib::Request& request,
                             httplib::Response& response) {
  ScriptCall call(request, mStore);
  if (!checkPair(endpoint, call, response))
    return;
  try {
    replyText(response, endpoint.handler(call));
  } catch (const ReplyError& error) {
    replyText(response, error.what(), endpoint.refusalStatus);
  } catch (const StoreError& error) {
    replyText(response, error.what(), endpoint.refusalStatus);
  }
}

void HttpServer::serveFile(const httplib::Request& request, httplib::Response& response) {
  const auto path = servableFile(mStore.layout(), request.path);
  const auto bytes = path ? readWholeFile(*path) : std::nullopt;
  if (!bytes)
    return replyText(response, "Not found", 404);
  response.set_content(*bytes, contentTypeFor(*path));
}

ScriptCall::ScriptCall(const httplib::Request& request, Store& store)
    : store(store), mRequest(request), mQuery(parseQuery(rawQuery(request.target))) {}

bool ScriptCall::has(const std::string& key) const {
  for (const auto& [k, v] : mQuery)
    if (k == key)
      return true;
  return false;
}

std::string ScriptCall::param(const std::string& key) const {
  for (const auto& [k, v] : mQuery)
    if (k == key)
      return v;
  return {};
}

std::string ScriptCall::field(const std::string& name) const {
  const auto* found = part(name);
  return found ? found->content : std::string();
}

const httplib::MultipartFormData* ScriptCall::part(const std::string& name) const {
  const auto it = mRequest.files.find(name);
  return it == mRequest.files.end() ? nullptr : &it->second;
}

const Account& ScriptCall::requireAccount() const {
  if (!account)
    throw ReplyError(texts::kBadLogin);
  return *account;
}

Adventure ScriptCall::requireEditable(const std::string& key) {
  const Account& who = requireAccount();
  auto adventure = store.adventure(param(key));
  if (!adventure)
    throw ReplyError(texts::kNoAdventure);
  if (!store.mayEdit(who.id, adventure->pfx))
    throw ReplyError(texts::kNotEditor);
  return *adventure;
}

std::string ScriptCall::requirePlainName(const std::string& key) const {
  std::string name = param(key);
  if (!isPlainName(name) || !isCleanText(name))
    throw ReplyError(texts::kBadFileName);
  if (name.size() > kMaxFileName)
    throw ReplyError("Nome de arquivo muito longo!");
  return name;
}

} // namespace vornsrv

#include "server/endpoints/http_server.h"

#include "server/accounts/names.h"
#include "server/accounts/passwords.h"
#include "server/endpoints/file_reply.h"
#include "server/http/http_limits.h"
#include "server/http/multipart.h"
#include "server/store/files.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdint>
#include <iostream>

namespace vornsrv {

namespace {

const std::string kScriptFolder = "/vornnc/fkolm/";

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

std::string lowerCase(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The codings of every Transfer-Encoding header, in their order, in
// lower case; an empty one stands for an empty list element.
std::vector<std::string> transferCodings(const HttpRequest& request) {
  std::vector<std::string> codings;
  for (const auto& [name, value] : request.headers) {
    if (lowerCase(name) != "transfer-encoding")
      continue;
    size_t start = 0;
    for (;;) {
      const size_t end = std::min(value.find(',', start), value.size());
      std::string coding = value.substr(start, end - start);
      const size_t first = coding.find_first_not_of(" \t");
      coding = first == std::string::npos
                   ? std::string()
                   : coding.substr(first, coding.find_last_not_of(" \t") - first + 1);
      codings.push_back(lowerCase(std::move(coding)));
      if (end == value.size())
        break;
      start = end + 1;
    }
  }
  return codings;
}

// The one transfer coding read is a lone `chunked`, the only one the parser
// takes a body from: with any other the body's end is unknown (400), and one
// before a final `chunked` would have to be undone (501).
int transferCodingRefusal(const HttpRequest& request) {
  if (!request.hasHeader("Transfer-Encoding"))
    return 0;
  const std::vector<std::string> codings = transferCodings(request);
  if (codings.size() == 1 && codings.front() == "chunked")
    return 0;
  const bool chunkedLast = codings.back() == "chunked" &&
                           std::count(codings.begin(), codings.end(), "chunked") == 1 &&
                           std::count(codings.begin(), codings.end(), "") == 0;
  return chunkedLast ? 501 : 400;
}

// Whether a body follows the head: a lone `chunked` coding (the only one
// screenHead lets through, as the parser reads it) or a length that is not
// 0. A request with a body method and neither is taken to carry one, so
// that it is refused or its connection closes after the reply.
bool carriesBody(const HttpRequest& request) {
  if (request.hasHeader("Transfer-Encoding"))
    return true;
  if (request.hasHeader("Content-Length"))
    return declaredLength(request.header("Content-Length")) != uint64_t{0};
  const std::string& method = request.method;
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" ||
         method == "PRI";
}

} // namespace

ScriptEndpoint takingBody(ScriptEndpoint endpoint) {
  endpoint.takesBody = true;
  return endpoint;
}

ScriptEndpoint readingOnly(ScriptEndpoint endpoint) {
  endpoint.readsOnly = true;
  return endpoint;
}

ScriptEndpoint answeringAtOnce(ScriptEndpoint endpoint) {
  endpoint.answersAtOnce = true;
  return endpoint;
}

std::string okReply(const std::vector<std::string>& lines) {
  std::string reply = "Ok";
  for (const auto& line : lines)
    reply += "\r\n" + line;
  return reply;
}

void replyText(HttpResponse& response, std::string text, int status) {
  response.status = status;
  response.setContent(std::move(text), "text/plain; charset=utf-8");
}

void replyHtml(HttpResponse& response, std::string html, int status) {
  response.status = status;
  response.setContent(std::move(html), "text/html; charset=utf-8");
}

HttpServer::HttpServer(Store& store, ServerOptions options)
    : mStore(store), mOptions(std::move(options)), mRoutes(allRoutes()), mPolicy(store),
      mListener(*this, ListenerSettings{mOptions.log, mOptions.maxConnections}) {}

HttpServer::~HttpServer() {
  stop();
}

int HttpServer::bind() {
  return mListener.bind(mOptions.listen, mOptions.port);
}

bool HttpServer::run() {
  return mListener.run();
}

void HttpServer::stop() {
  mListener.stop();
}

// Only a reading request without a body, to a file or to a script that
// answers at once. A pair passes here only when remembered, and is refused
// here only by a lock: an unknown login or a wrong password goes to a
// worker, so neither can be told from the other by how soon it is answered.
// What goes to a worker goes with the exchange untouched.
HeadVerdict HttpServer::answerAtOnce(Exchange& exchange) {
  const HttpRequest& request = exchange.request;
  const bool reads = request.method == "GET" || request.method == "HEAD";
  if (!reads || carriesBody(request) || pageFor(request.path))
    return HeadVerdict::ForWorker;
  const ScriptEndpoint* endpoint = scriptFor(request.path);
  if (endpoint && !endpoint->answersAtOnce)
    return HeadVerdict::ForWorker;
  if (screenHead(exchange) && !dispatch(exchange, false)) {
    exchange.response = HttpResponse();
    return HeadVerdict::ForWorker;
  }
  return HeadVerdict::Answered;
}

// Before any body is read: a web page elsewhere cannot reach a loopback
// server through a name that resolves to it; a compressed body is refused;
// a body is read only for a script that takes one, after its login pair
// matched. A request answered with its body left unread closes its
// connection after the reply.
HeadVerdict HttpServer::onHead(Exchange& exchange) {
  if (!screenHead(exchange)) {
    exchange.closeAfter = exchange.closeAfter || carriesBody(exchange.request);
    return HeadVerdict::Answered;
  }
  if (carriesBody(exchange.request))
    return screenBody(exchange);
  dispatch(exchange);
  return HeadVerdict::Answered;
}

// The body was read: its parts go to the script whose pair matched.
void HttpServer::onBody(Exchange& exchange) {
  HttpRequest& request = exchange.request;
  if (const auto boundary = multipartBoundary(request.header("Content-Type"))) {
    auto parts = parseMultipart(request.body, *boundary);
    if (!parts)
      return replyText(exchange.response, "Bad Request", 400);
    request.parts = std::move(*parts);
  }
  dispatch(exchange);
}

bool HttpServer::screenHead(Exchange& exchange) {
  const HttpRequest& request = exchange.request;
  HttpResponse& response = exchange.response;
  // Two names could each pass a different check on the way here.
  if (request.headerCount("Host") > 1) {
    replyText(response, "Bad Request", 400);
    return false;
  }
  if (isLoopbackAddress(mOptions.listen) && request.hasHeader("Host") &&
      !isLoopbackAddress(hostName(request.header("Host")))) {
    replyText(response, "Forbidden", 403);
    return false;
  }
  if (request.hasHeader("Content-Encoding")) {
    replyText(response, "Unsupported Media Type", 415);
    return false;
  }
  if (const int refusal = transferCodingRefusal(request)) {
    replyText(response, refusal == 501 ? "Not Implemented" : "Bad Request", refusal);
    exchange.closeAfter = true;
    return false;
  }
  const size_t lengths = request.headerCount("Content-Length");
  if (lengths > 1 || (lengths == 1 && !declaredLength(request.header("Content-Length")))) {
    replyText(response, "Bad Request", 400);
    return false;
  }
  return true;
}

HeadVerdict HttpServer::screenBody(Exchange& exchange) {
  const HttpRequest& request = exchange.request;
  const ScriptEndpoint* endpoint = scriptFor(request.path);
  exchange.closeAfter = true; // unless the body is read
  if (!endpoint || !endpoint->takesBody || request.method != "POST") {
    answerUnread(exchange);
    return HeadVerdict::Answered;
  }
  const auto length = declaredLength(request.header("Content-Length"));
  if (!length && !request.hasHeader("Transfer-Encoding")) {
    replyText(exchange.response, "Length Required", 411);
    return HeadVerdict::Answered;
  }
  ScriptCall call(request, mStore);
  if (checkPair(*endpoint, call, exchange, true) != PairVerdict::Passed)
    return HeadVerdict::Answered;
  if (length && *length > limits::kMaxBody) {
    replyText(exchange.response, "Payload Too Large", 413);
    return HeadVerdict::Answered;
  }
  // A body that is never sent holds its connection until its deadline: an
  // account past its few slots is refused before its body, and the refused
  // connection closes.
  exchange.held = mBodySlots.take(call.account ? call.account->id : 0);
  if (!exchange.held) {
    replyText(exchange.response, texts::kServerBusy, endpoint->refusalStatus);
    return HeadVerdict::Answered;
  }
  exchange.closeAfter = false;
  exchange.state = call.account;
  return HeadVerdict::ReadBody;
}

// Answered as though no body came; the connection closes after the reply,
// so the body is never read.
void HttpServer::answerUnread(Exchange& exchange) {
  const std::string& method = exchange.request.method;
  if (method == "GET" || method == "HEAD" || method == "POST")
    dispatch(exchange);
  else
    replyText(exchange.response, "Not found", 404);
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

const PageRoute* HttpServer::pageFor(const std::string& path) const {
  for (const auto& page : mRoutes.pages)
    if (page.path == path)
      return &page;
  return nullptr;
}

bool HttpServer::dispatch(Exchange& exchange, bool mayVerify) {
  const HttpRequest& request = exchange.request;
  HttpResponse& response = exchange.response;
  try {
    if (!route(exchange, mayVerify))
      return false;
  } catch (const std::exception& error) {
    std::cerr << "vornsrv: " << request.method << ' ' << request.path << ": " << error.what()
              << std::endl;
    replyText(response, texts::kServerError, 500);
  }
  if (!holdReply(response))
    replyText(response, texts::kServerBusy, 503);
  return true;
}

bool HttpServer::route(Exchange& exchange, bool mayVerify) {
  const HttpRequest& request = exchange.request;
  HttpResponse& response = exchange.response;
  if (const PageRoute* page = pageFor(request.path))
    page->handler(request, response, mStore);
  else if (const ScriptEndpoint* endpoint = scriptFor(request.path))
    return serveScript(*endpoint, exchange, mayVerify);
  else if (request.method == "GET" || request.method == "HEAD")
    serveFile(request, response);
  else
    replyText(response, "Not found", 404);
  return true;
}

// A reply stays in memory until its client has read it: a large text that
// holds no share of the budget yet takes one, or is not kept.
bool HttpServer::holdReply(HttpResponse& response) {
  if (response.held || response.body.size() <= kFreeReplyBytes)
    return true;
  response.held = mRoutes.replyBudget->take(response.body.size());
  return response.held != nullptr;
}

// Sets call.account when the pair must match and does; a refusal replies
// with its text. A refused pair's connection closes, so a guesser starts
// over with a new connection each time.
HttpServer::PairVerdict HttpServer::checkPair(const ScriptEndpoint& endpoint, ScriptCall& call,
                                              Exchange& exchange, bool mayVerify) {
  const bool carriesPair = call.has("Login") || call.has("Senha");
  const bool emptyPair = call.param("Login").empty() && call.param("Senha").empty();
  const bool mustMatch = endpoint.login == LoginRule::Required ||
                         (carriesPair && !(endpoint.login == LoginRule::Optional && emptyPair));
  if (!mustMatch)
    return PairVerdict::Passed;
  const PairVerdict verdict =
      verifyPair(endpoint, call, mayVerify, exchange.request.peer, exchange.response);
  if (verdict == PairVerdict::Refused)
    exchange.closeAfter = true;
  return verdict;
}

// The policy decides; the reply names why a pair was refused.
HttpServer::PairVerdict HttpServer::verifyPair(const ScriptEndpoint& endpoint, ScriptCall& call,
                                               bool mayVerify, const std::string& peer,
                                               HttpResponse& response) {
  LoginResult result =
      mPolicy.check(call.param("Login"), call.param("Senha"), mayVerify, call.snapshot, peer);
  switch (result.outcome) {
  case LoginOutcome::Accepted:
    call.account = std::move(result.account);
    return PairVerdict::Passed;
  case LoginOutcome::BadPair:
    replyText(response, texts::kBadLogin, endpoint.refusalStatus);
    return PairVerdict::Refused;
  case LoginOutcome::Locked:
    replyText(response, texts::kLoginLocked, endpoint.refusalStatus);
    return PairVerdict::Refused;
  case LoginOutcome::Busy:
    if (!mayVerify)
      return PairVerdict::Unverified;
    replyText(response, texts::kServerBusy, endpoint.refusalStatus);
    return PairVerdict::Refused;
  }
  return PairVerdict::Refused;
}

// A script whose body was read had its pair checked before the body came.
bool HttpServer::serveScript(const ScriptEndpoint& endpoint, Exchange& exchange, bool mayVerify) {
  ScriptCall call(exchange.request, mStore);
  std::optional<Store::Snapshot> reading;
  if (endpoint.readsOnly)
    call.snapshot = &reading.emplace(mStore);
  if (const auto* checked = std::any_cast<std::optional<Account>>(&exchange.state))
    call.account = *checked;
  else if (const PairVerdict verdict = checkPair(endpoint, call, exchange, mayVerify);
           verdict != PairVerdict::Passed)
    return verdict == PairVerdict::Refused;
  HttpResponse& response = exchange.response;
  try {
    replyText(response, endpoint.handler(call));
    response.held = std::move(call.replyHeld);
    if (!holdReply(response))
      replyText(response, texts::kServerBusy, endpoint.refusalStatus);
  } catch (const ReplyError& error) {
    replyText(response, error.what(), endpoint.refusalStatus);
  } catch (const StoreError& error) {
    replyText(response, error.what(), endpoint.refusalStatus);
  }
  return true;
}

// Streamed from disk by the connection, only the bytes a range asks for.
void HttpServer::serveFile(const HttpRequest& request, HttpResponse& response) {
  auto file = openServableFile(mStore.layout(), request.path);
  if (!file)
    return replyText(response, "Not found", 404);
  replyWithFile(std::move(*file), request.header("Range"), response);
}

ScriptCall::ScriptCall(const HttpRequest& request, Store& store)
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

const FormPart* ScriptCall::part(const std::string& name) const {
  const auto it = mRequest.parts.find(name);
  return it == mRequest.parts.end() ? nullptr : &it->second;
}

const Account& ScriptCall::requireAccount() const {
  if (!account)
    throw ReplyError(texts::kBadLogin);
  return *account;
}

Adventure ScriptCall::requireEditable(const std::string& key) {
  const Account& who = requireAccount();
  auto found = store.adventureWithAccess(param(key), who.id, snapshot);
  if (!found)
    throw ReplyError(texts::kNoAdventure);
  if (!found->mayEdit)
    throw ReplyError(texts::kNotEditor);
  return std::move(found->adventure);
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

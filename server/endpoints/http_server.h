#pragma once

#include "server/accounts/login_policy.h"
#include "server/endpoints/budgets.h"
#include "server/http/http_listener.h"
#include "server/http/http_message.h"
#include "server/http/query.h"
#include "server/store/store.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornsrv {

// Reply texts shared by several endpoints.
namespace texts {
inline const char* const kBadLogin = "Login ou senha inválidos!";
inline const char* const kLoginLocked =
    "Muitas senhas erradas para este login! Tente de novo daqui a um minuto.";
inline const char* const kNoAdventure = "Aventura não encontrada!";
inline const char* const kNotEditor = "Você não pode editar esta aventura!";
inline const char* const kBadFileName = "Nome de arquivo inválido!";
inline const char* const kServerBusy = "Servidor ocupado, tente de novo!";
inline const char* const kServerError = "Erro no servidor!";
} // namespace texts

// Thrown by a handler to answer with an error text (status 200, plain text).
class ReplyError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// "Ok" followed by the data lines, joined by CR LF, with no break at the end
// (a final break would hide a last empty line from the client's reader).
std::string okReply(const std::vector<std::string>& lines = {});

// One request to a server script, as its handler sees it.
class ScriptCall {
public:
  ScriptCall(const HttpRequest& request, Store& store);

  Store& store;
  // Set when the request carried a login pair that matches an account.
  std::optional<Account> account;
  // Set for an endpoint that only reads: its pair's account and all it
  // reads are seen in one state, at the cost of one read.
  Store::Snapshot* snapshot = nullptr;
  // What the reply's text holds of the reply budget; the reply keeps it
  // until it has been read.
  Hold replyHeld;

  bool has(const std::string& key) const;
  // The query value of `key`, decoded; empty when missing.
  std::string param(const std::string& key) const;
  // A text field of a multipart body; empty when missing.
  std::string field(const std::string& name) const;
  // A file (or any) part of a multipart body; null when missing.
  const FormPart* part(const std::string& name) const;

  // The logged-in account; ReplyError when there is none.
  const Account& requireAccount() const;
  // The adventure named by the query key, which the logged-in account may
  // edit; ReplyError otherwise.
  Adventure requireEditable(const std::string& key = "Pfx");
  // The query value of `key` when it is a plain file name; ReplyError else.
  std::string requirePlainName(const std::string& key) const;

private:
  const HttpRequest& mRequest;
  QueryPairs mQuery;
};

// Whether a script takes the login pair.
enum class LoginRule {
  None,     // no login (the version query)
  Required, // a matching pair, or the error text
  Optional, // a pair is checked when it is not empty (the logout)
};

using ScriptHandler = std::function<std::string(ScriptCall&)>;

struct ScriptEndpoint {
  std::string name; // "scpLog.php"
  LoginRule login;
  ScriptHandler handler;
  // The status of a refusal (a bad login pair, an error text); a script
  // whose reply is bare data refuses with an error status.
  int refusalStatus = 200;
  // A multipart body (a script's text, an upload) is read, up to the large
  // limit; any other script is answered without reading a body.
  bool takesBody = false;
  // Only reads; never a change, which its own reads would not see.
  bool readsOnly = false;
  // Only reads, and answers with a list of names: answered on the I/O
  // thread that read the request when its pair needs no verification.
  bool answersAtOnce = false;
};

// The endpoint as declared, marked as one that reads a multipart body.
ScriptEndpoint takingBody(ScriptEndpoint endpoint);
// The endpoint as declared, marked as one that only reads.
ScriptEndpoint readingOnly(ScriptEndpoint endpoint);
// The endpoint as declared, marked as one that is answered at once.
ScriptEndpoint answeringAtOnce(ScriptEndpoint endpoint);

// Pages and services outside the script folder: an exact path and a handler
// that fills the response itself.
using PageHandler = std::function<void(const HttpRequest&, HttpResponse&, Store&)>;

struct PageRoute {
  std::string path; // "/html/brenvo/exescp.php"
  PageHandler handler;
};

struct Routes {
  std::vector<ScriptEndpoint> scripts;
  std::vector<PageRoute> pages;
  // Shared by every endpoint: a large text is built and held within it.
  std::shared_ptr<ReplyBudget> replyBudget =
      std::make_shared<ReplyBudget>(kReplyBudgetBytes, kFreeReplyBytes);
};

// Every endpoint and page of the server (endpoint_table.cpp).
Routes allRoutes();

struct ServerOptions {
  std::string listen = "127.0.0.1";
  int port = 0;     // 0: any free port
  bool log = false; // method and path of each request to stderr
  // Open connections past this are closed as soon as they are accepted.
  size_t maxConnections = limits::kMaxConnections;
};

// The server: script endpoints under /vornnc/fkolm/, the pages, and static
// files from the data folder's web trees.
class HttpServer : private RequestHandler {
public:
  HttpServer(Store& store, ServerOptions options);
  ~HttpServer() override;

  // Binds the socket; returns the port, or -1 on failure.
  int bind();
  // Serves until stop(); returns false when serving failed.
  bool run();
  // Safe from any thread, at any time: a stop before run() makes run()
  // return at once.
  void stop();

  // Files, the version query and the lists for a remembered pair; anything
  // else is ForWorker.
  HeadVerdict answerAtOnce(Exchange& exchange) override;

private:
  // How a login pair fared: `Unverified` only where no verification may run.
  enum class PairVerdict { Passed, Refused, Unverified };

  HeadVerdict onHead(Exchange& exchange) override;
  void onBody(Exchange& exchange) override;
  bool screenHead(Exchange& exchange);
  HeadVerdict screenBody(Exchange& exchange);
  void answerUnread(Exchange& exchange);
  const ScriptEndpoint* scriptFor(const std::string& path) const;
  const PageRoute* pageFor(const std::string& path) const;
  PairVerdict checkPair(const ScriptEndpoint& endpoint, ScriptCall& call, Exchange& exchange,
                        bool mayVerify);
  PairVerdict verifyPair(const ScriptEndpoint& endpoint, ScriptCall& call, bool mayVerify,
                         const std::string& peer, HttpResponse& response);
  // False, the reply unmade, when a pair needed a verification that may not run.
  bool dispatch(Exchange& exchange, bool mayVerify = true);
  bool route(Exchange& exchange, bool mayVerify);
  bool serveScript(const ScriptEndpoint& endpoint, Exchange& exchange, bool mayVerify);
  void serveFile(const HttpRequest& request, HttpResponse& response);
  bool holdReply(HttpResponse& response);

  Store& mStore;
  ServerOptions mOptions;
  Routes mRoutes;
  LoginPolicy mPolicy;
  BodySlots mBodySlots{kBodiesPerAccount};
  HttpListener mListener;
};

// Reply helpers for page handlers.
void replyText(HttpResponse& response, std::string text, int status = 200);
void replyHtml(HttpResponse& response, std::string html, int status = 200);

} // namespace vornsrv

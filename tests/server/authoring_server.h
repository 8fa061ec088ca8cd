#pragma once

// The requests the authoring client sends, with the login pair filled in,
// on top of the real server fixture.
#include "server/http/query.h"
#include "server/store/store.h"
#include "tests/server/server_client.h"
#include "tests/support/vornsrv_process.h"

#include <cstdlib>
#include <httplib.h>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace srv_test {

// Runs vornsrv with the given arguments and returns its exit status.
inline int runVornsrv(const std::vector<std::string>& args) {
  std::string command = std::string("'") + VORNSRV_PATH + "'";
  for (const auto& arg : args)
    command += " '" + arg + "'";
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AuthoringServer {
public:
  const std::string& dataDir() const { return mServer.dataDir(); }
  vornsrv::Store& store() { return mServer.store(); }
  const test_support::VornsrvProcess& process() const { return mServer; }

  // An empty account number takes the next automatic one.
  vornsrv::Account account(const std::string& login, const std::string& password,
                           const std::string& accountNo = "") {
    mPasswords[login] = password;
    mServer.store().addAccount(login, password, "", accountNo);
    return *mServer.store().account(login);
  }

  // An adventure of `owner`'s, straight into the store.
  void ownedAdventure(const vornsrv::Account& owner, const std::string& pfx,
                      const std::string& name) {
    vornsrv::Adventure adventure;
    adventure.pfx = pfx;
    adventure.name = name;
    adventure.ownerId = owner.id;
    mServer.store().addAdventure(adventure);
  }

  // The reply to "<script>?Login=<login>&Senha=<password><rest>"; `rest` is
  // put in as it is, so values that need escapes carry them (see pair).
  std::string get(const std::string& script, const std::string& login, const std::string& rest) {
    return body(server_test::get(mServer, path(script, login, rest)));
  }
  std::string getRaw(const std::string& pathAndQuery) {
    return body(server_test::get(mServer, pathAndQuery));
  }

  // A multipart POST of one text field, as the client stores a script.
  std::string post(const std::string& script, const std::string& login, const std::string& rest,
                   const std::string& field, const std::string& text) {
    httplib::Client client("127.0.0.1", mServer.port());
    server_test::waitPatiently(client);
    const httplib::MultipartFormDataItems items{{field, text, "", ""}};
    const auto result = client.Post(path(script, login, rest).c_str(), items);
    return result ? body({result->status, result->body, ""}) : "<no reply>";
  }

  // "&Key=value" with the value escaped for the wire.
  static std::string pair(const std::string& key, const std::string& value) {
    return "&" + key + "=" + vornsrv::percentEncode(value);
  }

  // The pairs in their order, each as pair() writes it.
  static std::string pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string rest;
    for (const auto& [key, value] : pairs)
      rest += pair(key, value);
    return rest;
  }

private:
  std::string path(const std::string& script, const std::string& login, const std::string& rest) {
    return "/vornnc/fkolm/" + script + "?Login=" + vornsrv::percentEncode(login) +
           "&Senha=" + vornsrv::percentEncode(mPasswords[login]) + rest;
  }

  static std::string body(const server_test::Reply& reply) {
    if (reply.status == 0)
      return "<no reply>";
    if (reply.status != 200)
      return "<status " + std::to_string(reply.status) + ">";
    return reply.body;
  }

  test_support::VornsrvProcess mServer;
  std::map<std::string, std::string> mPasswords;
};

} // namespace srv_test

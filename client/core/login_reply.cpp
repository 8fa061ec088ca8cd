/*
 * Splits the login reply into lines and returns either the account read from fixed lines or the
 * text to show instead: the server's first line for a reply that is not Ok, or the client's own
 * text for an empty or short reply.
 */
#include "client/core/login_reply.h"

#include "client/core/protocol.h"
#include "platform/core/string_list.h"

namespace {
constexpr std::size_t kLoginReplyLines = 11;
constexpr const char* kDefaultIdx = "11";
} // namespace

std::variant<LoginAccount, std::string> readLoginReply(const std::string& reply) {
  const platform::StringList lines(reply);
  if (lines.empty())
    return std::string("Resposta vazia do servidor!");
  if (!isOkReply(lines))
    return lines[0];
  if (lines.count() < kLoginReplyLines)
    return std::string("Resposta incompleta do servidor!");
  LoginAccount account;
  account.login = lines[1];
  account.idxLine = lines[4];
  account.idx = lines[4].empty() ? kDefaultIdx : lines[4];
  account.accountNo = lines[8];
  return account;
}

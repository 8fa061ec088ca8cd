#pragma once

// Reading the reply of the login request.

#include <string>
#include <variant>

// What a successful login tells the client. Lines 0 to 10 must all be
// there; lines 1 (the login as the server has it), 4 (the fixed index) and
// 8 (the account number) are read.
struct LoginAccount {
  std::string login;
  std::string idxLine; // line 4 as sent, shown on the tools page
  std::string idx;     // line 4, or "11" when it is empty
  std::string accountNo;
};

// The account of an Ok reply of eleven lines or more, or the status text
// to show instead: the server's first line, or the client's own text for
// an empty or short reply. A reply cut short is never taken in part.
std::variant<LoginAccount, std::string> readLoginReply(const std::string& reply);

#pragma once

// Reading the replies of the tools page and the editor's banner and
// variables pages, without any window.

#include <string>
#include <variant>

// The texts the shared text request gives in place of a reply when the
// machine is offline or the request failed.
inline constexpr const char* kOfflineText = "Sem conexão!!!";
inline constexpr const char* kFailedText = "Tente novamente!";

// True when the text is one of the two above: nothing came from the server.
bool isRequestFailure(const std::string& reply);

// Lines 1 and 2 of the banner service's Ok reply.
struct BannerLines {
  std::string line1, line2;
};

// The two lines, or the text to show instead: the reply's first line when
// it is not "Ok", a complaint when it is empty or an Ok reply lacks a line.
std::variant<BannerLines, std::string> readBannerReply(const std::string& reply);

// The variables' text as a memo shows it: every line of the reply, from the
// first, one a line.
std::string variablesText(const std::string& reply);

/*
 * Reads reply texts for the tools and editor pages: it spots the request's own failure texts,
 * splits the banner reply and joins the variables one a line.
 */
#include "client/core/tools_replies.h"

#include "client/core/protocol.h"
#include "platform/core/string_list.h"

bool isRequestFailure(const std::string& reply) {
  return reply == kOfflineText || reply == kFailedText;
}

std::variant<BannerLines, std::string> readBannerReply(const std::string& reply) {
  const platform::StringList lines(reply);
  if (lines.empty())
    return std::string("Resposta vazia do servidor!");
  if (!isOkReply(lines))
    return lines[0];
  if (lines.count() < 3)
    return std::string("Resposta incompleta do servidor!");
  return BannerLines{lines[1], lines[2]};
}

std::string variablesText(const std::string& reply) {
  std::string text;
  for (const std::string& line : platform::splitLines(reply)) {
    text += line;
    text += '\n';
  }
  // Lines a and b build "a\nb\n", which is cut back to "a\nb" with no trailing blank line.
  if (!text.empty())
    text.pop_back();
  return text;
}

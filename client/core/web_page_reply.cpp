/*
 * Turns the web page reply into fields and the fields back into the store's pairs. It also works
 * out the order buttons' arithmetic and trims the prefix list. When okDataLines yields nothing,
 * both readers return nothing.
 */
#include "client/core/web_page_reply.h"

#include "client/core/list_replies.h"
#include "client/core/whole_number.h"

#include <algorithm>

namespace {

constexpr std::size_t kFieldLines = 8;
constexpr int kMaxOrder = 5;

} // namespace

std::string activeCaption(const std::string& flag) {
  return flag == "-" ? "não" : "sim";
}

std::optional<WebPageFields> webPageFields(const std::string& reply) {
  const auto lines = okDataLines(reply);
  // Fewer than eight lines is refused whole, so no field is half filled; exactly eight leaves the
  // description empty.
  if (!lines || lines->size() < kFieldLines)
    return std::nullopt;
  const auto& l = *lines;
  // The reply gives the active flag, author, order, title, icon, QR code, type and status, in the
  // struct's order.
  WebPageFields page{activeCaption(l[0]), l[1], l[2], l[3], l[4], l[5], l[6], l[7], {}};
  page.description.assign(l.begin() + kFieldLines, l.end());
  return page;
}

QueryKeys webPageStoreKeys(const std::string& pfx, const WebPageFields& page, bool withAdmin) {
  QueryKeys keys = {{"Pfx", pfx},
                    {"Tit", spaceToUnderscore(page.title)},
                    {"Stx", spaceToUnderscore(page.status)},
                    {"Icn", page.icon},
                    {"Tip", page.type},
                    {"Qrc", page.qrCode}};
  if (withAdmin)
    keys.insert(keys.end(), {{"Atv", page.active == "sim" ? "*" : "-"},
                             {"Dta", pfx},
                             {"Atr", page.author},
                             {"Pri", page.order}});
  return keys;
}

int nextOrder(const std::string& shown, int step) {
  const long long n = readWideWholeNumber(shown).value_or(0);
  // For example, "4" with step 1 gives 5, "5" plus 1 stays 5, and "x" reads as 0, so -1 gives 0.
  // Read wide, a number past an int's range still holds at 5.
  return static_cast<int>(std::clamp(n + step, 0LL, static_cast<long long>(kMaxOrder)));
}

std::optional<std::vector<std::string>> pagePrefixes(const std::string& reply) {
  auto lines = okDataLines(reply);
  if (lines)
    for (auto& line : *lines)
      line = trimBlanks(line);
  return lines;
}

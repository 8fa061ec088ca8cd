/*
 * Turns the server's list replies into item lists and detail records. okDataLines keeps the lines
 * after an Ok first line, and the item builders filter or reshape those lines, giving an empty
 * list for any other reply. Picture and sound items keep the text after the first dash of a line,
 * and only when that text contains a matching extension.
 */
#include "client/core/list_replies.h"

#include "client/core/protocol.h"
#include "platform/core/string_list.h"

#include <algorithm>

namespace {

bool containsAny(const std::string& text, std::initializer_list<const char*> parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [&](const char* part) { return text.find(part) != std::string::npos; });
}

template <class Keep>
std::vector<std::string> serverFileItems(const std::string& reply, Keep keep) {
  std::vector<std::string> items;
  // A reply that is not Ok gives no lines, so no items.
  for (const std::string& line : okDataLines(reply).value_or(std::vector<std::string>{})) {
    std::string name = afterFirstDash(line);
    if (keep(name))
      items.push_back(std::move(name));
  }
  return items;
}

} // namespace

std::optional<std::vector<std::string>> okDataLines(const std::string& reply) {
  const platform::StringList lines(reply);
  if (!isOkReply(lines))
    return std::nullopt;
  return std::vector<std::string>(lines.lines().begin() + 1, lines.lines().end());
}

std::string afterFirstDash(const std::string& line) {
  const std::size_t dash = line.find('-');
  return dash == std::string::npos ? line : line.substr(dash + 1);
}

std::vector<std::string> plainItems(const std::string& reply) {
  return okDataLines(reply).value_or(std::vector<std::string>{});
}

std::vector<std::string> objectItems(const std::string& reply) {
  std::vector<std::string> items = plainItems(reply);
  for (std::string& item : items)
    item = underscoreToSpace(item);
  return items;
}

std::vector<std::string> pictureItems(const std::string& reply) {
  return serverFileItems(reply, [](const std::string& name) {
    // The extension may sit anywhere in the name, not only at its end.
    return containsAny(name, {".png", ".jpg", ".gif"});
  });
}

std::vector<std::string> soundItems(const std::string& reply) {
  return serverFileItems(reply, [](const std::string& name) {
    return containsAny(name, {".ogg", ".mp3"});
  });
}

PlayerCells playerCells(const std::string& line) {
  PlayerCells cells;
  std::string rest = line;
  // A missing bar leaves its cell empty without stopping the loop, so the later cells stay empty
  // and the rest lands in cell 6: "a|b" gives cell 0 "a" and cell 6 "b".
  for (std::size_t i = 0; i < 6; ++i) {
    const std::size_t bar = rest.find('|');
    if (bar == std::string::npos)
      continue;
    cells[i] = rest.substr(0, bar);
    rest = rest.substr(bar + 1);
  }
  cells[6] = rest;
  return cells;
}

std::optional<ObjectDetails> objectDetails(const std::string& reply) {
  const auto data = okDataLines(reply);
  if (!data || data->size() < 6)
    return std::nullopt;
  ObjectDetails details;
  for (std::size_t set = 0; set < 2; ++set) {
    details.place[set] = trimBlanks((*data)[set * 3]);
    details.picture[set] = trimBlanks((*data)[set * 3 + 1]);
    details.description[set] = trimBlanks((*data)[set * 3 + 2]);
  }
  return details;
}

/*
 * Reads old link texts into numbers and writes a converted position as QV script lines, with the
 * status texts the converter page shows. readLinks runs readLink over every text first, so
 * positionScript gets either all the links or none. Each map element moves a link's first corner
 * by the position's offsets and takes its size from the corner-to-corner difference.
 */
#include "client/core/converter.h"
#include "client/core/text_rules.h"

#include "client/core/whole_number.h"

#include <cstdint>

namespace converter {

namespace {

constexpr int kNumberFields = 6;

// The element's operands are sums and differences of 32-bit numbers, so
// they are worked out wide and never overflow.
std::string number(std::int64_t value) {
  return std::to_string(value);
}

} // namespace

std::optional<int> wholeNumber(const std::string& text) {
  return readWholeNumber(text);
}

std::optional<OldLink> readLink(const std::string& text) {
  int fields[kNumberFields] = {};
  std::size_t start = 0;
  for (int& field : fields) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string::npos)
      return std::nullopt;
    const auto value = wholeNumber(text.substr(start, comma - start));
    if (!value)
      return std::nullopt;
    field = *value;
    start = comma + 1;
  }
  // For "1,2,10,20,50,80,a.scp" the fields give x1=10, y1=20, x2=50, y2=80 and the destination
  // "a.scp".
  return OldLink{fields[2], fields[3], fields[4], fields[5], text.substr(start)};
}

ReadLinks readLinks(const std::vector<std::string>& texts) {
  ReadLinks read;
  for (const std::string& text : texts) {
    const auto link = readLink(text);
    if (!link) {
      read.bad = text;
      // The links read before the bad text are cleared, so a caller never gets a partial set.
      read.links.clear();
      return read;
    }
    read.links.push_back(*link);
  }
  return read;
}

std::vector<std::string> positionScript(const std::vector<std::string>& existing,
                                        const OldPosition& position,
                                        const std::vector<OldLink>& links) {
  std::vector<std::string> lines = existing;
  lines.push_back("//=== script da posição: " + position.name + " ============================");
  lines.push_back("  telpos= " + position.picture);
  lines.push_back("  setpos= " + position.name);
  lines.push_back("  retscp= " + position.name);
  lines.push_back("  msg= " + position.message);
  lines.push_back("");
  lines.push_back("//--- Desvios e links convertidos --------------------------");
  const std::int64_t dx = wholeNumber(position.dx).value_or(0);
  const std::int64_t dy = wholeNumber(position.dy).value_or(0);
  for (const OldLink& link : links) {
    // With dx "5", dy "-3" and the link above, x=15, y=17, w=40, h=60, giving
    // "map,15,17,40,60,exescp.php?Scp=a.scp".
    const std::int64_t x = link.x1 + dx;
    const std::int64_t y = link.y1 + dy;
    // One side is widened before the subtraction, so a difference such as INT_MAX minus INT_MIN
    // does not overflow int.
    const std::int64_t w = std::int64_t{link.x2} - link.x1;
    const std::int64_t h = std::int64_t{link.y2} - link.y1;
    lines.push_back("  cmd= map," + number(x) + "," + number(y) + "," + number(w) + "," +
                    number(h) + ",exescp.php?Scp=" + link.dest);
  }
  return lines;
}

std::string scriptText(const std::vector<std::string>& lines) {
  return crLfText(lines);
}

std::string badLinkStatus(const std::string& text) {
  return "Link inválido: " + text + " - nada foi gravado.";
}

std::string refusedStoreStatus(const std::string& script, const std::string& reply) {
  return "Falhou: " + script + " - " + (reply.empty() ? "Resposta vazia do servidor!" : reply);
}

} // namespace converter

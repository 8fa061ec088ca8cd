#pragma once

// The converter from QV básico: a position of an old adventure, with its
// picture, message, offsets and links, written as QV script. The editor's
// converter page reads its lists and replies, calls these and sends.

#include <optional>
#include <string>
#include <vector>

namespace converter {

// A position as its replies gave it; the offsets are the texts received.
struct OldPosition {
  std::string name;
  std::string picture;
  std::string message;
  std::string dx = "0";
  std::string dy = "0";
};

// One link text "a,b,x1,y1,x2,y2,dest": a and b are only checked, dest is
// everything after the sixth comma, commas included.
struct OldLink {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::string dest;
};

// A whole number: an optional sign and decimal digits that fit 32 bits.
std::optional<int> wholeNumber(const std::string& text);

// Nothing when the text has fewer than six commas or any of its first six
// fields is not a whole number.
std::optional<OldLink> readLink(const std::string& text);

// Every link read before anything is sent: the links in order, or the
// first text that is not a link.
struct ReadLinks {
  std::vector<OldLink> links;
  std::optional<std::string> bad;
};
ReadLinks readLinks(const std::vector<std::string>& texts);

// The script of a converted position: the lines the script already has,
// then the position's header, then one "map" element per link, in order.
// An offset that is not a whole number counts as 0.
std::vector<std::string> positionScript(const std::vector<std::string>& existing,
                                        const OldPosition& position,
                                        const std::vector<OldLink>& links);

// The text sent for a script: each line followed by CR LF.
std::string scriptText(const std::vector<std::string>& lines);

inline const char* const kNoPositionStatus = "Selecione uma posição antes...";
inline const char* const kNoAdventureStatus = "Selecione uma aventura antes...";
inline const char* const kDoneStatus = "Conversão feita com sucesso!!!";
inline const char* const kShortReplyStatus = "Resposta incompleta do servidor!";
// The existing script is read from the open adventure and the converted
// one filed in the adventure named like the old one: they must be one.
inline const char* const kOpenSameAdventureStatus =
    "Abra antes a aventura de mesmo nome da aventura QV básico!";

// The page's status for a link that cannot be converted.
std::string badLinkStatus(const std::string& text);
// The page's status for a store of `script` that the server did not accept.
std::string refusedStoreStatus(const std::string& script, const std::string& reply);

} // namespace converter

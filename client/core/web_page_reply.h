#pragma once

// The editor's web page without its window: reading the page reply, the
// store's pairs, and the order buttons' arithmetic.

#include "client/core/protocol.h"

#include <optional>
#include <string>
#include <vector>

// The page's fields as the page shows them.
struct WebPageFields {
  std::string active; // "sim" or "não"
  std::string author, order, title, icon, qrCode, type, status;
  std::vector<std::string> description;
};

// Shown when an Ok reply stops before the status line: the page keeps what
// it showed rather than fill half its fields.
inline constexpr const char* kShortPageReply = "Dados da página incompletos!";
// Shown for a store while the fields are not those of the page last asked
// for (before any load, or after a failed one).
inline constexpr const char* kPageNotRead = "Página não lida!!!";

// "-" reads "não", any other flag (empty included) "sim".
std::string activeCaption(const std::string& flag);

// The fields of an Ok reply with its eight field lines; the lines after the
// status are the description, none at all leaving it empty. Nothing for any
// other reply.
std::optional<WebPageFields> webPageFields(const std::string& reply);

// The pairs of the store after the password: Pfx, Tit and Stx with blanks
// as "_", Icn, Tip, Qrc as shown; with the administrator's pairs Atv ("*"
// for "sim", else "-"), Dta (the prefix again), Atr and Pri follow.
QueryKeys webPageStoreKeys(const std::string& pfx, const WebPageFields& page, bool withAdmin);

// The order after a button of `step` (1 up, -1 down): the shown text as a
// whole number (0 when it is none), plus the step, held within 0 to 5.
int nextOrder(const std::string& shown, int step);

// The page prefixes of an Ok list reply, trimmed; nothing for any other.
std::optional<std::vector<std::string>> pagePrefixes(const std::string& reply);

#pragma once

// What the tools page and the editor's banner and variables pages keep on
// the server beside the store's tables: the account's fixed IDx, the
// banner service's accounts and each adventure's global variables. Each
// call opens its own connection, which the database's WAL mode allows next
// to the store's.

#include "server/store/layout.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vornsrv {

enum class IdxChange { Done, Taken };

// Gives the account a new fixed IDx; Taken when another account has it.
IdxChange setAccountIdx(const DataLayout& layout, int64_t accountId, const std::string& idx);

// The two lines the banner service answers for an account that has one.
struct BannerAccount {
  std::string code;    // the account's code at the service
  std::string created; // YYYY-MM-DD
};

std::optional<BannerAccount> bannerAccount(const DataLayout& layout, int64_t accountId);
// Creates the account's banner account, or gives the one it has.
BannerAccount openBannerAccount(const DataLayout& layout, int64_t accountId,
                                const std::string& idx);

// Which text of an adventure's global variables: their values when a game
// starts, or their current values.
enum class VariableSet { Start = 1, Current = 2 };

// Empty while nothing was stored.
std::string globalVariables(const DataLayout& layout, const std::string& pfx, VariableSet set);
void storeGlobalVariables(const DataLayout& layout, const std::string& pfx, VariableSet set,
                          const std::string& text);

} // namespace vornsrv

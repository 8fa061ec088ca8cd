#pragma once

#include "server/store/layout.h"

#include <string>
#include <vector>

namespace vornsrv {

// One player's run of an adventure, as the players list shows it.
struct Play {
  std::string playerIdx;
  std::string started, ended; // "YYYY-MM-DD HH:MM"
  std::string count;          // how many runs
  std::string position;       // the position reached
  std::string ip;
  std::string lastScript;
};

// Plays sit in the server's database beside the store's tables; each call
// opens its own connection, which the database's WAL mode allows next to
// the store's.
void recordPlay(const DataLayout& layout, const std::string& pfx, const Play& play);
bool hasPlay(const DataLayout& layout, const std::string& pfx, const std::string& playerIdx);

// The recorded plays of the adventure, then the players who have register
// values but no recorded play (with only their index known).
std::vector<Play> plays(const DataLayout& layout, const std::string& pfx);

} // namespace vornsrv

#pragma once

#include "server/store/store.h"

#include <string>

namespace vornsrv {

// Gives `owner` an old-format adventure called `name` (the name of one of
// its adventures, so converted positions are filed there): a few positions
// with pictures of the demo, messages, offsets and links between them.
// Only a missing position is added, so a second run changes nothing.
void seedOldAdventure(Store& store, const std::string& name, const Account& owner);

} // namespace vornsrv

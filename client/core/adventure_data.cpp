/*
 * Turns an Ok reply into the adventure's twenty data lines, and refuses a reply that is too short
 * or whose first line leaves the folder.
 */
#include "client/core/adventure_data.h"

#include "client/core/file_names.h"
#include "client/core/list_replies.h"

#include <algorithm>

std::optional<AdventureData> readAdventureData(const std::string& reply) {
  const auto lines = okDataLines(reply);
  if (!lines || lines->size() < kAdventureDataLines || !staysInFolder((*lines)[0]))
    return std::nullopt;
  AdventureData data;
  std::copy_n(lines->begin(), kAdventureDataLines, data.begin());
  return data;
}

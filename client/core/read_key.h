#pragma once

// Where a read went and as whom. A store sends back only what was read
// under the same key: the same adventure prefix names another adventure on
// the other server, and another account may be shown another list of it.

#include <string>

struct ReadKey {
  std::string server, login, pfx;
  // The item read within the adventure; empty when the read is of the
  // adventure itself.
  std::string name;

  bool operator==(const ReadKey&) const = default;
};

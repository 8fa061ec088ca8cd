#include "platform/core/online.h"

#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>

namespace platform {

namespace {

bool gForcedOffline = false;

// VORN_OFFLINE=1 in the environment makes the program behave as on a machine
// without a network, so the offline paths can be tried by hand and in
// end-to-end runs without pulling a cable.
bool offlineByEnvironment() {
  const char* value = std::getenv("VORN_OFFLINE");
  return value && std::strcmp(value, "1") == 0;
}

} // namespace

bool isConnected() {
  if (gForcedOffline || offlineByEnvironment())
    return false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0)
    return false;
  bool connected = false;
  for (ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
    const unsigned wanted = IFF_UP | IFF_RUNNING;
    connected = (entry->ifa_flags & wanted) == wanted;
  }
  freeifaddrs(list);
  return connected;
}

void setForcedOffline(bool offline) {
  gForcedOffline = offline;
}

} // namespace platform

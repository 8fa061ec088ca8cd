#pragma once

#include <string>
#include <vector>

namespace platform {

// What the online test needs to know of one network interface.
struct NetworkInterface {
  bool up = false; // up and running
  bool loopback = false;
};

// True when the machine has a network interface that is up through which
// serverRoot can be reached: any interface but the loopback one, which is
// always up and so counts only when serverRoot itself names this machine.
// VORN_OFFLINE=1 in the environment makes it answer false, for trying the
// offline paths by hand.
bool isConnected(const std::string& serverRoot);

// The same test over a given list of interfaces, without the environment.
bool isConnected(const std::string& serverRoot, const std::vector<NetworkInterface>& interfaces);

// True when the address's host is this machine: "localhost", an IPv4
// address 127.x.x.x or the IPv6 one, [::1].
bool isLoopbackAddress(const std::string& url);

// Test seam: forces isConnected() to answer false until cleared.
void setForcedOffline(bool offline);

} // namespace platform

#include "platform/core/online.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ifaddrs.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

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

std::vector<NetworkInterface> readInterfaces() {
  std::vector<NetworkInterface> interfaces;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0)
    return interfaces;
  const unsigned wanted = IFF_UP | IFF_RUNNING;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
    interfaces.push_back(
        {(entry->ifa_flags & wanted) == wanted, (entry->ifa_flags & IFF_LOOPBACK) != 0});
  freeifaddrs(list);
  return interfaces;
}

// The interface list costs a netlink dump on every read (tens of
// microseconds, more than the rest of a local request), so it is read again
// only when the kernel reports a change of links or addresses on a socket
// that listens for them; without that socket it is read every time.
class InterfaceWatch {
public:
  InterfaceWatch() {
    mSocket = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (mSocket >= 0 && bind(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(mSocket);
      mSocket = -1;
    }
  }
  ~InterfaceWatch() {
    if (mSocket >= 0)
      close(mSocket);
  }

  const std::vector<NetworkInterface>& interfaces() {
    if (mSocket < 0 || changed() || !mRead) {
      mInterfaces = readInterfaces();
      mRead = true;
    }
    return mInterfaces;
  }

private:
  // Drains the pending notices; a lost notice (a full socket buffer) counts
  // as a change too.
  bool changed() {
    bool any = false;
    char buffer[8192];
    for (;;) {
      ssize_t got = recv(mSocket, buffer, sizeof buffer, 0);
      if (got > 0 || (got < 0 && errno == ENOBUFS)) {
        any = true;
        continue;
      }
      return any;
    }
  }

  int mSocket = -1;
  bool mRead = false;
  std::vector<NetworkInterface> mInterfaces;
};

const std::vector<NetworkInterface>& machineInterfaces() {
  static InterfaceWatch watch;
  return watch.interfaces();
}

// The host part of an address: after "scheme://" and any "user@", up to the
// port, path, query or fragment; brackets of an IPv6 literal are kept.
std::string hostOf(const std::string& url) {
  std::size_t start = url.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  std::size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
  std::size_t at = authority.rfind('@');
  if (at != std::string::npos)
    authority.erase(0, at + 1);
  if (!authority.empty() && authority[0] == '[')
    return authority.substr(0, authority.find(']') + 1);
  return authority.substr(0, authority.find(':'));
}

} // namespace

bool isLoopbackAddress(const std::string& url) {
  const std::string host = hostOf(url);
  if (strcasecmp(host.c_str(), "localhost") == 0)
    return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
    return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
  return bracketed && inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
         IN6_IS_ADDR_LOOPBACK(&v6);
}

bool isConnected(const std::string& serverRoot, const std::vector<NetworkInterface>& interfaces) {
  const bool loopbackCounts = isLoopbackAddress(serverRoot);
  for (const NetworkInterface& entry : interfaces)
    if (entry.up && (loopbackCounts || !entry.loopback))
      return true;
  return false;
}

bool isConnected(const std::string& serverRoot) {
  if (gForcedOffline || offlineByEnvironment())
    return false;
  return isConnected(serverRoot, machineInterfaces());
}

void setForcedOffline(bool offline) {
  gForcedOffline = offline;
}

} // namespace platform

/*
 * Checks isConnected and isLoopbackAddress. A URL on this machine counts as reachable when any
 * interface is up, loopback or not. Another host needs an interface other than loopback to be up.
 * isLoopbackAddress decides which of the two cases a URL is. A forced-offline flag and the
 * VORN_OFFLINE environment variable override both, and each test puts them back as it found them.
 */
#include "platform/core/online.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using platform::isConnected;
using platform::NetworkInterface;

const std::string kLocalRoot = "http://127.0.0.1:8460/vornnc/fkolm/";
const std::string kRemoteRoot = "http://vorn.example.org/vornnc/fkolm/";

const NetworkInterface kLoopbackUp{true, true};
const NetworkInterface kEthernetUp{true, false};
const NetworkInterface kEthernetDown{false, false};

// A machine whose network is down still has its loopback interface up: it
// reaches a server on this machine and nothing else.
TEST(OnlineTest, LoopbackCountsOnlyForAServerOnThisMachine) {
  const struct {
    const char* name;
    std::vector<NetworkInterface> interfaces;
    bool localOnline;
    bool remoteOnline;
  } cases[] = {
      {"network down, loopback up", {kLoopbackUp, kEthernetDown}, true, false},
      {"network up", {kLoopbackUp, kEthernetUp}, true, true},
      {"network up, no loopback", {kEthernetUp}, true, true},
      {"no interface up", {kEthernetDown}, false, false},
      {"no interface at all", {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isConnected(kLocalRoot, c.interfaces), c.localOnline);
    EXPECT_EQ(isConnected(kRemoteRoot, c.interfaces), c.remoteOnline);
  }
}

TEST(OnlineTest, TellsAddressesOfThisMachine) {
  const struct {
    const char* url;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:8460/", true},
      {"http://127.1.2.3/", true},
      {"http://localhost/a", true},
      {"https://LOCALHOST:443", true},
      {"http://[::1]:8460/", true},
      {"http://ana:x@127.0.0.1/", true},
      {"http://vorn.example.org/", false},
      {"http://127.0.0.1.example.org/", false},
      {"http://10.0.0.1:8460/", false},
      {"http://example.org/?h=127.0.0.1", false},
      {"http://localhost.example.org/", false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::isLoopbackAddress(c.url), c.loopback) << c.url;
}

// The machine the tests run on has its loopback interface up.
TEST(OnlineTest, ForcedOfflineUntilCleared) {
  // Cleared first, so a value in the caller's environment cannot turn the first check off.
  unsetenv("VORN_OFFLINE");
  EXPECT_TRUE(isConnected(kLocalRoot));
  platform::setForcedOffline(true);
  EXPECT_FALSE(isConnected(kLocalRoot));
  platform::setForcedOffline(false);
  EXPECT_TRUE(isConnected(kLocalRoot));
}

TEST(OnlineTest, EnvironmentCanForceOffline) {
  setenv("VORN_OFFLINE", "1", 1);
  EXPECT_FALSE(isConnected(kLocalRoot));
  // "0" does not force offline; only the "1" above is shown to.
  setenv("VORN_OFFLINE", "0", 1);
  EXPECT_TRUE(isConnected(kLocalRoot));
  unsetenv("VORN_OFFLINE");
}

} // namespace

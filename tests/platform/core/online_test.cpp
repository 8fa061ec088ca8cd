#include "platform/core/online.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// The loopback interface is up on every machine the tests run on, and it
// counts: a machine whose only server is local is online.
TEST(OnlineTest, LoopbackCountsAsConnected) {
  unsetenv("VORN_OFFLINE");
  EXPECT_TRUE(platform::isConnected());
}

TEST(OnlineTest, ForcedOfflineUntilCleared) {
  unsetenv("VORN_OFFLINE");
  platform::setForcedOffline(true);
  EXPECT_FALSE(platform::isConnected());
  platform::setForcedOffline(false);
  EXPECT_TRUE(platform::isConnected());
}

TEST(OnlineTest, EnvironmentCanForceOffline) {
  setenv("VORN_OFFLINE", "1", 1);
  EXPECT_FALSE(platform::isConnected());
  setenv("VORN_OFFLINE", "0", 1);
  EXPECT_TRUE(platform::isConnected());
  unsetenv("VORN_OFFLINE");
}

} // namespace

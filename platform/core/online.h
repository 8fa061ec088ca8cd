#pragma once

namespace platform {

// True when the machine has a network interface that is up, the loopback one
// included, so a machine whose only server is local counts as online.
// VORN_OFFLINE=1 in the environment makes it answer false, for trying the
// offline paths by hand.
bool isConnected();

// Test seam: forces isConnected() to answer false until cleared.
void setForcedOffline(bool offline);

} // namespace platform

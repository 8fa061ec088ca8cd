#pragma once

namespace platform {

// True when the machine has a network interface that is up, the loopback one
// included, so a machine whose only server is local counts as online.
bool isConnected();

// Test seam: forces isConnected() to answer false until cleared.
void setForcedOffline(bool offline);

} // namespace platform

#pragma once

// The first argument the client gives the updater, and the one the updater
// insists on before it replaces anything: a start of the updater by hand, or
// by another program, ends at once.
inline constexpr const char* UpdaterToken = "q7v2nkx";

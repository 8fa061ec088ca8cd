#pragma once

#include "server/store/store.h"

#include <string>

namespace vornsrv {

// The prefix of the demo adventure.
inline const char* const kDemoPfx = "demo";

// Gives the account `login` a small demo adventure: linked scripts, objects,
// pictures and sounds in its folder, library sounds, register values, and
// the official pages, the instructions index and the context help's pages
// that the client opens, and the library's script models with their
// pictures.
// Only what is missing is added, so a second run changes nothing. Throws
// StoreError when the account does not exist or the demo prefix belongs to
// another account.
void seedDemo(Store& store, const std::string& login);

// The "seed-demo" command: opens the data folder and seeds it; 0 on success.
int seedDemoCommand(const std::string& dataDir, const std::string& login);

// A PNG of the given size, filled with a vertical gradient between two
// colours (0xRRGGBB), with a frame of the second colour.
std::string demoPng(int width, int height, unsigned top, unsigned bottom);

// An MP3 of silent frames, about `frames` x 26 ms long.
std::string silentMp3(int frames);

} // namespace vornsrv

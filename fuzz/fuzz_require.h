#pragma once
// A property a fuzz target holds for every input: a broken one ends the run
// where the fuzzer sees it, as a crash with the input kept.

#include <cstdlib>

inline void fuzzRequire(bool condition) {
  if (!condition)
    std::abort();
}

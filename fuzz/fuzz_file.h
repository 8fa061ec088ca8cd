#pragma once
// The decoders read files, so each fuzz input is written to one temporary
// file of the process first.

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline QString fuzzInputFile(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    char pattern[] = "/tmp/vorn-fuzz-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
      std::abort();
    close(fd);
    return std::string(pattern);
  }();
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr)
    std::abort();
  if (size > 0 && std::fwrite(data, 1, size, fp) != size)
    std::abort();
  std::fclose(fp);
  return QString::fromStdString(path);
}

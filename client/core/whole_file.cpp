#include "client/core/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

static void writeAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      throw std::runtime_error("Cannot write file " + path + ": " + std::strerror(errno));
    done += std::size_t(n);
  }
}

// The clean-up on failure has the same shape as the updater's
// replaceProgramFile. The two stay apart: the updater links nothing of the
// client, and its copy makes its temporary name unguessable, keeps the
// program's mode and syncs the folder, which a data file does not need.
void replaceFileWhole(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    throw std::runtime_error("Cannot create file " + path + ": " + std::strerror(errno));
  try {
    writeAll(fd, bytes, path);
    if (::fsync(fd) != 0)
      throw std::runtime_error("Cannot write file " + path + ": " + std::strerror(errno));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    ::unlink(temp.c_str());
    throw std::runtime_error("Cannot replace file " + path + ": " + reason);
  }
}

#include "updater/core/program_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

mode_t modeFor(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0)
    return info.st_mode & 07777;
  return 0755;
}

void writeAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      fail("Cannot write file", path);
    done += std::size_t(n);
  }
}

// The new program, whole and on the disk, in a hidden file beside `path`.
void writeBeside(int fd, const std::string& path, const std::string& bytes, mode_t mode) {
  writeAll(fd, bytes, path);
  // The creation mode went through the umask; the old file's bits are kept
  // as they were.
  if (::fchmod(fd, mode) != 0)
    fail("Cannot set the mode of file", path);
  if (::fsync(fd) != 0)
    fail("Cannot write file", path);
}

// The rename itself reaches the disk with its folder.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

// The clean-up on failure has the same shape as the client's
// replaceFileWhole; this one stays the updater's own, which links nothing
// of the client and needs its own temporary name, mode and folder sync.
void replaceProgramFile(const std::string& path, const std::string& bytes) {
  const std::string folder = folderOf(path);
  const mode_t mode = modeFor(path);
  std::string temp = folder + "/.vornupd-XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0)
    fail("Cannot create a file beside", path);
  try {
    writeBeside(fd, path, bytes, mode);
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  ::close(fd);
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    fail("Cannot replace file", path);
  }
  syncFolder(folder);
}

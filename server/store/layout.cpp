/*
 * Turns a data folder path into its fixed layout and holds that folder for one serving process.
 * DataLayout trims trailing slashes once, so every derived path joins with a single "/". create()
 * makes the folders. ServeLock takes a non-blocking exclusive flock on the lock file and keeps the
 * descriptor open until it is destroyed.
 */
#include "server/store/layout.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace vornsrv {

DataLayout::DataLayout(std::string root) : mRoot(std::move(root)) {
  // Stops at size 1, so "/srv/data//" becomes "/srv/data" while "/" stays "/".
  while (mRoot.size() > 1 && mRoot.back() == '/')
    mRoot.pop_back();
}

// Only a root that this call creates gets owner-only mode; a root that already exists keeps its
// mode.
void DataLayout::create() const {
  namespace fs = std::filesystem;
  // The folder holds the password hashes: the server's user alone may look in.
  if (fs::create_directories(mRoot))
    fs::permissions(mRoot, fs::perms::owner_all);
  // Parents such as html/brenvo and vornnc are made along the way, and folders already present are
  // left as they are, so create() may run on every start.
  for (const auto& dir : {soundLibraryDir(), pictureLibraryDir(), scriptDir()})
    fs::create_directories(dir);
}

ServeLock::ServeLock(const DataLayout& layout) {
  const std::string path = layout.serveLockFile();
  // O_NOFOLLOW refuses a symbolic link at the lock path; O_CLOEXEC keeps programs it execs from
  // inheriting the descriptor.
  mFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (mFd < 0)
    throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
  // server to exit.
  if (::flock(mFd, LOCK_EX | LOCK_NB) == 0)
    return;
  // Saved before close(), which may overwrite errno.
  const int error = errno;
  ::close(mFd);
  if (error == EWOULDBLOCK)
    throw std::runtime_error("the data folder " + layout.root() +
                             " is already served by another vornsrv");
  throw std::runtime_error("cannot lock " + path + ": " + std::strerror(error));
}

ServeLock::~ServeLock() {
  ::close(mFd);
}

} // namespace vornsrv

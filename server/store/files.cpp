#include "server/store/files.h"

#include "server/store/layout.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <linux/openat2.h>
#include <map>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace vornsrv {

bool isPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..")
    return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

namespace {

const char* const kTemporaryMark = ".vornpart";

} // namespace

bool isTemporaryName(const std::string& name) {
  return name.starts_with(kTemporaryMark);
}

void removeTemporaryFiles(const DataLayout& layout) {
  std::error_code error;
  for (const auto& tree : {layout.htmlDir(), layout.programDir()}) {
    auto it = fs::recursive_directory_iterator(tree, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_regular_file(error) && isTemporaryName(it->path().filename().string())) {
        std::error_code ignored;
        fs::remove(it->path(), ignored);
      }
    }
  }
}

namespace {

// Writes all of `bytes` to a new file; the error of the call that failed,
// so a full disk is told apart from any other failure.
std::error_code writeNewFile(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0)
    return {errno, std::generic_category()};
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : EIO;
      ::close(fd);
      return {error, std::generic_category()};
    }
    written += static_cast<size_t>(n);
  }
  if (::close(fd) != 0)
    return {errno, std::generic_category()};
  return {};
}

} // namespace

void writeFileAtomic(const std::string& path, const std::string& bytes) {
  // A short hidden name beside the target: the rename stays on one file
  // system, listings skip names that start with ".", serving refuses them,
  // and a start removes what a killed server left.
  static std::atomic<unsigned> counter{0};
  const fs::path target(path);
  const std::string temp = (target.parent_path() / (kTemporaryMark + std::to_string(::getpid()) +
                                                    "-" + std::to_string(++counter)))
                               .string();
  std::error_code error = writeNewFile(temp, bytes);
  if (!error)
    fs::rename(temp, path, error);
  if (error) {
    std::remove(temp.c_str());
    throw std::system_error(error, "cannot write " + path);
  }
}

namespace {

// Splits "/a/b/c" into its segments; nothing when any segment is not plain.
std::optional<std::vector<std::string>> plainSegments(const std::string& urlPath) {
  if (urlPath.empty() || urlPath.front() != '/')
    return std::nullopt;
  std::vector<std::string> segments;
  size_t start = 1;
  while (start <= urlPath.size()) {
    size_t end = urlPath.find('/', start);
    if (end == std::string::npos)
      end = urlPath.size();
    std::string segment = urlPath.substr(start, end - start);
    if (!isPlainName(segment) || segment.front() == '.')
      return std::nullopt;
    segments.push_back(std::move(segment));
    start = end + 1;
  }
  return segments;
}

bool isInside(const fs::path& child, const fs::path& parent) {
  auto [p, c] = std::mismatch(parent.begin(), parent.end(), child.begin(), child.end());
  return p == parent.end();
}

} // namespace

bool staysInside(const std::string& dir, const std::string& root) {
  std::error_code error;
  const fs::path real = fs::canonical(dir, error);
  if (error)
    return false;
  const fs::path realRoot = fs::canonical(root, error);
  return !error && isInside(real, realRoot);
}

namespace {

std::shared_ptr<const int> holdDescriptor(int fd) {
  return std::shared_ptr<const int>(new int(fd), [](const int* held) {
    ::close(*held);
    delete held;
  });
}

// Where an open file or folder really lies: one look in /proc instead of a
// walk that reads every link on the way.
std::optional<fs::path> realPathOf(int fd) {
  char buffer[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
  if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
    return std::nullopt;
  return fs::path(std::string(buffer, static_cast<size_t>(length)));
}

std::optional<fs::path> realFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  auto real = realPathOf(fd);
  ::close(fd);
  return real;
}

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Fills in what an open file's descriptor tells; nothing unless it is a
// regular file.
std::optional<OpenFile> describe(int fd, std::string realPath) {
  OpenFile file;
  file.fd = holdDescriptor(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return std::nullopt;
  file.realPath = std::move(realPath);
  file.size = static_cast<uint64_t>(info.st_size);
  return file;
}

enum class LinkFree { Opened, Missing, HasLinks };

// The usual case in one call: a path without a single symbolic link, which
// the kernel itself refuses to follow, lies where its plain segments say.
LinkFree openWithoutLinks(const fs::path& path, int& fd) {
  open_how how{};
  how.flags = kReadFlags;
  how.resolve = RESOLVE_NO_SYMLINKS;
  fd = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
  if (fd >= 0)
    return LinkFree::Opened;
  // A link on the way, or a kernel without the call: the long way.
  return errno == ELOOP || errno == ENOSYS || errno == EINVAL || errno == E2BIG ? LinkFree::HasLinks
                                                                                : LinkFree::Missing;
}

// A path with links: the file is opened through them, then its real place
// is read from the descriptor, so nothing can swap a link after the check.
std::optional<OpenFile> openThroughLinks(const fs::path& path, const fs::path& tree) {
  const int fd = ::open(path.c_str(), kReadFlags);
  if (fd < 0)
    return std::nullopt;
  const auto real = realPathOf(fd);
  const auto treeRoot = realFolder(tree);
  if (!real || !treeRoot || !isInside(*real, *treeRoot)) {
    ::close(fd);
    return std::nullopt;
  }
  return describe(fd, real->string());
}

} // namespace

std::optional<OpenFile> openServableFile(const DataLayout& layout, const std::string& urlPath) {
  const auto segments = plainSegments(urlPath);
  if (!segments || segments->size() < 2)
    return std::nullopt;
  const std::string& tree = segments->front();
  if (tree != "html" && tree != "vornnc")
    return std::nullopt;
  fs::path path = layout.root();
  for (const auto& segment : *segments)
    path /= segment;
  // Not blocking: a named pipe is opened at once, and refused as not a
  // regular file.
  int fd = -1;
  switch (openWithoutLinks(path, fd)) {
  case LinkFree::Opened:
    return describe(fd, path.string());
  case LinkFree::Missing:
    return std::nullopt;
  case LinkFree::HasLinks:
    break;
  }
  return openThroughLinks(path, fs::path(layout.root()) / tree);
}

std::string contentTypeFor(const std::string& path) {
  static const std::map<std::string, std::string> types = {
      {".png", "image/png"},      {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},      {".bmp", "image/bmp"},  {".ogg", "audio/ogg"},
      {".mp3", "audio/mpeg"},     {".wav", "audio/wav"},  {".html", "text/html"},
      {".htm", "text/html"},      {".txt", "text/plain"}, {".css", "text/css"},
      {".js", "text/javascript"}, {".scp", "text/plain"}, {".json", "application/json"},
  };
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  const auto it = types.find(ext);
  return it == types.end() ? "application/octet-stream" : it->second;
}

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad())
    return std::nullopt;
  return bytes;
}

} // namespace vornsrv

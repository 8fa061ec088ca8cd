#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vornsrv {

class DataLayout;

// A name that stays in its folder: not empty, not "." or "..", and free of
// "/", "\", NUL and other control characters.
bool isPlainName(const std::string& name);

// Writes through a temporary file and a rename, so a reader never sees half a
// file and a failed write leaves the old file in place. Throws
// std::system_error on failure, with the error of the call that failed
// (a full disk's among them).
void writeFileAtomic(const std::string& path, const std::string& bytes);

// Whether the folder `dir`, its symbolic links followed, lies inside `root`
// (false when it does not exist).
bool staysInside(const std::string& dir, const std::string& root);

// Whether `name` is a temporary name writeFileAtomic writes beside a target.
bool isTemporaryName(const std::string& name);
// Removes the temporary files a stopped server left in the web trees.
void removeTemporaryFiles(const DataLayout& layout);

// A file opened for reading, as it really lies on disk.
struct OpenFile {
  std::shared_ptr<const int> fd; // closed with the last holder
  std::string realPath;
  uint64_t size = 0;
};

// Opens the file under the data folder that a GET of `urlPath` (already
// decoded, starting with "/") may serve: only below html/ and vornnc/, only
// through plain path segments that are not hidden (temporary files are),
// only a regular file that really lies inside its tree (no symbolic link out
// of it). The check is made on the file opened, so nothing can swap it after.
// Nothing when it may not be served.
std::optional<OpenFile> openServableFile(const DataLayout& layout, const std::string& urlPath);

// The Content-Type for a file, by its extension.
std::string contentTypeFor(const std::string& path);

std::optional<std::string> readWholeFile(const std::string& path);

} // namespace vornsrv

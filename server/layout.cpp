#include "server/layout.h"

#include <filesystem>

namespace vornsrv {

DataLayout::DataLayout(std::string root) : mRoot(std::move(root)) {
  while (mRoot.size() > 1 && mRoot.back() == '/')
    mRoot.pop_back();
}

void DataLayout::create() const {
  namespace fs = std::filesystem;
  // The folder holds the password hashes: the server's user alone may look in.
  if (fs::create_directories(mRoot))
    fs::permissions(mRoot, fs::perms::owner_all);
  for (const auto& dir : {soundLibraryDir(), pictureLibraryDir(), scriptDir()})
    fs::create_directories(dir);
}

} // namespace vornsrv

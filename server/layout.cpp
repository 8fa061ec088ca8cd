#include "server/layout.h"

#include <filesystem>

namespace vornsrv {

DataLayout::DataLayout(std::string root) : mRoot(std::move(root)) {
  while (mRoot.size() > 1 && mRoot.back() == '/')
    mRoot.pop_back();
}

void DataLayout::create() const {
  for (const auto& dir : {soundLibraryDir(), pictureLibraryDir(), scriptDir()})
    std::filesystem::create_directories(dir);
}

} // namespace vornsrv

#pragma once

#include <string>

namespace vornsrv {

// Where the server keeps things under its data folder. The web trees mirror
// the public server's folders, so a client's download addresses map straight
// onto files: html/brenvo/<PFX>/<PFX>-<name> (an adventure's files),
// html/brenvo/pags/sons/ (library sounds), vornnc/arqs/ (library pictures),
// vornnc/ (program files). The database sits beside the trees, never in them,
// so static serving cannot reach it.
class DataLayout {
public:
  explicit DataLayout(std::string root);

  const std::string& root() const { return mRoot; }
  std::string database() const { return mRoot + "/vornsrv.db"; }
  std::string releaseKey() const { return mRoot + "/release.key"; }
  // Beside the database, as its journal files are.
  std::string serveLockFile() const { return database() + "-lock"; }
  std::string htmlDir() const { return mRoot + "/html"; }
  std::string webDir() const { return mRoot + "/html/brenvo"; }
  std::string programDir() const { return mRoot + "/vornnc"; }
  std::string soundLibraryDir() const { return webDir() + "/pags/sons"; }
  std::string pictureLibraryDir() const { return programDir() + "/arqs"; }
  std::string scriptDir() const { return programDir() + "/fkolm"; }
  std::string adventureDir(const std::string& pfx) const { return webDir() + "/" + pfx; }
  // The server-side name of an adventure's file carries the prefix twice.
  std::string adventureFile(const std::string& pfx, const std::string& name) const {
    return adventureDir(pfx) + "/" + pfx + "-" + name;
  }

  // Creates the data folder and the fixed folders beneath it.
  void create() const;

private:
  std::string mRoot;
};

// The data folder held by its one server for as long as that process
// lives: an advisory lock on a file in the folder, which the system lets go
// however the process ends. Other commands (set, add-account) never take
// it, so they run beside the server; a second server is refused, as is any
// clean-up of what the server is writing by anyone but its holder.
class ServeLock {
public:
  // Throws, naming the folder, when another process holds it.
  explicit ServeLock(const DataLayout& layout);
  ~ServeLock();
  ServeLock(const ServeLock&) = delete;
  ServeLock& operator=(const ServeLock&) = delete;

private:
  int mFd = -1;
};

} // namespace vornsrv

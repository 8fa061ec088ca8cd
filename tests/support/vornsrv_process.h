#pragma once

#include "server/store/store.h"
#include "tests/support/temp_dir.h"

#include <memory>
#include <string>
#include <sys/types.h>

namespace test_support {

// The real vornsrv binary on a free loopback port, for tests that talk HTTP
// to it. The data folder is a fresh temporary one unless a folder is given.
// Seeding goes straight into the server's store beside the running server.
// The destructor stops the server with SIGTERM and reaps it.
class VornsrvProcess {
public:
  VornsrvProcess();
  explicit VornsrvProcess(const std::string& dataDir);
  ~VornsrvProcess();
  VornsrvProcess(const VornsrvProcess&) = delete;
  VornsrvProcess& operator=(const VornsrvProcess&) = delete;

  int port() const { return mPort; }
  pid_t pid() const { return mPid; }
  // "http://127.0.0.1:PORT/": the site root; scripts lie under root() +
  // "vornnc/fkolm/", web pages under root() + "html/brenvo/".
  std::string root() const;
  const std::string& dataDir() const { return mDataDir; }
  vornsrv::Store& store();

  // Returns the account's index.
  std::string addAccount(const std::string& login, const std::string& password,
                         const std::string& email = "");
  void addAdventure(const std::string& pfx, const std::string& name, const std::string& ownerLogin,
                    bool mobile = false);
  void addEditor(const std::string& pfx, const std::string& login);
  void putScript(const std::string& pfx, const std::string& name, const std::string& text);
  // html/brenvo/<pfx>/<pfx>-<name>
  void putFile(const std::string& pfx, const std::string& name, const std::string& bytes);
  void putLibrarySound(const std::string& name, const std::string& bytes);
  void putLibraryPicture(const std::string& name, const std::string& bytes);
  void putProgramFile(const std::string& name, const std::string& bytes);
  void setSetting(const std::string& key, const std::string& value);

  // Sends SIGTERM and waits; returns the exit status (as waitpid gives it).
  int stop();

private:
  void start();
  int64_t accountId(const std::string& login);

  std::unique_ptr<TempDir> mTemp;
  std::string mDataDir;
  std::unique_ptr<vornsrv::Store> mStore;
  pid_t mPid = -1;
  int mPort = 0;
  int mStdout = -1;
  int mStdin = -1;
};

} // namespace test_support

// A full disk under the store: SQLite's file writes fail as they would with
// no room left (a wrapper over the default file system, made the default
// for this test), and a script's delete or store says so in words; so does
// an upload whose file finds no room.
#include "server/store/store.h"
#include "tests/server/server_client.h"
#include "tests/server/store_seed.h"
#include "tests/support/temp_dir.h"

#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The flag that turns the wrapped files' write and truncate into SQLITE_FULL. It is atomic because
// the test thread sets it while SQLite may call the file methods. The destructor of FullDiskVfs
// clears it, so a later test does not start with a full disk.
std::atomic<bool> gDiskFull{false};
// The default VFS, saved when FullDiskVfs is built. fullOpen opens each real file through it, and
// the destructor makes it the default again.
sqlite3_vfs* gReal = nullptr;

// SQLite gives each open file szOsFile bytes and passes a pointer to them. FullDiskVfs sets
// szOsFile to sizeof(FullFile) and base comes first, so that pointer can be cast back to a
// FullFile. From there the real file is reached, which sits in a block of its own.
struct FullFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) {
  return reinterpret_cast<FullFile*>(file)->real;
}

// While the flag is set, nothing is handed to the real file, so no byte of a refused write reaches
// the disk.
int fullWrite(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
  if (gDiskFull)
    return SQLITE_FULL;
  return realOf(file)->pMethods->xWrite(realOf(file), data, amount, offset);
}

// Closes the real file first and then frees the block that fullOpen took for it. The wrapper's own
// bytes belong to SQLite.
int fullClose(sqlite3_file* file) {
  const int rc = realOf(file)->pMethods->xClose(realOf(file));
  sqlite3_free(realOf(file));
  return rc;
}

// Every method but the write goes to the real file.
sqlite3_io_methods forwardingMethods(const sqlite3_io_methods& real) {
  // The copy of the real table gives the result its version and shape. Each function member is
  // then replaced by one that unwraps the FullFile and calls the real file.
  sqlite3_io_methods methods = real;
  methods.xClose = fullClose;
  methods.xWrite = fullWrite;
  methods.xRead = [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
  };
  // A truncation changes the file like a write, so it is refused too while the disk is full.
  methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
    return gDiskFull ? SQLITE_FULL : realOf(f)->pMethods->xTruncate(realOf(f), size);
  };
  methods.xSync = [](sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
  };
  methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
  };
  methods.xLock = [](sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
  };
  methods.xUnlock = [](sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
  };
  methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
  };
  methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
  };
  methods.xSectorSize = [](sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); };
  methods.xDeviceCharacteristics = [](sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
  };
  methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
  };
  methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
  };
  methods.xShmBarrier = [](sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); };
  methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
  };
  // No memory-mapped reads: every page goes through xRead.
  methods.iVersion = 2;
  methods.xFetch = nullptr;
  methods.xUnfetch = nullptr;
  return methods;
}

// pMethods is set to null before anything can fail. After a failed open, SQLite then treats the
// wrapper as never opened and does not call xClose on it.
int fullOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FullFile*>(file);
  wrapper->base.pMethods = nullptr;
  // The real file needs as many bytes as the real VFS asks for, so it gets a block of its own.
  wrapper->real = static_cast<sqlite3_file*>(sqlite3_malloc(gReal->szOsFile));
  const int rc = gReal->xOpen(gReal, name, wrapper->real, flags, outFlags);
  // When the real open fails or leaves no methods, the block is freed here, because fullClose will
  // never run for this file.
  if (rc != SQLITE_OK || !wrapper->real->pMethods) {
    sqlite3_free(wrapper->real);
    return rc;
  }
  // The table is static, so it is built once, from the methods of the first file opened. Every
  // later file shares it.
  static const sqlite3_io_methods methods = forwardingMethods(*wrapper->real->pMethods);
  wrapper->base.pMethods = &methods;
  return SQLITE_OK;
}

// Registers a copy of the default VFS under its own name and makes it the default. Only the open
// call and the file size are replaced. Store connections opened while one of these lives therefore
// go through the wrapper.
class FullDiskVfs {
public:
  FullDiskVfs() {
    gReal = sqlite3_vfs_find(nullptr);
    mVfs = *gReal;
    mVfs.zName = "full-disk";
    mVfs.szOsFile = sizeof(FullFile);
    mVfs.xOpen = fullOpen;
    sqlite3_vfs_register(&mVfs, 1);
  }
  // The real VFS is made the default again before the wrapper is unregistered. A store opened
  // afterwards then uses the real file system, and no write is still refused.
  ~FullDiskVfs() {
    gDiskFull = false;
    sqlite3_vfs_register(gReal, 1);
    sqlite3_vfs_unregister(&mVfs);
  }

private:
  sqlite3_vfs mVfs;
};

// The VFS is built before the store, so the store's connections use the wrapper. Seeding and the
// first script are written while there is still room.
TEST(FullDiskTest, AScriptDeleteOrStoreOnAFullDiskSaysSoAndChangesNothing) {
  FullDiskVfs vfs;
  test_support::TempDir dir("full-disk");
  {
    vornsrv::Store store(dir.path());
    server_test::addAnaAndHerAdventure(store);
    store.putScript("cas", "sala", "texto");
    gDiskFull = true;
    // Returns the StoreError's text, or "no refusal" when the work returns normally. A change that
    // wrongly succeeds then shows up as a mismatch rather than passing silently.
    const auto refusal = [](auto&& work) {
      try {
        work();
      } catch (const vornsrv::StoreError& error) {
        return std::string(error.what());
      }
      return std::string("no refusal");
    };
    const std::string full = "Disco do servidor cheio! Nada foi alterado.";
    EXPECT_EQ(refusal([&] { store.deleteScript("cas", "sala"); }), full);
    EXPECT_EQ(refusal([&] { store.updateScript("cas", "sala", "outro"); }), full);
    EXPECT_EQ(refusal([&] { store.addScript("cas", "nova", "x"); }), full);
    EXPECT_EQ(refusal([&] { store.renameScript("cas", "sala", "salão"); }), full);
    // With room again, the script still holds its old text and can be deleted. The refused writes
    // left the connection usable.
    gDiskFull = false;
    EXPECT_EQ(store.script("cas", "sala"), "texto");
    EXPECT_TRUE(store.deleteScript("cas", "sala"));
  }
  // The reopened store reads from disk. "sala" is gone by the successful delete, and the refused
  // add and rename left no "nova" or "salão".
  vornsrv::Store reopened(dir.path());
  EXPECT_FALSE(reopened.script("cas", "sala"));
  EXPECT_FALSE(reopened.script("cas", "nova"));
  EXPECT_FALSE(reopened.script("cas", "salão"));
}

// The server writes an upload to a hidden name of its own ("." + "vornpart",
// its process number, a count of its writes) and renames it into place.
// Those names, for the server's first writes, lead to /dev/full, where
// every write finds no room, as on a full disk.
class FullUploads {
public:
  // One link for each of the first 32 write counts of this process, so each of the uploads below
  // meets one.
  FullUploads(const std::string& folder, pid_t server) {
    for (int write = 1; write <= 32; ++write) {
      mLinks.push_back(folder + "/.vornpart" + std::to_string(server) + "-" +
                       std::to_string(write));
      std::filesystem::create_symlink("/dev/full", mLinks.back());
    }
  }
  // Once the links are removed, the server's next hidden name is free, and its file is made on the
  // real disk.
  void makeRoom() {
    for (const auto& link : mLinks)
      std::filesystem::remove(link);
  }

private:
  std::vector<std::string> mLinks;
};

TEST(FullDiskTest, AnUploadOnAFullDiskSaysSoAndKeepsTheFileAsItWas) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "segredo");
  server.addAdventure("cas", "A_Casa", "ana");
  server.putFile("cas", "foto.png", "old picture");
  const std::string folder = server.store().layout().adventureDir("cas");
  // The links must exist before the first upload, since they are named after the running server's
  // process number.
  FullUploads full(folder, server.pid());
  const auto upload = [&](const std::string& name) {
    return server_test::postFile(
        server,
        server_test::scriptPath(
            "mobPtImg.php",
            {{"Login", "ana"}, {"Senha", "segredo"}, {"Pfx", "cas"}, {"Arq", name}}),
        "Img", "new picture");
  };
  // Replacing an existing file and adding a new one both answer 200, with the refusal in the body.
  for (const char* name : {"foto.png", "nova.png"}) {
    SCOPED_TRACE(name);
    const server_test::Reply reply = upload(name);
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "Disco do servidor cheio! Nada foi alterado.");
  }
  // The refused upload left the old picture in place and made no new file.
  EXPECT_EQ(test_support::readFile(folder + "/cas-foto.png"), "old picture");
  EXPECT_FALSE(std::filesystem::exists(folder + "/cas-nova.png"));
  full.makeRoom();
  EXPECT_EQ(upload("foto.png").body, "Ok");
  EXPECT_EQ(test_support::readFile(folder + "/cas-foto.png"), "new picture");
}

} // namespace

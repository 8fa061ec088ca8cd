#pragma once

#include "server/accounts/login_cache.h"
#include "server/accounts/passwords.h"
#include "server/store/db.h"
#include "server/store/layout.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornsrv {

// A refused change: a duplicate login or prefix, a bad name. The message is a
// reply text the server can send back as it is.
class StoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct Account {
  int64_t id = 0;
  std::string login;
  std::string email;
  std::string idx;       // the account's index, decimal text
  std::string accountNo; // the account number, decimal text
  std::string created;   // YYYY-MM-DD
};

// The adventure's data lines 2 to 20, in the order the data reply sends them
// (line 1 is the prefix itself).
struct AdventureParams {
  std::string janWd = "920", janHt = "600";
  std::string telPx = "0", telPy = "0", telWd = "920", telHt = "440";
  std::string msgPx = "0", msgPy = "440", msgWd = "920", msgHt = "160";
  std::string bgColor = "000000", textColor = "FFFFFF", linkColor = "FFFF00";
  std::string panel;
  std::string startScript = "inicio";
  std::string font = "Arial";
  std::string regCount = "50";
  std::string screenMode = "*";
  std::string typeLetter = "R";

  // The fields in wire order (data lines 2 to 20), which is also the order of
  // their columns in the database.
  static const std::vector<std::string AdventureParams::*>& wireOrder();
};

struct Adventure {
  std::string pfx;
  std::string name; // as the lists send it: blanks already turned into "_"
  int64_t ownerId = 0;
  bool mobile = false;
  AdventureParams params;

  // The 20 data lines: prefix, then the parameters in wire order.
  std::vector<std::string> dataLines() const;
};

struct GameObject {
  std::string name;
  std::string startPlace, startPicture, startText;
  std::string place, picture, text; // the current state
};

// An adventure's web page: the data lines of its reply, in reply order.
struct WebPage {
  std::string active = "-"; // "-" not active, "*" active
  std::string author;
  std::string order = "0"; // 0 to 5
  std::string title, icon, qrCode;
  std::string type = "adv";
  std::string status;
  std::string description; // lines joined by "\n"
};

enum class RenameResult { Done, Missing, Taken };

enum class PairResult { Matched, Wrong, NotVerified };
struct PairCheck {
  PairResult result = PairResult::NotVerified;
  std::optional<Account> account; // set when Matched
};

// A position of an old-format ("QV básico") adventure: offsets as text, and
// its link texts "a,b,x1,y1,x2,y2,dest" in the order they were made.
struct OldPosition {
  std::string name, picture, message, dx = "0", dy = "0";
  std::vector<std::string> links;
};

// An adventure and whether one account may change it.
struct AdventureAccess {
  Adventure adventure;
  bool mayEdit = false;
};

// Which adventures a listing asks for.
enum class AdventureKind { Own, Editable, Mobile };

// The server's storage: one SQLite database plus the files in the data
// folder's web trees. Safe to share between the server's threads; a second
// Store on the same folder (a command, a test seeding data) may run beside
// the server, and leaves the files the server is writing alone.
class Store {
public:
  class Snapshot;

  explicit Store(const std::string& dataDir);

  const DataLayout& layout() const { return mLayout; }

  std::string setting(const std::string& key, const std::string& fallback = "");
  void setSetting(const std::string& key, const std::string& value);

  // The account number follows the row id unless one is given (the
  // system's own accounts, such as the administrator's, have fixed ones).
  // A login taken, or one that looks like it, is refused before any hash
  // is made; so is the sign-up when the password work has no turn free.
  Account addAccount(const std::string& login, const std::string& password,
                     const std::string& email = "", const std::string& accountNo = "");
  std::optional<Account> account(const std::string& login);
  std::optional<Account> accountById(int64_t id);
  // What a login pair is found to be. A pair that matched before costs a
  // lookup; a new or wrong one a full verification, run only when
  // `mayVerify` and a turn at the password work is free (NotVerified
  // otherwise: the pair was not judged).
  PairCheck checkPair(const std::string& login, const std::string& password, bool mayVerify,
                      Snapshot* within = nullptr);
  // The account when the pair matches, nothing otherwise; throws
  // PasswordWorkDeclined when the verification found no turn.
  std::optional<Account> checkLogin(const std::string& login, const std::string& password);
  void setPassword(int64_t accountId, const std::string& password);

  // The row, the start script when its text is given, and the folder, all
  // or nothing.
  void addAdventure(const Adventure& adventure, const std::string* startScriptText = nullptr);
  std::optional<Adventure> adventure(const std::string& pfx);
  // The adventure and the account's right to change it, in one read.
  std::optional<AdventureAccess> adventureWithAccess(const std::string& pfx, int64_t accountId,
                                                     Snapshot* within = nullptr);
  std::optional<Adventure> adventureByName(const std::string& name);
  std::vector<Adventure> adventures(AdventureKind kind, int64_t accountId);
  void setAdventureParams(const std::string& pfx, const AdventureParams& params);
  void renameAdventure(const std::string& pfx, const std::string& name);

  void addEditor(const std::string& pfx, int64_t accountId);
  void removeEditor(const std::string& pfx, int64_t accountId);
  std::vector<Account> editors(const std::string& pfx);
  // The owner and the authorised editors may change an adventure.
  bool mayEdit(int64_t accountId, const std::string& pfx);
  // The title and the parameters in one transaction; the register count and
  // the screen mode stay as they are (store_parameters.cpp).
  void storeParameters(const std::string& pfx, const std::string& name,
                       const AdventureParams& params);
  void setRegisterCount(const std::string& pfx, int count);
  // Every account's login, sorted.
  std::vector<std::string> logins();
  // The editors become the accounts of `logins`, all or nothing: returns a
  // login that names no account, and then nothing changed.
  std::optional<std::string> replaceEditors(const std::string& pfx,
                                            const std::vector<std::string>& logins);

  // Script texts are kept byte for byte, line breaks included. putScript
  // creates or replaces (seeding); addScript only creates and updateScript
  // only replaces, each false when the script is there / missing.
  void putScript(const std::string& pfx, const std::string& name, const std::string& text);
  bool addScript(const std::string& pfx, const std::string& name, const std::string& text);
  bool updateScript(const std::string& pfx, const std::string& name, const std::string& text);
  std::optional<std::string> script(const std::string& pfx, const std::string& name,
                                    Snapshot* within = nullptr);
  // The stored text's length in bytes, without reading it (store_sizes.cpp).
  std::optional<uint64_t> scriptSize(const std::string& pfx, const std::string& name,
                                     Snapshot* within = nullptr);
  std::vector<std::string> scriptNames(const std::string& pfx, Snapshot* within = nullptr);
  bool deleteScript(const std::string& pfx, const std::string& name);
  // Renames in one transaction, with the start script following.
  RenameResult renameScript(const std::string& pfx, const std::string& from, const std::string& to);

  void putObject(const std::string& pfx, const GameObject& object);
  std::optional<GameObject> object(const std::string& pfx, const std::string& name);
  std::vector<std::string> objectNames(const std::string& pfx, Snapshot* within = nullptr);
  // A new object with empty sets; false when the adventure has the name,
  // or one that shows alike ("_" shows as a blank), by the table's index.
  bool addObject(const std::string& pfx, const std::string& name);
  // Replaces the start set or the current set of a stored object; false
  // when the object is missing (store_objects.cpp).
  bool storeObjectSet(const std::string& pfx, const std::string& name, bool startSet,
                      const std::string& place, const std::string& picture,
                      const std::string& text);

  // Register values of one player's play of an adventure, by register number.
  void setRegister(const std::string& pfx, const std::string& playerIdx, int reg,
                   const std::string& value);
  std::map<int, std::string> registers(const std::string& pfx, const std::string& playerIdx);

  // Old-format adventures, kept by name (blanks as "_") for their owner,
  // with an edit mode ("sm" or "**") (store_old.cpp). putOld* create or
  // replace (seeding); a position is replaced with its links.
  void putOldAdventure(const std::string& name, int64_t ownerId);
  void putOldPosition(const std::string& adventure, const OldPosition& position);
  std::vector<std::string> oldAdventures(int64_t ownerId);
  std::optional<int64_t> oldAdventureOwner(const std::string& name);
  std::optional<std::string> oldEditMode(const std::string& name);
  void setOldEditMode(const std::string& name, const std::string& mode);
  std::vector<std::string> oldPositionNames(const std::string& adventure);
  std::optional<OldPosition> oldPosition(const std::string& adventure, const std::string& name);
  // The position and its links in one transaction; false when missing.
  bool deleteOldPosition(const std::string& adventure, const std::string& name);
  // An adventure's web page as last stored; nothing before its first store
  // (store_web_pages.cpp). Every adventure's prefix, sorted.
  std::optional<WebPage> webPage(const std::string& pfx);
  // Every column of the page, as the administrator's store sends them.
  void putWebPage(const std::string& pfx, const WebPage& page);
  // The author's columns alone (title, icon, QR code, type, status,
  // description): the activation, author and order stay as stored, so an
  // administrator's store at the same moment is never undone. A page never
  // stored takes them from `page`.
  void storeAuthorsPage(const std::string& pfx, const WebPage& page);
  std::vector<std::string> prefixes();

  // Files live on disk in the web trees; names must be plain (isPlainName).
  void putAdventureFile(const std::string& pfx, const std::string& name, const std::string& bytes);
  std::vector<std::string> adventureFiles(const std::string& pfx);
  // False when the adventure has no such file.
  bool deleteAdventureFile(const std::string& pfx, const std::string& name);

private:
  // The first IDx from `first` on that no account holds; under the lock.
  std::string freeIdxFrom(int64_t first);
  // A connection of its own for one reader: the database is in WAL mode, so
  // reads run side by side and never queue behind one shared connection.
  class ReadLease {
  public:
    explicit ReadLease(Store& store);
    ~ReadLease();
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    Db& operator*() { return *mDb; }
    // The connection is closed instead of going back, its state unknown.
    void discard() { mDb.reset(); }

  private:
    Store& mStore;
    std::unique_ptr<Db> mDb;
  };
  // The connection of one read: a snapshot's, or a lease of its own.
  class Reading {
  public:
    Reading(Store& store, Snapshot* within);
    Db& operator*() { return *mDb; }

  private:
    std::optional<ReadLease> mLease;
    Db* mDb = nullptr;
  };
  Reading reader(Snapshot* within = nullptr) { return Reading(*this, within); }

  static void createOldFormatTables(Db& db);
  static void createObjectNameIndex(Db& db);
  static void forgetOutdatedSkeletons(Db& db);
  static void createObjectSkeletonIndex(Db& db);
  static void createLoginSkeletonIndex(Db& db);
  // Whether a login, or one alike, names an account (under the lock).
  bool loginTaken(const std::string& login, const std::string& skeleton);
  Adventure readAdventure(Stmt& stmt);
  void insertAdventure(const Adventure& adventure);
  Account readAccount(Stmt& stmt);
  std::string storeFreshHash(int64_t accountId, const std::string& oldHash,
                             const std::string& password, const PasswordTurn& turn);
  std::string hashForNewAccount(const std::string& password);
  std::optional<Account> accountWithHash(const std::string& login, std::string& hash,
                                         Snapshot* within);
  std::optional<Account> accountWithHashExactly(const std::string& login, std::string& hash,
                                                Snapshot* within);

  DataLayout mLayout;
  std::mutex mMutex; // the writing connection
  Db mDb;
  std::mutex mReadersMutex;
  std::vector<std::unique_ptr<Db>> mReaders; // idle reading connections
  LoginCache mLoginCache;
};

// Reads that see one state of the database and pay once for it: each read
// of its own takes the write-ahead log's shared locks and gives them back,
// the larger part of a small read's cost when requests run side by side.
// Only for reads: a change made meanwhile, by this request too, stays
// unseen until the snapshot ends.
class Store::Snapshot {
public:
  explicit Snapshot(Store& store);
  ~Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

private:
  friend class Store;
  ReadLease mLease;
};

// A prefix is 3 to 6 letters or digits: it names a folder and starts every
// file name of the adventure, cut off again at the first "-".
bool isValidPrefix(const std::string& pfx);

} // namespace vornsrv

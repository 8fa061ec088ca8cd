// The login cache and the lockout after wrong passwords: a pair verified
// once is looked up, not verified again; a wrong one is verified each time.
#include "server/http_server.h"
#include "server/login_cache.h"
#include "server/passwords.h"
#include "server/store.h"
#include "tests/server/server_client.h"
#include "tests/support/temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sodium.h>
#include <thread>

using namespace server_test;

namespace {

// The same text answers a wrong password and an unknown login.
const char* const kBadLogin = "Login ou senha inválidos!";
const char* const kLocked =
    "Muitas senhas erradas para este login! Tente de novo daqui a um minuto.";

// knows holds only when account id, login, password and hash all match what remember stored. The
// "anas"/"egredo" case shows login and password are not compared joined together.
TEST(LoginCacheTest, KeepsAPairOnlyWithTheHashItWasVerifiedAgainst) {
  vornsrv::LoginCache cache;
  cache.remember(1, "ana", "segredo", "hash1");
  cache.remember(2, "bia", "b1", "hashB");
  EXPECT_TRUE(cache.knows(1, "ana", "segredo", "hash1"));
  EXPECT_FALSE(cache.knows(1, "ana", "segredo", "hash2")) << "the password changed";
  EXPECT_FALSE(cache.knows(1, "ana", "segredo2", "hash1"));
  EXPECT_FALSE(cache.knows(1, "anas", "egredo", "hash1")) << "login and password kept apart";
  EXPECT_FALSE(cache.knows(3, "ana", "segredo", "hash1")) << "another account";
  cache.forget(1);
  EXPECT_FALSE(cache.knows(1, "ana", "segredo", "hash1"));
  EXPECT_TRUE(cache.knows(2, "bia", "b1", "hashB")) << "forgetting one account keeps the others";
}

// hashPassword yields a libsodium argon2id string that needsRehash accepts. A hash made at the
// minimum opslimit and 1 MiB of memory asks for a rehash.
TEST(LoginCacheTest, NewHashesAreInteractiveArgon2idAndOldOnesAskForARehash) {
  const std::string hash = vornsrv::hashPassword("x");
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_FALSE(vornsrv::needsRehash(hash));
  char cheap[crypto_pwhash_STRBYTES];
  // The 1 is the length of "x"; crypto_pwhash_str returns 0 on success.
  ASSERT_EQ(crypto_pwhash_str(cheap, "x", 1, crypto_pwhash_OPSLIMIT_MIN, 1024 * 1024), 0);
  EXPECT_TRUE(vornsrv::needsRehash(cheap));
}

TEST(LoginCacheTest, StoreRemembersAGoodPairForgetsItOnANewPasswordNeverRemembersAWrongOne) {
  test_support::TempDir dir("login-cache");
  vornsrv::Store store(dir.path());
  const auto ana = store.addAccount("ana", "segredo");
  // Counts the verifications a call spends as the change in the global verificationCount across
  // it.
  const auto verificationsOf = [](auto&& login) {
    const unsigned long before = vornsrv::verificationCount();
    login();
    return vornsrv::verificationCount() - before;
  };
  EXPECT_EQ(verificationsOf([&] { EXPECT_TRUE(store.checkLogin("ana", "segredo")); }), 1u);
  EXPECT_EQ(verificationsOf([&] { EXPECT_TRUE(store.checkLogin("ana", "segredo")); }), 0u)
      << "a remembered pair is not verified again";
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(verificationsOf([&] { EXPECT_FALSE(store.checkLogin("ana", "errada")); }), 1u)
        << "a wrong pair is verified every time";
  EXPECT_EQ(verificationsOf([&] { EXPECT_FALSE(store.checkLogin("ninguem", "x")); }), 1u)
      << "an unknown login costs what a wrong password does";
  // A new password must drop the cached pair, or "segredo" would still be found without a
  // verification.
  store.setPassword(ana.id, "nova");
  EXPECT_FALSE(store.checkLogin("ana", "segredo"));
  EXPECT_TRUE(store.checkLogin("ana", "nova"));
}

TEST(LoginCacheTest, AnOldCheapHashStillVerifiesAndIsReplacedAtTheNextGoodLogin) {
  test_support::TempDir dir("login-rehash");
  vornsrv::Store store(dir.path());
  const auto ana = store.addAccount("ana", "segredo");
  char cheap[crypto_pwhash_STRBYTES];
  // The 7 is the length of "segredo".
  ASSERT_EQ(crypto_pwhash_str(cheap, "segredo", 7, crypto_pwhash_OPSLIMIT_MIN, 1024 * 1024), 0);
  {
    // The cheap hash is written straight into the accounts table, bypassing Store. The scope
    // closes this Db before checkLogin runs.
    vornsrv::Db db(store.layout().database());
    vornsrv::Stmt stmt(db, "UPDATE accounts SET pwhash = ?2 WHERE id = ?1");
    stmt.bind(1, ana.id).bind(2, std::string(cheap)).run();
  }
  EXPECT_TRUE(store.checkLogin("ana", "segredo"));
  vornsrv::Db db(store.layout().database());
  vornsrv::Stmt stmt(db, "SELECT pwhash FROM accounts WHERE id = ?1");
  ASSERT_TRUE(stmt.bind(1, ana.id).step());
  // The good login verified against the cheap hash and stored a new one that needs no rehash; the
  // login after it still succeeds.
  EXPECT_FALSE(vornsrv::needsRehash(stmt.text(0)));
  EXPECT_TRUE(store.checkLogin("ana", "segredo"));
}

// The password changes through the store, not through the server's requests. The old pair is
// refused afterwards, so the server's cached pair no longer counts.
TEST(LoginCacheTest, TheRunningServerForgetsAPairWhosePasswordChangedBesideIt) {
  test_support::VornsrvProcess server;
  server.addAccount("ana", "segredo");
  const auto login = [&](const std::string& password) {
    return get(server, scriptPath("scpLog.php", {{"Login", "ana"}, {"Senha", password}})).body;
  };
  EXPECT_EQ(lines(login("segredo")).front(), "Ok");
  server.store().setPassword(server.store().account("ana")->id, "nova");
  EXPECT_EQ(login("segredo"), kBadLogin);
  EXPECT_EQ(lines(login("nova")).front(), "Ok");
}

TEST(LoginThrottleTest, TenWrongPasswordsLockTheLoginForAWhileAndAGoodOneResetsTheCount) {
  // Locks last 300 ms. Nine failures do not lock, succeeded starts the count over, and one failure
  // plus nine more under "ANA" makes ten, which locks "ana". After 400 ms the lock has passed.
  vornsrv::LoginThrottle throttle(std::chrono::milliseconds(300));
  for (int i = 0; i < 9; ++i)
    throttle.failed("ana");
  EXPECT_FALSE(throttle.isLocked("ana"));
  throttle.succeeded("ana");
  throttle.failed("ana");
  EXPECT_FALSE(throttle.isLocked("ana")) << "the good login started the count over";
  for (int i = 0; i < 9; ++i)
    throttle.failed("ANA");
  EXPECT_TRUE(throttle.isLocked("ana")) << "letter case is one login";
  EXPECT_FALSE(throttle.isLocked("bia"));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_FALSE(throttle.isLocked("ana"));
}

// The server runs in this process, so the verifications it spends are
// counted here.
TEST(LoginThrottleTest, ServerRefusesALockedLoginAtOnceEvenWithTheRightPassword) {
  // This server runs inside the test process, so its verifications show in this process's
  // verificationCount.
  test_support::TempDir dir("login-lock");
  vornsrv::Store store(dir.path());
  store.addAccount("ana", "segredo");
  store.addAccount("bia", "b1");
  vornsrv::HttpServer server(store, vornsrv::ServerOptions{});
  const int port = server.bind();
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.run(); });
  httplib::Client client("127.0.0.1", port);
  const auto login = [&](const std::string& who, const std::string& password) {
    const auto reply = client.Get(scriptPath("scpLog.php", {{"Login", who}, {"Senha", password}}));
    return reply ? reply->body : std::string("no reply");
  };
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(login("ana", "errada"), kBadLogin);
  const unsigned long before = vornsrv::verificationCount();
  // The right password after ten failures is still refused, and no verification is spent on it.
  EXPECT_EQ(login("ana", "segredo"), kLocked);
  EXPECT_EQ(vornsrv::verificationCount(), before) << "no verification for a locked login";
  // The lock holds only for its own login.
  EXPECT_EQ(lines(login("bia", "b1")).front(), "Ok");
  // stop lets run return, so the serving thread can be joined.
  server.stop();
  serving.join();
}

} // namespace

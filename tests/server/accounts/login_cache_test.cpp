// The login cache and the lockout after wrong passwords: a pair verified
// once is looked up, not verified again; a wrong one is verified each time.
#include "server/accounts/login_cache.h"
#include "server/accounts/passwords.h"
#include "server/endpoints/http_server.h"
#include "server/store/store.h"
#include "tests/server/raw_http.h"
#include "tests/server/server_client.h"
#include "tests/support/reply_texts.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <latch>
#include <sodium.h>
#include <thread>
#include <vector>

using namespace server_test;

namespace {

using test_support::kBadLogin;
// The full reply body for a login the throttle is holding off. Tests compare whole bodies, so the
// wording must match exactly.
const char* const kLocked =
    "Muitas senhas erradas para este login! Tente de novo daqui a um minuto.";
// The reply given at once when no verification turn is free and no more may wait.
const char* const kBusy = "Servidor ocupado, tente de novo!";

using Clock = std::chrono::steady_clock;

// Counts the password verifications spent while work runs, as the difference of the process-wide
// counter. It only measures the server when the server runs in this process.
unsigned long verificationsOf(const std::function<void()>& work) {
  const unsigned long before = vornsrv::verificationCount();
  work();
  return vornsrv::verificationCount() - before;
}

// The server in this process, so the verifications it spends are counted
// here. Every request goes over a new connection, as a new client's would.
class InProcessServer {
public:
  // Members are built in declaration order: mDir first, then mStore in its path, then mServer over
  // mStore. Reordering the fields would hand mServer an unbuilt store.
  InProcessServer() : mDir("login-server"), mStore(mDir.path()), mServer(mStore, {}) {
    // bind runs before the serving thread starts, so mPort is set before any caller can ask for
    // it.
    mPort = mServer.bind();
    mServing = std::thread([this] { mServer.run(); });
  }
  // stop comes before join. join waits for run to return, and the tests rely on stop to bring that
  // about.
  ~InProcessServer() {
    mServer.stop();
    mServing.join();
  }

  vornsrv::Store& store() { return mStore; }
  int port() const { return mPort; }

  // A fresh client per call gives each request its own connection. A request with no reply yields
  // "no reply" rather than an error.
  std::string get(const std::string& path) const {
    httplib::Client client("127.0.0.1", mPort);
    waitPatiently(client);
    const auto reply = client.Get(path);
    return reply ? reply->body : std::string("no reply");
  }
  std::string login(const std::string& who, const std::string& password) const {
    return get(scriptPath("scpLog.php", {{"Login", who}, {"Senha", password}}));
  }

private:
  test_support::TempDir mDir;
  vornsrv::Store mStore;
  vornsrv::HttpServer mServer;
  int mPort = -1;
  std::thread mServing;
};

// Wrong passwords from `clients` at once, each for a login of its own, so
// no lockout spares a verification.
class WrongPasswordFlood {
public:
  // Each thread loops over fresh logins such as intruso0x0, intruso0x1 and so on, so no login
  // reaches a lockout and every attempt either costs a verification or is answered busy. The
  // server is captured by reference and must outlive the flood.
  WrongPasswordFlood(const InProcessServer& server, int clients) {
    for (int c = 0; c < clients; ++c)
      mClients.emplace_back([&server, this, c] {
        for (int n = 0; !mStop; ++n) {
          const std::string who = "intruso" + std::to_string(c) + "x" + std::to_string(n);
          if (server.login(who, "errada") == kBusy)
            ++mBusy;
        }
      });
  }
  ~WrongPasswordFlood() {
    // Threads look at mStop only between requests, so the destructor waits until each thread's
    // last request finishes.
    mStop = true;
    for (auto& client : mClients)
      client.join();
  }
  int busyAnswers() const { return mBusy; }

private:
  std::atomic<bool> mStop{false};
  std::atomic<int> mBusy{0};
  std::vector<std::thread> mClients;
};

TEST(LoginCacheTest, KeepsAPairOnlyWithTheHashItWasVerifiedAgainst) {
  vornsrv::LoginCache cache;
  // An entry is keyed by account id, login, password and the hash the pair was verified against.
  cache.remember(1, "ana", "segredo", "hash1");
  cache.remember(2, "bia", "b1", "hashB");
  EXPECT_TRUE(cache.knows(1, "ana", "segredo", "hash1"));
  EXPECT_FALSE(cache.knows(1, "ana", "segredo", "hash2")) << "the password changed";
  EXPECT_FALSE(cache.knows(1, "ana", "segredo2", "hash1"));
  // "anas" + "egredo" spells the same text as "ana" + "segredo". The cache must keep the two
  // fields apart rather than joining them.
  EXPECT_FALSE(cache.knows(1, "anas", "egredo", "hash1")) << "login and password kept apart";
  EXPECT_FALSE(cache.knows(3, "ana", "segredo", "hash1")) << "another account";
  cache.forget(1);
  EXPECT_FALSE(cache.knows(1, "ana", "segredo", "hash1"));
  EXPECT_TRUE(cache.knows(2, "bia", "b1", "hashB")) << "forgetting one account keeps the others";
}

TEST(LoginCacheTest, NewHashesAreInteractiveArgon2idAndOldOnesAskForARehash) {
  const std::string hash = vornsrv::hashPassword("x");
  // rfind with position 0 is a prefix test: the hash string must start with $argon2id$.
  EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
  EXPECT_FALSE(vornsrv::needsRehash(hash));
  char cheap[crypto_pwhash_STRBYTES];
  // A hash built with the minimum ops limit and 1 MiB of memory (password length 1). needsRehash
  // must ask for it to be redone.
  ASSERT_EQ(crypto_pwhash_str(cheap, "x", 1, crypto_pwhash_OPSLIMIT_MIN, 1024 * 1024), 0);
  EXPECT_TRUE(vornsrv::needsRehash(cheap));
}

TEST(LoginCacheTest, StoreRemembersAGoodPairForgetsItOnANewPasswordNeverRemembersAWrongOne) {
  test_support::TempDir dir("login-cache");
  vornsrv::Store store(dir.path());
  const auto ana = store.addAccount("ana", "segredo");
  const auto verificationsOf = [](auto&& login) {
    const unsigned long before = vornsrv::verificationCount();
    login();
    return vornsrv::verificationCount() - before;
  };
  // The first good login verifies once; the second is answered from the cache.
  EXPECT_EQ(verificationsOf([&] { EXPECT_TRUE(store.checkLogin("ana", "segredo")); }), 1u);
  EXPECT_EQ(verificationsOf([&] { EXPECT_TRUE(store.checkLogin("ana", "segredo")); }), 0u)
      << "a remembered pair is not verified again";
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(verificationsOf([&] { EXPECT_FALSE(store.checkLogin("ana", "errada")); }), 1u)
        << "a wrong pair is verified every time";
  // An unknown login still spends one verification, the same as a known login with a wrong
  // password.
  EXPECT_EQ(verificationsOf([&] { EXPECT_FALSE(store.checkLogin("ninguem", "x")); }), 1u)
      << "an unknown login costs what a wrong password does";
  // After setPassword the old, remembered password must fail and the new one must pass.
  store.setPassword(ana.id, "nova");
  EXPECT_FALSE(store.checkLogin("ana", "segredo"));
  EXPECT_TRUE(store.checkLogin("ana", "nova"));
}

TEST(LoginCacheTest, AnOldCheapHashStillVerifiesAndIsReplacedAtTheNextGoodLogin) {
  test_support::TempDir dir("login-rehash");
  vornsrv::Store store(dir.path());
  const auto ana = store.addAccount("ana", "segredo");
  char cheap[crypto_pwhash_STRBYTES];
  // The same cheap settings as above, for the 7-byte password "segredo".
  ASSERT_EQ(crypto_pwhash_str(cheap, "segredo", 7, crypto_pwhash_OPSLIMIT_MIN, 1024 * 1024), 0);
  {
    // Writes the cheap hash straight into the accounts table. The scope closes this connection
    // before checkLogin runs.
    vornsrv::Db db(store.layout().database());
    vornsrv::Stmt stmt(db, "UPDATE accounts SET pwhash = ?2 WHERE id = ?1");
    stmt.bind(1, ana.id).bind(2, std::string(cheap)).run();
  }
  EXPECT_TRUE(store.checkLogin("ana", "segredo"));
  vornsrv::Db db(store.layout().database());
  vornsrv::Stmt stmt(db, "SELECT pwhash FROM accounts WHERE id = ?1");
  ASSERT_TRUE(stmt.bind(1, ana.id).step());
  // The good login has replaced the stored hash with one that needs no rehash. The second
  // checkLogin shows the new hash still accepts the same password.
  EXPECT_FALSE(vornsrv::needsRehash(stmt.text(0)));
  EXPECT_TRUE(store.checkLogin("ana", "segredo"));
}

TEST(LoginCacheTest, ANewAccountOrAnotherPasswordLeavesOtherLoginsRemembered) {
  InProcessServer server;
  server.store().addAccount("ana", "segredo");
  const auto bia = server.store().addAccount("bia", "b1");
  EXPECT_EQ(
      verificationsOf([&] { EXPECT_EQ(lines(server.login("ana", "segredo")).front(), "Ok"); }), 1u);
  EXPECT_EQ(verificationsOf([&] { EXPECT_EQ(lines(server.login("bia", "b1")).front(), "Ok"); }),
            1u);
  const std::string signUp = scriptPath("mobNwUsr.php", {{"Login", "caio"}, {"Senha", "c1"}});
  // Signing up caio through the server adds an account, so the check below covers a new account as
  // well as bia's new password.
  EXPECT_EQ(server.get(signUp), "Conta criada! Já pode logar.");
  server.store().setPassword(bia.id, "b2");
  // Neither change may cost ana's remembered pair, so logging in again spends no verification.
  EXPECT_EQ(
      verificationsOf([&] { EXPECT_EQ(lines(server.login("ana", "segredo")).front(), "Ok"); }), 0u)
      << "another login's changes forgot ana's pair";
  EXPECT_EQ(server.login("bia", "b1"), kBadLogin) << "bia's own pair is forgotten";
}

// The server is a separate process while the store is changed from here, so the server must notice
// a password change it did not make.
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

// A good pair among the wrong ones gives back its own place in the count
// and no more: the owner's client sends its pair with every request, and a
// count it started over would give a guesser beside it guesses without end.
// The wrong ones of a round that ran out count no longer.
TEST(LoginThrottleTest, TenWrongPasswordsInALockTimeLockTheLoginAndAGoodPairStartsNothingOver) {
  using vornsrv::LockState;
  // now is a hand-driven clock that the throttle reads through the lambda. The test moves it
  // forward explicitly.
  Clock::time_point now = Clock::now();
  vornsrv::LoginThrottle throttle(std::chrono::seconds(60), [&] { return now; });
  const auto wrong = [&](const std::string& login) { throttle.take(login).wrong(); };
  const auto good = [&](const std::string& login) { (void)throttle.take(login); };
  // Each good take between wrong ones leaves the failure count alone. After nine rounds, nine
  // failures stand and the login is still open.
  for (int i = 0; i < 9; ++i) {
    wrong("ana");
    good("ana");
  }
  EXPECT_EQ(throttle.state("ana"), LockState::Open);
  wrong("ANA");
  EXPECT_EQ(throttle.state("ana"), LockState::Locked) << "letter case is one login";
  EXPECT_EQ(throttle.state("bia"), LockState::Open);
  good("ana");
  EXPECT_EQ(throttle.state("ana"), LockState::Locked) << "a good pair does not lift a lock";
  // Moving 61 seconds past the 60-second lock time reopens the login.
  now += std::chrono::seconds(61);
  EXPECT_EQ(throttle.state("ana"), LockState::Open);
  for (int i = 0; i < 9; ++i)
    wrong("ana");
  // The nine failures are now older than the lock time, so the tenth wrong password starts a fresh
  // count and does not lock.
  now += std::chrono::seconds(61);
  wrong("ana");
  EXPECT_EQ(throttle.state("ana"), LockState::Open) << "the nine ran out with their round";
}

// Guesses held at once, none verified yet: the budget before the lock, and
// past it guesses that wait and count nothing; then the address's guesses
// in the lock, then nothing. An address shut out is counted no more; the
// login's own budget of guesses in the lock shuts it for every address,
// and only at its last guess.
TEST(LoginThrottleTest, ALockShutsAfterExactlyItsBudgetOfGuessesForAnAddressAndForTheLogin) {
  using vornsrv::LockState;
  using Admission = vornsrv::LoginThrottle::Admission;
  using Throttle = vornsrv::LoginThrottle;
  Clock::time_point now = Clock::now();
  Throttle throttle(std::chrono::seconds(60), [&] { return now; });
  // All 40 guesses are taken before any is resolved. The throttle must bound them while none has
  // failed yet.
  std::vector<Throttle::Guess> held;
  for (int i = 0; i < 40; ++i)
    held.push_back(throttle.take("ana", "guesser"));
  const auto admitted = [&](Admission admission) {
    return std::count_if(held.begin(), held.end(),
                         [&](const auto& guess) { return guess.admission() == admission; });
  };
  // kMaxFailures guesses are admitted to verification; the rest must wait.
  EXPECT_EQ(admitted(Admission::Verify), Throttle::kMaxFailures);
  EXPECT_EQ(admitted(Admission::Wait), 40 - Throttle::kMaxFailures);
  // Resolving all 40 as wrong locks ana for this address. The waiting guesses add nothing beyond
  // the lock.
  for (auto& guess : held)
    guess.wrong();
  EXPECT_EQ(throttle.state("ana", "guesser"), LockState::Locked);
  // Inside the lock a guess may match only a remembered pair. After kMaxGuessesInLock wrong ones,
  // the address is shut and refused.
  for (int i = 0; i < Throttle::kMaxGuessesInLock; ++i) {
    Throttle::Guess inLock = throttle.take("ana", "guesser");
    EXPECT_EQ(inLock.admission(), Admission::RememberedOnly) << i;
    inLock.wrong();
  }
  EXPECT_EQ(throttle.state("ana", "guesser"), LockState::Shut);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(throttle.take("ana", "guesser").admission(), Admission::Refused);
  // The count starts from the guesser's in-lock guesses and goes on with one guess from each new
  // address. The owner's address stays locked until the login-wide count reaches
  // kMaxGuessesInLockPerLogin, then it is shut too.
  int inLock = Throttle::kMaxGuessesInLock;
  for (int other = 0; inLock < Throttle::kMaxGuessesInLockPerLogin; ++other, ++inLock) {
    EXPECT_EQ(throttle.state("ana", "owner"), LockState::Locked) << inLock;
    throttle.take("ana", "other" + std::to_string(other)).wrong();
  }
  EXPECT_EQ(throttle.state("ana", "owner"), LockState::Shut);
  EXPECT_EQ(throttle.take("ana", "owner").admission(), Admission::Refused);
}

// A client bound to another loopback address is another address to the
// server.
std::string loginFromAddress(const InProcessServer& server, const char* source,
                             const std::string& who, const std::string& password) {
  // The socket is bound to source before connecting, so the server sees that loopback address as
  // the peer.
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source, &from.sin_addr);
  // A 20-second receive timeout, so a server that never answers cannot stall readUntilClosed
  // forever.
  timeval timeout{20, 0};
  ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(server.port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  RawReply reply;
  // If any step fails, reply stays empty and the function returns "no reply".
  if (::bind(sock, reinterpret_cast<sockaddr*>(&from), sizeof from) == 0 &&
      ::connect(sock, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0 &&
      sendAll(sock, "GET " + scriptPath("scpLog.php", {{"Login", who}, {"Senha", password}}) +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"))
    reply = readUntilClosed(sock);
  ::close(sock);
  // The body starts after the blank line that ends the headers.
  const size_t body = reply.bytes.find("\r\n\r\n");
  return body == std::string::npos ? "no reply" : reply.bytes.substr(body + 4);
}

TEST(LoginThrottleTest, AGuesserAtOneAddressLeavesTheOwnerAtAnotherLoggingIn) {
  InProcessServer server;
  server.store().addAccount("ana", "segredo");
  for (int i = 0; i < 10; ++i)
    ASSERT_EQ(loginFromAddress(server, "127.0.0.2", "ana", "errada"), kBadLogin) << i;
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(loginFromAddress(server, "127.0.0.2", "ana", "errada"), kLocked) << i;
  EXPECT_EQ(loginFromAddress(server, "127.0.0.2", "ana", "segredo"), kLocked);
  EXPECT_EQ(lines(server.login("ana", "segredo")).front(), "Ok") << "from 127.0.0.1";
}

// The server runs in this process, so the verifications it spends are
// counted here.
TEST(LoginThrottleTest, ServerRefusesALockedLoginAtOnceEvenWithTheRightPassword) {
  test_support::TempDir dir("login-lock");
  vornsrv::Store store(dir.path());
  store.addAccount("ana", "segredo");
  store.addAccount("bia", "b1");
  vornsrv::HttpServer server(store, vornsrv::ServerOptions{});
  const int port = server.bind();
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.run(); });
  httplib::Client client("127.0.0.1", port);
  server_test::waitPatiently(client);
  const auto login = [&](const std::string& who, const std::string& password) {
    const auto reply = client.Get(scriptPath("scpLog.php", {{"Login", who}, {"Senha", password}}));
    return reply ? reply->body : std::string("no reply");
  };
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(login("ana", "errada"), kBadLogin);
  // A locked login must be refused before any verification, so the counter stays unchanged.
  const unsigned long before = vornsrv::verificationCount();
  EXPECT_EQ(login("ana", "segredo"), kLocked);
  EXPECT_EQ(vornsrv::verificationCount(), before) << "no verification for a locked login";
  EXPECT_EQ(lines(login("bia", "b1")).front(), "Ok");
  server.stop();
  serving.join();
}

} // namespace

namespace {

TEST(LoginThrottleTest, ALockedLoginStillLetsItsOwnersRememberedPairThrough) {
  InProcessServer server;
  server.store().addAccount("ana", "segredo");
  // This good login before the lock puts ana's pair in the cache, which is what lets it through
  // later.
  EXPECT_EQ(lines(server.login("ana", "segredo")).front(), "Ok");
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(server.login("ana", "errada"), kBadLogin);
  // Under the lock, the remembered pair passes and the wrong password is refused. Neither spends a
  // verification.
  EXPECT_EQ(verificationsOf([&] {
              EXPECT_EQ(lines(server.login("ana", "segredo")).front(), "Ok");
              EXPECT_EQ(server.login("ana", "errada"), kLocked) << "guessing stays locked";
            }),
            0u);
}

// Wrong passwords past what may wait for a verification are answered at
// once, and cost no verification.
TEST(LoginThrottleTest, WrongPasswordsPastTheWaitingBoundAreAnsweredBusyAtOnce) {
  InProcessServer server;
  constexpr int kClients = 48;
  std::vector<std::string> replies(kClients);
  // The latch releases all 48 threads together, so the requests arrive at the same time.
  std::latch ready(kClients);
  const unsigned long spent = verificationsOf([&] {
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
      clients.emplace_back([&, c] {
        ready.arrive_and_wait();
        replies[c] = server.login("intruso" + std::to_string(c), "errada");
      });
    for (auto& client : clients)
      client.join();
  });
  const auto wrong = std::count(replies.begin(), replies.end(), kBadLogin);
  const auto busy = std::count(replies.begin(), replies.end(), kBusy);
  EXPECT_EQ(wrong + busy, kClients);
  EXPECT_GT(busy, 0) << "every wrong password waited for its verification";
  // Busy answers spend nothing: the verifications spent equal the bad-login answers.
  EXPECT_EQ(spent, static_cast<unsigned long>(wrong));
}

// Each probe goes over a new connection, so it needs a worker of its own:
// queued behind waiting verifications it would not be answered at all, or
// answered busy. The probes run while the flood is answered busy, that is
// while every turn at the verifications is taken and the queue is full.
TEST(LoginThrottleTest, TheVersionQueryAndARememberedPairAnswerDuringAWrongPasswordFlood) {
  InProcessServer server;
  const auto ana = server.store().addAccount("ana", "segredo");
  // An adventure with prefix cas owned by ana, for the qncLsScp request to work on.
  vornsrv::Adventure adventure;
  adventure.pfx = "cas";
  adventure.name = "A_Casa";
  adventure.ownerId = ana.id;
  server.store().addAdventure(adventure);
  const std::string scripts =
      scriptPath("qncLsScp.php", {{"Login", "ana"}, {"Senha", "segredo"}, {"Pfx", "cas"}});
  // This request before the flood leaves ana's pair remembered.
  ASSERT_EQ(lines(server.get(scripts)).front(), "Ok");
  WrongPasswordFlood flood(server, 150);
  const auto giveUp = Clock::now() + std::chrono::seconds(60); // the test's own, wide
  // Waits for the first busy answer, up to 60 seconds. A busy answer shows that the verification
  // turns and their queue are full.
  while (flood.busyAnswers() == 0 && Clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_GT(flood.busyAnswers(), 0) << "the flood never filled the verifications";
  for (int i = 0; i < 10; ++i) {
    // The version query must answer "0.2c", and ana's remembered pair must still get Ok while the
    // flood keeps the verifications full.
    EXPECT_EQ(server.get("/vornnc/fkolm/scpVrs.php"), "0.2c");
    EXPECT_EQ(lines(server.get(scripts)).front(), "Ok") << "the remembered pair waits for no turn";
  }
}

} // namespace

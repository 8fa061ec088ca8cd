// The login policy on a store of its own, with a clock the test moves: what
// each pair gets, and what a guesser learns before, during and after a
// lock. Costs are counted (verifications, hashes), never timed.
#include "server/accounts/login_policy.h"
#include "server/accounts/passwords.h"
#include "server/store/store.h"
#include "tests/server/password_gate.h"
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <thread>
#include <vector>

namespace {

using vornsrv::LoginOutcome;
using Clock = vornsrv::LoginThrottle::Clock;

constexpr auto kLockTime = std::chrono::seconds(60);

class LoginPolicyTest : public ::testing::Test {
protected:
  LoginPolicyTest()
      : dir("login-policy"), store(dir.path()), policy(store, kLockTime, [this] { return now; }) {
    store.addAccount("ana", "segredo");
  }

  LoginOutcome check(const std::string& password, bool mayVerify = true) {
    return policy.check("ana", password, mayVerify).outcome;
  }
  LoginOutcome checkFrom(const std::string& address, const std::string& password) {
    return policy.check("ana", password, true, nullptr, address).outcome;
  }
  void lock() {
    for (int i = 0;
         i < vornsrv::LoginThrottle::kMaxFailures && check("errada") == LoginOutcome::BadPair;
         ++i) {
    }
    ASSERT_EQ(check("outra"), LoginOutcome::Locked);
  }
  unsigned long verificationsSince(unsigned long before) const {
    return vornsrv::verificationCount() - before;
  }

  test_support::TempDir dir;
  vornsrv::Store store;
  Clock::time_point now = Clock::now();
  vornsrv::LoginPolicy policy;
};

TEST_F(LoginPolicyTest, EachPairGetsItsOutcome) {
  const auto accepted = policy.check("ana", "segredo");
  EXPECT_EQ(accepted.outcome, LoginOutcome::Accepted);
  ASSERT_TRUE(accepted.account);
  EXPECT_EQ(accepted.account->login, "ana");
  EXPECT_EQ(check("errada"), LoginOutcome::BadPair);
  EXPECT_EQ(policy.check("ninguem", "x").outcome, LoginOutcome::BadPair);
  EXPECT_EQ(policy.check("", "").outcome, LoginOutcome::BadPair);
  EXPECT_EQ(check("segredo", false), LoginOutcome::Accepted) << "remembered: nothing to verify";
  const unsigned long before = vornsrv::verificationCount();
  EXPECT_EQ(check("errada", false), LoginOutcome::Busy);
  EXPECT_EQ(policy.check("ninguem", "x", false).outcome, LoginOutcome::Busy);
  EXPECT_EQ(verificationsSince(before), 0u);
  lock();
  EXPECT_FALSE(policy.check("ana", "errada").account);
}

TEST_F(LoginPolicyTest, TheOwnersRememberedPairPassesALockNobodyGuessesInto) {
  ASSERT_EQ(check("segredo"), LoginOutcome::Accepted);
  lock();
  const unsigned long before = vornsrv::verificationCount();
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(check("segredo"), LoginOutcome::Accepted) << i;
  EXPECT_EQ(verificationsSince(before), 0u);
}

TEST_F(LoginPolicyTest, ManyGuessesDuringALockRefuseEvenTheRightPasswordUntilItRunsOut) {
  ASSERT_EQ(check("segredo"), LoginOutcome::Accepted);
  lock(); // one guess in the lock already
  const unsigned long before = vornsrv::verificationCount();
  for (int i = 0; i < 2000; ++i)
    ASSERT_EQ(check("palpite" + std::to_string(i)), LoginOutcome::Locked) << i;
  EXPECT_EQ(check("segredo"), LoginOutcome::Locked) << "the guesses ended the owner's pass";
  EXPECT_EQ(verificationsSince(before), 0u) << "nothing is verified during a lock";
  now += kLockTime - std::chrono::seconds(1);
  EXPECT_EQ(check("segredo"), LoginOutcome::Locked);
  now += std::chrono::seconds(2);
  EXPECT_EQ(check("segredo"), LoginOutcome::Accepted) << "the lock ran out";
  EXPECT_EQ(check("errada"), LoginOutcome::BadPair) << "guesses are verified again";
}

// "josé" typed with a combining accent is the account kept composed, and
// its wrong passwords count against the one lock.
TEST_F(LoginPolicyTest, ALoginTypedDecomposedIsTheComposedOneAndSharesItsLock) {
  const std::string composed = "jos\xC3\xA9", decomposed = "jose\xCC\x81";
  store.addAccount(composed, "j1");
  EXPECT_EQ(policy.check(decomposed, "j1").outcome, LoginOutcome::Accepted);
  for (int i = 0; i < vornsrv::LoginThrottle::kMaxFailures / 2; ++i) {
    EXPECT_EQ(policy.check(composed, "errada").outcome, LoginOutcome::BadPair);
    EXPECT_EQ(policy.check(decomposed, "errada").outcome, LoginOutcome::BadPair);
  }
  EXPECT_EQ(policy.check(composed, "outra").outcome, LoginOutcome::Locked);
}

// A guesser's answers during a lock: the right pair passes only until a
// few wrong ones, so a lock answers no more guesses than the lockout lets
// through outside one, however many arrive.
TEST_F(LoginPolicyTest, AFewGuessesInALockEndTheRememberedPairsPass) {
  ASSERT_EQ(check("segredo"), LoginOutcome::Accepted);
  lock();
  for (int guess = 1; guess < vornsrv::LoginThrottle::kMaxGuessesInLock; ++guess) {
    EXPECT_EQ(check("segredo"), LoginOutcome::Accepted) << guess;
    EXPECT_EQ(check("palpite"), LoginOutcome::Locked) << guess;
  }
  EXPECT_EQ(check("segredo"), LoginOutcome::Locked);
  EXPECT_EQ(policy.check("ANA", "segredo").outcome, LoginOutcome::Locked) << "letter case";
}

TEST_F(LoginPolicyTest, TheRightPasswordNotRememberedIsRefusedDuringALockUnverified) {
  lock();
  const unsigned long before = vornsrv::verificationCount();
  EXPECT_EQ(check("segredo"), LoginOutcome::Locked);
  EXPECT_EQ(verificationsSince(before), 0u);
  now += kLockTime;
  EXPECT_EQ(check("segredo"), LoginOutcome::Accepted);
  EXPECT_EQ(verificationsSince(before), 1u);
}

constexpr int kBudget = vornsrv::LoginThrottle::kMaxFailures;
const std::string kOwnerAddress = "192.0.2.1";
const std::string kGuesserAddress = "198.51.100.7";

// Each guess is counted before it is verified, so guesses that arrive
// together cannot all pass the count while the first ones are verified.
TEST_F(LoginPolicyTest, FortyWrongPasswordsAtOnceGetNoMoreThanTheBudgetVerified) {
  constexpr int kGuessers = 40;
  std::vector<LoginOutcome> outcomes(kGuessers);
  std::latch start(kGuessers);
  const unsigned long before = vornsrv::verificationCount();
  {
    std::vector<std::jthread> guessers;
    for (int g = 0; g < kGuessers; ++g)
      guessers.emplace_back([&, g] {
        start.arrive_and_wait();
        outcomes[g] = checkFrom(kGuesserAddress, "palpite" + std::to_string(g));
      });
  }
  const auto answered = [&](LoginOutcome outcome) {
    return std::count(outcomes.begin(), outcomes.end(), outcome);
  };
  const auto verified = verificationsSince(before);
  EXPECT_LE(verified, static_cast<unsigned long>(kBudget));
  EXPECT_EQ(answered(LoginOutcome::BadPair), static_cast<long>(verified));
  EXPECT_EQ(answered(LoginOutcome::BadPair) + answered(LoginOutcome::Locked) +
                answered(LoginOutcome::Busy),
            kGuessers);
}

// The owner's requests at once, its pair not yet remembered, hold every
// place of the count while the first ones are verified: past them a
// request waits (busy), and none is counted as a guess or locks the login.
TEST_F(LoginPolicyTest, TheOwnersRequestsAtOnceLockNothing) {
  constexpr int kRequests = 40;
  std::vector<LoginOutcome> outcomes(kRequests);
  std::latch start(kRequests);
  {
    std::vector<std::jthread> requests;
    for (int r = 0; r < kRequests; ++r)
      requests.emplace_back([&, r] {
        start.arrive_and_wait();
        outcomes[r] = checkFrom(kOwnerAddress, "segredo");
      });
  }
  for (int r = 0; r < kRequests; ++r)
    EXPECT_TRUE(outcomes[r] == LoginOutcome::Accepted || outcomes[r] == LoginOutcome::Busy) << r;
  EXPECT_EQ(checkFrom(kOwnerAddress, "errada"), LoginOutcome::BadPair);
  EXPECT_EQ(checkFrom(kOwnerAddress, "segredo"), LoginOutcome::Accepted);
}

// The owner's client sends its pair with every request: were a good pair
// to start the count over, a guesser beside it would never be locked.
TEST_F(LoginPolicyTest, TheOwnersPairBesideAGuesserGivesTheGuesserNoFurtherGuesses) {
  ASSERT_EQ(checkFrom(kOwnerAddress, "segredo"), LoginOutcome::Accepted);
  const unsigned long before = vornsrv::verificationCount();
  int refusedAsWrong = 0;
  for (int i = 0; i < 3 * kBudget; ++i) {
    EXPECT_EQ(checkFrom(kOwnerAddress, "segredo"), LoginOutcome::Accepted) << i;
    refusedAsWrong +=
        checkFrom(kGuesserAddress, "palpite" + std::to_string(i)) == LoginOutcome::BadPair;
  }
  EXPECT_EQ(refusedAsWrong, kBudget);
  EXPECT_EQ(verificationsSince(before), static_cast<unsigned long>(kBudget));
}

// After a restart nobody is remembered: a guesser that keeps the login
// locked must still leave the owner, elsewhere, a verification.
TEST_F(LoginPolicyTest, AGuesserAtOneAddressShutsNoOtherAddressOut) {
  for (int i = 0; i < kBudget; ++i)
    ASSERT_EQ(checkFrom(kGuesserAddress, "palpite" + std::to_string(i)), LoginOutcome::BadPair);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(checkFrom(kGuesserAddress, "outro" + std::to_string(i)), LoginOutcome::Locked);
  EXPECT_EQ(checkFrom(kGuesserAddress, "segredo"), LoginOutcome::Locked);
  const unsigned long before = vornsrv::verificationCount();
  EXPECT_EQ(checkFrom(kOwnerAddress, "segredo"), LoginOutcome::Accepted);
  EXPECT_EQ(verificationsSince(before), 1u) << "verified during the lock";
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(checkFrom(kOwnerAddress, "segredo"), LoginOutcome::Accepted) << i;
  EXPECT_EQ(checkFrom(kGuesserAddress, "segredo"), LoginOutcome::Locked);
}

TEST(PasswordGateTest, PastTheTurnsAndTheWaitingBoundPasswordWorkIsDeclinedUntilFree) {
  {
    test_support::FullPasswordGate full;
    EXPECT_FALSE(vornsrv::PasswordTurn::take());
    EXPECT_THROW(vornsrv::hashPassword("x"), vornsrv::PasswordWorkDeclined);
  }
  EXPECT_TRUE(vornsrv::PasswordTurn::take()) << "free again";
}

TEST_F(LoginPolicyTest, AFullGateAnswersBusyAndCountsNoWrongPassword) {
  {
    test_support::FullPasswordGate full;
    const unsigned long before = vornsrv::verificationCount();
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(check("errada"), LoginOutcome::Busy);
    EXPECT_EQ(verificationsSince(before), 0u);
  }
  EXPECT_EQ(check("segredo"), LoginOutcome::Accepted) << "busy answers locked nothing";
}

// A sign-up looks the login up before it hashes: a taken login, or one
// alike, costs no hash; and it takes a turn as a verification does.
TEST_F(LoginPolicyTest, ASignUpOfATakenLoginCostsNoHashAndAFullGateRefusesItBusy) {
  store.addAccount("zoé", "z1");
  const unsigned long before = vornsrv::hashCount();
  for (const std::string login : {"ana", "ANA", "zoé", "ZOÉ", "\xD0\xB0na" /* Cyrillic а */})
    try {
      store.addAccount(login, "outra");
      ADD_FAILURE() << login << " was made";
    } catch (const vornsrv::StoreError& error) {
      EXPECT_STREQ(error.what(), "Este login já existe!") << login;
    }
  EXPECT_EQ(vornsrv::hashCount(), before);
  {
    test_support::FullPasswordGate full;
    try {
      store.addAccount("bia", "b1");
      ADD_FAILURE() << "made past a full gate";
    } catch (const vornsrv::StoreError& error) {
      EXPECT_STREQ(error.what(), "Servidor ocupado, tente de novo!");
    }
  }
  EXPECT_EQ(vornsrv::hashCount(), before);
  EXPECT_FALSE(store.account("bia"));
  EXPECT_EQ(store.addAccount("bia", "b1").login, "bia");
  EXPECT_EQ(vornsrv::hashCount(), before + 1);
}

} // namespace

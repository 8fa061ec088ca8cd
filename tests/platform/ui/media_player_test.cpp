#include "platform/ui/media_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave.h"

#include <QMediaPlayer>
#include <cstdint>
#include <gtest/gtest.h>

using platform::MediaError;
using platform::MediaFailure;
using platform::MediaPlayer;

namespace {

// A tenth of a second of 8 kHz mono 16-bit sound.
std::string smallWave() {
  return test_support::squareWave(800, 3000);
}

// The machine the tests run on may have no sound output: a player is told
// whether it has one.
void withSoundOutput(MediaPlayer& deck, bool present) {
  deck.hasSoundOutput = [present] { return present; };
}

TEST(MediaPlayer, OpensPlaysAndCloses) {
  test_support::TempDir dir;
  const std::string path = dir.file("beep.mp3.wav");
  test_support::writeFile(path, smallWave());
  MediaPlayer deck;
  withSoundOutput(deck, true);
  EXPECT_TRUE(deck.open(path));
  EXPECT_TRUE(deck.isOpen());
  EXPECT_EQ(deck.fileName(), path);
  EXPECT_TRUE(deck.play());
  EXPECT_EQ(deck.failure(), MediaFailure::None);
  deck.close();
  EXPECT_FALSE(deck.isOpen());
  deck.close();
}

// Without a sound output a sound opens but does not play, and the player
// says why; the engine is not started playing.
TEST(MediaPlayer, WithoutASoundOutputPlayingFailsAndSaysWhy) {
  test_support::TempDir dir;
  test_support::writeFile(dir.file("a.wav"), smallWave());
  MediaPlayer deck;
  withSoundOutput(deck, false);
  ASSERT_TRUE(deck.open(dir.file("a.wav")));
  EXPECT_FALSE(deck.play());
  EXPECT_EQ(deck.failure(), MediaFailure::NoSoundOutput);
  const QList<QMediaPlayer*> engines = deck.findChildren<QMediaPlayer*>();
  ASSERT_EQ(engines.size(), 1);
  EXPECT_NE(engines.front()->playbackState(), QMediaPlayer::PlayingState);
}

TEST(MediaPlayer, MissingOrBrokenFileDoesNotOpenAndPlayComplains) {
  test_support::TempDir dir;
  test_support::writeFile(dir.file("broken.mp3"), "this is no sound at all");
  MediaPlayer deck;
  withSoundOutput(deck, true);
  EXPECT_FALSE(deck.open(dir.file("missing.mp3")));
  EXPECT_FALSE(deck.isOpen());
  EXPECT_EQ(deck.failure(), MediaFailure::Missing);
  EXPECT_FALSE(deck.open(dir.file("broken.mp3")));
  EXPECT_FALSE(deck.isOpen());
  EXPECT_EQ(deck.failure(), MediaFailure::NotSound);
  EXPECT_THROW(deck.play(), MediaError);
}

TEST(MediaPlayer, OpeningAnotherFileClosesTheFirst) {
  test_support::TempDir dir;
  test_support::writeFile(dir.file("a.wav"), smallWave());
  test_support::writeFile(dir.file("b.wav"), smallWave());
  MediaPlayer deck;
  withSoundOutput(deck, true);
  ASSERT_TRUE(deck.open(dir.file("a.wav")));
  deck.play();
  ASSERT_TRUE(deck.open(dir.file("b.wav")));
  EXPECT_EQ(deck.fileName(), dir.file("b.wav"));
  deck.play();
}

// The sound engine is slow to start, so a player that is made but never
// plays must not start it; the first file opened still plays.
TEST(MediaPlayer, StartsTheSoundEngineAtTheFirstFileOpened) {
  test_support::TempDir dir;
  test_support::writeFile(dir.file("a.wav"), smallWave());
  MediaPlayer deck;
  withSoundOutput(deck, true);
  deck.close();
  EXPECT_FALSE(deck.open(dir.file("missing.wav")));
  EXPECT_TRUE(deck.findChildren<QMediaPlayer*>().empty());
  ASSERT_TRUE(deck.open(dir.file("a.wav")));
  const QList<QMediaPlayer*> engines = deck.findChildren<QMediaPlayer*>();
  ASSERT_EQ(engines.size(), 1);
  deck.play();
  EXPECT_EQ(engines.front()->playbackState(), QMediaPlayer::PlayingState);
  EXPECT_EQ(engines.front()->source().fileName(), "a.wav");
}

} // namespace

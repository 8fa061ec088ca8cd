#include "platform/ui/media_player.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wave.h"

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <cstdint>
#include <gtest/gtest.h>

using platform::MediaError;
using platform::MediaPlayer;

namespace {

// A tenth of a second of 8 kHz mono 16-bit sound.
std::string smallWave() {
  return test_support::squareWave(800, 3000);
}

TEST(MediaPlayer, OpensPlaysAndClosesWithoutHanging) {
  test_support::TempDir dir;
  const std::string path = dir.file("beep.mp3.wav");
  test_support::writeFile(path, smallWave());
  MediaPlayer deck;
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(deck.open(path));
  EXPECT_TRUE(deck.isOpen());
  EXPECT_EQ(deck.fileName(), path);
  deck.play();
  deck.close();
  EXPECT_FALSE(deck.isOpen());
  deck.close();
  EXPECT_LT(t.elapsed(), 10000);
}

TEST(MediaPlayer, MissingOrBrokenFileDoesNotOpenAndPlayComplains) {
  test_support::TempDir dir;
  test_support::writeFile(dir.file("broken.mp3"), "this is no sound at all");
  MediaPlayer deck;
  EXPECT_FALSE(deck.open(dir.file("missing.mp3")));
  EXPECT_FALSE(deck.isOpen());
  EXPECT_FALSE(deck.open(dir.file("broken.mp3")));
  EXPECT_FALSE(deck.isOpen());
  EXPECT_THROW(deck.play(), MediaError);
}

TEST(MediaPlayer, OpeningAnotherFileClosesTheFirst) {
  test_support::TempDir dir;
  test_support::writeFile(dir.file("a.wav"), smallWave());
  test_support::writeFile(dir.file("b.wav"), smallWave());
  MediaPlayer deck;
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

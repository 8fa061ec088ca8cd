#pragma once

#include <QObject>
#include <stdexcept>
#include <string>

class QMediaPlayer;
class QAudioOutput;

namespace platform {

// The error of a media player told to play while no file is open.
class MediaError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Plays one sound file at a time. Playing goes on by itself; the program
// only opens, plays and closes. The sound engine is started at the first
// open, not when the player is made: starting it takes longer than a
// window takes to come up, and most runs play no sound.
class MediaPlayer : public QObject {
public:
  explicit MediaPlayer(QObject* parent = nullptr);
  ~MediaPlayer() override;

  // Opens a file for playing, waiting a bounded time for the media to load.
  // False (and nothing raised) when the file is missing or cannot be read
  // as sound; the player is then closed.
  bool open(const std::string& path);
  // Starts playing the open file and returns at once. Raises MediaError when
  // no file is open, as the caller that ignored a failed open must hear of
  // it. Trouble of the sound device during playback is not reported.
  void play();
  // Stops and forgets the file; closing a closed player does nothing.
  void close();
  bool isOpen() const { return mOpen; }
  std::string fileName() const { return mFileName; }

private:
  QMediaPlayer* startEngine();
  QMediaPlayer* mPlayer = nullptr;
  QAudioOutput* mOutput = nullptr;
  bool mOpen = false;
  std::string mFileName;
};

} // namespace platform

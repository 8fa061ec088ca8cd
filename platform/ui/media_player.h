#pragma once

#include <QObject>
#include <functional>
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

// Why a sound could not be opened or played.
enum class MediaFailure {
  None,
  Missing,      // no such file, or it cannot be read
  NotSound,     // the file is not sound the engine can play
  NoSoundOutput // the machine has no device to play sound on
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
  // as sound, failure() telling which; the player is then closed.
  bool open(const std::string& path);
  // Starts playing the open file and returns at once; false, with the
  // failure NoSoundOutput, when the machine has nothing to play it on.
  // Raises MediaError when no file is open, as the caller that ignored a
  // failed open must hear of it. Trouble of the sound device during
  // playback is not reported.
  bool play();
  // Why the last open or play failed; None after one that worked.
  MediaFailure failure() const { return mFailure; }
  // Whether the machine has a sound output; a test may answer for it.
  std::function<bool()> hasSoundOutput;
  // Stops and forgets the file; closing a closed player does nothing.
  void close();
  bool isOpen() const { return mOpen; }
  std::string fileName() const { return mFileName; }

private:
  QMediaPlayer* startEngine();
  QMediaPlayer* mPlayer = nullptr;
  QAudioOutput* mOutput = nullptr;
  bool mOpen = false;
  MediaFailure mFailure = MediaFailure::None;
  std::string mFileName;
};

} // namespace platform

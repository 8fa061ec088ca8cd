#include "media_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace platform {

namespace {

// How long open() waits for the media to load before it takes the file as
// open anyway; playback then starts once loading ends.
constexpr int kOpenWaitMs = 3000;

bool loadEnded(const QMediaPlayer* player) {
  switch (player->mediaStatus()) {
  case QMediaPlayer::LoadedMedia:
  case QMediaPlayer::BufferedMedia:
  case QMediaPlayer::BufferingMedia:
  case QMediaPlayer::InvalidMedia:
  case QMediaPlayer::EndOfMedia:
    return true;
  default:
    return player->error() != QMediaPlayer::NoError;
  }
}

bool machineHasSoundOutput() {
  return !QMediaDevices::audioOutputs().isEmpty();
}

} // namespace

MediaPlayer::MediaPlayer(QObject* parent)
    : QObject(parent), hasSoundOutput(machineHasSoundOutput) {}

QMediaPlayer* MediaPlayer::startEngine() {
  if (!mPlayer) {
    mPlayer = new QMediaPlayer(this);
    mOutput = new QAudioOutput(this);
    mPlayer->setAudioOutput(mOutput);
  }
  return mPlayer;
}

MediaPlayer::~MediaPlayer() {
  close();
}

// Opening waits for the load the way a sound device opens a file: the
// caller learns at once whether the file can be played.
bool MediaPlayer::open(const std::string& path) {
  close();
  mFailure = MediaFailure::Missing;
  const QFileInfo info(QString::fromStdString(path));
  if (!info.isFile() || !info.isReadable())
    return false;
  startEngine()->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
  const QDeadlineTimer deadline(kOpenWaitMs);
  while (!loadEnded(mPlayer) && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (mPlayer->mediaStatus() == QMediaPlayer::InvalidMedia ||
      mPlayer->error() != QMediaPlayer::NoError) {
    // A load the engine gave up for want of a device is the machine's
    // fault, not the file's.
    const bool device = mPlayer->error() == QMediaPlayer::ResourceError && !hasSoundOutput();
    mFailure = device ? MediaFailure::NoSoundOutput : MediaFailure::NotSound;
    mPlayer->setSource(QUrl());
    return false;
  }
  mFailure = MediaFailure::None;
  mOpen = true;
  mFileName = path;
  return true;
}

bool MediaPlayer::play() {
  if (!mOpen)
    throw MediaError("No sound file is open to play");
  if (!hasSoundOutput()) {
    mFailure = MediaFailure::NoSoundOutput;
    return false;
  }
  mFailure = MediaFailure::None;
  mPlayer->setPosition(0);
  mPlayer->play();
  return true;
}

void MediaPlayer::close() {
  if (!mPlayer || (!mOpen && mPlayer->source().isEmpty()))
    return;
  mPlayer->stop();
  mPlayer->setSource(QUrl());
  mOpen = false;
  mFileName.clear();
}

} // namespace platform

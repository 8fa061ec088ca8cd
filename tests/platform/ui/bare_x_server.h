#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace test_support {

// An X server of its own with no window manager, the setting in which
// nothing but the program activates its windows. Empty display() when the
// machine has no Xvfb.
class BareXServer {
public:
  BareXServer() {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty())
      return;
    // -displayfd 1: the server picks a free display and writes its number
    // to its output once it accepts clients.
    mServer.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
    if (!mServer.waitForStarted(5000))
      return;
    while (!mServer.canReadLine() && mServer.waitForReadyRead(10000)) {
    }
    const QString number = QString::fromLatin1(mServer.readLine()).trimmed();
    if (!number.isEmpty())
      mDisplay = ":" + number;
  }
  ~BareXServer() {
    mServer.terminate();
    mServer.waitForFinished(5000);
  }
  BareXServer(const BareXServer&) = delete;
  BareXServer& operator=(const BareXServer&) = delete;

  const QString& display() const { return mDisplay; }

private:
  QProcess mServer;
  QString mDisplay;
};

} // namespace test_support

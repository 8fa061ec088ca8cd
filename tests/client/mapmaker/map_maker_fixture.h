#pragma once

// The client's windows with an open adventure's folder of its own, the map
// surface shown and sized as the tools page opens the map maker, and mouse
// presses sent to the components.

#include "client/main/Unit1.h"
#include "client/mapmaker/Unit6.h"
#include "tests/client/client_fixture.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace test_support {

inline void sendMouse(QWidget* target, QEvent::Type type, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}
inline void click(QWidget* target, QPoint at = {5, 5}) {
  sendMouse(target, QEvent::MouseButtonPress, at);
  sendMouse(target, QEvent::MouseButtonRelease, at);
}
inline void pointAt(QWidget* target, QPoint at) {
  sendMouse(target, QEvent::MouseMove, at);
}

class MapMakerTest : public ::testing::Test {
protected:
  MapMakerTest() {
    Form1->Pfx = "tst";
    Form1->AdvDir = mAdventure.path() + "/";
    Form1->show();
    Form1->Sb1->show();
    Form6->show();
    Form1->Mapa->setBounds(0, 0, 2200, 1600);
  }
  std::string advFile(const std::string& name) const { return mAdventure.file(name); }
  QImage mapFile() const { return QImage(QString::fromStdString(advFile("mapa.bmp"))); }

  ClientWindows mWindows;

private:
  TempDir mAdventure{"adventure"};
};

} // namespace test_support

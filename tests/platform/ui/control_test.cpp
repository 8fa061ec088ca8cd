/*
 * Drives mouse input into an Image on a shown Form and checks which handlers run, and in what
 * order, through a text log that each handler appends to. The fixture wires the click, press, move
 * and release handlers to the log before the form is shown, so each test only sends events and
 * compares the log. A local helper sends the raw event sequence of a double click, because the
 * tests depend on its exact order. Separate tests cover handler exceptions and the mapping from Qt
 * buttons.
 */
#include "platform/ui/components.h"
#include "platform/ui/form.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// An image on a shown window, with every mouse handler recorded.
class ImageMouse : public ::testing::Test {
protected:
  ImageMouse() : image(&form) {
    form.setBounds(0, 0, 200, 200);
    image.setBounds(10, 10, 50, 40);
    image.onClick = [this] { log += "click;"; };
    image.onMouseDown = [this](MouseButton b, int x, int y) { log += down(b, x, y); };
    image.onMouseMove = [this](int x, int y) {
      log += "move " + std::to_string(x) + "," + std::to_string(y) + ";";
    };
    image.onMouseUp = [this](MouseButton b, int, int) {
      log += b == MouseButton::Left ? "up;" : "up other;";
    };
    form.setVisible(true);
  }
  static std::string down(MouseButton b, int x, int y) {
    // Any button that is neither left nor right is logged as "mid", so Middle and any other value
    // print the same way.
    const char* name = b == MouseButton::Left ? "left" : b == MouseButton::Right ? "right" : "mid";
    return std::string("down ") + name + " " + std::to_string(x) + "," + std::to_string(y) + ";";
  }
  Form form;
  Image image;
  std::string log;
};

TEST_F(ImageMouse, PressAndReleaseInsideIsAClick) {
  QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(7, 8));
  // The release at (7,8) is still inside the 50x40 image, so it counts as a click, and the click
  // is logged before the release handler's "up;".
  EXPECT_EQ(log, "down left 5,6;click;up;");
}

TEST_F(ImageMouse, ReleaseOutsideIsNoClick) {
  QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(5, 5));
  // (120,100) lies outside the 50x40 image, so the release there gives no click, but the move and
  // the release still reach the image's handlers.
  QTest::mouseMove(&image, QPoint(120, 100));
  QTest::mouseRelease(&image, Qt::LeftButton, {}, QPoint(120, 100));
  EXPECT_EQ(log, "down left 5,5;move 120,100;up;");
}

// The window system's order for a double click: press, release, double
// click, release.
void doubleClick(QWidget* w, QPoint p) {
  const QPointF local(p);
  const QPointF global(w->mapToGlobal(p));
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
    // Qt reports the buttons held after the event, so the releases carry no button and the press
    // and the double click carry the left one.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
}

TEST_F(ImageMouse, DoubleClickIsOneClickAndADoubleClick) {
  image.onDblClick = [this] { log += "dbl;"; };
  doubleClick(&image, QPoint(4, 4));
  // The double-click event runs onDblClick and then counts as a fresh press, but the release that
  // follows it gives no second click.
  EXPECT_EQ(log, "down left 4,4;click;up;dbl;down left 4,4;up;");
}

TEST_F(ImageMouse, DoubleClickWithoutHandlerIsStillOneClick) {
  doubleClick(&image, QPoint(4, 4));
  // Without an onDblClick handler, the double-click event still logs its own press and release,
  // and it still adds no click.
  EXPECT_EQ(log, "down left 4,4;click;up;down left 4,4;up;");
}

TEST_F(ImageMouse, MovesAreReportedWithoutAButtonHeld) {
  QTest::mouseMove(&image, QPoint(9, 9));
  EXPECT_EQ(log, "move 9,9;");
}

TEST_F(ImageMouse, OtherButtonsAreNoClick) {
  QTest::mousePress(&image, Qt::RightButton, {}, QPoint(3, 4));
  QTest::mouseRelease(&image, Qt::RightButton, {}, QPoint(3, 4));
  QTest::mousePress(&image, Qt::MiddleButton, {}, QPoint(1, 2));
  QTest::mouseRelease(&image, Qt::MiddleButton, {}, QPoint(1, 2));
  // Right and middle presses reach the down and up handlers but never onClick.
  EXPECT_EQ(log, "down right 3,4;up other;down mid 1,2;up other;");
}

TEST_F(ImageMouse, HandlerErrorsGoToTheReport) {
  std::vector<std::string> reports;
  Application::setExceptionReporter([&](const std::string& t) { reports.push_back(t); });
  image.onClick = [] { throw std::runtime_error("click failed"); };
  // The exception thrown by onClick is caught and its message goes to the reporter, so it never
  // leaves the event dispatch.
  QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(5, 5));
  Application::setExceptionReporter({});
  EXPECT_EQ(reports, std::vector<std::string>{"click failed"});
}

TEST(MouseButtons, MapToTheirNames) {
  EXPECT_EQ(toMouseButton(Qt::LeftButton), MouseButton::Left);
  EXPECT_EQ(toMouseButton(Qt::RightButton), MouseButton::Right);
  EXPECT_EQ(toMouseButton(Qt::MiddleButton), MouseButton::Middle);
  // BackButton has no name of its own and comes back as Left.
  EXPECT_EQ(toMouseButton(Qt::BackButton), MouseButton::Left);
}

} // namespace

// The preview's places on the author's screen: below the editor where the
// screen has room, else as near as the screen's available area allows.
#include "client/main/Unit3.h"
#include "client/main/window_places.h"
#include "tests/client/client_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr QSize kPreview(940, 480);
// The editor at its default place, at the wider of its two widths.
const QRect kEditor(200, 51, 1185, 475);

struct ScreenCase {
  const char* name;
  QRect area; // the screen's available area
  QPoint start, reset;
  bool roomBelowEditor;
};

const ScreenCase kScreens[] = {
    {"1920x1080", {0, 0, 1920, 1080}, {440, 530}, {440, 336}, true},
    {"1600x1200", {0, 0, 1600, 1200}, {440, 530}, {440, 336}, true},
    {"1600x1000", {0, 0, 1600, 1000}, {440, 520}, {440, 336}, false},
    {"1600x1000, bar below", {0, 0, 1600, 960}, {440, 480}, {440, 336}, false},
    {"1366x768", {0, 0, 1366, 768}, {426, 288}, {426, 288}, false},
    {"1366x768, bar above", {0, 30, 1366, 738}, {426, 288}, {426, 288}, false},
    {"1280x1024", {0, 0, 1280, 1024}, {340, 530}, {340, 336}, true},
};

TEST(WindowPlacesTest, ThePreviewStartsAndIsResetWithinTheScreen) {
  for (const ScreenCase& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const QPoint start = previewStartPlace(screen.area, kPreview);
    const QPoint reset = previewResetPlace(screen.area, kPreview);
    EXPECT_EQ(start, screen.start);
    EXPECT_EQ(reset, screen.reset);
    EXPECT_TRUE(screen.area.contains(QRect(start, kPreview)));
    EXPECT_TRUE(screen.area.contains(QRect(reset, kPreview)));
    EXPECT_EQ(QRect(start, kPreview).intersects(kEditor), !screen.roomBelowEditor);
  }
}

// A window larger than the area keeps its top left corner within reach.
TEST(WindowPlacesTest, AWindowLargerThanTheAreaKeepsToItsTopLeft) {
  EXPECT_EQ(placeWithin({0, 20, 800, 400}, {440, 530}, kPreview), QPoint(0, 20));
  EXPECT_EQ(placeWithin({0, 20, 800, 580}, {440, 530}, kPreview), QPoint(0, 120));
  EXPECT_EQ(placeWithin({0, 0, 1600, 1000}, {-50, -10}, kPreview), QPoint(0, 0));
}

TEST(WindowPlacesTest, ThePreviewWindowStartsAtItsPlace) {
  test_support::ClientWindows windows;
  EXPECT_EQ(Form3->pos(), previewStartPlace(platform::availableScreenArea(), Form3->size()));
}

} // namespace

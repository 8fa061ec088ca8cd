// At the windows' default places the editor opens beside the tools window
// and over most of it: on a screen with room for both, what the author
// works with on the tools window lies where the editor leaves it visible;
// on a shorter one, the pages scroll, so nothing is cut off.
#include "client/editor/Unit4.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <vector>

using test_support::ClientWindows;

namespace {

// The demo's screen: the tools window then reaches down to 918.
constexpr int kScreenHeight = 1000;
constexpr int kEditorWidths[] = {930, 1185};

// The screens an author may have, from a small laptop's up; on the taller
// two the tools window's pages fit beside the editor's default place.
struct Screen {
  int width, height;
  bool roomBesideEditor;
};
const Screen kScreens[] = {{1366, 768, false}, {1366, 900, true}, {1600, 1000, true}};
const Screen kRoomyScreens[] = {{1366, 900, true}, {1600, 1000, true}};

QRect globalRect(const QWidget* widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

std::string nameOf(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->text().isEmpty())
    return label->text().toStdString();
  return widget->metaObject()->className();
}

// The components shown on a page; with `panelsOpened`, the components of
// its panels too.
std::vector<QWidget*> shownOn(QWidget* page, bool panelsOpened = true) {
  std::vector<QWidget*> shown;
  for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisibleTo(page))
      continue;
    shown.push_back(child);
    if (panelsOpened && dynamic_cast<platform::Panel*>(child))
      for (QWidget* inner : child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (inner->isVisibleTo(page))
          shown.push_back(inner);
  }
  return shown;
}

// The part of the window a page is seen in, and the scroll box that
// scrolls it there.
QWidget* viewOf(QWidget* page) {
  return page->parentWidget();
}
QScrollArea* scrollerOf(QWidget* page) {
  return qobject_cast<QScrollArea*>(viewOf(page)->parentWidget());
}

// Scrolls the page so that the whole component is seen, as the author
// would with the page's scroll bar.
void scrollIntoView(QWidget* page, const QWidget* component) {
  if (!scrollerOf(page))
    return;
  QScrollBar* bar = scrollerOf(page)->verticalScrollBar();
  const int top = component->mapTo(page, QPoint(0, 0)).y();
  const int shown = viewOf(page)->height();
  if (top < bar->value())
    bar->setValue(top);
  else if (top + component->height() > bar->value() + shown)
    bar->setValue(top + component->height() - shown);
}

// Makes every part a state may show visible: the newer version's offer,
// the registers group, the upload gauges.
void showEveryPart() {
  for (QWidget* part :
       std::initializer_list<QWidget*>{Form2->PanVrs, Form2->Pan1, Form2->G1, Form2->G2})
    part->show();
}

// The windows where they start on a screen of the given height.
class OnScreenTest : public ::testing::TestWithParam<Screen> {
protected:
  OnScreenTest() {
    showEveryPart();
    Form2->fitToScreenHeight(GetParam().height);
  }
  QRect screen() const { return {0, 0, GetParam().width, GetParam().height}; }
  void showPage(int index) {
    Form2->Abook->setPageIndex(index);
    QApplication::processEvents();
  }
  ClientWindows windows;
};

TEST_P(OnScreenTest, TheToolsWindowStartsAtItsPlaceWithinTheScreen) {
  EXPECT_EQ(Form2->pos(), QPoint(10, 51));
  EXPECT_EQ(Form2->height(), GetParam().height - 82);
  EXPECT_TRUE(screen().contains(Form2->geometry()));
  if (GetParam().roomBesideEditor) {
    EXPECT_EQ(Form2->width(), 420);
  }
}

// Scrolled into view where its page scrolls, each component is seen
// whole within the page's view and the screen.
TEST_P(OnScreenTest, EveryComponentOfEveryPageCanBeSeenWhole) {
  for (int index = 0; index < Form2->Abook->count(); ++index) {
    showPage(index);
    QWidget* page = Form2->Abook->page(index);
    for (QWidget* component : shownOn(page)) {
      const std::string where = "page " + std::to_string(index) + ": " + nameOf(component);
      EXPECT_TRUE(page->rect().contains(component->geometry())) << where;
      scrollIntoView(page, component);
      QApplication::processEvents();
      const QRect place = globalRect(component);
      EXPECT_TRUE(globalRect(viewOf(page)).contains(place)) << where;
      EXPECT_TRUE(screen().contains(place)) << where;
    }
  }
}

// The editor at its default place, at either width, leaves every
// component in view, and no page needs scrolling.
using RoomyScreenTest = OnScreenTest;

TEST_P(RoomyScreenTest, TheEditorHidesNoComponent) {
  EXPECT_EQ(Form4->pos(), QPoint(200, 51));
  EXPECT_EQ(Form4->height(), 475);
  for (int width : kEditorWidths) {
    Form4->setWidth(width);
    const QRect editor = Form4->geometry();
    for (int index = 0; index < Form2->Abook->count(); ++index) {
      showPage(index);
      QWidget* page = Form2->Abook->page(index);
      EXPECT_EQ(page->height(), viewOf(page)->height()) << "page " << index << " scrolls";
      for (const QWidget* component : shownOn(page)) {
        const QRect place = globalRect(component);
        EXPECT_FALSE(place.intersects(editor))
            << "page " << index << ": " << nameOf(component) << " at " << place.x() << ","
            << place.y() << ", editor " << width;
      }
    }
    for (const QWidget* control :
         std::initializer_list<const QWidget*>{Form2->lbTit, Form2->Tic, Form2->BtFch})
      EXPECT_FALSE(globalRect(control).intersects(editor)) << nameOf(control);
  }
}

std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, OnScreenTest, ::testing::ValuesIn(kScreens), screenName);
INSTANTIATE_TEST_SUITE_P(Screens, RoomyScreenTest, ::testing::ValuesIn(kRoomyScreens), screenName);

class BesideEditorTest : public ::testing::Test {
protected:
  BesideEditorTest() {
    Form2->fitToScreenHeight(kScreenHeight);
    showEveryPart();
  }
  ClientWindows windows;
};

// Whether the caption fits its box: on one line, or wrapped within its
// height.
bool captionFits(const QLabel& label) {
  if (label.wordWrap())
    return label.heightForWidth(label.width()) <= label.height();
  return QFontMetrics(label.font()).horizontalAdvance(label.text()) <= label.width();
}

// Panel1 lies over the transfer controls on purpose: they are not seen.
bool underPanel1(const QWidget* component) {
  return component != Form2->Panel1 && component->parentWidget() == Form2->Panel1->parentWidget() &&
         Form2->Panel1->geometry().intersects(component->geometry());
}

TEST_F(BesideEditorTest, ComponentsOfAPageNeitherOverlapNorCutTheirCaptions) {
  for (int index = 0; index < Form2->Abook->count(); ++index) {
    QWidget* page = Form2->Abook->page(index);
    std::vector<QWidget*> shown = shownOn(page, false);
    std::erase_if(shown, underPanel1);
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
            << "page " << index << ": " << nameOf(shown[i]) << " / " << nameOf(shown[j]);
    for (const QWidget* component : shownOn(page))
      if (const auto* label = qobject_cast<const QLabel*>(component);
          label && !underPanel1(label)) {
        EXPECT_TRUE(captionFits(*label)) << "page " << index << ": " << nameOf(label);
      }
  }
  EXPECT_TRUE(captionFits(*Form2->lbTit));
}

} // namespace

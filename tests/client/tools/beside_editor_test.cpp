// At the windows' default places the editor opens beside the tools window
// and over most of it, and the preview below the editor: what the author
// works with on the tools window must lie where the editor leaves it
// visible, and the preview must leave the editor's text and buttons alone.
#include "client/editor/Unit4.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

using test_support::ClientWindows;

namespace {

// The demo's screen: the tools window then reaches down to 918.
constexpr int kScreenHeight = 1000;
constexpr int kEditorWidths[] = {930, 1185};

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

// The windows where they start, with every part a state may show made
// visible: the newer version's offer, the registers group, the upload
// gauges.
class BesideEditorTest : public ::testing::Test {
protected:
  BesideEditorTest() {
    Form2->fitToScreenHeight(kScreenHeight);
    for (QWidget* part :
         std::initializer_list<QWidget*>{Form2->PanVrs, Form2->Pan1, Form2->G1, Form2->G2})
      part->show();
  }
  QRect editorAt(int width) {
    Form4->setWidth(width);
    return Form4->geometry();
  }
  ClientWindows windows;
};

TEST_F(BesideEditorTest, TheWindowsStartAtTheirDefaultPlaces) {
  EXPECT_EQ(Form2->pos(), QPoint(10, 51));
  EXPECT_EQ(Form4->pos(), QPoint(200, 51));
  EXPECT_EQ(Form4->height(), 475);
  EXPECT_EQ(Form2->height(), kScreenHeight - 82);
}

TEST_F(BesideEditorTest, NoComponentOfAnyPageLiesUnderTheEditorOrPastThePage) {
  const QRect editor = editorAt(kEditorWidths[0]);
  for (int index = 0; index < Form2->Abook->count(); ++index) {
    Form2->Abook->setPageIndex(index);
    QApplication::processEvents();
    QWidget* page = Form2->Abook->page(index);
    const QRect area = globalRect(page);
    ASSERT_EQ(area.bottom(), globalRect(Form2).bottom() - 2);
    for (const QWidget* component : shownOn(page)) {
      const QRect place = globalRect(component);
      EXPECT_FALSE(place.intersects(editor)) << "page " << index << ": " << nameOf(component)
                                             << " at " << place.x() << "," << place.y();
      EXPECT_TRUE(area.contains(place)) << "page " << index << ": " << nameOf(component);
    }
  }
}

TEST_F(BesideEditorTest, TheTitleBarsControlsLieBesideTheEditor) {
  const QRect editor = editorAt(kEditorWidths[0]);
  for (const QWidget* control :
       std::initializer_list<const QWidget*>{Form2->lbTit, Form2->Tic, Form2->BtFch})
    EXPECT_FALSE(globalRect(control).intersects(editor)) << nameOf(control);
}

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

TEST_F(BesideEditorTest, ThePreviewStartsClearOfTheEditor) {
  for (int width : kEditorWidths)
    EXPECT_FALSE(Form3->geometry().intersects(editorAt(width))) << width;
  EXPECT_GE(Form3->x(), Form2->x() + Form2->width());
}

} // namespace

// The screen-area editor: a statement opened on the picture of the screen,
// its rectangle dragged and resized, and the edit written back by the tools
// window's "Script" button.
#include "client/editor/Unit4.h"
#include "client/main/Unit3.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"
#include "tests/support/widgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <filesystem>
#include <gtest/gtest.h>

using test_support::ClientWindows;

namespace {

using test_support::click;

constexpr platform::Color kBackground = 0x203040;
constexpr platform::Color kPosition = platform::clLime;
constexpr platform::Color kElement = platform::clRed;
constexpr platform::Color kEdge = 0xFF0000; // blue

void send(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held,
                    Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// Presses at `from` within the shape, moves the pointer by `by` and lets go.
void drag(QWidget* shape, QPoint from, QPoint by) {
  send(shape, QEvent::MouseButtonPress, Qt::LeftButton, from);
  send(shape, QEvent::MouseMove, Qt::LeftButton, from + by);
  send(shape, QEvent::MouseButtonRelease, Qt::LeftButton, from + by);
}

std::string line(int index) {
  return Form4->Memo3->document()->findBlockByNumber(index).text().toStdString();
}

platform::Color telaPixel(int x, int y) {
  return platform::fromQColor(Form4->Tela->picture().pixelColor(x, y));
}

// An adventure with a standard screen, its position's picture filling the
// screen area and one element picture.
class AreaEditorTest : public ::testing::Test {
protected:
  AreaEditorTest() {
    Form1->Pfx = "ABC";
    Form1->Scp = "sala";
    Form1->AdvDir = windows.exeDir() + "ABC/";
    Form1->AdvScreen = "*";
    std::filesystem::create_directories(Form1->AdvDir);
    picture(920, 440, kPosition).save(QString::fromStdString(Form1->AdvDir + "sala.bmp"));
    picture(10, 10, kElement).save(QString::fromStdString(Form1->AdvDir + "porta.bmp"));
    Form3->WebFnd->setBrushColor(kBackground);
    setScreenArea("0", "0", "920", "440");
    Form4->TelPos->setContent("sala.bmp");
  }

  static QImage picture(int w, int h, platform::Color c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(platform::toQColor(c));
    return image;
  }
  static void setScreenArea(const char* px, const char* py, const char* wd, const char* ht) {
    Form2->TelPx->setContent(px);
    Form2->TelPy->setContent(py);
    Form2->TelWd->setContent(wd);
    Form2->TelHt->setContent(ht);
  }
  static void openOn(int index, platform::Image* button) {
    Unit4::CaretLine = index;
    click(button);
  }

  ClientWindows windows;
};

TEST_F(AreaEditorTest, ADraggedRectangleIsWrittenIntoTheScript) {
  Form4->Memo3->setText("telpos= sala.bmp\n    cmd= fig,10,20,100,50,porta.bmp,$saida\nfim");
  Form4->Pan1->setPageIndex(1);
  openOn(1, Form4->Image1);
  EXPECT_EQ(Unit4::AreaMode, kAreaElement);
  EXPECT_EQ(Form4->Pan1->pageIndex(), 0);
  EXPECT_EQ(Form2->Abook->pageIndex(), 3);
  EXPECT_EQ(Form4->width(), 930);
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(10, 20, 100, 50));
  EXPECT_EQ(Form4->Shp2->geometry(), QRect(102, 62, 8, 8));
  EXPECT_FALSE(Form4->Shp1->isHidden());
  EXPECT_EQ(Form4->Tela->size(), QSize(920, 440));
  EXPECT_EQ(telaPixel(5, 5), kPosition);
  EXPECT_EQ(telaPixel(60, 40), kElement); // the element's picture, stretched
  EXPECT_EQ(telaPixel(111, 71), kPosition);

  drag(Form4->Shp1, {30, 30}, {5, 0});
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(15, 20, 100, 50));
  EXPECT_EQ(Form4->Shp2->pos(), QPoint(107, 62));
  EXPECT_EQ(Unit4::AreaLine, "  cmd= fig,15,20,100,50,porta.bmp,$saida");
  EXPECT_EQ(line(1), "    cmd= fig,10,20,100,50,porta.bmp,$saida"); // not yet applied

  click(Form2->Image3); // the scripts page's "Script"
  EXPECT_EQ(Form4->Memo3->text(),
            "telpos= sala.bmp\n  cmd= fig,15,20,100,50,porta.bmp,$saida\nfim");
  EXPECT_EQ(Form4->Pan1->pageIndex(), 1);
  EXPECT_EQ(Unit4::AreaMode, kAreaClosed);
  EXPECT_EQ(platform::fromQColor(Form4->lbGrs->palette().color(QPalette::WindowText)),
            TForm4::kUnsavedColor);
  // A closed edit writes nothing more.
  drag(Form4->Shp1, {30, 30}, {5, 0});
  click(Form2->Image3);
  EXPECT_EQ(line(1), "  cmd= fig,15,20,100,50,porta.bmp,$saida");
  EXPECT_TRUE(windows.reports.empty());
}

TEST_F(AreaEditorTest, MovingAndResizingStayOnThePicture) {
  Form4->Memo3->setText("objjog= 10,20,100,50,30,4");
  openOn(0, Form4->Image5);
  ASSERT_EQ(Unit4::AreaMode, kAreaStatement);
  drag(Form4->Shp1, {10, 10}, {-500, -500});
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(0, 0, 100, 50));
  drag(Form4->Shp1, {10, 10}, {5000, 5000});
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(820, 390, 100, 50));
  drag(Form4->Shp2, {4, 4}, {-5000, -5000});
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(820, 390, 8, 8));
  drag(Form4->Shp1, {4, 4}, {-820, -390});
  drag(Form4->Shp2, {4, 4}, {5000, 5000});
  EXPECT_EQ(Form4->Shp2->pos(), QPoint(912, 432));
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(0, 0, 920, 440));
  EXPECT_EQ(Unit4::AreaLine, "  objjog= 0,0,920,440,30,4");
  // A pointer passing over the rectangle without a press moves nothing.
  send(Form4->Shp1, QEvent::MouseMove, Qt::NoButton, {50, 50});
  EXPECT_EQ(Form4->Shp1->pos(), QPoint(0, 0));
}

TEST_F(AreaEditorTest, RightPressesCycleThePen) {
  Form4->Memo3->setText("tela= 0,0,100,100");
  openOn(0, Form4->Image3);
  EXPECT_EQ(Form4->Shp1->penColor, platform::clBlack);
  EXPECT_EQ(Form4->Shp1->penStyle, platform::PenStyle::Dot);
  EXPECT_EQ(Form4->Shp1->brushStyle, platform::BrushStyle::Clear);
  const platform::Color pens[] = {0x000000, 0xFFFFFF, 0xFFFF00, 0x0000FF,
                                  0x000080, 0x00FF00, 0xFF0000, 0x000000};
  for (platform::Color pen : pens) {
    send(Form4->Shp1, QEvent::MouseButtonPress, Qt::RightButton, {5, 5});
    send(Form4->Shp1, QEvent::MouseButtonRelease, Qt::RightButton, {5, 5});
    EXPECT_EQ(Form4->Shp1->penColor, pen);
    // Any other button leaves the pen.
    for (Qt::MouseButton other : {Qt::LeftButton, Qt::MiddleButton}) {
      send(Form4->Shp2, QEvent::MouseButtonPress, other, {2, 2});
      send(Form4->Shp2, QEvent::MouseButtonRelease, other, {2, 2});
    }
    EXPECT_EQ(Form4->Shp1->penColor, pen);
  }
}

TEST_F(AreaEditorTest, AnAreaStatementKeepsEverythingAfterItsHeight) {
  Form4->Memo3->setText("  texto= 0,0,200,100,5,Arial,FFFFFF,bIu000000");
  openOn(0, Form4->Image3);
  ASSERT_EQ(Unit4::AreaMode, kAreaStatement);
  EXPECT_EQ(Unit4::Area.AreaP5, "5,Arial,FFFFFF,bIu000000");
  drag(Form4->Shp1, {5, 5}, {0, 7});
  click(Form2->Image3);
  EXPECT_EQ(line(0), "  texto= 0,7,200,100,5,Arial,FFFFFF,bIu000000");
}

TEST_F(AreaEditorTest, ATextElementIsWrittenAtItsCorner) {
  Form4->Memo3->setText("  cmd= lnk,300,100,100,100,7,WWWW,$script");
  openOn(0, Form4->Image1);
  ASSERT_EQ(Unit4::AreaMode, kAreaElement);
  int drawn = 0;
  for (int y = 100; y < 140; ++y)
    for (int x = 300; x < 400; ++x)
      drawn += telaPixel(x, y) != kPosition;
  EXPECT_GT(drawn, 50);
  EXPECT_EQ(telaPixel(299, 99), kPosition);
}

// How many rows of the picture below (x, y) hold the text's pixels.
int drawnHeight(int x, int y) {
  int rows = 0;
  for (int row = y; row < y + 60; ++row)
    for (int col = x; col < x + 200; ++col)
      if (telaPixel(col, row) != kPosition) {
        ++rows;
        break;
      }
  return rows;
}

// A size code sets the font for this and later text elements; an unknown
// code keeps the size it found.
TEST_F(AreaEditorTest, SizeCodesSetTheTextFont) {
  const char* codes[] = {"1", "7", "x"};
  int heights[3];
  for (int i = 0; i < 3; ++i) {
    Form4->Memo3->setText(std::string("cmd= txt,10,10,100,100,") + codes[i] + ",Wg");
    openOn(0, Form4->Image1);
    heights[i] = drawnHeight(10, 10);
  }
  EXPECT_GT(heights[0], 0);
  EXPECT_GT(heights[1], 2 * heights[0]);
  EXPECT_EQ(heights[2], heights[1]);
}

TEST_F(AreaEditorTest, APanelPictureGivesTheScreenItsSize) {
  picture(640, 480, platform::clWhite).save(QString::fromStdString(Form1->AdvDir + "painel.bmp"));
  Form2->ImgPan->setContent("painel.bmp");
  setScreenArea("100", "50", "200", "100");
  Form4->Memo3->setText("tela= 0,0,10,10");
  openOn(0, Form4->Image3);
  EXPECT_EQ(Form4->Tela->size(), QSize(640, 480));
  EXPECT_EQ(telaPixel(99, 49), platform::clWhite);
  EXPECT_EQ(telaPixel(100, 50), kPosition);
  EXPECT_EQ(telaPixel(300, 150), platform::clWhite);
}

// Every picture is read into the same work picture; one that cannot be
// read must show nothing, not the picture loaded before it.
TEST_F(AreaEditorTest, APictureThatCannotBeReadShowsNoEarlierPicture) {
  Form4->Memo3->setText("cmd= fig,0,0,30,30,porta.bmp\ntela= 0,0,200,100");
  openOn(0, Form4->Image1); // the element's 10 x 10 picture is the last read
  Form2->ImgPan->setContent("painel.bmp");
  openOn(1, Form4->Image3);
  EXPECT_EQ(Form4->Tela->size(), QSize(920, 440));
  EXPECT_EQ(telaPixel(600, 300), kPosition);
  drag(Form4->Shp1, {5, 5}, {5, 5});
  click(Form2->Image3);
  EXPECT_EQ(line(1), "  tela= 5,5,200,100");

  Form2->ImgPan->setContent("");
  openOn(0, Form4->Image1);
  Form4->TelPos->setContent("nada.bmp");
  openOn(1, Form4->Image3);
  EXPECT_EQ(telaPixel(5, 5), kBackground);

  // A position picture blue at its right edge, then an element picture
  // that cannot be read: its area shows the screen beneath, unstretched.
  QImage position = picture(920, 440, kPosition);
  for (int y = 0; y < 440; ++y)
    for (int x = 800; x < 920; ++x)
      position.setPixelColor(x, y, platform::toQColor(kEdge));
  position.save(QString::fromStdString(Form1->AdvDir + "quadro.bmp"));
  Form4->TelPos->setContent("quadro.bmp");
  Form4->Memo3->setText("cmd= img,10,20,100,50,nada.bmp");
  openOn(0, Form4->Image1);
  EXPECT_EQ(telaPixel(850, 300), kEdge);
  EXPECT_EQ(telaPixel(105, 40), kPosition);
  EXPECT_TRUE(windows.reports.empty());
}

// A rectangle read past the picture's edge comes back onto it when resized,
// never below 8 x 8.
TEST_F(AreaEditorTest, ARectanglePastThePictureComesBackWhenResized) {
  picture(640, 360, platform::clWhite).save(QString::fromStdString(Form1->AdvDir + "painel.bmp"));
  Form2->ImgPan->setContent("painel.bmp");
  Form4->Memo3->setText("cmd= img,700,20,100,50,porta.bmp");
  openOn(0, Form4->Image1);
  ASSERT_EQ(Form4->Tela->size(), QSize(640, 360));
  drag(Form4->Shp2, {4, 4}, {1, 1});
  EXPECT_EQ(Form4->Shp1->geometry(), QRect(632, 20, 8, 51));
  EXPECT_EQ(Form4->Shp2->pos(), QPoint(632, 63));
  click(Form2->Image3);
  EXPECT_EQ(line(0), "  cmd= img,632,20,8,51,porta.bmp");
}

TEST_F(AreaEditorTest, WithoutAPanelPictureTheScreenIsTheParametersSize) {
  Form1->AdvScreen = "1";
  setScreenArea("50", "20", "300", "200");
  Form4->Memo3->setText("tela= 0,0,10,10");
  openOn(0, Form4->Image3);
  EXPECT_EQ(Form4->Tela->size(), QSize(300, 200));
  EXPECT_EQ(Unit4::PreviewBitmap->format(), QImage::Format_RGB888);
  EXPECT_EQ(telaPixel(10, 10), kBackground);
  EXPECT_EQ(telaPixel(60, 30), kPosition); // pushed past the bottom-right edges
  EXPECT_EQ(telaPixel(299, 199), kPosition);
}

// An opening that fails leaves no edit open: neither the rectangle of an
// earlier edit nor the failed one can write over the caret line.
TEST_F(AreaEditorTest, AFailedOpeningLeavesNoEdit) {
  const struct {
    const char* line;
    const char* screenWidth;
    bool reported;
  } cases[] = {
      {"  cmd= fig,a,20,100,50", "920", true},      {"  cmd= fig,10,20", "920", true},
      {"  // cmd= fig,10,20,100,50", "920", false}, {"  ifreg= 1,2,cmd=fig,1,2,3,4", "920", false},
      {"  cmd= fig,10,20,100,50", "100000", true},  {"  cmd= fig,10,20,100,50", "-5", true},
  };
  for (const auto& c : cases) {
    Form4->Memo3->setText(std::string("cmd= fig,0,0,30,30\n") + c.line);
    setScreenArea("0", "0", "920", "440");
    openOn(0, Form4->Image1);
    ASSERT_EQ(Unit4::AreaMode, kAreaElement);
    drag(Form4->Shp1, {5, 5}, {3, 3});
    Form1->AdvScreen = "1";
    setScreenArea("0", "0", c.screenWidth, "440");
    windows.reports.clear();
    openOn(1, Form4->Image1);
    EXPECT_EQ(Unit4::AreaMode, kAreaClosed) << c.line;
    EXPECT_EQ(!windows.reports.empty(), c.reported) << c.line;
    drag(Form4->Shp1, {5, 5}, {3, 3});
    Unit4::CaretLine = 0;
    click(Form2->Image3);
    EXPECT_EQ(Form4->Memo3->text(), std::string("cmd= fig,0,0,30,30\n") + c.line) << c.line;
    Form1->AdvScreen = "*";
  }
}

// Lines inserted above the statement, or another script loaded, while the
// edit is open: the edit is dropped with a status text and no line is lost.
TEST_F(AreaEditorTest, AnEditWhoseLineMovedIsDropped) {
  Form4->Memo3->setText("inicio\ncmd= fig,10,20,100,50,porta.bmp\nfim");
  openOn(1, Form4->Image1);
  drag(Form4->Shp1, {5, 5}, {10, 0});
  Unit4::CaretLine = 0;
  click(Form4->Label6); // "img" inserted above
  click(Form2->Image3);
  EXPECT_EQ(Form4->Memo3->text(),
            "  cmd= img,0,0,100,100,imagem\ninicio\ncmd= fig,10,20,100,50,porta.bmp\nfim");
  EXPECT_NE(Form2->Stc->caption().find("descartada"), std::string::npos);
  EXPECT_EQ(Unit4::AreaMode, kAreaClosed);

  // The caret moved elsewhere, the line standing where it stood: written
  // over the line it came from.
  Form4->Memo3->setText("inicio\ncmd= fig,10,20,100,50,porta.bmp\nfim");
  openOn(1, Form4->Image1);
  drag(Form4->Shp1, {5, 5}, {10, 0});
  Unit4::CaretLine = 2;
  click(Form2->Image3);
  EXPECT_EQ(Form4->Memo3->text(), "inicio\n  cmd= fig,20,20,100,50,porta.bmp\nfim");

  Form4->Memo3->setText("inicio\ncmd= fig,10,20,100,50,porta.bmp\nfim");
  openOn(1, Form4->Image1);
  drag(Form4->Shp1, {5, 5}, {10, 0});
  Form1->Scp = "outro";
  click(Form2->Image3);
  EXPECT_EQ(Form4->Memo3->text(), "inicio\ncmd= fig,10,20,100,50,porta.bmp\nfim");
}

TEST_F(AreaEditorTest, ScriptWithNoEditOpenChangesNoLine) {
  Form4->Memo3->setText("cmd= fig,10,20,100,50");
  Form4->lbGrs->setFontColor(TForm4::kSavedColor);
  click(Form2->Image3);
  EXPECT_EQ(Form4->Memo3->text(), "cmd= fig,10,20,100,50");
  EXPECT_EQ(platform::fromQColor(Form4->lbGrs->palette().color(QPalette::WindowText)),
            TForm4::kUnsavedColor);
}

} // namespace

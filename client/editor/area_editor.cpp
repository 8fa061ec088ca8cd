// The screen-area editor (Pan1 page 0): a statement's x, y, width and
// height set by moving and resizing a rectangle over a picture of the
// position's screen, and written back over the statement's line.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/core/preview_address.h"
#include "client/editor/checked_text.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "platform/ui/application.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <span>

namespace {

constexpr int kScriptsPage = 3; // of the tools window
constexpr int kStandardWidth = 920, kStandardHeight = 440;
constexpr platform::Color kHandleFill = 0x4080FF;
constexpr platform::Color kHandlePen = 0xC08000;
constexpr const char* kLineMoved =
    "Edição de área descartada: a linha do script mudou desde que foi aberta.";

constexpr std::string_view kPictureElements[] = {"fig", "img", "ico", "btn", "tlk", "shp"};
constexpr std::string_view kTextElements[] = {"txt", "msg", "lnk"};

bool isOneOf(const std::string& function, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), function) != names.end();
}

// The side column's rows left free above each set of templates.
struct AreaButtonPlace {
  platform::Image* TForm4::*button;
  platform::Label* TForm4::*caption;
  int top;
  const char* text;
};

const AreaButtonPlace kAreaButtons[] = {
    {&TForm4::Image1, &TForm4::lbEditLink, 44, "Editar link cmd="},
    {&TForm4::Image5, &TForm4::lbObjectAreas, 98, "Área de objetos"},
    {&TForm4::Image3, &TForm4::lbSpecialAreas, 136, "Áreas especiais"},
};

AreaRect rectOf(const QWidget& widget) {
  return {widget.x(), widget.y(), widget.width(), widget.height()};
}

std::string lineAt(QTextDocument* document, int index) {
  const QTextBlock block = document->findBlockByNumber(index);
  return block.isValid() ? block.text().toStdString() : std::string();
}

} // namespace

// The rectangle and its handle lie over the picture; both stay hidden
// until the first edit opens.
void TForm4::createAreaEditor() {
  QWidget* page = Pan1->page(0);
  Tela = new platform::Image(page);
  Tela->setBounds(0, 0, kStandardWidth, kStandardHeight);
  Shp1 = new platform::Shape(page);
  Shp1->penStyle = platform::PenStyle::Dot;
  Shp1->brushStyle = platform::BrushStyle::Clear;
  Shp1->penColor = platform::clBlack;
  Shp1->hide();
  Shp2 = new platform::Shape(page);
  Shp2->setBounds(0, 0, kHandleSize, kHandleSize);
  Shp2->setBrushColor(kHandleFill);
  Shp2->penColor = kHandlePen;
  Shp2->hide();
  for (const AreaButtonPlace& place : kAreaButtons) {
    auto* button = new platform::Image(Pan1->page(1));
    button->setBounds(775, place.top + 1, 20, 14);
    this->*place.button = button;
    auto* caption = new platform::Label(Pan1->page(1), place.text);
    caption->setTransparent(true);
    caption->setBounds(799, place.top, 116, 16);
    this->*place.caption = caption;
  }
}

void TForm4::wireAreaEditor() {
  for (platform::Image* button : {Image1, Image5, Image3})
    setButtonFaces(*button, ButtonFace::Small);
  Image1->onClick = [this] { Image1Click(); };
  Image5->onClick = [this] { Image5Click(); };
  Image3->onClick = [this] { Image5Click(); };
  for (platform::Shape* shape : {Shp1, Shp2}) {
    shape->onMouseDown = [this, shape](platform::MouseButton b, int x, int y) {
      Shp1MouseDown(shape, b, x, y);
    };
    shape->onMouseUp = [this](platform::MouseButton, int, int) { Shp1MouseUp(); };
  }
  Shp1->onMouseMove = [this](int x, int y) { Shp1MouseMove(x, y); };
  Shp2->onMouseMove = [this](int x, int y) { Shp2MouseMove(x, y); };
}

void TForm4::Image1Click() {
  openAreaEdit(readElementLine(lineAt(Memo3->document(), Unit4::CaretLine)));
}

void TForm4::Image5Click() {
  openAreaEdit(readAreaLine(lineAt(Memo3->document(), Unit4::CaretLine)));
}

// An edit still open is replaced without being applied. The edit counts as
// open only once everything has been read and drawn: a line that is not
// handled, a field or parameter that is no whole number, or a picture that
// cannot be read leaves no edit open, so nothing can be rebuilt from it.
void TForm4::openAreaEdit(const std::optional<AreaEdit>& edit) {
  const std::string line = lineAt(Memo3->document(), Unit4::CaretLine);
  Unit4::AreaMode = kAreaClosed;
  Unit4::Area = {};
  Unit4::AreaLine = trimBlanks(line);
  if (!edit)
    return;
  const AreaFields& f = edit->fields;
  const AreaRect area{areaNumber(f.AreaX), areaNumber(f.AreaY), areaNumber(f.AreaWidth),
                      areaNumber(f.AreaHeight)};
  Form2->Abook->setPageIndex(kScriptsPage);
  Pan1->setPageIndex(0);
  setWidth(kEditorWidth);
  Unit4::Area = f;
  Unit4::AreaLine = line;
  DrawScreenPreview();
  drawAreaElement();
  placeArea(area);
  Unit4::AreaSource = {Unit4::CaretLine, line, Form1->Scp};
  Unit4::AreaMode = edit->mode;
}

// A picture element shows its picture stretched into its area, a text
// element its text; the work picture is emptied first, so a picture that
// cannot be read shows nothing rather than the last picture loaded.
void TForm4::drawAreaElement() {
  const AreaFields& f = Unit4::Area;
  const QRect area(areaNumber(f.AreaX), areaNumber(f.AreaY), areaNumber(f.AreaWidth),
                   areaNumber(f.AreaHeight));
  if (isOneOf(f.AreaFunc, kPictureElements)) {
    if (!f.AreaP5.empty())
      Form1->FetchAdventureFile(f.AreaP5);
    ImgTmp->clearPicture();
    Form1->LoadPictureFile(f.AreaP5, ImgTmp);
    if (!ImgTmp->picture().isNull())
      QPainter(&Tela->canvas()).drawImage(area, ImgTmp->picture());
  } else if (isOneOf(f.AreaFunc, kTextElements)) {
    if (const std::optional<int> points = textSizePoints(f.AreaP5))
      mTelaFont.setPointSize(*points);
    QPainter painter(&Tela->canvas());
    painter.setFont(mTelaFont);
    painter.drawText(QRect(area.topLeft(), QSize(1, 1)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                     QString::fromStdString(f.AreaP6));
  }
}

void TForm4::placeArea(const AreaRect& area) {
  Shp1->setBounds(area.left, area.top, area.width, area.height);
  Shp2->move(area.left + area.width - kHandleSize, area.top + area.height - kHandleSize);
  Shp1->show();
  Shp2->show();
  Shp1->raise();
  Shp2->raise();
}

// The screen area's numbers are checked before anything is drawn, so a
// size that would make a huge picture is refused as a malformed number is.
// The work picture is emptied before each load: a picture that cannot be
// read must not leave the size or the look of the last picture loaded.
void TForm4::DrawScreenPreview() {
  const AreaRect screen = screenArea(Form2->TelPx->content(), Form2->TelPy->content(),
                                     Form2->TelWd->content(), Form2->TelHt->content());
  QImage& bitmap = *Unit4::PreviewBitmap;
  bitmap = QImage();
  if (!Form2->ImgPan->content().empty()) {
    ImgTmp->clearPicture();
    Form1->LoadPictureFile(Form2->ImgPan->content(), ImgTmp);
    bitmap = ImgTmp->picture().convertToFormat(QImage::Format_RGB888);
  }
  // Without a panel picture, or with one that cannot be read, the screen
  // is the adventure's ground at the game window's size.
  if (bitmap.isNull()) {
    const bool standard = Form1->AdvScreen == "*";
    bitmap = QImage(standard ? kStandardWidth : screen.width,
                    standard ? kStandardHeight : screen.height, QImage::Format_RGB888);
    bitmap.fill(platform::toQColor(Form3->WebFnd->brushColor()));
  }
  ImgTmp->clearPicture();
  Form1->LoadPictureFile(TelPos->content(), ImgTmp);
  if (!ImgTmp->picture().isNull())
    QPainter(&bitmap).drawImage(QRect(screen.left, screen.top, screen.width, screen.height),
                                ImgTmp->picture());
  Tela->setBounds(0, 0, bitmap.width(), bitmap.height());
  Tela->setPicture(bitmap);
  Tela->repaint();
}

void TForm4::Shp1MouseDown(platform::Shape*, platform::MouseButton Button, int X, int Y) {
  Unit4::Drag.press(X, Y);
  if (Button != platform::MouseButton::Right)
    return;
  Shp1->penColor = AreaPenColors[Unit4::AreaPenIndex];
  Unit4::AreaPenIndex = nextPenIndex(Unit4::AreaPenIndex);
  Shp1->update();
}

// The grabbed point stays under the pointer; the picture repaints while
// the rectangle moves.
void TForm4::Shp1MouseMove(int X, int Y) {
  if (!Unit4::Drag.Dragging)
    return;
  const AreaRect area =
      moveArea(rectOf(*Shp1), Shp1->left() + X - Unit4::Drag.DragX,
               Shp1->top() + Y - Unit4::Drag.DragY, Tela->width(), Tela->height());
  Shp1->move(area.left, area.top);
  Shp2->move(area.left + area.width - kHandleSize, area.top + area.height - kHandleSize);
  platform::Application::processMessages();
  takeAreaFromRectangle();
}

void TForm4::Shp2MouseMove(int X, int Y) {
  if (!Unit4::Drag.Dragging)
    return;
  const AreaRect area =
      resizeArea(rectOf(*Shp1), Shp2->left() + X - Unit4::Drag.DragX,
                 Shp2->top() + Y - Unit4::Drag.DragY, Tela->width(), Tela->height());
  Shp1->setBounds(area.left, area.top, area.width, area.height);
  Shp2->move(area.left + area.width - kHandleSize, area.top + area.height - kHandleSize);
  takeAreaFromRectangle();
}

void TForm4::takeAreaFromRectangle() {
  Unit4::Area.AreaX = std::to_string(Shp1->left());
  Unit4::Area.AreaY = std::to_string(Shp1->top());
  Unit4::Area.AreaWidth = std::to_string(Shp1->width());
  Unit4::Area.AreaHeight = std::to_string(Shp1->height());
}

// Every release rebuilds the statement, moved or not; with no edit open
// there is nothing to rebuild.
void TForm4::Shp1MouseUp() {
  Unit4::Drag.release();
  if (const std::optional<std::string> line = rebuildAreaLine({Unit4::AreaMode, Unit4::Area}))
    Unit4::AreaLine = *line;
}

void TForm4::ApplyAreaEdit() {
  if (Unit4::AreaMode != kAreaClosed && !writeAreaLine())
    Form2->Stc->setCaption(kLineMoved);
  lbGrs->setFontColor(kUnsavedColor);
  Unit4::AreaMode = kAreaClosed;
}

// Templates, the syntax check or another script may have moved the lines
// since the edit opened: the edit is written only over the line it was
// taken from, while that line still stands where it stood.
bool TForm4::writeAreaLine() {
  const Unit4::AreaOrigin& source = Unit4::AreaSource;
  const QTextBlock block = Memo3->document()->findBlockByNumber(source.index);
  if (!block.isValid() || block.text().toStdString() != source.line || Form1->Scp != source.script)
    return false;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(QString::fromStdString(Unit4::AreaLine), plainTextFormat());
  return true;
}

// The map's files, the position editor and the drawing of one cell.
#include "client/core/map/map_bitmap.h"
#include "client/core/map/map_grid.h"
#include "client/core/whole_file.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"
#include "platform/ui/application.h"

#include <QFontMetrics>
#include <QPainter>
#include <filesystem>
#include <stdexcept>

using namespace mapcore;

namespace {

constexpr platform::Color kMapGround = 0xCECECE;

std::string mapPath(const char* name) {
  return Form1->AdvDir + name;
}

bool isFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The map picture as the bytes of a Windows bitmap file, written into
// `bytes` straight from the picture's pixels; raises rather than give no
// bytes, which would be written as an empty map file.
const std::string& bitmapBytes(const QImage& picture, std::string& bytes) {
  const bool words =
      picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32;
  const QImage map = words ? picture : picture.convertToFormat(QImage::Format_RGB32);
  const PixelRows rows{reinterpret_cast<const std::uint32_t*>(map.constBits()), map.width(),
                       map.height(), std::size_t(map.bytesPerLine()) / 4};
  if (map.isNull() || !writeBitmapFile(rows, bytes))
    throw std::runtime_error("Cannot write file " + mapPath("mapa.bmp"));
  return bytes;
}

// Enter in a one-line edit runs its handler.
void onEnter(platform::Edit* edit, std::function<void()> handler) {
  QObject::connect(edit, &QLineEdit::returnPressed, edit,
                   [handler] { platform::Application::guard(handler); });
}

} // namespace

void TForm6::wirePositionPage() {
  Image2->onClick = [this] { Image2Click(); };
  Image3->onClick = [this] { Image3Click(); };
  Img->onClick = [this] { ImgClick(); };
  for (platform::Edit* field : {NoPos, Norte, Leste, Sul, Oeste})
    onEnter(field, [this] { NoPosKeyPress(); });
  onEnter(Edit1, [this] { Edit1KeyPress(); });
}

void TForm6::setMapLines(const MapLines& lines) {
  mLines = readMapText(mapFileText(lines));
  MapLines shown = mLines;
  for (std::string& line : shown)
    line = shownText(line);
  Memo1->setText(mapFileText(shown));
}

void TForm6::LoadMap() {
  setMapLines(loadOrCreateMapFile(mapPath("mapa.txt")));
  loadMapPicture();
  const std::string background = shownText(mapLines()[kBackgroundLine]);
  Edit1->setContent(background);
  showBackground(background);
  // Arial 12 points on the screen's 96 dots an inch.
  mMapFont = QFont("Arial");
  mMapFont.setPixelSize(16);
}

void TForm6::loadMapPicture() {
  platform::Image& map = *Form1->Mapa;
  // The map's scroll box reaches every cell whatever size the map had.
  map.setBounds(0, 0, kMapWidth, kMapHeight);
  Form1->Sb1->setContentSize(kMapWidth, kMapHeight);
  if (isFile(mapPath("mapa.bmp"))) {
    QImage picture;
    if (!picture.load(QString::fromStdString(mapPath("mapa.bmp")), "BMP"))
      throw std::runtime_error("Cannot read file " + mapPath("mapa.bmp"));
    map.setPicture(picture);
    mTextGround = platform::clWhite;
  } else {
    map.clearPicture();
    QImage picture(kMapWidth, kMapHeight, QImage::Format_RGB32);
    picture.fill(platform::toQColor(kMapGround));
    map.setPicture(picture);
    mTextGround = kMapGround;
    replaceFileWhole(mapPath("mapa.bmp"), bitmapBytes(picture, mBitmapBytes));
  }
  // Fixed, not the bottom-left pixel's: a stamp on that cell must not hide
  // the whole background.
  map.setTransparentColor(kMapGround);
}

void TForm6::showBackground(const std::string& name) {
  if (!name.empty() && isFile(Form1->AdvDir + name)) {
    Form1->Fundo->setBounds(0, 0, kMapWidth, kMapHeight);
    Form1->LoadPictureFile(name, Form1->Fundo);
  } else {
    Form1->Fundo->clearPicture();
  }
}

void TForm6::SetTileImage(const std::string& Code) {
  // An unknown code shows the empty cell, never the tile shown before.
  if (!isTileCode(Code)) {
    Img->assignPicture(*Vazio);
    return;
  }
  Img->assignPicture(*tiles()[std::stoi(Code) - 10]);
}

void TForm6::ShowPosition(int N) {
  if (N < 0 || N >= kPositionCount)
    return;
  CurPos = N;
  lbCoords->setCaption(coordsCaption(N));
  const std::string line = shownText(mapLines()[N]);
  if (line.empty()) {
    for (platform::Edit* field : {NoPos, Norte, Sul, Leste, Oeste})
      field->setContent("");
    Img->clearPicture();
    return;
  }
  const PositionLine position = parsePositionLine(line);
  SetTileImage(position.code);
  NoPos->setContent(position.name);
  Norte->setContent(position.north);
  Leste->setContent(position.east);
  Sul->setContent(position.south);
  Oeste->setContent(position.west);
  const PixelRect cell = cellRect(cellOf(N));
  drawOnMap(Img->picture(), cell.left, cell.top);
  drawPositionMarks(position, cell.left, cell.top);
}

// The name and the exits' arrows over the tile just drawn at (x, y).
void TForm6::drawPositionMarks(const PositionLine& position, int x, int y) {
  QImage& map = Form1->Mapa->canvas();
  if (map.isNull())
    return;
  if (!position.name.empty()) {
    QPainter painter(&map);
    painter.setFont(mMapFont);
    const QString name = QString::fromStdString(position.name);
    const QFontMetrics metrics(mMapFont);
    painter.fillRect(x + 25, y + 30, metrics.horizontalAdvance(name), metrics.height(),
                     platform::toQColor(mTextGround));
    painter.setPen(Qt::black);
    painter.drawText(x + 25, y + 30 + metrics.ascent(), name);
  }
  const std::pair<const std::string*, std::pair<platform::Image*, QPoint>> arrows[] = {
      {&position.north, {stNor, QPoint(45, 5)}},
      {&position.east, {stLes, QPoint(85, 30)}},
      {&position.south, {stSul, QPoint(45, 55)}},
      {&position.west, {stOes, QPoint(5, 30)}}};
  for (const auto& [exit, arrow] : arrows)
    if (!exit->empty())
      drawOnMap(arrow.first->picture(), x + arrow.second.x(), y + arrow.second.y());
}

void TForm6::drawOnMap(const QImage& picture, int x, int y) {
  QImage& map = Form1->Mapa->canvas();
  if (map.isNull() || picture.isNull())
    return;
  QPainter painter(&map);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(x, y, picture);
}

void TForm6::saveMapFiles() {
  replaceFileWhole(mapPath("mapa.bmp"), bitmapBytes(Form1->Mapa->picture(), mBitmapBytes));
  saveMapFile(mapPath("mapa.txt"), mapLines());
}

// Only stamping gives a cell a position: an empty line stays empty.
void TForm6::Image2Click() {
  MapLines lines = mapLines();
  const std::optional<std::string> line =
      updatedLine(lines[CurPos], {"", NoPos->content(), Norte->content(), Leste->content(),
                                  Sul->content(), Oeste->content()});
  if (!line)
    return;
  lines[CurPos] = *line;
  setMapLines(lines);
  ShowPosition(CurPos);
  saveMapFiles();
}

// The editor keeps showing the deleted position's values.
void TForm6::Image3Click() {
  const PixelRect cell = cellRect(cellOf(CurPos));
  drawOnMap(Vazio->picture(), cell.left, cell.top);
  MapLines lines = mapLines();
  lines[CurPos].clear();
  setMapLines(lines);
  saveMapFiles();
}

// Written at once: a background chosen and followed by no other change
// would otherwise be lost with the run.
void TForm6::Edit1KeyPress() {
  std::string name = Edit1->content();
  std::erase_if(name, [](char c) { return c == '\r' || c == '\n'; });
  MapLines lines = mapLines();
  lines[kBackgroundLine] = keptLine(lines[kBackgroundLine], name);
  setMapLines(lines);
  saveMapFile(mapPath("mapa.txt"), mapLines());
  showBackground(name);
}

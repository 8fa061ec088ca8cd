// Pages 4, 5 and 11 of the editor: the adventure's players, its banners
// with the banner service's account, and its global variables.
#include "client/editor/Unit4.h"

#include "client/core/protocol.h"
#include "client/core/tools_replies.h"
#include "client/main/Unit1.h"
#include "client/main/button_faces.h"
#include "client/main/forms.h"
#include "client/main/layout_table.h"
#include "platform/core/multipart.h"

#include <QHeaderView>
#include <filesystem>

namespace {

constexpr int kPlayers = 4;
constexpr int kBanners = 5;
constexpr int kVariables = 11;
constexpr int kCellWidth = 131;

struct Caption {
  int page;
  Box box;
  const char* text;
};

const Caption kCaptions[] = {
    {kPlayers, {10, 4, 400, 16}, "Controle de jogadores da aventura:"},
    {kPlayers, {4, 24, 127, 16}, "Início"},
    {kPlayers, {135, 24, 127, 16}, "Término"},
    {kPlayers, {266, 24, 127, 16}, "Qtd"},
    {kPlayers, {397, 24, 127, 16}, "Posição"},
    {kPlayers, {528, 24, 127, 16}, "IP"},
    {kPlayers, {659, 24, 127, 16}, "Ult Script"},
    {kPlayers, {790, 24, 127, 16}, "Idx"},
    {kBanners, {10, 4, 400, 16}, "Controle de banners da aventura:"},
    {kBanners, {10, 24, 250, 16}, "Servidor web"},
    {kBanners, {270, 24, 250, 16}, "Banners locais"},
    {kBanners, {554, 119, 200, 16}, "Deletar do servidor..."},
    {kBanners, {554, 149, 200, 16}, "Upload do banner"},
    {kVariables, {10, 4, 400, 16}, "Variáveis glabais:"},
    {kVariables, {10, 24, 440, 16}, "Valores para inicialização do jogo"},
    {kVariables, {465, 24, 440, 16}, "Valores atuais"},
    {kVariables, {34, 404, 150, 16}, "Atualizar dados"},
    {kVariables, {224, 404, 150, 16}, "Restartar valores"},
};

platform::Image* button(QWidget* page, int left, int top, ButtonFace face) {
  auto* image = new platform::Image(page);
  image->setGeometry(QRect(QPoint(left, top), faceSize(face)));
  setButtonFaces(*image, face);
  return image;
}

platform::Memo* variablesMemo(QWidget* page, int left) {
  auto* memo = new platform::Memo(page);
  memo->setGeometry(left, 44, 445, 340);
  memo->setWordWrap(false);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return memo;
}

// The grids show cells alone: no fixed rows or columns.
void plainGrid(platform::StringGrid* grid) {
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
}

} // namespace

void TForm4::createPlayersBannersVarsPages() {
  for (const Caption& caption : kCaptions)
    placeAt(new platform::Label(Pan1->page(caption.page), caption.text), caption.box);
  Cad->setGeometry(0, 44, 920, 396);
  plainGrid(Cad);
  Cad->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (int col = 0; col < 7; ++col)
    Cad->setColumnWidth(col, kCellWidth);

  QWidget* banners = Pan1->page(kBanners);
  Lbx1->setGeometry(10, 44, 250, 300);
  File3 = new platform::FileListBox(banners);
  File3->setGeometry(270, 44, 250, 300);
  File3->setFileMask("*.png;*gif;*jpg");
  Cad2 = new platform::StringGrid(banners, 5, 2);
  Cad2->setGeometry(530, 44, 380, 60);
  plainGrid(Cad2);
  Image13 = button(banners, 530, 120, ButtonFace::Small);
  Image4 = button(banners, 530, 150, ButtonFace::Small);
  lbMkt = new platform::Label(banners, "...");
  lbMkt->setGeometry(10, 360, 600, 16);
  lbMkt->setFontColor(platform::clMaroon);
  lbMkt->hide();
  btMkt = button(banners, 10, 385, ButtonFace::Small);
  btMkt->hide();
  btMkt->onClick = [this] { btMktClick(); };

  QWidget* variables = Pan1->page(kVariables);
  Memo8 = variablesMemo(variables, 10);
  Memo9 = variablesMemo(variables, 465);
  Image21 = button(variables, 10, 395, ButtonFace::Tall);
  Image21->onClick = [this] { Image21Click(); };
  Image20 = button(variables, 200, 405, ButtonFace::Small);
  Image20->onClick = [this] { Image20Click(); };
  Stv = new platform::Label(variables, "Status...");
  Stv->setGeometry(400, 404, 510, 16);
  // The web page's handler: it copies that page's status, not this one's.
  Stv->onClick = [this] { StiClick(); };
}

void TForm4::ShowPlayers(const std::string& Prefix) {
  Form1->ListUsers(Prefix);
}

// A folder that cannot be made raises the platform's error, and File3 keeps
// the folder it showed.
void TForm4::PrepareBannerFolder() {
  const std::string folder = Form1->ExeDir + Form1->Pfx + "/banners";
  if (!std::filesystem::is_directory(folder))
    std::filesystem::create_directory(folder);
  File3->setDirectory(folder);
}

void TForm4::btMktClick() {
  const auto reply =
      readBannerReply(Form1->HttpGetText(Form1->loginRequest(Form1->BaseUrl, "mktNew")));
  if (const auto* refusal = std::get_if<std::string>(&reply)) {
    lbMkt->setCaption(*refusal);
    return;
  }
  const BannerLines& lines = std::get<BannerLines>(reply);
  MktLine1 = lines.line1;
  MktLine2 = lines.line2;
  lbMkt->hide();
  btMkt->hide();
  Form1->ListImages(1);
  PrepareBannerFolder();
}

namespace {

// Posts one of the two texts; the reply, "Ok" when it was stored.
std::string postVariables(const std::string& text, const char* cmd) {
  platform::MultipartBody body;
  body.addFormField("texto", text);
  return Form1->Http->post(
      Form1->loginRequest(Form1->BaseUrl2, "scpPtVrs", {{"Pfx", Form1->Pfx}, {"Cmd", cmd}}), body);
}

} // namespace

// The texts go back only to the adventure they were read from, on the
// server and for the account of that read, and only after a read that got
// both; the current values are not sent once the start values were refused. A failed post leaves
// "Atualizando..." and the lime lamp for the default report.
void TForm4::Image21Click() {
  if (Form1->Pfx.empty() || VariablesReadFor != Form1->readKey()) {
    Stv->setCaption("Variáveis globais não lidas!!! Nada foi gravado.");
    return;
  }
  Stv->setCaption("Atualizando...");
  Stv->repaint();
  Form1->SetLamp(platform::clLime);
  const struct {
    platform::Memo* memo;
    const char* cmd;
    const char* name;
  } sets[] = {{Memo8, "1", "Valores para inicialização do jogo"}, {Memo9, "2", "Valores atuais"}};
  for (const auto& set : sets) {
    const std::string reply = postVariables(set.memo->text(), set.cmd);
    if (!isOkText(reply)) {
      Stv->setCaption(std::string(set.name) + ": " + reply);
      Form1->SetLamp(platform::clMaroon);
      return;
    }
  }
  Stv->setCaption("Ok...");
  Form1->SetLamp(platform::clMaroon);
}

void TForm4::Image20Click() {
  Memo9->setText(Memo8->text());
  Stv->setCaption("Dados copiados!");
}

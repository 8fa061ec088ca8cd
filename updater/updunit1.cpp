#include "updater/updunit1.h"

#include "platform/core/shell.h"
#include "platform/ui/shape_window.h"
#include "updater/core/program_file.h"
#include "updater/core/release_signature.h"
#include "updater/core/updater_arguments.h"

#include <QCoreApplication>
#include <algorithm>
#include <climits>

using platform::Application;

namespace updunit1 {
std::string UpdExeDir;
std::string UpdBaseUrl;
std::string UpdFileName = kDefaultFileName;
int DragX = 0;
int DragY = 0;
bool Dragging = false;
bool Downloading = false;
bool Interrupted = false;
int WorkMax = 0;
std::vector<std::string> Arguments;
} // namespace updunit1

using namespace updunit1;

TForm1* Form1 = nullptr;

namespace {

// The same time-outs as the client's downloads: a silent server is given
// up on instead of holding the window for ever.
constexpr int kTimeoutMs = 5000;

// What the status line says when the fetched program is not used.
std::string refusal(ReleaseCheck check, const std::string& name) {
  switch (check) {
  case ReleaseCheck::NoKey:
    return "Chave de verificação não definida!";
  case ReleaseCheck::EmptyProgram:
    return "Arquivo " + name + " vazio no servidor!";
  case ReleaseCheck::NoSignature:
    return "Arquivo " + name + " sem assinatura!";
  case ReleaseCheck::WrongSignature:
    return "Assinatura do arquivo " + name + " não confere!";
  case ReleaseCheck::Accepted:
    break;
  }
  return {};
}

// A download that cannot go on: the text for the status line.
struct Refused {
  std::string text;
};

} // namespace

TForm1::TForm1() {
  setBorderless(true);
  resize(400, 60);
  move((platform::screenWidth() - width()) / 2, (platform::screenHeight() - height()) / 2);
  createComponents();
  bindEvents();
  WDown->connectTimeoutMs = kTimeoutMs;
  WDown->readTimeoutMs = kTimeoutMs;
  onActivate = [this] { FormActivate(); };
  FormCreate();
}

TForm1::~TForm1() {
  FormDestroy();
  delete WDown;
}

void TForm1::bindEvents() {
  for (platform::MouseEvents* surface :
       std::initializer_list<platform::MouseEvents*>{Imp, Label4, Stk, Label1})
    bindDragging(*surface);
  Imp->setCursor(Qt::DragMoveCursor);
  btIni->onMouseDown = [this](platform::MouseButton b, int x, int y) { btIniMouseDown(b, x, y); };
  btIni->onMouseUp = [this](platform::MouseButton, int, int) { btStpMouseUp(*btIni); };
  btStp->onMouseDown = [this](platform::MouseButton b, int x, int y) { btStpMouseDown(b, x, y); };
  btStp->onMouseUp = [this](platform::MouseButton, int, int) { btStpMouseUp(*btStp); };
  btFim->onMouseDown = [this](platform::MouseButton b, int x, int y) { btFimMouseDown(b, x, y); };
  btFim->onMouseUp = [this](platform::MouseButton b, int x, int y) { btFimMouseUp(b, x, y); };
  WDown->onWorkBegin = [this](std::int64_t length) { WDownWorkBegin(length); };
  WDown->onWork = [this](std::int64_t count) { WDownWork(count); };
  WDown->onWorkEnd = [this] { WDownWorkEnd(); };
}

void TForm1::bindDragging(platform::MouseEvents& surface) {
  surface.onMouseDown = [this](platform::MouseButton b, int x, int y) { ImpMouseDown(b, x, y); };
  surface.onMouseMove = [this](int x, int y) { ImpMouseMove(x, y); };
  surface.onMouseUp = [this](platform::MouseButton b, int x, int y) { ImpMouseUp(b, x, y); };
}

void TForm1::FormCreate() {
  UpdExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  ShapeWindow();
  Application::processMessages();
}

// Every activation reads the command line again, with the same result. A
// start that is not the client's ends here, without a word.
void TForm1::FormActivate() {
  const auto read = readUpdaterArguments(Arguments);
  if (!read) {
    Application::terminate();
    return;
  }
  UpdBaseUrl = read->baseUrl;
  if (!read->title.empty())
    Label4->setCaption(read->title);
  if (!read->fileName.empty())
    UpdFileName = read->fileName;
}

void TForm1::FormDestroy() {}

void TForm1::ShapeWindow() {
  shapeWindowToFrame(*this, *Imp);
}

void TForm1::ImpMouseDown(platform::MouseButton, int X, int Y) {
  DragX = X;
  DragY = Y;
  Dragging = true;
}

void TForm1::ImpMouseMove(int X, int Y) {
  if (Dragging)
    move(x() + (X - DragX), y() + (Y - DragY));
}

void TForm1::ImpMouseUp(platform::MouseButton, int, int) {
  Dragging = false;
}

void TForm1::setStatus(const std::string& text) {
  Stk->setCaption(text);
  Stk->repaint();
}

void TForm1::setLamp(platform::Color color) {
  Led->setBrushColor(color);
  Led->repaint();
}

// The gauge's background is maroon for good (its style sheet).
void TForm1::resetGauge() {
  G1->setProgress(0);
}

void TForm1::showInterrupted() {
  resetGauge();
  setLamp(platform::clMaroon);
  setStatus("Download interrompido!");
}

// The program and its signature, both whole in memory; raises Refused when
// they may not be used and HttpError when a transfer fails. A signature the
// server does not have is a missing one; any other failure of its transfer
// is a failed download.
std::string TForm1::fetchRelease(const ReleaseKey& key) {
  WDown->request.basicAuthentication = true;
  const std::string url = UpdBaseUrl + UpdFileName;
  std::string program;
  WDown->get(url, program);
  std::string signature;
  try {
    WDown->get(url + kSignatureSuffix, signature);
  } catch (const platform::HttpError& error) {
    if (Interrupted || error.status() != 404)
      throw;
  }
  const ReleaseCheck check = checkRelease(key, program, signature);
  if (check != ReleaseCheck::Accepted)
    throw Refused{refusal(check, UpdFileName)};
  return program;
}

// The download runs inside this press; its work events let the window's
// messages run, so the stop and close buttons reach it. The old program is
// replaced only by a whole, verified new one; on any failure it stays as it
// was, the text says why and start may be pressed again.
void TForm1::btIniMouseDown(platform::MouseButton, int, int) {
  if (Downloading)
    return;
  btIni->assignPicture(*btDw2);
  const auto key = releaseKeyFromEnvironment();
  if (!key) {
    setStatus(refusal(ReleaseCheck::NoKey, UpdFileName));
    return;
  }
  setStatus("Fazendo download...");
  setLamp(platform::clLime);
  Downloading = true;
  Interrupted = false;
  std::string failure;
  try {
    replaceProgramFile(UpdExeDir + UpdFileName, fetchRelease(*key));
  } catch (const Refused& refused) {
    failure = refused.text;
  } catch (...) {
    failure = "Erro no download do arquivo " + UpdFileName + "!";
  }
  Downloading = false;
  if (Application::terminated())
    return;
  if (Interrupted)
    showInterrupted();
  else if (!failure.empty())
    setStatus(failure);
  else
    startProgram();
}

void TForm1::startProgram() {
  setLamp(platform::clMaroon);
  Application::processMessages();
  setStatus("Executando...");
  Application::sleep(500);
  platform::shellOpen(UpdExeDir + UpdFileName, "");
  Application::processMessages();
  Application::terminate();
}

void TForm1::btStpMouseUp(platform::Image& Sender) {
  Sender.assignPicture(*btUp2);
}

// Ends a download under way; idle, it only shows the interrupted state.
void TForm1::btStpMouseDown(platform::MouseButton, int, int) {
  btStp->assignPicture(*btDw2);
  if (Downloading)
    Interrupted = true;
  WDown->disconnect();
  showInterrupted();
}

void TForm1::btFimMouseDown(platform::MouseButton, int, int) {
  btFim->assignPicture(*btDw);
}

// Ends the updater in every state and starts nothing.
void TForm1::btFimMouseUp(platform::MouseButton, int, int) {
  btFim->assignPicture(*btUp);
  Application::processMessages();
  if (Downloading)
    Interrupted = true;
  WDown->disconnect();
  Application::sleep(200);
  Application::terminate();
}

// A length the reply does not announce leaves the gauge empty to the end.
void TForm1::WDownWorkBegin(std::int64_t AWorkCountMax) {
  WorkMax = static_cast<int>(std::clamp<std::int64_t>(AWorkCountMax & 0xFFFFFFFF, 0, INT_MAX));
  G1->setMaximum(std::max(WorkMax, 1));
  G1->setProgress(0);
}

void TForm1::WDownWork(std::int64_t AWorkCount) {
  if (WorkMax > 0)
    G1->setProgress(static_cast<int>(std::min<std::int64_t>(AWorkCount, WorkMax)));
  Stk->setCaption("Baixando...");
  Led->setBrushColor(platform::clLime);
  Application::processMessages();
}

void TForm1::WDownWorkEnd() {
  resetGauge();
  Stk->setCaption("");
}

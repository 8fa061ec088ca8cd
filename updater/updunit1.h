#pragma once

// The updater's window: fetches the newest client from the server, checks
// its release signature, puts it in place of the old one and starts it.

#include "platform/core/http_client.h"
#include "platform/ui/components.h"
#include "platform/ui/form.h"
#include "updater/core/release_signature.h"

#include <string>
#include <vector>

class TForm1 : public platform::Form {
public:
  TForm1();
  ~TForm1() override;

  platform::Image* Imp;    // the frame picture: the window's shape; drag surface
  platform::Label* Label4; // title; drag surface
  platform::Label* Stk;    // status line; drag surface
  platform::HttpClient* WDown;
  platform::Shape* Led; // activity lamp
  platform::Gauge* G1;  // download progress
  platform::Image* btUp;
  platform::Image* btDw; // the close button's faces
  platform::Image* btFim;
  platform::Image* btStp;
  platform::Image* btIni;
  platform::Label* Label1; // the start button's caption; drag surface
  platform::Image* btUp2;
  platform::Image* btDw2; // the start and stop buttons' faces

  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void ImpMouseDown(platform::MouseButton Button, int X, int Y);
  void ImpMouseMove(int X, int Y);
  void ImpMouseUp(platform::MouseButton Button, int X, int Y);
  void WDownWorkBegin(std::int64_t AWorkCountMax);
  void WDownWork(std::int64_t AWorkCount);
  void WDownWorkEnd();
  void btIniMouseDown(platform::MouseButton Button, int X, int Y);
  void btStpMouseDown(platform::MouseButton Button, int X, int Y);
  void btStpMouseUp(platform::Image& Sender);
  void btFimMouseDown(platform::MouseButton Button, int X, int Y);
  void btFimMouseUp(platform::MouseButton Button, int X, int Y);
  void ShapeWindow();

private:
  void createComponents();
  void bindEvents();
  void bindDragging(platform::MouseEvents& surface);
  void setStatus(const std::string& text);
  void setLamp(platform::Color color);
  void resetGauge();
  void showInterrupted();
  std::string fetchRelease(const ReleaseKey& key);
  void startProgram();
};

// The unit's state, alive for the whole run.
namespace updunit1 {
extern std::string UpdExeDir; // the updater's folder, with a trailing "/"
extern std::string UpdBaseUrl;
extern std::string UpdFileName;
extern int DragX;
extern int DragY;
extern bool Dragging;
// True while the start button's download runs; a second press waits for it.
extern bool Downloading;
// Set by the stop and close buttons while a download runs.
extern bool Interrupted;
// The length the transfer under way announced; 0 when it announced none.
extern int WorkMax;
// The program's arguments, its own name left out; main sets them.
extern std::vector<std::string> Arguments;
} // namespace updunit1

extern TForm1* Form1;

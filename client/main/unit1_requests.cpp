// The main window's shared text request and version check.
#include "client/core/protocol.h"
#include "client/core/tools_replies.h"
#include "client/main/Unit1.h"
#include "platform/core/online.h"
#include "platform/ui/application.h"

using platform::Application;

void TForm1::SetLamp(platform::Color color) {
  Led->setBrushColor(color);
}

std::string TForm1::loginRequest(const std::string& base, const std::string& script,
                                 const QueryKeys& keys) const {
  return requestUrl(base, script, Login, Senha, keys);
}

void TForm1::HttpGetText(const std::string& Url, std::string& Reply) {
  SetLamp(platform::clLime);
  Application::processMessages();
  if (!IsOnline()) {
    Reply = kOfflineText;
  } else {
    try {
      Reply = Http->get(Url);
    } catch (...) {
      Reply = kFailedText;
    }
  }
  SetLamp(platform::clMaroon);
}

std::string TForm1::HttpGetText(const std::string& Url) {
  std::string reply;
  HttpGetText(Url, reply);
  return reply;
}

bool TForm1::IsOnline() {
  return platform::isConnected(BaseUrl);
}

// R is replaced whole by the converted text, which is made before R is
// touched, so a caller may pass the same variable as S and R.
void TForm1::UnderscoreToSpace(const std::string& S, std::string& R) {
  R = underscoreToSpace(S);
}

void TForm1::SpaceToUnderscore(const std::string& S, std::string& R) {
  R = spaceToUnderscore(S);
}

// A failure of the GET is not caught: it ends the login that asked.
bool TForm1::CheckNewVersion() {
  const std::string reply = Http->get(BaseUrl + "scpVrs.php");
  if (!isNewVersion(reply, lbVrs->caption()))
    return false;
  Application::processMessages();
  return true;
}

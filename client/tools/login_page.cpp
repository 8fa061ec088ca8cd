// Page 0: the login and the creation of a new account; the start page.
#include "client/tools/Unit2.h"

#include "client/core/login_reply.h"
#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/forms.h"

void TForm2::btLogClick() {
  Sta->setCaption("");
  Sta->repaint();
  if (XLog->content().empty()) {
    Sta->setCaption("Informe seu login no QV...");
    return;
  }
  if (XSen->content().empty()) {
    Sta->setCaption("Informe sua senha no QV...");
    return;
  }
  const auto reply = readLoginReply(
      Form1->HttpGetText(requestUrl(Form1->BaseUrl, "scpLog", XLog->content(), XSen->content())));
  // A refused or short reply stores nothing: the run keeps the account it had.
  if (const auto* status = std::get_if<std::string>(&reply)) {
    Sta->setCaption(*status);
    return;
  }
  const LoginAccount& account = std::get<LoginAccount>(reply);
  Form1->Login = account.login;
  Form1->Senha = XSen->content();
  Form1->Idx = account.idx;
  edIdx->setContent(account.idxLine);
  Form1->AccountNo = account.accountNo;
  applyLoginTools();
  ListAdventures("");
  Form1->btAdv->show();
  Form1->lbAdv->show();
  if (Form1->CheckNewVersion()) {
    PanVrs->show();
    Abook->setPageIndex(0);
  } else {
    Abook->setPageIndex(2);
  }
}

// What a logged-in author may use from now on; choosing the main server
// also closes any adventure that was open.
void TForm2::applyLoginTools() {
  Form4->Instrucs->setEnabled(true);
  Form4->Sintaxe->setEnabled(true);
  Pan1->show();
  File1->setMultiSelect(true);
  File2->setMultiSelect(true);
  Label40->setCaption("Upload do(s) arquivo(s)...");
  Label89->setCaption("Upload do(s) arquivo(s)...");
  LoggedIn = true;
  Rb2->setChecked(true);
  SelectServer(1);
}

// The new account is not logged in: the server mails the address first.
void TForm2::btContaClick() {
  if (Edit14->content().empty()) {
    Sty->setCaption("Defina um apelido para ser seu login!!!");
    return;
  }
  if (Edit15->content().empty()) {
    Sty->setCaption("Defina uma senha!!!");
    return;
  }
  if (Edit16->content().empty()) {
    Sty->setCaption("Registre um e-mail válido!!!");
    return;
  }
  Sty->setCaption(Form1->Http->get(requestUrl(Form1->BaseUrl, "mobNwUsr", Edit14->content(),
                                              Edit15->content(), {{"Email", Edit16->content()}})));
}

void TForm2::LogoClick() {
  Abook->setPageIndex(0);
}

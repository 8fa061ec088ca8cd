// Page 10: the choice between the main server and the second one.
#include "client/tools/Unit2.h"

#include "client/editor/Unit4.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/Unit5.h"
#include "client/main/forms.h"
#include "client/mapmaker/Unit6.h"

// The account server (BaseUrl, SiteUrl) stays on the main server; only the
// adventure scripts and their pages move. Any open adventure is closed, as
// it belongs to the other server.
void TForm2::SelectServer(int N) {
  if (N == 0) {
    Form1->BaseUrl2 = Form1->BaseUrlSecond;
    Form1->WebUrl = Form1->WebUrlSecond;
    Lbt->setCaption("Transfere a aventura atual para Locaweb");
  } else {
    Form1->BaseUrl2 = Form1->BaseUrl;
    Form1->WebUrl = mMainWebUrl;
    Lbt->setCaption("Transfere a aventura atual para GoDaddy");
  }
  btTrj->tag = N;
  ListAdventures("");
  Form3->hide();
  Form4->hide();
  Form5->hide();
  Form6->hide();
  for (QWidget* nav : {static_cast<QWidget*>(Form1->btLsp), static_cast<QWidget*>(Form1->lbLsp),
                       static_cast<QWidget*>(Form1->btObj), static_cast<QWidget*>(Form1->lbObj),
                       static_cast<QWidget*>(Form1->btImg), static_cast<QWidget*>(Form1->lbImg),
                       static_cast<QWidget*>(Form1->btSnd), static_cast<QWidget*>(Form1->lbSnd),
                       static_cast<QWidget*>(Form1->btPrm), static_cast<QWidget*>(Form1->lbPrm)})
    nav->hide();
  Form1->Scp.clear();
  Form1->Pfx.clear();
  Panel1->show();
}

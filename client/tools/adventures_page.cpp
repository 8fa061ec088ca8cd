// Page 2: the list of the adventures the account can work on.
#include "client/tools/Unit2.h"

#include "client/main/Unit1.h"
#include "client/main/forms.h"
#include "client/main/protocol.h"
#include "platform/core/string_list.h"

// An error reply goes to the extras page, which no control shows: on screen
// the list simply stays empty.
void TForm2::ListAdventures(const std::string& kind) {
  Lbx1->clearItems();
  const std::string reply = Form1->HttpGetText(
      requestUrl(Form1->BaseUrl2, "scpList", Form1->Login, Form1->Senha, {{"Tip", kind}}));
  const platform::StringList lines(reply);
  if (!isOkReply(lines)) {
    Memo1->setText(reply);
    Memo1->show();
    return;
  }
  for (std::size_t i = 1; i < lines.count(); ++i)
    Lbx1->add(underscoreToSpace(lines[i]));
}

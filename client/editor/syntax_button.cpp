// The Script page's "Sintaxe" button: the check of the script's form,
// written back into the editor with the colour and style of every line.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/editor/checked_text.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"

// The inputs are read as their fields hold them at the click.
void TForm4::SintaxeClick() {
  const checker::CheckContext context{Form2->JanWd->content(), Form2->JanHt->content(),
                                      Form2->TotReg->content(), Form2->Lbx2->itemList()};
  const std::vector<std::string> shown = editorLines(Memo3->text());
  rebuildCheckedText(*Memo3, shown, checker::checkScript(shown, context));
}

// The Script page's context help: Ctrl+Alt opens the help page of the word
// at the caret in the preview window, shown or not.
#include "client/editor/Unit4.h"

#include "client/core/context_help.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/forms.h"

#include <QTextBlock>
#include <QTextCursor>

// The caret is read before the key reaches the text; the key itself is
// not looked at. The column is counted in the line's UTF-8 bytes, as the
// word rules read it.
void TForm4::Memo3KeyDown(int, Qt::KeyboardModifiers Shift) {
  if (!asksForContextHelp(Shift.testFlag(Qt::ShiftModifier), Shift.testFlag(Qt::ControlModifier),
                          Shift.testFlag(Qt::AltModifier), Shift.testFlag(Qt::MetaModifier)))
    return;
  const QTextCursor caret = Memo3->textCursor();
  const QString line = caret.block().text();
  const int column = static_cast<int>(line.left(caret.positionInBlock()).toUtf8().size());
  const auto page = helpPageAtCaret(line.toStdString(), column);
  if (!page)
    return;
  try {
    Form3->Web->navigate(helpAddress(Form1->BaseUrl, *page));
  } catch (...) {
  }
}

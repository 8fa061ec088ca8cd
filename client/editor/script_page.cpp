// The Script page: the saved mark, the caret line, the key-line search,
// copy and paste, saving, and the instructions help.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/core/script_names.h"
#include "client/editor/checked_text.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "platform/ui/clipboard.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Keys that give the text box a character: typing, Backspace, Enter and
// the control characters of shortcuts; not Delete, arrows or bare
// modifiers.
bool producesCharacter(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Delete)
    return false;
  if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
    return true;
  return !e->text().isEmpty();
}

// Keys whose text goes into the document, where it would take the look of
// the character before it.
bool typesText(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    return true;
  return !e->text().isEmpty() && (e->text().front().isPrint() || e->text().front() == u'\t');
}

void fire(const std::function<void()>& handler) {
  if (handler)
    platform::Application::guard(handler);
}

} // namespace

void ScriptMemo::keyPressEvent(QKeyEvent* e) {
  if (onKeyDown)
    platform::Application::guard([&] { onKeyDown(e->key(), e->modifiers()); });
  if (typesText(e))
    typePlain([&] { platform::Memo::keyPressEvent(e); });
  else
    platform::Memo::keyPressEvent(e);
  if (producesCharacter(e))
    fire(onKeyPress);
}

// Letters made with a dead key or the compose key come from the input
// method as finished text, never as a key press with that character.
void ScriptMemo::inputMethodEvent(QInputMethodEvent* e) {
  typePlain([&] { platform::Memo::inputMethodEvent(e); });
  if (!e->commitString().isEmpty())
    fire(onKeyPress);
}

void ScriptMemo::keyReleaseEvent(QKeyEvent* e) {
  platform::Memo::keyReleaseEvent(e);
  fire(onKeyUp);
}

void ScriptMemo::mousePressEvent(QMouseEvent* e) {
  platform::Memo::mousePressEvent(e);
  fire(onMouseDown);
}

// The selection as it stands in the text: Qt's own copy would turn a
// no-break space into a blank.
QMimeData* ScriptMemo::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(platform::memoText(textCursor().selectedText())));
  return data;
}

void ScriptMemo::insertFromMimeData(const QMimeData* source) {
  typePlain([&] { platform::Memo::insertFromMimeData(source); });
}

// Typed text is never the check's: it shows plain, whatever the line it
// goes into looks like. Without a selection the caret's look is made
// plain, so typing merges into undo steps as usual; text that replaces a
// selection takes the look of the selection, and is restyled in the same
// undo step.
void ScriptMemo::typePlain(const std::function<void()>& edit) {
  const QTextCursor caret = textCursor();
  if (isPlainFormat(caret.charFormat())) {
    edit();
    return;
  }
  if (!caret.hasSelection()) {
    setCurrentCharFormat(plainTextFormat());
    edit();
    return;
  }
  const int from = caret.selectionStart();
  QTextCursor typed = caret;
  typed.beginEditBlock();
  edit();
  typed.setPosition(from);
  typed.setPosition(textCursor().position(), QTextCursor::KeepAnchor);
  typed.setCharFormat(plainTextFormat());
  typed.endEditBlock();
}

// The series' text box shares the handlers: typing there marks the script
// unsaved, and its presses take the caret line from Memo3.
void TForm4::wireScriptPage() {
  for (ScriptMemo* memo : {Memo3, Memo6}) {
    memo->onKeyPress = [this] { Memo3KeyPress(); };
    memo->onKeyUp = [this] { Memo3KeyUp(); };
    memo->onMouseDown = [this] { Memo3MouseDown(); };
  }
  Memo3->onKeyDown = [this](int key, Qt::KeyboardModifiers shift) { Memo3KeyDown(key, shift); };
  btGrs->onClick = [this] { btGrsClick(); };
  Sintaxe->onClick = [this] { SintaxeClick(); };
  Web2->onBeforeNavigate = [this](const std::string& url) { Web2BeforeNavigate2(url); };
}

// A text that is not the current script's own (a template the server did
// not create, an emptied editor, another script's copy, a text read on
// another server or account) is stored nowhere: the scripts page says why.
// A save that the server did not confirm, or that failed, leaves the mark
// unsaved; what went wrong goes on to the exception report.
void TForm4::btGrsClick() {
  if (Form1->Scp.empty())
    return;
  if (const auto refusal = saveRefusal(TextOwner, Form1->ScriptPlaceOf(Form1->Scp))) {
    Form2->Stc->setCaption(*refusal);
    markSaved(false);
    return;
  }
  try {
    Form1->SaveScript();
  } catch (...) {
    lbGrs->setFontColor(kUnsavedColor);
    throw;
  }
  lbGrs->setFontColor(kSavedColor);
  runPreview();
}

void TForm4::runPreview() {
  if (!Cbx->checked())
    return;
  try {
    Form3->Web->navigate(previewRunPage(Form1->WebUrl, Form1->Idx, Form1->Pfx, Form1->Scp));
  } catch (...) {
  }
}

// The lines are cut in place, so the caret and the undo history of the
// rest of the text stay as they were.
std::vector<std::string> TForm4::dropTrailingBlankLines() {
  const std::vector<std::string> lines = editorLines(Memo3->text());
  std::vector<std::string> kept = ::dropTrailingBlankLines(lines);
  if (kept.size() == lines.size())
    return kept;
  QTextCursor cursor(Memo3->document());
  cursor.setPosition(static_cast<int>(QString::fromStdString(joinEditorLines(kept)).size()));
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  return kept;
}

void TForm4::Memo3KeyPress() {
  lbGrs->setFontColor(kUnsavedColor);
}

// Without word wrap a block of the document is a line of the script, and
// the cursor knows its block without the text being read.
void TForm4::Memo3MouseDown() {
  Unit4::CaretLine = Memo3->textCursor().blockNumber();
}

void TForm4::Memo3KeyUp() {
  Memo3MouseDown();
}

std::string TForm4::FindKeyLine(const std::string& Key) {
  return findKeyLine(Memo3->text(), Key);
}

// The preview's navigation loads the script just chosen or saved a second
// time; the length is compared before the text is read.
void TForm4::showScriptText(const std::string& text) {
  QTextDocument* document = Memo3->document();
  if (document->characterCount() - 1 == QString::fromStdString(text).size() &&
      Memo3->text() == text)
    return;
  // The document is replaced in one pass that leaves no undo step, so the
  // author's first undo never undoes the load.
  Memo3->setUpdatesEnabled(false);
  Memo3->setText(text);
  Memo3->moveCursor(QTextCursor::Start);
  Memo3->setUpdatesEnabled(true);
  Memo3->repaint();
}

// The editor's selection keeps its line breaks as the system's own.
void TForm4::Image18Click() {
  platform::setClipboardText(platform::memoText(Memo3->textCursor().selectedText()));
}

void TForm4::Image19Click() {
  QTextCursor cursor = Memo3->textCursor();
  cursor.removeSelectedText();
  cursor.insertText(QString::fromStdString(platform::clipboardText()), plainTextFormat());
  Memo3->setTextCursor(cursor);
}

void TForm4::btInsClick() {
  try {
    Web2->navigate(Unit4::HelpIndexUrl);
  } catch (...) {
  }
  Pan1->setPageIndex(2);
}

// External links followed from a help page do not replace the help page
// that the button reopens.
void TForm4::Web2BeforeNavigate2(const std::string& URL) {
  if (isHelpAddress(URL))
    Unit4::HelpIndexUrl = URL;
}

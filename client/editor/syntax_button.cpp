// The Script page's "Sintaxe" button: the check of the script's form,
// written back into the editor with the colour and style of every line.
#include "client/editor/Unit4.h"

#include "client/core/editor_text.h"
#include "client/editor/checked_text.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"

#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QTextCharFormat formatOf(checker::LineKind kind) {
  const checker::LineStyle style = checker::styleOf(kind);
  QTextCharFormat format;
  format.setForeground(QColor::fromRgb(checker::rgbOf(style.colour)));
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  return format;
}

// The lines after `from` that have its kind, joined, so a run of plain
// lines goes in with one insertion.
std::size_t runEnd(const std::vector<checker::CheckedLine>& lines, std::size_t from) {
  std::size_t end = from + 1;
  while (end < lines.size() && lines[end].kind == lines[from].kind)
    ++end;
  return end;
}

} // namespace

// n lines become n blocks: a break goes before every line but the first,
// so blank lines, leading ones too, all stay. The whole rebuild is one
// edit block (one undo step, the document's signals given once at its
// end), painted once.
void rebuildCheckedText(QPlainTextEdit& memo, const std::vector<checker::CheckedLine>& lines) {
  const QSignalBlocker blocker(memo);
  memo.setUpdatesEnabled(false);
  QTextCursor cursor(memo.document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  cursor.setCharFormat(formatOf(checker::LineKind::Plain));
  for (std::size_t i = 0; i < lines.size();) {
    const std::size_t end = runEnd(lines, i);
    QString run;
    for (std::size_t j = i; j < end; ++j) {
      if (j > 0)
        run += QChar::ParagraphSeparator;
      run += QString::fromStdString(lines[j].text);
    }
    cursor.insertText(run, formatOf(lines[i].kind));
    i = end;
  }
  cursor.endEditBlock();
  memo.moveCursor(QTextCursor::Start);
  memo.setUpdatesEnabled(true);
}

// The inputs are read as their fields hold them at the click.
void TForm4::SintaxeClick() {
  const checker::CheckContext context{Form2->JanWd->text(), Form2->JanHt->text(),
                                      Form2->TotReg->text(), Form2->Lbx2->items()};
  rebuildCheckedText(*Memo3, checker::checkScript(editorLines(Memo3->text()), context));
}

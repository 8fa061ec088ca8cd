// The grid and the memo: components whose content is rows of text.
#include "components.h"
#include "platform/core/string_list.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>

namespace platform {

// --- StringGrid

StringGrid::StringGrid(QWidget* parent, int cols, int rows)
    : Placed<QTableWidget>(std::max(rows, 1), std::max(cols, 1), parent) {}

void StringGrid::setRows(int n) {
  setRowCount(std::max(n, 1));
}

std::string StringGrid::cell(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  return it ? it->text().toStdString() : std::string();
}

// A cell beyond the grid's edge makes the grid grow, so no text written to
// it is lost.
void StringGrid::setCell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0)
    return;
  if (row >= rowCount())
    setRowCount(row + 1);
  if (col >= columnCount())
    setColumnCount(col + 1);
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
  }
  it->setText(QString::fromStdString(text));
}

// --- Memo

namespace {

// Line breaks of any system become the editor's own.
QString toEditorText(const std::string& t) {
  QString s = QString::fromStdString(t);
  s.replace("\r\n", "\n");
  s.replace('\r', '\n');
  return s;
}

} // namespace

// The plain text conversions of Qt turn a no-break space into a blank;
// the raw text keeps every character as typed.
std::string memoText(QString raw) {
  for (QChar& c : raw)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
      c = u'\n';
  return raw.toStdString();
}

Memo::Memo(QWidget* parent) : Placed<QPlainTextEdit>(parent) {
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (onChange)
      Application::guard(onChange);
  });
}

std::string Memo::text() const {
  return memoText(document()->toRawText());
}

// setPlainText gives the whole new text the caret's look, which after
// coloured lines is theirs. Clearing first makes the caret plain and
// forgets every look shown before, so the new text has none but its own.
void Memo::setText(const std::string& t) {
  document()->clear();
  setPlainText(toEditorText(t));
}

std::vector<std::string> Memo::lines() const {
  return splitLines(text());
}

void Memo::appendLine(const std::string& line, Color color, bool bold, bool italic) {
  QTextCharFormat format;
  format.setForeground(toQColor(color));
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  // An empty editor has one empty line already, which the first line fills.
  if (!document()->isEmpty())
    cursor.insertBlock();
  cursor.insertText(toEditorText(line), format);
}

void Memo::setWordWrap(bool on) {
  setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

} // namespace platform

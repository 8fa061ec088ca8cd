#include "client/editor/checked_text.h"

#include "client/core/checker/check_messages.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <optional>

namespace {

using checker::CheckedLine;
using checker::LineKind;

QTextCharFormat formatOf(LineKind kind) {
  const checker::LineStyle style = checker::styleOf(kind);
  QTextCharFormat format;
  format.setForeground(QColor::fromRgb(checker::rgbOf(style.colour)));
  format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(style.italic);
  return format;
}

// What the eye tells apart: colour, bold and italic. A format that sets
// none of them shows the text box's own black regular.
struct Look {
  QRgb rgb;
  bool bold;
  bool italic;

  bool operator==(const Look&) const = default;
};

Look lookOf(const QTextCharFormat& format) {
  return {format.foreground().color().rgb() & 0xFFFFFF, format.fontWeight() == QFont::Bold,
          format.fontItalic()};
}

// A document has a handful of formats and many fragments: each format's
// look is worked out once.
class LookCache {
public:
  Look of(const QTextFragment& fragment) {
    const auto index = static_cast<std::size_t>(fragment.charFormatIndex());
    if (index >= mLooks.size())
      mLooks.resize(index + 1);
    if (!mLooks[index])
      mLooks[index] = lookOf(fragment.charFormat());
    return *mLooks[index];
  }

private:
  std::vector<std::optional<Look>> mLooks;
};

bool blockHasLook(const QTextBlock& block, const Look& look, LookCache& cache) {
  for (auto it = block.begin(); !it.atEnd(); ++it)
    if (cache.of(it.fragment()) != look)
      return false;
  return true;
}

// The same rule as the check's: blanks and control characters before it
// do not count.
bool isErrorLine(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].unicode() <= u' ')
    ++i;
  return QStringView(text).mid(i).startsWith(
      QLatin1StringView(checker::kErrorMark.data(), checker::kErrorMark.size()));
}

} // namespace

namespace {

// Walks the document's blocks beside the checked lines. A block is only
// looked up again after an edit that may have moved it.
class InPlaceRebuild {
public:
  explicit InPlaceRebuild(QTextDocument* document)
      : mDocument(document), mCursor(document), mBlock(document->begin()) {}

  void run(const std::vector<CheckedLine>& lines) {
    mCursor.beginEditBlock();
    for (const CheckedLine& line : lines)
      place(line);
    removeToEnd();
    if (!mEdited)
      addEmptyUndoStep();
    mCursor.endEditBlock();
  }

private:
  void place(const CheckedLine& line) {
    const QString text = QString::fromStdString(line.text);
    dropStaleErrorLines(line.kind == LineKind::Error ? &text : nullptr);
    if (!mBlock.isValid()) {
      append(text, formatOf(line.kind));
      return;
    }
    const bool same = mBlock.text() == text;
    if (line.kind == LineKind::Error && !same) {
      insertBefore(text, formatOf(line.kind));
      return;
    }
    if (same)
      restyle(line.kind);
    else
      replaceText(text, formatOf(line.kind));
    mBlock = mBlock.next();
  }

  // An earlier check's error lines go, all but the one the new check
  // gives again at this place.
  void dropStaleErrorLines(const QString* keep) {
    QTextBlock stop = mBlock;
    while (stop.isValid()) {
      const QString text = stop.text();
      if (!isErrorLine(text) || (keep && text == *keep))
        break;
      stop = stop.next();
    }
    if (stop != mBlock)
      remove(mBlock, stop);
  }

  // The blocks from `first` up to `stop` (the end when it is not valid).
  void remove(const QTextBlock& first, const QTextBlock& stop) {
    const int from = first.position();
    if (stop.isValid()) {
      select(from, stop.position());
      removeSelection();
      mBlock = mDocument->findBlock(from);
    } else {
      // The line break before the first of them goes with them.
      select(std::max(from - 1, 0), mDocument->characterCount() - 1);
      removeSelection();
      mBlock = from == 0 ? mDocument->begin() : QTextBlock();
    }
  }

  void removeSelection() {
    mEdited = mEdited || mCursor.hasSelection();
    mCursor.removeSelectedText();
  }

  void removeToEnd() {
    if (mBlock.isValid())
      remove(mBlock, QTextBlock());
  }

  void insertBefore(const QString& text, const QTextCharFormat& format) {
    mEdited = true;
    mCursor.setPosition(mBlock.position());
    mCursor.insertText(text, format);
    mCursor.insertBlock(mBlock.blockFormat(), plainTextFormat());
    mBlock = mCursor.block();
  }

  void append(const QString& text, const QTextCharFormat& format) {
    mEdited = true;
    mCursor.movePosition(QTextCursor::End);
    mCursor.insertBlock(QTextBlockFormat(), plainTextFormat());
    mCursor.insertText(text, format);
  }

  void replaceText(const QString& text, const QTextCharFormat& format) {
    mEdited = true;
    selectText(mBlock);
    mCursor.insertText(text, format);
    mBlock = mCursor.block();
  }

  void restyle(LineKind kind) {
    if (mBlock.length() <= 1 || blockHasLook(mBlock, lookOf(formatOf(kind)), mLooks))
      return;
    mEdited = true;
    selectText(mBlock);
    mCursor.setCharFormat(formatOf(kind));
  }

  // A check that found the text as it leaves it is still the one step an
  // undo takes back, as any other check is.
  void addEmptyUndoStep() {
    mCursor.setPosition(0);
    mCursor.insertText(QStringLiteral(" "), plainTextFormat());
    mCursor.setPosition(0);
    mCursor.deleteChar();
  }

  void select(int from, int to) {
    mCursor.setPosition(from);
    mCursor.setPosition(to, QTextCursor::KeepAnchor);
  }

  void selectText(const QTextBlock& block) {
    select(block.position(), block.position() + block.length() - 1);
  }

  QTextDocument* mDocument;
  QTextCursor mCursor;
  QTextBlock mBlock;
  LookCache mLooks;
  bool mEdited = false;
};

} // namespace

QTextCharFormat plainTextFormat() {
  return formatOf(LineKind::Plain);
}

bool isPlainFormat(const QTextCharFormat& format) {
  return lookOf(format) == lookOf(plainTextFormat());
}

// The whole edit is one edit block: one undo step, the document's signals
// given once at its end, painted once.
void rebuildCheckedText(QPlainTextEdit& memo, const std::vector<CheckedLine>& lines) {
  const QSignalBlocker blocker(memo);
  memo.setUpdatesEnabled(false);
  InPlaceRebuild(memo.document()).run(lines);
  memo.moveCursor(QTextCursor::Start);
  memo.setUpdatesEnabled(true);
}

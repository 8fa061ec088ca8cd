#include "client/editor/checked_text.h"

#include "client/core/checker/check_messages.h"
#include "client/core/checker/qv_text.h"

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

} // namespace

namespace {

bool isErrorLine(const std::string& line) {
  return checker::trimLine(line).starts_with(checker::kErrorMark);
}

// Whether any text of the document may show other than black regular: a
// text just loaded has no other format at all.
bool hasOtherLooks(const QTextDocument& document) {
  const Look plain = lookOf(plainTextFormat());
  for (const QTextFormat& format : document.allFormats())
    if (format.isCharFormat() && lookOf(format.toCharFormat()) != plain)
      return true;
  return false;
}

// Walks the document's blocks beside the lines they hold and the checked
// lines; a block's text is read from those lines, not from the document.
// A block is only looked up again after an edit that may have moved it.
class InPlaceRebuild {
public:
  InPlaceRebuild(QTextDocument* document, const std::vector<std::string>& shown)
      : mDocument(document), mShown(shown), mCursor(document), mBlock(document->begin()),
        mOtherLooks(hasOtherLooks(*document)) {}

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
    dropStaleErrorLines(line.kind == LineKind::Error ? &line.text : nullptr);
    if (!mBlock.isValid()) {
      append(QString::fromStdString(line.text), formatOf(line.kind));
      return;
    }
    const bool same = mIndex < mShown.size() && mShown[mIndex] == line.text;
    if (line.kind == LineKind::Error && !same) {
      insertBefore(QString::fromStdString(line.text), formatOf(line.kind));
      return;
    }
    if (same)
      restyle(line.kind);
    else
      replaceText(QString::fromStdString(line.text), formatOf(line.kind));
    advance();
  }

  void advance() {
    mBlock = mBlock.next();
    ++mIndex;
  }

  // An earlier check's error lines go, all but the one the new check
  // gives again at this place.
  void dropStaleErrorLines(const std::string* keep) {
    std::size_t stop = mIndex;
    while (stop < mShown.size() && isErrorLine(mShown[stop]) && !(keep && mShown[stop] == *keep))
      ++stop;
    if (stop == mIndex)
      return;
    QTextBlock after = mBlock;
    for (std::size_t i = mIndex; i < stop; ++i)
      after = after.next();
    remove(mBlock, after);
    mIndex = stop;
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
    mIndex = mShown.size();
  }

  // One insertion: the line break goes in with the line, in its look,
  // as the check's runs always had it.
  void insertBefore(const QString& text, const QTextCharFormat& format) {
    mEdited = true;
    mCursor.setPosition(mBlock.position());
    mCursor.insertText(text + QChar::ParagraphSeparator, format);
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
    const int length = mBlock.length() - 1;
    if (length == 0 || (kind == LineKind::Plain && !mOtherLooks))
      return;
    const QTextCharFormat format = formatOf(kind);
    if (mOtherLooks && blockHasLook(mBlock, lookOf(format), mLooks))
      return;
    mEdited = true;
    const int from = mBlock.position();
    select(from, from + length);
    mCursor.setCharFormat(format);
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
  const std::vector<std::string>& mShown;
  std::size_t mIndex = 0;
  QTextCursor mCursor;
  QTextBlock mBlock;
  bool mOtherLooks;
  LookCache mLooks;
  bool mEdited = false;
};

// The lines of the blocks, when the lines the check read are not one a
// block (a line separator inside a block makes two).
std::optional<std::vector<std::string>> linesIfNotOneABlock(const QTextDocument& document,
                                                            const std::vector<std::string>& shown) {
  if (static_cast<int>(shown.size()) == document.blockCount() ||
      (shown.empty() && document.isEmpty()))
    return std::nullopt;
  std::vector<std::string> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    lines.push_back(block.text().toStdString());
  return lines;
}

} // namespace

QTextCharFormat plainTextFormat() {
  return formatOf(LineKind::Plain);
}

bool isPlainFormat(const QTextCharFormat& format) {
  return lookOf(format) == lookOf(plainTextFormat());
}

// The whole edit is one edit block: one undo step, the document's signals
// given once at its end, painted once.
void rebuildCheckedText(QPlainTextEdit& memo, const std::vector<std::string>& shown,
                        const std::vector<CheckedLine>& lines) {
  const QSignalBlocker blocker(memo);
  memo.setUpdatesEnabled(false);
  const auto reread = linesIfNotOneABlock(*memo.document(), shown);
  InPlaceRebuild(memo.document(), reread ? *reread : shown).run(lines);
  memo.moveCursor(QTextCursor::Start);
  memo.setUpdatesEnabled(true);
}

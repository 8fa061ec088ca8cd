// The list box and the file list box.
#include "components.h"
#include "platform/core/string_list.h"

#include <QCollator>
#include <QDir>
#include <QKeyEvent>
#include <QRegularExpression>
#include <algorithm>

namespace platform {

namespace {

// Sorted lists order their items as Portuguese authors read them, blind
// to case: first by the letters without their accents ("água" among the
// a's, "Éden" among the e's, not after "zebra"), then, between names that
// differ only there, by the language's collation (plain before accented).
// Blanks, digits and signs keep their character order, so a copy
// "sala(1).scp" still comes before "sala.scp". The language is fixed, not
// the machine's, so the order is the same on every machine.
QString baseLetters(const QString& text) {
  const QString decomposed = text.normalized(QString::NormalizationForm_D);
  QString base;
  base.reserve(decomposed.size());
  for (const QChar c : decomposed)
    if (c.category() != QChar::Mark_NonSpacing)
      base += c.toCaseFolded();
  return base;
}

const QCollator& portugueseCollator() {
  static const QCollator collator = [] {
    QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

bool sortsBefore(const QString& a, const QString& b) {
  const int byLetters = QString::compare(baseLetters(a), baseLetters(b));
  if (byLetters != 0)
    return byLetters < 0;
  return portugueseCollator().compare(a, b) < 0;
}

} // namespace

ListBox::ListBox(QWidget* parent) : Placed<QListWidget>(parent) {
  QObject::connect(this, &QListWidget::itemClicked, this, [this] {
    if (onClick)
      Application::guard(onClick);
  });
  QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this] {
    if (onDblClick)
      Application::guard(onDblClick);
  });
}

// Moving through the list with the keys picks items as clicks do.
void ListBox::keyPressEvent(QKeyEvent* e) {
  const int before = currentRow();
  QListWidget::keyPressEvent(e);
  if (currentRow() != before && onClick)
    Application::guard(onClick);
}

// A sorted list puts the item after every item that does not sort after
// it, so equal items keep the order in which they came.
void ListBox::add(const std::string& item) {
  const QString text = QString::fromStdString(item);
  if (!mSorted) {
    addItem(text);
    return;
  }
  int lo = 0;
  int hi = count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (sortsBefore(text, QListWidget::item(mid)->text()))
      hi = mid;
    else
      lo = mid + 1;
  }
  insertItem(lo, text);
}

std::string ListBox::itemText(int index) const {
  if (index < 0 || index >= count())
    throw ListIndexError(static_cast<std::size_t>(index));
  return item(index)->text().toStdString();
}

std::vector<std::string> ListBox::itemList() const {
  std::vector<std::string> all;
  all.reserve(static_cast<std::size_t>(count()));
  for (int i = 0; i < count(); ++i)
    all.push_back(item(i)->text().toStdString());
  return all;
}

// In a single-selection list the index is the selected item; in a
// multi-selection list it is the item that has the focus.
int ListBox::itemIndex() const {
  const int row = currentRow();
  if (selectionMode() != QAbstractItemView::SingleSelection)
    return row;
  return row >= 0 && item(row)->isSelected() ? row : -1;
}

void ListBox::setItemIndex(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
    return;
  }
  setCurrentRow(index);
}

void ListBox::setSorted(bool on) {
  mSorted = on;
  if (!on)
    return;
  std::vector<std::string> all = itemList();
  std::stable_sort(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
    return sortsBefore(QString::fromStdString(a), QString::fromStdString(b));
  });
  clear();
  for (const std::string& s : all)
    addItem(QString::fromStdString(s));
}

void ListBox::setMultiSelect(bool on) {
  setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::selected(int index) const {
  if (index < 0 || index >= count())
    throw ListIndexError(static_cast<std::size_t>(index));
  return item(index)->isSelected();
}

void ListBox::setSelected(int index, bool on) {
  if (index < 0 || index >= count())
    throw ListIndexError(static_cast<std::size_t>(index));
  item(index)->setSelected(on);
}

// Qt makes a neighbour of the taken item current, and selects it: a second
// press of a delete button would then remove an item the user never chose.
// As the windows expect, no item is selected after a deletion.
void ListBox::deleteItem(int index) {
  if (index < 0 || index >= count())
    throw ListIndexError(static_cast<std::size_t>(index));
  delete takeItem(index);
  setItemIndex(-1);
}

void ListBox::setColumns(int columns) {
  mColumns = columns;
  if (columns <= 1) {
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize(QSize());
    return;
  }
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  fitColumns();
}

// The windows set the columns before they give the list its size, and the
// size may change later: each column keeps its share of the width.
void ListBox::fitColumns() {
  if (mColumns > 1)
    setGridSize(QSize(std::max(1, viewport()->width() / mColumns), fontMetrics().height() + 2));
}

void ListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  fitColumns();
}

// --- FileListBox

namespace {

// "*.scp;*.png" becomes one pattern per mask; "*.*" means every file, also
// one without a dot, as the file lists have always shown them.
QStringList maskPatterns(const std::string& mask) {
  QStringList patterns;
  for (QString part : QString::fromStdString(mask).split(';', Qt::SkipEmptyParts)) {
    part = part.trimmed();
    if (part == "*.*")
      part = "*";
    if (!part.isEmpty())
      patterns << part;
  }
  if (patterns.isEmpty())
    patterns << "*";
  return patterns;
}

} // namespace

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) {
  setSorted(true);
}

void FileListBox::setDirectory(const std::string& dir) {
  mDirectory = dir;
  reread();
}

void FileListBox::setFileMask(const std::string& mask) {
  mMask = mask;
  reread();
}

// Masks match without regard to case, as file names do on the system the
// adventures' files come from.
void FileListBox::reread() {
  clearItems();
  if (mDirectory.empty())
    return;
  std::vector<QRegularExpression> masks;
  for (const QString& pattern : maskPatterns(mMask))
    masks.push_back(QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive));
  const QDir dir(QString::fromStdString(mDirectory));
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
    const bool wanted = std::any_of(masks.begin(), masks.end(),
                                    [&](const auto& re) { return re.match(name).hasMatch(); });
    if (wanted)
      add(name.toStdString());
  }
}

std::string FileListBox::fileName() const {
  const int row = currentRow();
  if (row < 0 || !item(row)->isSelected())
    return {};
  std::string path = mDirectory;
  if (!path.empty() && path.back() != '/')
    path += '/';
  return path + item(row)->text().toStdString();
}

} // namespace platform

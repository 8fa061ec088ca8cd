#pragma once

// The components the windows are built from. Each is a Qt widget with the
// few properties and events the windows use; layout is set by the window.

#include "color.h"
#include "control.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A bitmap: 32-bit pixels; its painter is the canvas.
using Bitmap = QImage;

// A picture on a window: shows its bitmap, optionally stretched.
class Image : public Control<QWidget> {
public:
  explicit Image(QWidget* parent);
  const Bitmap& picture() const { return mPicture; }
  // Shows a copy of the bitmap; with autoSize the image takes its size.
  void setPicture(const Bitmap& bitmap);
  // Copies another image's picture (the button faces work this way).
  void assignPicture(const Image& from) { setPicture(from.picture()); }
  void clearPicture();
  // The picture to draw on; the image repaints with what was drawn.
  Bitmap& canvas();
  bool autoSize = false;
  bool stretch = false;
  // Pixels of the picture's bottom-left colour are not painted, so what
  // lies behind the image shows through them.
  void setTransparent(bool on);
  bool transparent() const { return mTransparent; }
  // Transparent, with one fixed colour cut out in place of the bottom-left
  // pixel's: a picture whose corner gets painted keeps its see-through parts.
  void setTransparentColor(Color c);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  const QImage& shownPicture();
  Bitmap mPicture;
  bool mTransparent = false;
  std::optional<QRgb> mKey; // the fixed transparent colour, when set
  QImage mMasked;           // the picture with its transparent colour cut out
};

class Label : public Control<QLabel> {
public:
  explicit Label(QWidget* parent, const std::string& caption = {});
  std::string caption() const;
  void setCaption(const std::string& text);
  void setFontColor(Color c);
  void setTransparent(bool on);
};

enum class PenStyle { Solid, Dot };
// A clear brush leaves the inside unpainted: what lies behind shows.
enum class BrushStyle { Solid, Clear };

// A filled rectangle. A new brush colour is painted at once, so the change
// shows even while the main thread is about to block. The pen and the
// styles show at the next repaint.
class Shape : public Control<QWidget> {
public:
  explicit Shape(QWidget* parent);
  Color brushColor() const { return mBrush; }
  void setBrushColor(Color c);
  Color penColor = clBlack;
  PenStyle penStyle = PenStyle::Solid;
  BrushStyle brushStyle = BrushStyle::Solid;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  Color mBrush = clWhite;
};

class Panel : public Control<QFrame> {
public:
  explicit Panel(QWidget* parent);
  void setColor(Color c);
};

class ScrollBox : public Placed<QScrollArea> {
public:
  explicit ScrollBox(QWidget* parent);
  // The surface that holds the box's components.
  QWidget* content() const { return mContent; }
  void setContentSize(int w, int h);
  // How far the content is scrolled, in pixels.
  int scrollX() const;
  int scrollY() const;

private:
  QWidget* mContent;
};

// A one-line text box. Its members are named apart from QLineEdit's
// text(), setText() and setMaxLength(), which are not virtual: a call
// through a QLineEdit* would silently skip what these do.
class Edit : public Placed<QLineEdit> {
public:
  explicit Edit(QWidget* parent);
  std::string content() const;
  // The program's text, kept whole past the length limit and shown from
  // its start.
  void setContent(const std::string& t);
  // The most characters the user may type or paste; 0 means no limit.
  void setLengthLimit(int n);
  // A non-zero character hides what is typed.
  void setPasswordChar(char c);
  std::function<void()> onChange;
};

class CheckBox : public Placed<QCheckBox> {
public:
  CheckBox(QWidget* parent, const std::string& caption);
  bool checked() const { return isChecked(); }
  std::function<void()> onClick;
};

class RadioButton : public Placed<QRadioButton> {
public:
  RadioButton(QWidget* parent, const std::string& caption);
  bool checked() const { return isChecked(); }
  std::string caption() const;
  std::function<void()> onClick;
};

class Gauge : public Placed<QProgressBar> {
public:
  explicit Gauge(QWidget* parent);
  int progress() const { return value(); }
  void setProgress(int v) { setValue(v); }
};

// A list of text items; a sorted list keeps its items in the order of
// Brazilian Portuguese, blind to case, as they are added. Its items are
// itemList() and itemText(), not items() and itemAt(): QListWidget's, which
// are not virtual, take mime data and a point.
class ListBox : public Placed<QListWidget> {
public:
  explicit ListBox(QWidget* parent);
  void add(const std::string& item);
  void clearItems() { clear(); }
  int itemCount() const { return count(); }
  // Raises ListIndexError past the end.
  std::string itemText(int index) const;
  std::vector<std::string> itemList() const;
  // -1 when nothing is selected.
  int itemIndex() const;
  void setItemIndex(int index);
  bool sorted() const { return mSorted; }
  void setSorted(bool on);
  void setMultiSelect(bool on);
  // Raise ListIndexError past the end.
  bool selected(int index) const;
  void setSelected(int index, bool on);
  // Leaves no item selected. Raises ListIndexError past the end.
  void deleteItem(int index);
  // Lays the items out in columns that share the list's width, filled top
  // to bottom; the columns follow the list's size.
  void setColumns(int columns);
  // Runs when the user picks an item, by the mouse or by the keys.
  std::function<void()> onClick;
  std::function<void()> onDblClick;

protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

private:
  void fitColumns();
  bool mSorted = false;
  int mColumns = 1;
};

// A list of the files of a folder that match a mask such as "*.scp".
class FileListBox : public ListBox {
public:
  explicit FileListBox(QWidget* parent);
  void setDirectory(const std::string& dir);
  std::string directory() const { return mDirectory; }
  // Not setMask(): that is QWidget's shape of the widget, not virtual.
  void setFileMask(const std::string& mask);
  // Reads the folder again. Not update(): that is QWidget's repaint, and a
  // call through a QWidget* must not stand for a new reading.
  void reread();
  // Full path of the selected file; empty when none is selected.
  std::string fileName() const;

private:
  std::string mDirectory;
  std::string mMask = "*.*";
};

// Rows and columns of text cells.
class StringGrid : public Placed<QTableWidget> {
public:
  StringGrid(QWidget* parent, int cols, int rows);
  int rowCount2() const { return rowCount(); }
  // Never fewer than one row.
  void setRows(int n);
  std::string cell(int col, int row) const;
  void setCell(int col, int row, const std::string& text);
};

// A multi-line plain text editor.
// A memo's text, or a part of it, exactly as typed: only the document's
// paragraph and line separators become line feeds.
std::string memoText(QString raw);

class Memo : public Placed<QPlainTextEdit> {
public:
  explicit Memo(QWidget* parent);
  std::string text() const;
  void setText(const std::string& t);
  std::vector<std::string> lines() const;
  // Appends one line drawn in the given colour and style.
  void appendLine(const std::string& line, Color color = clBlack, bool bold = false,
                  bool italic = false);
  void setWordWrap(bool on);
  std::function<void()> onChange;
};

// Whether a notebook's pages scroll: a scrolling page shows a vertical
// scroll bar once its components reach below what the notebook shows.
enum class PageScroll { None, Vertical };

// A notebook of pages shown one at a time; pages are addressed by index.
class Notebook : public Placed<QStackedWidget> {
public:
  Notebook(QWidget* parent, int pages, PageScroll scroll = PageScroll::None);
  int pageIndex() const { return currentIndex(); }
  void setPageIndex(int i) { setCurrentIndex(i); }
  // The page's own widget, on which its components are placed.
  QWidget* page(int i) const;
  // The lowest bottom edge of any page's components, hidden ones included.
  int pagesExtent() const;
  // The width a scroll bar takes from a scrolling page.
  int scrollBarWidth() const;
};

} // namespace platform

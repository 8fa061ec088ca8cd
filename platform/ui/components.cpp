#include "components.h"

#include <QPainter>
#include <QScrollBar>
#include <QValidator>

namespace platform {

namespace {

void setBackground(QWidget* w, Color c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, toQColor(c));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

} // namespace

// --- Image

Image::Image(QWidget* parent) : Control<QWidget>(parent) {}

void Image::setPicture(const Bitmap& bitmap) {
  mPicture = bitmap.convertToFormat(QImage::Format_ARGB32);
  mMasked = QImage();
  if (autoSize && !mPicture.isNull())
    resize(mPicture.size());
  update();
}

void Image::clearPicture() {
  mPicture = Bitmap();
  mMasked = QImage();
  update();
}

Bitmap& Image::canvas() {
  // The caller draws after this returns; the repaint it asks for runs later
  // and so shows the drawing.
  mMasked = QImage();
  update();
  return mPicture;
}

void Image::setTransparent(bool on) {
  mTransparent = on;
  mMasked = QImage();
  update();
}

void Image::setTransparentColor(Color c) {
  mKey = toQColor(c).rgb();
  setTransparent(true);
}

const QImage& Image::shownPicture() {
  if (!mTransparent || mPicture.isNull())
    return mPicture;
  if (mMasked.isNull()) {
    const QRgb key = mKey ? *mKey : mPicture.pixel(0, mPicture.height() - 1);
    mMasked = mPicture.copy();
    const QImage hole = mPicture.createMaskFromColor(key, Qt::MaskOutColor);
    mMasked.setAlphaChannel(hole);
  }
  return mMasked;
}

void Image::paintEvent(QPaintEvent*) {
  if (mPicture.isNull())
    return;
  QPainter painter(this);
  const QImage& shown = shownPicture();
  if (stretch)
    painter.drawImage(rect(), shown);
  else
    painter.drawImage(0, 0, shown);
}

// --- Label

Label::Label(QWidget* parent, const std::string& caption) : Control<QLabel>(parent) {
  setCaption(caption);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string Label::caption() const {
  return text().toStdString();
}

void Label::setCaption(const std::string& t) {
  setText(QString::fromStdString(t));
}

void Label::setFontColor(Color c) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, toQColor(c));
  setPalette(p);
}

// An opaque label fills its box with its own background colour.
void Label::setTransparent(bool on) {
  setAutoFillBackground(!on);
}

// --- Shape

Shape::Shape(QWidget* parent) : Control<QWidget>(parent) {}

void Shape::setBrushColor(Color c) {
  mBrush = c;
  // Painted now, not when the loop next runs: the caller may be about to
  // block the main thread on a request.
  repaint();
}

void Shape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (brushStyle == BrushStyle::Solid)
    painter.setBrush(toQColor(mBrush));
  painter.setPen(
      QPen(toQColor(penColor), 1, penStyle == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// --- Panel

Panel::Panel(QWidget* parent) : Control<QFrame>(parent) {
  setFrameShape(QFrame::NoFrame);
}

void Panel::setColor(Color c) {
  setBackground(this, c);
}

// --- ScrollBox

ScrollBox::ScrollBox(QWidget* parent) : Placed<QScrollArea>(parent), mContent(new QWidget) {
  setWidgetResizable(false);
  setWidget(mContent);
}

void ScrollBox::setContentSize(int w, int h) {
  mContent->resize(w, h);
}

int ScrollBox::scrollX() const {
  return horizontalScrollBar()->value();
}

int ScrollBox::scrollY() const {
  return verticalScrollBar()->value();
}

// --- Edit

namespace {

// The limit of an edit holds for what the user types or pastes, not for the
// text the program puts in: a longer value from the server stays whole, and
// the user can still delete from it.
class LengthLimit : public QValidator {
public:
  LengthLimit(QLineEdit* edit, int limit)
      : QValidator(edit), mLimit(limit), mLength(edit->text().size()) {
    // The edit shows the proposed text while it is checked, so the length
    // before the change is kept here.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { mLength = t.size(); });
  }
  State validate(QString& input, int&) const override {
    return input.size() > mLimit && input.size() > mLength ? Invalid : Acceptable;
  }

private:
  int mLimit;
  qsizetype mLength;
};

} // namespace

Edit::Edit(QWidget* parent) : Placed<QLineEdit>(parent) {
  // QLineEdit holds at most 32767 characters unless told otherwise.
  QLineEdit::setMaxLength(0x7FFFFFFF);
  QObject::connect(this, &QLineEdit::textChanged, this, [this] {
    if (onChange)
      Application::guard(onChange);
  });
}

std::string Edit::content() const {
  return QLineEdit::text().toStdString();
}

void Edit::setContent(const std::string& t) {
  // The limit's check would cut the program's text; it is set aside for it.
  const QValidator* limit = validator();
  setValidator(nullptr);
  QLineEdit::setText(QString::fromStdString(t));
  setValidator(limit);
  // Shown from its start, as the author reads it; a line edit keeps its
  // caret in view, and would put it, and the view, at the end.
  setCursorPosition(0);
}

void Edit::setLengthLimit(int n) {
  const QValidator* old = validator();
  setValidator(n > 0 ? new LengthLimit(this, n) : nullptr);
  delete old;
}

void Edit::setPasswordChar(char c) {
  setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

// --- CheckBox and RadioButton

CheckBox::CheckBox(QWidget* parent, const std::string& caption)
    : Placed<QCheckBox>(QString::fromStdString(caption), parent) {
  QObject::connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick)
      Application::guard(onClick);
  });
}

RadioButton::RadioButton(QWidget* parent, const std::string& caption)
    : Placed<QRadioButton>(QString::fromStdString(caption), parent) {
  QObject::connect(this, &QAbstractButton::clicked, this, [this] {
    if (onClick)
      Application::guard(onClick);
  });
}

std::string RadioButton::caption() const {
  return text().toStdString();
}

// --- Gauge

Gauge::Gauge(QWidget* parent) : Placed<QProgressBar>(parent) {
  setRange(0, 100);
  setValue(0);
}

} // namespace platform

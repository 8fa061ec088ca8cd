// The notebook and its scrolling pages.
#include "components.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace platform {

namespace {

// The lowest bottom edge of a widget's own components, hidden ones too:
// a part that a state shows later must be reachable then as well.
int childrenExtent(const QWidget& page) {
  int extent = 0;
  for (const QWidget* child : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    extent = std::max(extent, child->geometry().bottom() + 1);
  return extent;
}

// A page in a scroll box. The page is as wide as the view and as tall as
// the view or its components, whichever is more; it follows its components
// as they are added, moved, resized, shown or hidden.
class ScrollingPage : public QScrollArea {
public:
  ScrollingPage() {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    auto* page = new QWidget;
    page->installEventFilter(this);
    setWidget(page);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched == widget())
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      if (watched != widget())
        fitPage();
      break;
    default:
      break;
    }
    return QScrollArea::eventFilter(watched, event);
  }
  void showEvent(QShowEvent* event) override {
    QScrollArea::showEvent(event);
    fitPage();
  }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::Resize)
      fitPage();
    return QScrollArea::viewportEvent(event);
  }

private:
  void fitPage() {
    QWidget* page = widget();
    const QSize size(viewport()->width(), std::max(viewport()->height(), childrenExtent(*page)));
    if (page->size() != size)
      page->resize(size);
  }
};

} // namespace

Notebook::Notebook(QWidget* parent, int pages, PageScroll scroll) : Placed<QStackedWidget>(parent) {
  for (int i = 0; i < pages; ++i)
    addWidget(scroll == PageScroll::Vertical ? new ScrollingPage : new QWidget);
}

QWidget* Notebook::page(int i) const {
  QWidget* shown = widget(i);
  if (auto* scrolling = dynamic_cast<ScrollingPage*>(shown))
    return scrolling->widget();
  return shown;
}

int Notebook::pagesExtent() const {
  int extent = 0;
  for (int i = 0; i < count(); ++i)
    extent = std::max(extent, childrenExtent(*page(i)));
  return extent;
}

int Notebook::scrollBarWidth() const {
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

} // namespace platform

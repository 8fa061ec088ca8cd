#include "web_browser.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdlib>

namespace platform {

namespace {

// The browser engine runs its pages in sandboxed processes that need a GPU
// and a non-root user; the program also runs where it has neither (no
// screen, in a container). The flags are read when the engine starts, so
// they are set before the first view is made, and never over the user's.
QWidget* prepareEngine(QWidget* parent) {
  if (!std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu", 0);
  return parent;
}

} // namespace

class WebBrowser::Page : public QWebEnginePage {
public:
  explicit Page(WebBrowser* owner) : QWebEnginePage(owner), mOwner(owner) {}

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    // The handler may let messages run or send the browser elsewhere; doing
    // that inside the engine's own call is unsafe, so it runs from the loop.
    QPointer<WebBrowser> owner = mOwner;
    QTimer::singleShot(0, owner, [owner, url] {
      if (owner)
        owner->beforeNavigate(url);
    });
    return true;
  }

private:
  WebBrowser* mOwner;
};

WebBrowser::WebBrowser(QWidget* parent) : Placed<QWidget>(prepareEngine(parent)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

// The view is made with the page and given it at once: a view without a
// page makes one of its own, which would hear no navigation. Made first,
// it also goes first when the browser goes, before the page it shows.
WebBrowser::Page* WebBrowser::ensurePage() {
  if (!mPage) {
    auto* view = new QWebEngineView(this);
    mPage = new Page(this);
    view->setPage(mPage);
    layout()->addWidget(view);
    connect(view, &QWebEngineView::loadFinished, this, &WebBrowser::loadFinished);
    view->show();
  }
  return mPage;
}

void WebBrowser::showEvent(QShowEvent* event) {
  ensurePage();
  Placed<QWidget>::showEvent(event);
}

QWebEnginePage* WebBrowser::page() const {
  // Making the page changes no state the program sees: it is empty.
  return const_cast<WebBrowser*>(this)->ensurePage();
}

void WebBrowser::navigate(const std::string& url) {
  const QUrl address = QUrl::fromUserInput(QString::fromStdString(url));
  if (address.isValid())
    ensurePage()->load(address);
}

std::string WebBrowser::currentUrl() const {
  return mPage ? mPage->url().toString().toStdString() : std::string();
}

void WebBrowser::beforeNavigate(const QUrl& url) {
  if (onBeforeNavigate) {
    const std::string address = url.toString().toStdString();
    Application::guard([&] { onBeforeNavigate(address); });
  }
}

} // namespace platform

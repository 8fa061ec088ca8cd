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

// A shown view makes a page of its own when it has none, so it is given the
// browser's page first.
class WebBrowser::View : public QWebEngineView {
public:
  explicit View(WebBrowser* owner) : QWebEngineView(owner), mOwner(owner) {}

protected:
  void showEvent(QShowEvent* event) override {
    mOwner->ensurePage();
    QWebEngineView::showEvent(event);
  }

private:
  WebBrowser* mOwner;
};

WebBrowser::WebBrowser(QWidget* parent)
    : Placed<QWidget>(prepareEngine(parent)), mView(new View(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mView);
  connect(mView, &QWebEngineView::loadFinished, this, &WebBrowser::loadFinished);
}

WebBrowser::Page* WebBrowser::ensurePage() {
  if (!mPage) {
    mPage = new Page(this);
    mView->setPage(mPage);
  }
  return mPage;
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

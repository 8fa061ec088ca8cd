#pragma once

#include "control.h"

#include <QWebEngineView>
#include <functional>
#include <string>

namespace platform {

// An embedded web browser. Page loads go on by themselves; the program only
// sends the browser to an address and hears of every navigation. Its page
// is made on the first navigation or showing, whichever comes first: the
// first page of a run starts the browser engine, which a window that is
// made at start and may never browse should not wait for.
class WebBrowser : public Placed<QWebEngineView> {
public:
  explicit WebBrowser(QWidget* parent);

  // Starts loading the address; a page that fails to load is not reported.
  void navigate(const std::string& url);
  // The address shown or being loaded; empty before the first navigation.
  std::string currentUrl() const;
  // The browser's page, made here when it is not made yet. Hides the view's
  // own, which would make a page that hears no navigation.
  QWebEnginePage* page() const;

  // Heard before every navigation: those the program starts, link clicks,
  // scripts and frames alike. It runs from the event loop just after the
  // browser asked, and the navigation always goes on.
  std::function<void(const std::string& url)> onBeforeNavigate;

protected:
  void showEvent(QShowEvent* event) override;

private:
  class Page;
  friend class Page;
  void beforeNavigate(const QUrl& url);
  Page* ensurePage();
  Page* mPage = nullptr;
};

} // namespace platform

#pragma once

#include "control.h"

#include <QWebEngineView>
#include <functional>
#include <string>

namespace platform {

// An embedded web browser. Page loads go on by themselves; the program only
// sends the browser to an address and hears of every navigation.
class WebBrowser : public Placed<QWebEngineView> {
public:
  explicit WebBrowser(QWidget* parent);

  // Starts loading the address; a page that fails to load is not reported.
  void navigate(const std::string& url);
  // The address shown or being loaded; empty before the first navigation.
  std::string currentUrl() const;

  // Heard before every navigation: those the program starts, link clicks,
  // scripts and frames alike. It runs from the event loop just after the
  // browser asked, and the navigation always goes on.
  std::function<void(const std::string& url)> onBeforeNavigate;

private:
  class Page;
  friend class Page;
  void beforeNavigate(const QUrl& url);
};

} // namespace platform

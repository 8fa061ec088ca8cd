#pragma once

#include "control.h"

#include <QWidget>
#include <functional>
#include <string>

class QWebEnginePage;

namespace platform {

// An embedded web browser. Page loads go on by themselves; the program only
// sends the browser to an address and hears of every navigation. Its page
// is made on the first navigation or showing, whichever comes first: the
// first page of a run starts the browser engine, which a window that is
// made at start and may never browse should not wait for.
//
// The engine's view is held inside, not inherited, and made together with
// the page: the view's own page() is not virtual and, on a view without a
// page, makes one that hears no navigation.
class WebBrowser : public Placed<QWidget> {
  Q_OBJECT

public:
  explicit WebBrowser(QWidget* parent);

  // Starts loading the address; a page that fails to load is not reported.
  void navigate(const std::string& url);
  // The address shown or being loaded; empty before the first navigation.
  std::string currentUrl() const;
  // The browser's page, made here when it is not made yet.
  QWebEnginePage* page() const;

  // Heard before every navigation: those the program starts, link clicks,
  // scripts and frames alike. It runs from the event loop just after the
  // browser asked, and the navigation always goes on.
  std::function<void(const std::string& url)> onBeforeNavigate;

signals:
  // A page finished loading, ok or not.
  void loadFinished(bool ok);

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

/*
 * Runs WebBrowser against a small HTTP server on the loopback interface and checks that
 * onBeforeNavigate hears every navigation, whether started by the program, a link, the page or the
 * view. The fixture serves one page whose link leads to the same path with another query, and it
 * records each URL the handler reports in requests, which seen() searches. Other tests check that
 * the engine page and view are made only at the first navigation or at first showing, and that
 * failed loads are not reported while handler exceptions are. Every wait is long, because the
 * engine is slow to start.
 */
#include "platform/ui/form.h"
#include "platform/ui/web_browser.h"
#include "tests/support/wait.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace platform;

namespace {

using test_support::waitFor;

// A page with a link, served on a free loopback port.
class BrowserServer : public ::testing::Test {
protected:
  BrowserServer() {
    server.Get("/html/brenvo/exescp.php", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><body><a id='a' href='/html/brenvo/exescp.php?Idx=1&amp;"
                      "Pfx=abc&amp;Scp=sala2'>next</a></body></html>",
                      "text/html");
    });
    // bind_to_any_port picks a free port, so tests never clash over a fixed one.
    port = server.bind_to_any_port("127.0.0.1");
    // The server listens on its own thread, because this thread must keep running the Qt event
    // loop for the browser.
    thread = std::thread([this] { server.listen_after_bind(); });
    // Waiting here means no request can reach a server that is not yet listening.
    waitFor([this] { return server.is_running(); }, 5000);
    base = "http://127.0.0.1:" + std::to_string(port);
  }
  ~BrowserServer() override {
    // stop() must come first, or listen_after_bind never returns and the join blocks.
    server.stop();
    thread.join();
  }
  bool seen(const std::string& url) const {
    return std::find(requests.begin(), requests.end(), url) != requests.end();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string base;
  std::vector<std::string> requests;
};

TEST_F(BrowserServer, HearsProgramAndLinkNavigations) {
  Form f;
  f.setBounds(0, 0, 400, 300);
  WebBrowser web(&f);
  web.setBounds(0, 0, 400, 300);
  web.onBeforeNavigate = [this](const std::string& url) { requests.push_back(url); };
  bool loaded = false;
  QObject::connect(&web, &platform::WebBrowser::loadFinished, [&](bool ok) { loaded = ok; });
  f.setVisible(true);

  const std::string first = base + "/html/brenvo/exescp.php?Idx=1&Pfx=abc&Scp=sala1";
  web.navigate(first);
  ASSERT_TRUE(waitFor([&] { return loaded && seen(first); }, 30000));
  EXPECT_EQ(web.currentUrl(), first);

  const std::string second = base + "/html/brenvo/exescp.php?Idx=1&Pfx=abc&Scp=sala2";
  loaded = false;
  // The link is clicked from script; the "&amp;" in its href decodes to "&", so the URL the page
  // reaches equals second.
  web.page()->runJavaScript("document.getElementById('a').click()");
  ASSERT_TRUE(waitFor([&] { return seen(second); }, 30000));
  ASSERT_TRUE(waitFor([&] { return loaded; }, 30000));
  EXPECT_EQ(web.currentUrl(), second);
}

// Making a page starts the browser engine, so a browser that has not
// browsed has none; the page it makes for its first navigation hears that
// navigation, however the navigation is started.
TEST_F(BrowserServer, MakesItsPageAtTheFirstNavigationAndHearsIt) {
  const std::string first = base + "/html/brenvo/exescp.php?Idx=1&Pfx=abc&Scp=sala1";
  // One start goes through the browser's own navigate and the other loads straight on its page;
  // both must be heard.
  const std::function<void(WebBrowser&)> starts[] = {
      [&](WebBrowser& web) { web.navigate(first); },
      [&](WebBrowser& web) { web.page()->load(QUrl(QString::fromStdString(first))); },
  };
  for (std::size_t i = 0; i < std::size(starts); ++i) {
    SCOPED_TRACE(i);
    requests.clear();
    Form f;
    WebBrowser web(&f);
    web.onBeforeNavigate = [this](const std::string& url) { requests.push_back(url); };
    EXPECT_EQ(web.currentUrl(), "");
    // Before any navigation there is neither a page nor a view.
    EXPECT_TRUE(web.findChildren<QWebEnginePage*>().empty());
    // No engine view stands ready to make a page of its own either.
    EXPECT_EQ(web.findChild<QWebEngineView*>(), nullptr);
    starts[i](web);
    // The first navigation makes exactly one page and one view, and the view shows that same page.
    EXPECT_EQ(web.findChildren<QWebEnginePage*>().size(), 1);
    ASSERT_NE(web.findChild<QWebEngineView*>(), nullptr);
    EXPECT_EQ(web.findChild<QWebEngineView*>()->page(), web.page());
    EXPECT_TRUE(waitFor([&] { return seen(first); }, 30000));
  }
}

// A view shown before any navigation shows the browser's own page: the
// page the view itself hands out is the one that hears navigations.
TEST_F(BrowserServer, AViewShownBeforeItsFirstNavigationShowsThePageThatHearsIt) {
  Form f;
  f.setBounds(0, 0, 400, 300);
  WebBrowser web(&f);
  web.setBounds(0, 0, 400, 300);
  web.onBeforeNavigate = [this](const std::string& url) { requests.push_back(url); };
  f.setVisible(true);
  ASSERT_TRUE(web.isVisible());
  // Showing the browser makes its view, though no navigation has happened yet.
  QWebEngineView* view = web.findChild<QWebEngineView*>();
  ASSERT_NE(view, nullptr);
  const std::string first = base + "/html/brenvo/exescp.php?Idx=1&Pfx=abc&Scp=sala1";
  view->page()->load(QUrl(QString::fromStdString(first)));
  EXPECT_TRUE(waitFor([&] { return seen(first); }, 30000));
  EXPECT_EQ(view->page(), web.page());
  // The view's page is the browser's own page, so no second page was made.
  EXPECT_EQ(web.findChildren<QWebEnginePage*>().size(), 1);
}

TEST(WebBrowser, FailedPageIsNotReported) {
  std::vector<std::string> reports;
  Application::setExceptionReporter([&](const std::string& t) { reports.push_back(t); });
  Form f;
  WebBrowser web(&f);
  bool finished = false;
  QObject::connect(&web, &platform::WebBrowser::loadFinished, [&](bool) { finished = true; });
  // Port 1 on loopback has no server, so the load fails but still finishes; the failure must not
  // reach the reporter.
  web.navigate("http://127.0.0.1:1/nothing-here");
  EXPECT_TRUE(waitFor([&] { return finished; }, 30000));
  web.onBeforeNavigate = [](const std::string&) { throw std::runtime_error("handler"); };
  web.navigate("http://127.0.0.1:1/again");
  EXPECT_TRUE(waitFor([&] { return !reports.empty(); }, 30000));
  Application::setExceptionReporter({});
  // Only the exception thrown by the handler is reported, not either failed load.
  EXPECT_EQ(reports, std::vector<std::string>{"handler"});
}

} // namespace

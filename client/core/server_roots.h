#pragma once

#include <string>

// Where the client finds its servers. Each root ends in "/". The defaults
// are local vornsrv instances on loopback; the environment can move them:
//   VORN_SITE_ROOT   main server's site root   (http://127.0.0.1:8460/)
//   VORN_WEB_ROOT    main server's web root    (the main site root)
//   VORN_SITE_ROOT2  second server's site root (http://127.0.0.1:8461/)
//   VORN_WEB_ROOT2   second server's web root  (the second site root)
//   VORN_QR_ROOT     the QR picture service    (the main site root)
struct ServerRoots {
  std::string siteRoot;
  std::string webRoot;
  std::string siteRoot2;
  std::string webRoot2;
  std::string qrRoot;
};

ServerRoots serverRootsFromEnvironment();

// The folder of the server scripts under a site root.
inline std::string scriptBase(const std::string& siteRoot) {
  return siteRoot + "vornnc/fkolm/";
}
// The adventures' web pages under a web root.
inline std::string webBase(const std::string& webRoot) {
  return webRoot + "html/brenvo/";
}

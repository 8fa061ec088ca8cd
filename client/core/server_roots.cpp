/*
 * Reads the five server roots from the environment. The web and QR roots default to a site root
 * already read, so the order of the assignments matters.
 */
#include "client/core/server_roots.h"

#include <cstdlib>

namespace {

std::string rootSetting(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  if (!value || !*value)
    return fallback;
  std::string root = value;
  // An unset or empty variable keeps the fallback; otherwise a missing trailing "/" is added, so a
  // root "x" becomes "x/".
  if (root.back() != '/')
    root += '/';
  return root;
}

} // namespace

ServerRoots serverRootsFromEnvironment() {
  ServerRoots roots;
  roots.siteRoot = rootSetting("VORN_SITE_ROOT", "http://127.0.0.1:8460/");
  roots.webRoot = rootSetting("VORN_WEB_ROOT", roots.siteRoot);
  roots.siteRoot2 = rootSetting("VORN_SITE_ROOT2", "http://127.0.0.1:8461/");
  roots.webRoot2 = rootSetting("VORN_WEB_ROOT2", roots.siteRoot2);
  roots.qrRoot = rootSetting("VORN_QR_ROOT", roots.siteRoot);
  return roots;
}

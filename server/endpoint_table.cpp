#include "server/endpoints.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vornsrv {

namespace {

// The scripts that read a multipart body: script texts, the editors' list,
// variables, a web page and an uploaded file.
constexpr std::string_view kBodyScripts[] = {"qncPtScp.php", "scpNkScp.php", "scpGrScp.php",
                                             "mobPtLib.php", "scpPtVrs.php", "scpPtPag.php",
                                             "mobPtImg.php"};

void markBodyScripts(Routes& routes) {
  for (auto& endpoint : routes.scripts)
    endpoint.takesBody = std::find(std::begin(kBodyScripts), std::end(kBodyScripts),
                                   endpoint.name) != std::end(kBodyScripts);
}

} // namespace

Routes allRoutes() {
  Routes routes;
  addAccountEndpoints(routes);
  addFileEndpoints(routes);
  addRunPages(routes);
  addQrService(routes);
  addListEndpoints(routes);
  addScriptEndpoints(routes);
  addAdventureEndpoints(routes);
  addParameterEndpoints(routes);
  addMapEndpoints(routes);
  addToolEndpoints(routes);
  addObjectEndpoints(routes);
  addModelEndpoints(routes);
  addOldFormatEndpoints(routes);
  addWebPageEndpoints(routes);
  markBodyScripts(routes);
  return routes;
}

} // namespace vornsrv

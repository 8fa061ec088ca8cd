#include "server/endpoints.h"

namespace vornsrv {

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
  addWebPageEndpoints(routes);
  return routes;
}

} // namespace vornsrv

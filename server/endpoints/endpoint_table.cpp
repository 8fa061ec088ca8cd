/*
 * Builds the route table by letting each area append its scripts and pages in turn, then returns
 * the filled table by value.
 */
#include "server/endpoints/endpoints.h"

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
  addMapEndpoints(routes);
  addToolEndpoints(routes);
  addObjectEndpoints(routes);
  addModelEndpoints(routes);
  addOldFormatEndpoints(routes);
  addWebPageEndpoints(routes);
  return routes;
}

} // namespace vornsrv

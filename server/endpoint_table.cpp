#include "server/endpoints.h"

namespace vornsrv {

Routes allRoutes() {
  Routes routes;
  addAccountEndpoints(routes);
  addFileEndpoints(routes);
  addRunPages(routes);
  addQrService(routes);
  return routes;
}

} // namespace vornsrv

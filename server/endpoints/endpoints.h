#pragma once

#include "server/endpoints/http_server.h"

namespace vornsrv {

// Each area of the server adds its scripts and pages to the table; a new
// area adds its function here and a line in endpoint_table.cpp.
void addAccountEndpoints(Routes& routes);
void addFileEndpoints(Routes& routes);
void addRunPages(Routes& routes);
void addQrService(Routes& routes);
void addListEndpoints(Routes& routes);
void addScriptEndpoints(Routes& routes);
void addAdventureEndpoints(Routes& routes);
void addParameterEndpoints(Routes& routes);
void addMapEndpoints(Routes& routes);
void addToolEndpoints(Routes& routes);
void addObjectEndpoints(Routes& routes);
void addModelEndpoints(Routes& routes);
void addOldFormatEndpoints(Routes& routes);
void addWebPageEndpoints(Routes& routes);

} // namespace vornsrv

// Uploads into an adventure's folder.
#include "server/endpoints.h"

#include <httplib.h>

namespace vornsrv {

namespace {

// mobPtImg.php?Pfx=&Arq= with the file part "Img": stored as
// html/brenvo/<Pfx>/<Pfx>-<Arq>. The part's own file name is the client's
// local path and is not used.
std::string putImage(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.requirePlainName("Arq");
  const auto* image = call.part("Img");
  if (!image)
    return "Nenhum arquivo recebido!";
  call.store.putAdventureFile(adventure.pfx, name, image->content);
  return "Ok";
}

} // namespace

void addFileEndpoints(Routes& routes) {
  routes.scripts.push_back({"mobPtImg.php", LoginRule::Required, putImage});
}

} // namespace vornsrv

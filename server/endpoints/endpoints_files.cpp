// Uploads into an adventure's folder and deletions from it.
#include "server/endpoints/endpoints.h"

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

// mobDtArq.php?Pfx=&Arq=: Arq is the name the client's list shows, the
// part after "<Pfx>-".
std::string deleteFile(ScriptCall& call) {
  const Adventure adventure = call.requireEditable("Pfx");
  const std::string name = call.requirePlainName("Arq");
  if (!call.store.deleteAdventureFile(adventure.pfx, name))
    return "Arquivo não encontrado!";
  return "Ok";
}

} // namespace

void addFileEndpoints(Routes& routes) {
  routes.scripts.push_back(takingBody({"mobPtImg.php", LoginRule::Required, putImage}));
  routes.scripts.push_back({"mobDtArq.php", LoginRule::Required, deleteFile});
}

} // namespace vornsrv

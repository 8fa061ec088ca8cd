// The library of script models the editor's models page offers.
#include "server/endpoints/endpoints.h"

#include "server/endpoints/reply_lines.h"
#include "server/pages/models.h"

namespace vornsrv {

namespace {

// One model name a line, sorted.
std::string listModels(ScriptCall& call) {
  call.requireAccount();
  return okLines(modelNames(call.store.layout()));
}

// "Ok", the model's name, its description, "|-script", its script,
// "|-arquiv" and one picture name a line.
std::string getModel(ScriptCall& call) {
  call.requireAccount();
  const auto model = readModel(call.store.layout(), call.param("Nome"));
  if (!model)
    return "Modelo não encontrado!";
  std::vector<std::string> lines{model->name};
  lines.insert(lines.end(), model->description.begin(), model->description.end());
  lines.push_back(kScriptMarker);
  lines.insert(lines.end(), model->script.begin(), model->script.end());
  lines.push_back(kFilesMarker);
  lines.insert(lines.end(), model->files.begin(), model->files.end());
  return okLines(lines);
}

} // namespace

void addModelEndpoints(Routes& routes) {
  routes.scripts.push_back({"scpLsMds.php", LoginRule::Required, listModels});
  routes.scripts.push_back({"scpGtMds.php", LoginRule::Required, getModel});
}

} // namespace vornsrv

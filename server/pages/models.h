#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vornsrv {

class DataLayout;

// A script model of the server's library: what the models page shows and
// the pictures it copies from vornnc/arqs/ into the adventure that takes it.
struct ScriptModel {
  std::string name;
  std::vector<std::string> description;
  std::vector<std::string> script;
  std::vector<std::string> files;
};

// The markers that part a model's lines, in its file and in its reply.
inline const char* const kScriptMarker = "|-script";
inline const char* const kFilesMarker = "|-arquiv";

// The models live in the data folder's "models" folder, beside the web
// trees and out of their reach: one file a model, "<name>.txt", holding the
// description, the marker "|-script", the script, the marker "|-arquiv" and
// one picture name a line.
std::string modelDir(const DataLayout& layout);
// The names of the library's models, sorted.
std::vector<std::string> modelNames(const DataLayout& layout);
// Nothing when no model has that name or the name could not name a file.
std::optional<ScriptModel> readModel(const DataLayout& layout, const std::string& name);
void writeModel(const DataLayout& layout, const ScriptModel& model);

// The demo's models and their pictures in vornnc/arqs/; only what is
// missing is written.
void seedModels(const DataLayout& layout);

} // namespace vornsrv

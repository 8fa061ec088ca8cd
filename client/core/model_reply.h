#pragma once

// Reading a model of the server's library, without any window.

#include <optional>
#include <string>
#include <vector>

// A model's three parts as the models page shows and uses them.
struct ModelParts {
  std::vector<std::string> description;
  std::vector<std::string> script;
  std::vector<std::string> files;
};

// The reply of scpGtMds.php: "Ok", a line not used, the description up to
// the first line "|-script", the script up to the first line "|-arquiv"
// after it, and one file name a line. A missing marker leaves the parts
// after it empty; a reply of "Ok" and one line has empty parts. Nothing
// when the first line is not exactly "Ok" (an empty reply included).
std::optional<ModelParts> modelParts(const std::string& reply);

// The script a model becomes: the first 16 characters of its name.
std::string modelScriptName(const std::string& modelName);

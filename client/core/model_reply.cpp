#include "client/core/model_reply.h"

#include "client/core/list_replies.h"

std::optional<ModelParts> modelParts(const std::string& reply) {
  const auto data = okDataLines(reply);
  if (!data)
    return std::nullopt;
  ModelParts parts;
  std::vector<std::string>* part = &parts.description;
  for (size_t i = 1; i < data->size(); ++i) {
    const std::string& line = (*data)[i];
    if (part == &parts.description && line == "|-script")
      part = &parts.script;
    else if (part == &parts.script && line == "|-arquiv")
      part = &parts.files;
    else
      part->push_back(line);
  }
  return parts;
}

// Characters, not bytes: a name with accents is never cut inside a letter.
// A character starts at every byte that does not continue a UTF-8 sequence.
std::string modelScriptName(const std::string& modelName) {
  constexpr int kMaxCharacters = 16;
  int characters = 0;
  for (size_t i = 0; i < modelName.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(modelName[i]) & 0xC0) != 0x80;
    if (starts && ++characters > kMaxCharacters)
      return modelName.substr(0, i);
  }
  return modelName;
}

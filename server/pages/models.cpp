// The server's library of script models.
#include "server/pages/models.h"

#include "server/accounts/names.h"
#include "server/store/files.h"
#include "server/store/layout.h"

#include <algorithm>
#include <filesystem>

namespace vornsrv {

namespace {

namespace fs = std::filesystem;

const char* const kExtension = ".txt";

// Splits on "\n" and drops one "\r" at each line's end. "a\r\nb\n" gives "a" and "b" with no empty
// line for the final newline, while "a\n\nb" keeps its empty middle line.
std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// The first marker parts description from script, the first of the other
// after it parts script from files; a line is put where it stands.
ScriptModel modelFromLines(const std::string& name, const std::vector<std::string>& lines) {
  // A marker out of its turn is kept as a line. A second "|-script" goes into the script, and a
  // "|-arquiv" before any "|-script" stays in the description.
  ScriptModel model{name, {}, {}, {}};
  std::vector<std::string>* part = &model.description;
  for (const auto& line : lines) {
    if (part == &model.description && line == kScriptMarker)
      part = &model.script;
    else if (part == &model.script && line == kFilesMarker)
      part = &model.files;
    else
      part->push_back(line);
  }
  return model;
}

// This is checked before any path is built from the name, both when listing and when reading.
bool mayNameModel(const std::string& name) {
  return isPlainName(name) && isCleanText(name) && name.size() <= kMaxFileName;
}

} // namespace

std::string modelDir(const DataLayout& layout) {
  return layout.root() + "/models";
}

std::vector<std::string> modelNames(const DataLayout& layout) {
  std::vector<std::string> names;
  std::error_code error;
  // A missing models folder only sets error and yields no entries, so the list comes back empty
  // instead of throwing.
  for (const auto& entry : fs::directory_iterator(modelDir(layout), error)) {
    const fs::path path = entry.path();
    const std::string stem = path.stem().string();
    if (entry.is_regular_file() && path.extension() == kExtension &&
        !isTemporaryName(path.filename().string()) && mayNameModel(stem))
      names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<ScriptModel> readModel(const DataLayout& layout, const std::string& name) {
  if (!mayNameModel(name))
    return std::nullopt;
  const auto text = readWholeFile(modelDir(layout) + "/" + name + kExtension);
  if (!text)
    return std::nullopt;
  return modelFromLines(name, fileLines(*text));
}

void writeModel(const DataLayout& layout, const ScriptModel& model) {
  std::string text;
  // Every line, markers included, ends in "\r\n", which fileLines strips again when the model is
  // read.
  auto add = [&text](const std::vector<std::string>& lines) {
    for (const auto& line : lines)
      text += line + "\r\n";
  };
  add(model.description);
  text += std::string(kScriptMarker) + "\r\n";
  add(model.script);
  text += std::string(kFilesMarker) + "\r\n";
  add(model.files);
  fs::create_directories(modelDir(layout));
  // The folder was made just above, so the first model can be written before the folder exists.
  writeFileAtomic(modelDir(layout) + "/" + model.name + kExtension, text);
}

} // namespace vornsrv

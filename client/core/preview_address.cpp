/*
 * Extracts the script a preview address names, using the folder test, the "Scp=" key and the
 * return marker.
 */
#include "client/core/preview_address.h"

#include "client/core/percent_encoding.h"

namespace {

const std::string kWebFolder = "html/brenvo/";
const std::string kScriptKey = "Scp=";
const std::string kReturnMarker = "xvlt";

} // namespace

bool isAdventurePage(const std::string& url) {
  return url.find(kWebFolder) != std::string::npos;
}

std::optional<std::string> runPageScript(const std::string& url) {
  if (!isAdventurePage(url))
    return std::nullopt;
  const std::size_t key = url.find(kScriptKey);
  if (key == std::string::npos)
    return std::nullopt;
  std::string value = url.substr(key + kScriptKey.size());
  // Only the value up to the next parameter is the name: "Scp=a%2Bb&x=1" yields "a+b".
  const std::size_t amp = value.find('&');
  if (amp != std::string::npos)
    value.erase(amp);
  const std::string name = percentDecode(value);
  if (name == kReturnMarker)
    return std::nullopt;
  return name;
}

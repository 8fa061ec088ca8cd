// The client's readers of what a server sends: the login reply, the
// adventure data, the list replies, the registers, the converter's links
// and the names the preview's addresses carry. None may crash, read past
// the reply or raise; what they give must hold what their callers rely on.
#include "client/core/adventure_data.h"
#include "client/core/converter.h"
#include "client/core/editor_text.h"
#include "client/core/file_names.h"
#include "client/core/list_replies.h"
#include "client/core/login_reply.h"
#include "client/core/model_reply.h"
#include "client/core/percent_encoding.h"
#include "client/core/preview_address.h"
#include "platform/core/string_list.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition) {
  if (!condition)
    std::abort();
}

void readLists(const std::string& reply) {
  for (const auto& item : pictureItems(reply))
    require(item.find(".png") != std::string::npos || item.find(".jpg") != std::string::npos ||
            item.find(".gif") != std::string::npos);
  soundItems(reply);
  objectItems(reply);
  const std::size_t items = plainItems(reply).size();
  require(items <= reply.size());
  playerCells(reply);
  if (const auto rows = registerRows(reply))
    require(rows->size() <= reply.size());
  objectDetails(reply);
  if (const auto model = modelParts(reply))
    require(model->description.size() + model->script.size() + model->files.size() <= reply.size());
  require(modelScriptName(reply).size() <= reply.size());
}

void readAccountAndAdventure(const std::string& reply) {
  const auto login = readLoginReply(reply);
  if (const auto* account = std::get_if<LoginAccount>(&login))
    require(!account->idx.empty());
  if (const auto data = readAdventureData(reply))
    require(staysInFolder((*data)[0]));
}

void readAddresses(const std::string& text) {
  runPageScript("http://h/html/brenvo/exescp.php?Scp=" + text);
  runPageScript(text);
  require(percentDecode(percentEncode(text)) == text);
  const std::string encoded = percentEncode(text);
  require(encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                    "0123456789-._~%") == std::string::npos);
}

// A links reply, and offsets of any text: one element a link, every sum
// of the element's operands made without overflow.
void readConverterLinks(const std::string& reply) {
  const converter::ReadLinks read = converter::readLinks(platform::splitLines(reply));
  const converter::OldPosition position{"p", "", "", reply, reply};
  require(converter::positionScript({}, position, read.links).size() == 7 + read.links.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  readLists(reply);
  readAccountAndAdventure(reply);
  readAddresses(reply);
  readConverterLinks(reply);
  return 0;
}

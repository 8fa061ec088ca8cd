// Short pages of this server's own for the editor's context help: one a
// keyword, one an element function, and one for words without a page.
#include "server/pages/help_pages.h"

#include "script_words/help_pages.h"
#include "server/pages/pages.h"
#include "server/store/files.h"

#include <filesystem>

namespace vornsrv {

namespace {

const char* const kIndexLink = "../../html/brenvo/pags/instrucs/qindex.htm";

// What the page says of its name; the title is the name itself.
std::string summary(const std::string& name) {
  if (name == checker::NoHelpPage)
    return "<p>Não há página de ajuda para esta palavra. Ponha o cursor sobre a primeira "
           "palavra de uma instrução e tecle Ctrl+Alt.</p>";
  if (name.size() == 4 && name.front() == '0')
    return "<p>Função <code>" + htmlEscape(name.substr(1)) +
           "</code> dos elementos de tela: <code>cmd= " + htmlEscape(name.substr(1)) +
           ",x,y,l,a,...</code>, onde x, y, l e a são a posição e o tamanho da área.</p>";
  return "<p>Instrução <code>" + htmlEscape(name) +
         "</code> da linguagem QV script: a palavra-chave, um espaço e os operandos "
         "separados por vírgulas.</p>";
}

std::string page(const std::string& name) {
  return "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">\n<title>" +
         htmlEscape(name) + "</title></head>\n<body>\n<h1>" + htmlEscape(name) + "</h1>\n" +
         summary(name) + "\n<p><a href=\"" + kIndexLink +
         "\">Instruções de programação</a></p>\n</body></html>\n";
}

} // namespace

std::string helpPageFile(const DataLayout& layout, const std::string& name) {
  return layout.scriptDir() + "/" + name + ".htm";
}

void seedHelpPages(const DataLayout& layout) {
  std::filesystem::create_directories(layout.scriptDir());
  for (const std::string& name : checker::helpPageNames()) {
    const std::string path = helpPageFile(layout, name);
    if (!std::filesystem::exists(path))
      writeFileAtomic(path, page(name));
  }
}

} // namespace vornsrv

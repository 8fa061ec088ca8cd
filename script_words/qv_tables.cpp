/*
 * Holds the fixed word tables of the QV script language and the lookups the checker uses on them.
 * Larger or hot tables are turned into hash sets or a hash map inside function-local statics,
 * built on the first call; C++ guarantees that first construction runs once even across threads.
 * Small tables are searched linearly on each call. Every lookup compares exact bytes, letter case
 * included.
 */
#include "script_words/qv_tables.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace checker {

// Grouped by ten to match the index comments. Some words occur twice, such as "mensag=" at 74 and
// 122 or "margem=" at 125 and 131; the hash set built from this table keeps one copy, so IsKeyword
// still answers the same.
const std::array<std::string_view, KeywordHigh + 1> KeywordTable = {
    // 0 to 9
    "if=", "if#", "if>", "if<", "if~", "boxon", "box[<", "boxoff", "box>]", "texto=",
    // 10 to 19
    "texto", "instalfont=", "texto.", "texto+", "backtxt=", "texto$", "texto#",
    "setpos=", "nwpos=", "newpos=",
    // 20 to 29
    "regx>", "getregx", "regx<", "putregx", "getshape", "getobjshp", "putshape", "putobjshp",
    "getdescr", "getobjdsc",
    // 30 to 39
    "putdescr", "putobjdsc", "telpos=", "getmsg", "getmsg=", "msg=", "msg+", "telpos+",
    "painel=", "painel+",
    // 40 to 49
    "fundo=", "fundo+", "end", "fim", "resoluc=", "reg=", "param=", "param", "reg$", "reg.",
    // 50 to 59
    "reg-", "reg*", "reg/", "reg:", "reg?", "reg+", "ifreg=", "ifreg#", "ifreg>", "ifreg<",
    // 60 to 69
    "ifreg~", "ifobjjog=", "tenho?", "tem?", "tenho??", "tem??", "ifobjjog#",
    "ifobjloc=", "aquitem?", "noloctem?",
    // 70 to 79
    "ifobjdnt=", "objdentro?", "tadentro?", "ifobj=", "mensag=", "ifobj#", "poeobj=", "cria",
    "criar", "coloca",
    // 80 to 89
    "colocar", "apaga=", "apagar", "apaga", "poeobj#", "poeobj", "soltar", "solta", "pega", "pegar",
    // 90 to 99
    "gettime", "relog=", "lstobjlnk", "lstobjlnk=", "lstobj", "lstobj=", "conta", "contar",
    "ifobjloc#", "ifloc=",
    // 100 to 109
    "ifpos=", "ifpag=", "getloc", "getpos", "getpag", "ifloc#", "ifpos#", "ifpag#",
    "bold=", "italic=",
    // 110 to 119
    "janela=", "shape=", "item=", "cmd=", "cmd:", "figura=", "clickfig=", "clkfig=", "move",
    "irpara",
    // 120 to 129
    "mover", "tela=", "mensag=", "atrib=", "fontface=", "margem=", "corfnd=", "corlnk=", "corvzk=",
    "fontalign=",
    // 130 to 139
    "fontsize=", "margem=", "corfnd=", "corlnk=", "corvzk=", "cortxt=", "icones",
    "retscp=", "getnotas", "getnt=",
    // 140 to 149
    "objloc=", "objjog=", "objdnt=", "script", "exescp", "script=", "gosub", "call", "return",
    "ret",
    // 150 to 159
    "recall", "saveregs", "addtime", "adtime", "somini=", "mudapos", "mudapag", "mudaloc",
    "showpos", "showpag",
    // 160 to 169
    "showloc", "getdowns", "getmortes", "getmoves", "getcomandos", "getrenews", "banner", "qbanner",
    "qban=", "gettab",
    // 170 to 179
    "gettab=", "getcampo", "putcampo", "getdado", "getdado=", "putdado", "putdado=", "setas",
    "setas=", "modo=",
    // 180 to 189
    "ifmodo=", "linksoff", "imag=", "imagem=", "imagem", "testaidx", "mudachave", "liberado?",
    "testalib", "email",
    // 190 to 199
    "email=", "sendmail", "sendmail=", "getreg", "getreg=", "frase", "frase=", "getpromo",
    "getpromo=", "login",
    // 200 to 206
    "login=", "logoff", "formstyle", "formstyle=", "logoffpromo", "goto", "input"};

// isOneWordStatement compares the whole line, so "fim" matches but "fim " with a trailing space
// does not.
const std::array<std::string_view, 10> OneWordStatements = {
    "end",      "fim",      "ret",       "boxoff", "return",
    "saveregs", "linksoff", "mudachave", "logoff", "logoffpromo"};

const std::array<std::string_view, 32> ElementFunctions = {
    "fig", "btn", "reg", "ico", "tlk", "cnk", "map", "tlx", "url", "shp", "img",
    "clk", "snd", "txt", "pst", "psx", "vip", "idx", "mov", "mvx", "lnk", "web",
    "lic", "psz", "pgt", "avn", "ban", "gtm", "gte", "gtr", "gtf", "msg"};

// Which operand of the element function names its destination; destinationOperand gives 5 for
// "map" and -1 for "msg", which has no entry.
const std::array<ElementDestination, 6> ElementDestinations = {{
    {"fig", 6},
    {"btn", 6},
    {"ico", 6},
    {"tlk", 6},
    {"map", 5},
    {"lnk", 7},
}};

const std::array<std::string_view, 4> IfKeywords = {"if=", "if#", "if<", "if>"};

// The number is the operand that holds the jump label. Keys are unique, which the map built from
// this table relies on, since emplace keeps the first entry for a repeated key.
const std::array<JumpKeyword, 30> JumpKeywords = {{
    {"goto", 0},       {"liberado?", 0}, {"testalib", 0},

    {"ifobjjog=", 1},  {"tenho?", 1},    {"tem?", 1},     {"tenho??", 1},   {"tem??", 1},
    {"ifobjjog#", 1},  {"ifobjloc=", 1}, {"aquitem?", 1}, {"noloctem?", 1}, {"ifobjloc#", 1},
    {"ifloc=", 1},     {"ifpos=", 1},    {"ifpag=", 1},   {"ifloc#", 1},    {"ifpos#", 1},
    {"ifpag#", 1},     {"ifmodo=", 1},   {"testaidx", 1},

    {"ifreg=", 2},     {"ifreg#", 2},    {"ifreg>", 2},   {"ifreg<", 2},    {"ifobjdnt=", 2},
    {"objdentro?", 2}, {"tadentro?", 2}, {"ifobj=", 2},   {"ifobj#", 2},
}};

// "vídeo=" is compared as its UTF-8 bytes, so it matches only input in that encoding; "video=" is
// the plain-letter form.
const std::array<std::string_view, 16> AreaKeywords = {
    "objjog=", "objloc=", "objdnt=", "mensag=", "tela=",   "texto=",  "qban=",  "getpromo=",
    "login=",  "video=",  "vídeo=",  "frase=",  "getreg=", "imagem=", "imagem", "input"};

namespace {

// The tables are looked up once a line, so each becomes a hash set once.
template <typename Table> std::unordered_set<std::string_view> setOf(const Table& table) {
  // The views point at string literals with static storage, so the sets built from them stay valid
  // for the whole run.
  return {table.begin(), table.end()};
}

template <typename Table> bool contains(const Table& table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

} // namespace

bool IsKeyword(std::string_view word) {
  static const auto keywords = setOf(KeywordTable);
  return keywords.count(word) != 0;
}

// Linear scan over six entries; -1 means the function takes no destination operand.
int destinationOperand(std::string_view function) {
  for (const ElementDestination& d : ElementDestinations)
    if (d.function == function)
      return d.operand;
  return -1;
}

int labelOperand(std::string_view keyword) {
  // The lambda is called at once, so the map is built only on the first call of labelOperand.
  static const auto jumps = [] {
    std::unordered_map<std::string_view, int> map;
    for (const JumpKeyword& j : JumpKeywords)
      map.emplace(j.keyword, j.labelOperand);
    return map;
  }();
  const auto found = jumps.find(keyword);
  // -1 marks a non-jump keyword; 0 is a valid result, as for "goto".
  return found == jumps.end() ? -1 : found->second;
}

bool isOneWordStatement(std::string_view line) {
  return contains(OneWordStatements, line);
}

bool isElementFunction(std::string_view word) {
  static const auto functions = setOf(ElementFunctions);
  return functions.count(word) != 0;
}

bool isIfKeyword(std::string_view keyword) {
  return contains(IfKeywords, keyword);
}

bool isAreaKeyword(std::string_view keyword) {
  static const auto areas = setOf(AreaKeywords);
  return areas.count(keyword) != 0;
}

bool isElementKeyword(std::string_view keyword) {
  // Exact comparison against four fixed words, with no table behind it.
  return keyword == "cmd=" || keyword == "cmd:" || keyword == "shape=" || keyword == "item=";
}

} // namespace checker

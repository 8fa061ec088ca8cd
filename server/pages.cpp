// The run page and the start page of an adventure.
#include "server/pages.h"

#include "server/endpoints.h"
#include "server/query.h"

namespace vornsrv {

namespace {

// A name runs up to a comma, an ampersand or a line end. Blanks inside it are kept.
bool endsDestination(char c) {
  return c == ',' || c == '&' || c == '\r' || c == '\n';
}

// The destination's name starts at `from`; returns where it ends, with
// trailing blanks left out of it.
size_t destinationEnd(const std::string& text, size_t from) {
  size_t end = from;
  while (end < text.size() && !endsDestination(text[end]))
    ++end;
  // Bytes at or below space count as blanks, so for "$sala  \n" the name is "sala" and the two
  // blanks stay plain text.
  while (end > from && static_cast<unsigned char>(text[end - 1]) <= ' ')
    --end;
  return end;
}

std::string link(const std::string& shown, const std::string& address) {
  return "<a href=\"" + htmlEscape(address) + "\">" + htmlEscape(shown) + "</a>";
}

// Only exactly six hex digits pass. "ff0000" becomes "#ff0000", while "red", "#ff0000" or an empty
// value gives the fallback.
std::string colour(const std::string& value, const char* fallback) {
  if (value.size() != 6 || value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return fallback;
  return "#" + value;
}

std::string pageHtml(const Adventure& adventure, const std::string& scp, const std::string& text,
                     const std::string& idx) {
  std::string title = adventure.name;
  for (char& c : title)
    if (c == '_')
      c = ' ';
  const AdventureParams& p = adventure.params;
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscape(title) +
         " - " + htmlEscape(scp) +
         "</title>\n<style>body{background:" + colour(p.bgColor, "#000000") +
         ";color:" + colour(p.textColor, "#ffffff") +
         ";font-family:sans-serif}a{color:" + colour(p.linkColor, "#ffff00") +
         "}</style></head>\n<body>\n<h1>" + htmlEscape(title) +
         "</h1>\n<h2>Script: " + htmlEscape(scp) + "</h2>\n<pre id=\"script\">" +
         linkedScriptHtml(text, adventure.pfx, idx) + "</pre>\n</body></html>\n";
}

// Every failure of these pages answers 404, with the escaped message as both title and body.
void notFound(HttpResponse& response, const std::string& what) {
  replyHtml(response,
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscape(what) +
                "</title></head><body><p>" + htmlEscape(what) + "</p></body></html>\n",
            404);
}

void showScript(HttpResponse& response, Store& store, const std::string& pfx,
                const std::string& idx, const std::optional<std::string>& name) {
  const auto adventure = store.adventure(pfx);
  if (!adventure)
    return notFound(response, "Aventura não encontrada!");
  // An absent name means the start script. An empty name is not turned into nullopt here, which is
  // why runPage does that itself.
  const std::string scp = name ? *name : adventure->params.startScript;
  const auto text = store.script(adventure->pfx, scp);
  if (!text)
    return notFound(response, "Script não encontrado: " + scp);
  replyHtml(response, pageHtml(*adventure, scp, *text, idx));
}

// The first pair whose key matches exactly, letter case included, wins. A missing key gives an
// empty string, the same as an empty value.
std::string queryValue(const HttpRequest& request, const char* key) {
  for (const auto& [k, v] : parseQuery(rawQuery(request.target)))
    if (k == key)
      return v;
  return {};
}

void runPage(const HttpRequest& request, HttpResponse& response, Store& store) {
  std::string pfx = queryValue(request, "Pfx");
  std::string idx = queryValue(request, "Idx");
  std::string scp = queryValue(request, "Scp");
  // A valid Chx code replaces all three values read above. An invalid one makes the page a 404
  // even when Pfx and the others were given.
  const std::string code = queryValue(request, "Chx");
  if (!code.empty() && !decodeRunCode(code, pfx, idx, scp))
    return notFound(response, "Código inválido!");
  // No script named: the adventure's start script.
  showScript(response, store, pfx, idx,
             scp.empty() ? std::nullopt : std::optional<std::string>(scp));
}

// The start page ignores any Scp and shows the adventure's start script.
void startPage(const HttpRequest& request, HttpResponse& response, Store& store) {
  showScript(response, store, queryValue(request, "Pfx"), queryValue(request, "Idx"), std::nullopt);
}

} // namespace

std::string htmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    case '\'':
      out += "&#39;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string runAddress(const std::string& idx, const std::string& pfx, const std::string& scp) {
  return "exescp.php?Idx=" + percentEncode(idx) + "&Pfx=" + percentEncode(pfx) +
         "&Scp=" + percentEncode(scp);
}

std::string linkedScriptHtml(const std::string& text, const std::string& pfx,
                             const std::string& idx) {
  // Room for the escapes and links of a usual script, and for the page
  // around it, so that a long one is not copied at every doubling.
  std::string html;
  html.reserve(text.size() + text.size() / 4 + 4096);
  size_t plain = 0; // start of the text not yet written
  for (size_t i = 0; i < text.size(); ++i) {
    size_t nameStart;
    // A name starts after "$" or after "Scp=", and "Scp=" is matched with its letter case.
    if (text[i] == '$')
      nameStart = i + 1;
    else if (text.compare(i, 4, "Scp=") == 0)
      nameStart = i + 4;
    else
      continue;
    // A blank right after the mark is free text ("custa $ 5"), not a name.
    if (nameStart >= text.size() || static_cast<unsigned char>(text[nameStart]) <= ' ')
      continue;
    // This is reached for "$," or "Scp=&": an end character follows the mark at once, so there is
    // no name and the mark stays plain text.
    const size_t end = destinationEnd(text, nameStart);
    if (end == nameStart)
      continue;
    // For "go $hall, now", "go " is written escaped, then "$hall" becomes a link to
    // runAddress(idx, pfx, "hall"), and the comma is left for the plain text after it.
    html += htmlEscape(text.substr(plain, i - plain));
    html += link(text.substr(i, end - i),
                 runAddress(idx, pfx, text.substr(nameStart, end - nameStart)));
    plain = end;
    // The loop's ++i then lands on end, so a name's own characters are never scanned for marks.
    i = end - 1;
  }
  html += htmlEscape(text.substr(plain));
  return html;
}

// The code is the hex of "pfx|idx|scp|". The hex of "P|I|S|" gives pfx "P", idx "I" and scp "S",
// and anything after the third bar is ignored.
bool decodeRunCode(const std::string& code, std::string& pfx, std::string& idx, std::string& scp) {
  // An odd length or a non-hex character fails before decoding. On every failure the three outputs
  // are left as they were.
  if (code.size() % 2 != 0 || code.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  std::string plain;
  for (size_t i = 0; i < code.size(); i += 2)
    plain += static_cast<char>(std::stoi(code.substr(i, 2), nullptr, 16));
  const size_t a = plain.find('|');
  const size_t b = a == std::string::npos ? a : plain.find('|', a + 1);
  const size_t c = b == std::string::npos ? b : plain.find('|', b + 1);
  // Fewer than three bars fails. Once a bar is missing, the chain of npos checks searches no
  // further.
  if (c == std::string::npos)
    return false;
  pfx = plain.substr(0, a);
  idx = plain.substr(a + 1, b - a - 1);
  scp = plain.substr(b + 1, c - b - 1);
  return true;
}

// runAddress gives a relative "exescp.php?..." link, so from either page it resolves to the run
// page in the same folder.
void addRunPages(Routes& routes) {
  routes.pages.push_back({"/html/brenvo/exescp.php", runPage});
  routes.pages.push_back({"/html/brenvo/inicio.php", startPage});
}

} // namespace vornsrv

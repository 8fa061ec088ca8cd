// The run page and the start page of an adventure.
#include "server/pages/pages.h"

#include "server/accounts/names.h"
#include "server/endpoints/endpoints.h"
#include "server/http/query.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vornsrv {

namespace {

// Where a page's pieces go: only counted, or written. A page is counted
// first and then written into room of exactly its size, so a long one is
// never copied on the way and its memory is known before it is taken. A
// count stops once past its limit: a page that cannot be kept is not
// worked out to its end either.
class PageWriter {
public:
  explicit PageWriter(std::string* out = nullptr, size_t limit = SIZE_MAX)
      : mOut(out), mLimit(limit) {}
  void add(std::string_view piece) {
    if (full())
      return;
    mSize += piece.size();
    if (mOut)
      mOut->append(piece);
  }
  void addEscaped(std::string_view text);
  size_t size() const { return mSize; }
  bool full() const { return mSize > mLimit; }

private:
  std::string* mOut;
  size_t mLimit;
  size_t mSize = 0;
};

const char* escapeOf(char c) {
  switch (c) {
  case '&':
    return "&amp;";
  case '<':
    return "&lt;";
  case '>':
    return "&gt;";
  case '"':
    return "&quot;";
  case '\'':
    return "&#39;";
  default:
    return nullptr;
  }
}

void PageWriter::addEscaped(std::string_view text) {
  size_t plain = 0; // start of the text not yet written
  for (size_t i = 0; i < text.size(); ++i)
    if (const char* escape = escapeOf(text[i])) {
      add(text.substr(plain, i - plain));
      add(escape);
      plain = i + 1;
    }
  add(text.substr(plain));
}

// What `fill` writes, in a string of exactly its size; nothing when its
// count passes `limit` or `admit` refuses that size.
template <class Fill, class Admit>
std::optional<std::string> writtenWithin(size_t limit, Admit admit, Fill fill) {
  PageWriter counter(nullptr, limit);
  fill(counter);
  if (counter.full() || !admit(counter.size()))
    return std::nullopt;
  std::string out;
  out.reserve(counter.size());
  PageWriter writer(&out);
  fill(writer);
  return out;
}

template <class Fill> std::string written(Fill fill) {
  return *writtenWithin(
      SIZE_MAX, [](size_t) { return true; }, fill);
}

bool endsDestination(char c) {
  return c == ',' || c == '&' || c == '\r' || c == '\n';
}

// The destination's name starts at `from`; returns where it ends, with
// trailing blanks left out of it.
size_t destinationEnd(std::string_view text, size_t from) {
  size_t end = from;
  while (end < text.size() && !endsDestination(text[end]))
    ++end;
  while (end > from && static_cast<unsigned char>(text[end - 1]) <= ' ')
    --end;
  return end;
}

// `start` is the run address without the script's name, escaped.
void addLink(PageWriter& out, std::string_view shown, const std::string& start,
             const std::string& name) {
  out.add("<a href=\"");
  out.add(start);
  out.addEscaped(percentEncode(name));
  out.add("\">");
  out.addEscaped(shown);
  out.add("</a>");
}

void addLinkedScript(PageWriter& out, std::string_view text, const std::string& pfx,
                     const std::string& idx) {
  // Every link's address starts alike, with the reader's index: made once.
  const std::string start = htmlEscape(runAddress(idx, pfx, ""));
  size_t plain = 0; // start of the text not yet written
  for (size_t i = 0; i < text.size() && !out.full(); ++i) {
    size_t nameStart;
    if (text[i] == '$')
      nameStart = i + 1;
    else if (text.compare(i, 4, "Scp=") == 0)
      nameStart = i + 4;
    else
      continue;
    // A blank right after the mark is free text ("custa $ 5"), not a name.
    if (nameStart >= text.size() || static_cast<unsigned char>(text[nameStart]) <= ' ')
      continue;
    const size_t end = destinationEnd(text, nameStart);
    if (end == nameStart)
      continue;
    out.addEscaped(text.substr(plain, i - plain));
    const std::string name(text.substr(nameStart, end - nameStart));
    addLink(out, text.substr(i, end - i), start, name);
    plain = end;
    i = end - 1;
  }
  out.addEscaped(text.substr(plain));
}

std::string colour(const std::string& value, const char* fallback) {
  if (value.size() != 6 || value.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return fallback;
  return "#" + value;
}

void addPage(PageWriter& out, const Adventure& adventure, const std::string& scp,
             const std::string& text, const std::string& idx) {
  const std::string title = underscoresToBlanks(adventure.name);
  const AdventureParams& p = adventure.params;
  out.add("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>");
  out.addEscaped(title);
  out.add(" - ");
  out.addEscaped(scp);
  out.add("</title>\n<style>body{background:" + colour(p.bgColor, "#000000") +
          ";color:" + colour(p.textColor, "#ffffff") + ";font-family:sans-serif}a{color:" +
          colour(p.linkColor, "#ffff00") + "}</style></head>\n<body>\n<h1>");
  out.addEscaped(title);
  out.add("</h1>\n<h2>Script: ");
  out.addEscaped(scp);
  out.add("</h2>\n<pre id=\"script\">");
  addLinkedScript(out, text, adventure.pfx, idx);
  out.add("</pre>\n</body></html>\n");
}

void smallPage(HttpResponse& response, const std::string& what, int status) {
  replyHtml(response,
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + htmlEscape(what) +
                "</title></head><body><p>" + htmlEscape(what) + "</p></body></html>\n",
            status);
}

void notFound(HttpResponse& response, const std::string& what) {
  smallPage(response, what, 404);
}

// Past the reply budget a page is refused, as a busy server refuses: the
// reader may ask again in a moment.
void busyPage(HttpResponse& response) {
  smallPage(response, texts::kServerBusy, 503);
}

// The page within the share, which already holds the text: counted, then
// written; nothing when the budget has not the page's room too.
std::optional<std::string> pageWithin(ReplyBudget::Share& share, const Adventure& adventure,
                                      const std::string& scp, const std::string& text,
                                      const std::string& idx) {
  return writtenWithin(
      kReplyBudgetBytes, [&](size_t size) { return share.resize(text.size() + size); },
      [&](PageWriter& out) { addPage(out, adventure, scp, text, idx); });
}

// The stored text is read only once the budget has room for it (its
// reader's copy and ours), and the page only built once there is room for
// it too, so that however many ask at once, no more is taken than the
// budget holds; the reply keeps the page's share until it has been read.
void showScript(HttpResponse& response, Store& store, ReplyBudget& budget, const std::string& pfx,
                const std::string& idx, const std::optional<std::string>& name) {
  const auto adventure = store.adventure(pfx);
  if (!adventure)
    return notFound(response, "Aventura não encontrada!");
  const std::string scp = name ? *name : adventure->params.startScript;
  const auto size = store.scriptSize(adventure->pfx, scp);
  if (!size)
    return notFound(response, "Script não encontrado: " + scp);
  const auto share = budget.take(2 * *size);
  if (!share)
    return busyPage(response);
  auto text = store.script(adventure->pfx, scp);
  if (!text)
    return notFound(response, "Script não encontrado: " + scp);
  auto page = pageWithin(*share, *adventure, scp, *text, idx);
  text.reset();
  if (!page)
    return busyPage(response);
  share->resize(page->size());
  replyHtml(response, std::move(*page));
  response.held = share;
}

std::string queryValue(const HttpRequest& request, const char* key) {
  for (const auto& [k, v] : parseQuery(rawQuery(request.target)))
    if (k == key)
      return v;
  return {};
}

void runPage(const HttpRequest& request, HttpResponse& response, Store& store,
             ReplyBudget& budget) {
  std::string pfx = queryValue(request, "Pfx");
  std::string idx = queryValue(request, "Idx");
  std::string scp = queryValue(request, "Scp");
  const std::string code = queryValue(request, "Chx");
  if (!code.empty() && !decodeRunCode(code, pfx, idx, scp))
    return notFound(response, "Código inválido!");
  // No script named: the adventure's start script.
  showScript(response, store, budget, pfx, idx,
             scp.empty() ? std::nullopt : std::optional<std::string>(scp));
}

void startPage(const HttpRequest& request, HttpResponse& response, Store& store,
               ReplyBudget& budget) {
  showScript(response, store, budget, queryValue(request, "Pfx"), queryValue(request, "Idx"),
             std::nullopt);
}

} // namespace

std::string htmlEscape(const std::string& text) {
  return written([&](PageWriter& out) { out.addEscaped(text); });
}

std::string runAddress(const std::string& idx, const std::string& pfx, const std::string& scp) {
  return "exescp.php?Idx=" + percentEncode(idx) + "&Pfx=" + percentEncode(pfx) +
         "&Scp=" + percentEncode(scp);
}

std::string linkedScriptHtml(const std::string& text, const std::string& pfx,
                             const std::string& idx) {
  return written([&](PageWriter& out) { addLinkedScript(out, text, pfx, idx); });
}

bool decodeRunCode(const std::string& code, std::string& pfx, std::string& idx, std::string& scp) {
  if (code.size() % 2 != 0 || code.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return false;
  std::string plain;
  for (size_t i = 0; i < code.size(); i += 2)
    plain += static_cast<char>(std::stoi(code.substr(i, 2), nullptr, 16));
  const size_t a = plain.find('|');
  const size_t b = a == std::string::npos ? a : plain.find('|', a + 1);
  const size_t c = b == std::string::npos ? b : plain.find('|', b + 1);
  if (c == std::string::npos)
    return false;
  pfx = plain.substr(0, a);
  idx = plain.substr(a + 1, b - a - 1);
  scp = plain.substr(b + 1, c - b - 1);
  return true;
}

void addRunPages(Routes& routes) {
  const std::shared_ptr<ReplyBudget> budget = routes.replyBudget;
  routes.pages.push_back({"/html/brenvo/exescp.php",
                          [budget](const HttpRequest& request, HttpResponse& response,
                                   Store& store) { runPage(request, response, store, *budget); }});
  routes.pages.push_back(
      {"/html/brenvo/inicio.php",
       [budget](const HttpRequest& request, HttpResponse& response, Store& store) {
         startPage(request, response, store, *budget);
       }});
}

} // namespace vornsrv

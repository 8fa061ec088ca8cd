// The syntax check's speed on generated scripts of 2,000, 20,000 and
// 200,000 lines, and the growth from each size to the next (a check that
// grows with lines x labels or lines x open blocks shows it here).
// Usage:
//   syntax_check [runs]       best of `runs` checks a size (default 5)
//   syntax_check --file F --window WxH --registers N --scripts a,b,c
//                             checks F and prints "kind<TAB>text" a line

#include "client/core/checker/syntax_check.h"
#include "client/core/checker/checked_listing.h"
#include "client/editor/checked_text.h"

#include "bench_support.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace checker;

namespace {

constexpr int kScriptCount = 400;

CheckContext generatedContext() {
  CheckContext context{"400", "300", "10", {}};
  for (int i = 0; i < kScriptCount; ++i)
    context.scriptNames.push_back("sala" + std::to_string(i));
  return context;
}

// Twelve lines of everything the check looks up: a label, jumps to present
// and missing labels, element destinations among the scripts and missing
// ones, a closed block, area statements with register references.
void addChunk(std::vector<std::string>& lines, int i) {
  const std::string n = std::to_string(i);
  const std::string scp = std::to_string(i % kScriptCount);
  const std::string chunk[] = {
      ":lab" + n,
      "  goto lab" + n,
      "  goto falta" + n,
      "  cmd= fig,10,10,50,50,pic.jpg,$sala" + scp,
      "  cmd= map,0,0,10,10,exescp.php?Scp=sala" + scp + "&Idx=1",
      "  cmd= btn,0,0,10,10,up.png,$nenhum" + n + ",dw.png",
      "  boxon",
      "  texto livre " + n,
      "  boxoff",
      "  tela= #1,#2,100,50",
      "  ifreg= 1,5,lab" + n,
      "  // comentário " + n,
  };
  lines.insert(lines.end(), std::begin(chunk), std::end(chunk));
}

// The last tenth has blocks that no "boxoff" closes, each followed by
// lines that are then checked as statements.
void addUnclosedTail(std::vector<std::string>& lines, std::size_t size) {
  for (int i = 0; lines.size() < size; ++i) {
    if (i % 4 == 0)
      lines.push_back("  boxon");
    else
      lines.push_back("  texto= " + std::to_string(i % 500) + ",0,#" + std::to_string(i % 12) +
                      ",10");
  }
}

std::vector<std::string> generatedScript(std::size_t size) {
  std::vector<std::string> lines;
  lines.reserve(size + 12);
  for (int i = 0; lines.size() < size - size / 10; ++i)
    addChunk(lines, i);
  addUnclosedTail(lines, size);
  return lines;
}

// The time to rebuild the editor's text box offscreen from the checked
// lines (one edit block, one undo step), as the "Sintaxe" button does on a
// text box that shows the script.
std::optional<double> editorRebuildMs(QPlainTextEdit& memo, const std::vector<std::string>& script,
                                      const std::vector<CheckedLine>& checked, int runs) {
  QString text;
  for (const std::string& line : script)
    text += QString::fromStdString(line) + '\n';
  text.chop(1);
  return bench::bestMs(
      runs, [&] { memo.setPlainText(text); }, [&] { rebuildCheckedText(memo, script, checked); });
}

std::string cell(std::optional<double> value, const char* format) {
  if (!value)
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, *value);
  return text;
}

std::optional<double> growth(std::optional<double> now, std::optional<double> before) {
  if (!now || !before || *before <= 0)
    return std::nullopt;
  return *now / *before;
}

// The application lives only here, so the file mode needs no display.
int runBenchmark(int runs) {
  int argc = 1;
  char name[] = "syntax_check";
  char* argv[] = {name, nullptr};
  bench::OffscreenApplication app(argc, argv);
  QPlainTextEdit memo;
  memo.setLineWrapMode(QPlainTextEdit::NoWrap);
  const CheckContext context = generatedContext();
  std::printf("%10s %12s %8s %10s %12s %8s\n", "lines", "check ms", "growth", "errors",
              "check+ed ms", "growth");
  std::optional<double> lastCheck, lastBoth;
  for (std::size_t size : {2000u, 20000u, 200000u}) {
    const std::vector<std::string> script = generatedScript(size);
    std::vector<CheckedLine> checked;
    const double check = bench::bestMs(runs, [&] { checked = checkScript(script, context); });
    const std::size_t errors = std::count_if(
        checked.begin(), checked.end(), [](const auto& l) { return l.kind == LineKind::Error; });
    const std::optional<double> editor = editorRebuildMs(memo, script, checked, runs);
    const std::optional<double> both =
        editor ? std::optional<double>(check + *editor) : std::nullopt;
    std::printf("%10zu %12s %8s %10zu %12s %8s\n", script.size(), cell(check, "%.2f").c_str(),
                cell(growth(check, lastCheck), "%.1fx").c_str(), errors, cell(both, "%.2f").c_str(),
                cell(growth(both, lastBoth), "%.1fx").c_str());
    lastCheck = check;
    lastBoth = both;
  }
  return 0;
}

std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty())
    return items;
  std::size_t start = 0;
  for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
    items.push_back(text.substr(start, comma - start));
  items.push_back(text.substr(start));
  return items;
}

int usage() {
  std::fprintf(stderr, "usage: syntax_check [runs]\n"
                       "       syntax_check --file F --window WxH --registers N --scripts a,b,c\n");
  return 2;
}

int runFileMode(int argc, char** argv) {
  std::string file, window, registers, scripts;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    std::string* target = option == "--file"        ? &file
                          : option == "--window"    ? &window
                          : option == "--registers" ? &registers
                          : option == "--scripts"   ? &scripts
                                                    : nullptr;
    if (!target)
      return usage();
    *target = argv[i + 1];
  }
  std::ifstream in(file, std::ios::binary);
  if (file.empty() || argc % 2 == 0 || !in) {
    std::fprintf(stderr, "syntax_check: cannot read %s\n", file.c_str());
    return usage();
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The window size is given as the two fields hold it: "WxH".
  const std::size_t x = window.find('x');
  const CheckContext context{window.substr(0, x),
                             x == std::string::npos ? "" : window.substr(x + 1), registers,
                             splitAtCommas(scripts)};
  std::cout << checkedListing(checkScript(linesOfText(text.str()), context));
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]).starts_with("--"))
    return runFileMode(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (runs < 1)
    return usage();
  return runBenchmark(runs);
}

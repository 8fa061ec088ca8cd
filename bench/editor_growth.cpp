// The script editor's speed as scripts grow: one key press in the editor,
// LoadScript, SaveScript and a click in the script list with the preview
// on (which loads the script a second time through the preview's
// navigation), on scripts of 2,000, 20,000 and 200,000 lines served by a
// real vornsrv, offscreen, and the growth from each size to the next.
// A second round times the key press after a check beside a bare Qt
// text box showing the same checked lines in the same colours.
//   editor_growth [runs]     best of `runs` a size (default 3)
#include "client/core/editor_text.h"
#include "client/core/protocol.h"
#include "client/editor/Unit4.h"
#include "client/editor/checked_text.h"
#include "client/main/Unit1.h"
#include "client/main/Unit3.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vornsrv_process.h"
#include "tests/support/wait.h"

#include "bench_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kKeyPresses = 200;
const std::size_t kSizes[] = {2000, 20000, 200000};

// A script of the given lines: comments, labels, statements, a block, and
// the "telpos=" line near the end, so finding it reads the whole text.
std::string scriptText(std::size_t lines) {
  static const char* const kChunk[] = {"// sala {n}: a descrição do lugar",
                                       ":lab{n}",
                                       "  msg= Você está na sala {n}.",
                                       "  cmd= fig,10,10,50,50,porta.jpg,$s2000",
                                       "  ifreg= 1,5,lab{n}",
                                       "  boxon",
                                       "  Um texto livre da sala {n}.",
                                       "  boxoff",
                                       "  tela= 0,0,400,300",
                                       "  goto lab{n}"};
  std::string text;
  for (std::size_t i = 0; i + 2 < lines; ++i) {
    std::string line = kChunk[i % std::size(kChunk)];
    const std::size_t at = line.find("{n}");
    if (at != std::string::npos)
      line.replace(at, 3, std::to_string(i / std::size(kChunk)));
    text += line + "\r\n";
  }
  return text + "  telpos= tela.png\r\n  fim\r\n";
}

// A typed letter in the middle of the script, its release and the text
// box's paint that follows, averaged over many presses. The paint is
// asked for directly: the rest of the event loop is the preview's browser
// at work, which no key press of the editor causes.
double keyPressMs(QPlainTextEdit* memo = Form4->Memo3) {
  QTextCursor cursor = memo->textCursor();
  cursor.setPosition(memo->document()->characterCount() / 2);
  memo->setTextCursor(cursor);
  QApplication::processEvents();
  const double took = bench::elapsedMs([memo] {
    for (int i = 0; i < kKeyPresses; ++i) {
      QKeyEvent down(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
      QApplication::sendEvent(memo, &down);
      QKeyEvent up(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, "x");
      QApplication::sendEvent(memo, &up);
      memo->viewport()->repaint();
    }
  });
  return took / kKeyPresses;
}

// Lbx2Click, then the preview's navigation, which selects the script and
// loads it again; done when that reload is over.
double listClickMs(const std::string& name, int& reloads) {
  const int before = reloads;
  Form2->Lbx2->setItemIndex(-1);
  for (int i = 0; i < Form2->Lbx2->itemCount(); ++i)
    if (Form2->Lbx2->itemText(i) == name)
      Form2->Lbx2->setItemIndex(i);
  return bench::elapsedMs([&] {
    Form2->Lbx2Click();
    if (!test_support::waitFor([&] { return reloads > before; }, 60000))
      std::fprintf(stderr, "editor_growth: the preview did not reload %s\n", name.c_str());
  });
}

std::string cell(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string growth(double now, std::optional<double> before) {
  if (!before || *before <= 0)
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1fx", now / *before);
  return text;
}

struct Row {
  double key, load, save, click, fetch;
};

void printRow(std::size_t lines, const Row& row, const std::optional<Row>& last) {
  std::printf("%8zu %9s %6s %10s %6s %10s %6s %10s %6s %10s %6s\n", lines, cell(row.key).c_str(),
              growth(row.key, last ? std::optional(last->key) : std::nullopt).c_str(),
              cell(row.load).c_str(),
              growth(row.load, last ? std::optional(last->load) : std::nullopt).c_str(),
              cell(row.save).c_str(),
              growth(row.save, last ? std::optional(last->save) : std::nullopt).c_str(),
              cell(row.click).c_str(),
              growth(row.click, last ? std::optional(last->click) : std::nullopt).c_str(),
              cell(row.fetch).c_str(),
              growth(row.fetch, last ? std::optional(last->fetch) : std::nullopt).c_str());
}

// A bare Qt text box of the editor's size, font and colours.
std::unique_ptr<QPlainTextEdit> bareEditor() {
  auto bare = std::make_unique<QPlainTextEdit>();
  bare->setGeometry(Form4->Memo3->geometry());
  bare->setFont(Form4->Memo3->font());
  bare->setPalette(Form4->Memo3->palette());
  bare->setLineWrapMode(QPlainTextEdit::NoWrap);
  bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  bare->show();
  return bare;
}

// The key press after a check: the editor with its checked script, and
// the bare text box showing the same lines in the same colours.
void printCheckedKeyRound() {
  std::printf("\n%8s %16s %14s\n", "lines", "checked key ms", "bare key ms");
  Form4->show();
  Form4->Pan1->setPageIndex(1);
  for (std::size_t size : kSizes) {
    Form2->LoadScript("s" + std::to_string(size));
    Form4->SintaxeClick();
    const double checked = keyPressMs();
    Form2->LoadScript("s" + std::to_string(size));
    const std::unique_ptr<QPlainTextEdit> bare = bareEditor();
    bare->setPlainText(QString::fromStdString(Form4->Memo3->text()));
    const checker::CheckContext context{Form2->JanWd->content(), Form2->JanHt->content(),
                                        Form2->TotReg->content(), Form2->Lbx2->itemList()};
    const std::vector<std::string> shown = editorLines(Form4->Memo3->text());
    rebuildCheckedText(*bare, shown, checker::checkScript(shown, context));
    const double plain = keyPressMs(bare.get());
    std::printf("%8zu %16s %14s\n", size, cell(checked).c_str(), cell(plain).c_str());
  }
}

int run(int runs) {
  test_support::VornsrvProcess server;
  const std::string idx = server.addAccount("ana", "pw");
  server.addAdventure("ABC", "Casa", "ana");
  server.putFile("ABC", "tela.png", "png");
  for (std::size_t size : kSizes)
    server.putScript("ABC", "s" + std::to_string(size), scriptText(size));
  setenv("VORN_SITE_ROOT", server.root().c_str(), 1);
  setenv("VORN_SITE_ROOT2", server.root().c_str(), 1);
  test_support::TempDir exeDir("editor-growth");
  CreateForms();
  Form1->ExeDir = exeDir.path() + "/";
  Form1->Login = "ana";
  Form1->Senha = "pw";
  Form1->Idx = idx;
  Form1->Pfx = "ABC";
  Form1->AdvDir = Form1->ExeDir + "ABC/";
  std::filesystem::create_directories(Form1->AdvDir);
  Form1->ListScripts();
  Form3->show();
  int reloads = 0;
  const auto follow = Form3->Web->onBeforeNavigate;
  Form3->Web->onBeforeNavigate = [&](const std::string& url) {
    follow(url);
    if (url.find("exescp.php") != std::string::npos)
      ++reloads;
  };
  const auto emptyEditor = [] { Form4->Memo3->setText(""); };
  // The browser engine starts with the first navigation.
  Form4->Cbx->setChecked(true);
  listClickMs("s2000", reloads);

  std::printf("%8s %9s %6s %10s %6s %10s %6s %10s %6s\n", "lines", "key ms", "growth", "load ms",
              "growth", "save ms", "growth", "click ms", "growth");
  std::optional<Row> last;
  for (std::size_t size : kSizes) {
    const std::string name = "s" + std::to_string(size);
    Row row{};
    Form4->Cbx->setChecked(false);
    row.load = bench::bestMs(runs, emptyEditor, [&] { Form2->LoadScript(name); });
    const std::string request = requestUrl(Form1->BaseUrl2, "qncGtScp", Form1->Login, Form1->Senha,
                                           {{"Pfx", Form1->Pfx}, {"Scp", name}});
    row.fetch = bench::bestMs(runs, [&] { Form1->HttpGetText(request); });
    Form1->Scp = name;
    row.key = keyPressMs();
    row.save = bench::bestMs(runs, [] { Form1->SaveScript(); });
    Form4->Cbx->setChecked(true);
    row.click = bench::bestMs(runs, emptyEditor, [&] { listClickMs(name, reloads); });
    printRow(size, row, last);
    last = row;
  }
  Form4->Cbx->setChecked(false);
  printCheckedKeyRound();
  DestroyForms();
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  bench::OffscreenApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  if (runs < 1) {
    std::fprintf(stderr, "usage: editor_growth [runs]\n");
    return 2;
  }
  return run(runs);
}

// The "Sintaxe" click on a shown editor beside Qt's own setPlainText of the
// same text into the same editor, on mixed scripts of 2,000, 20,000 and
// 200,000 lines. Each figure is the median of a few runs and includes the
// editor's paint that follows. One line a size:
//   lines<TAB>click_ms<TAB>setPlainText_ms
//   sintaxe_click [runs]     (default 5)
#include "client/editor/Unit4.h"
#include "client/main/forms.h"
#include "client/tools/Unit2.h"

#include "bench_support.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Ten lines of every kind the check shows: a comment, a label, statements
// that pass, a closed block, an element with a destination, and one
// faulty statement (an unknown word), which gets an error line.
std::string scriptText(std::size_t lines) {
  static const char* const kChunk[] = {"// sala {n}: a descrição do lugar",
                                       ":lab{n}",
                                       "  msg= Você está na sala {n}.",
                                       "  cmd= fig,10,10,50,50,porta.jpg,$sala",
                                       "  ifreg= 1,5,lab{n}",
                                       "  boxon",
                                       "  Um texto livre da sala {n}.",
                                       "  boxoff",
                                       "  andar para o norte",
                                       "  goto lab{n}"};
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    std::string line = kChunk[i % std::size(kChunk)];
    const std::size_t at = line.find("{n}");
    if (at != std::string::npos)
      line.replace(at, 3, std::to_string(i / std::size(kChunk)));
    text += line + (i + 1 < lines ? "\n" : "");
  }
  return text;
}

// Each run starts once the events its preparation left are handled, and
// ends with the editor's paint.
double paintedMedianMs(int runs, const std::function<void()>& prepare,
                       const std::function<void()>& work) {
  return bench::medianMs(
      runs,
      [&] {
        prepare();
        QApplication::processEvents();
      },
      [&] {
        work();
        Form4->Memo3->viewport()->repaint();
      });
}

int run(int runs) {
  CreateForms();
  Form2->JanWd->setContent("400");
  Form2->JanHt->setContent("300");
  Form2->TotReg->setContent("10");
  Form2->Lbx2->add("sala");
  Form4->show();
  Form4->Pan1->setPageIndex(1);
  const auto empty = [] { Form4->Memo3->setText(""); };
  for (std::size_t size : {2000u, 20000u, 200000u}) {
    const std::string script = scriptText(size);
    const QString shown = QString::fromStdString(script);
    const double click = paintedMedianMs(
        runs, [&] { Form4->Memo3->setText(script); }, [] { Form4->SintaxeClick(); });
    const double plain = paintedMedianMs(runs, empty, [&] { Form4->Memo3->setPlainText(shown); });
    std::printf("%zu\t%.2f\t%.2f\n", size, click, plain);
    std::fflush(stdout);
  }
  DestroyForms();
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  bench::OffscreenApplication app(argc, argv);
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (runs < 1) {
    std::fprintf(stderr, "usage: sintaxe_click [runs]\n");
    return 2;
  }
  return run(runs);
}

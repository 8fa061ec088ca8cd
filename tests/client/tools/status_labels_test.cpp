// The status labels of the tools window and the editor hold the longest
// texts of the program's own that they show, whole, at the default font.
#include "client/core/converter.h"
#include "client/core/web_page_reply.h"
#include "client/editor/Unit4.h"
#include "client/tools/Unit2.h"
#include "tests/client/client_fixture.h"

#include <QFontMetrics>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The room the text's lines take, wrapped at the label's width where the
// label wraps; the label's own contents' room beside it.
struct TextRoom {
  QSize needed;
  QSize room;
};

// The caption is set before measuring, so that contentsRect reflects the label as laid out with
// that text.
TextRoom roomOf(platform::Label& label, const std::string& text) {
  label.setCaption(text);
  const QRect room = label.contentsRect();
  // A wrapping label is measured with word wrap at its own width; a non-wrapping label is measured
  // as a single line.
  const int flags = label.wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
  // The 100000 height only keeps the measurement from being clipped, so needed.height() is the
  // full height of the wrapped lines.
  const QRect needed =
      QFontMetrics(label.font())
          .boundingRect(QRect(0, 0, room.width(), 100000), flags, QString::fromStdString(text));
  return {needed.size(), room.size()};
}

// The suffix is shared by the Label90 and Sts rows, which show the same warning about a sound.
const std::string kNoOutput = " não pode ser tocado: este computador não tem saída de som!";

// One row per text and label, so a label with several possible texts appears once for each. The
// name appears only in the failure trace.
const struct {
  const char* name;
  // Each label is fetched through a function, so Form2 and Form4 are read when the test runs,
  // after ClientWindows has made the windows, not when this static table is built.
  std::function<platform::Label*()> label;
  std::string text;
} kLongestTexts[] = {
    {"Sta", [] { return Form2->Sta; }, "Resposta incompleta do servidor!"},
    {"Sty", [] { return Form2->Sty; }, "Defina um apelido para ser seu login!!!"},
    {"Std", [] { return Form2->Std; }, "Baixando..."},
    {"Stn", [] { return Form2->Stn; }, "Entre 3 e 6 caracteres para o prefixo!!!"},
    {"Stc", [] { return Form2->Stc; },
     "Este texto pertence ao script sala_de_entrada, não ao script corredor_norte: abra o "
     "script antes de gravar!"},
    {"Stc", [] { return Form2->Stc; },
     "Edição de área descartada: a linha do script mudou desde que foi aberta."},
    {"Stc", [] { return Form2->Stc; },
     "Este texto veio de outra aventura, conta ou servidor: abra o script antes de gravar!"},
    {"Stg", [] { return Form2->Stg; }, "Não tem aventura em edição!!!"},
    {"Stg", [] { return Form2->Stg; }, "Fazendo upload, aguarde..."},
    {"Label90", [] { return Form2->Label90; }, "O som agua-goteira.mp3" + kNoOutput},
    {"Label90", [] { return Form2->Label90; },
     "O arquivo agua-goteira.mp3 não pôde ser aberto como som!"},
    {"Sts", [] { return Form2->Sts; }, "O som agua-goteira.mp3" + kNoOutput},
    {"lbObj1", [] { return Form2->lbObj1; }, "Falta nome do local!"},
    {"lbObj2", [] { return Form2->lbObj2; }, "Selecione objeto!"},
    {"Stu", [] { return Form2->Stu; }, "Não tem aventura em edição!!!"},
    {"Stw", [] { return Form2->Stw; }, "Não está editando nenhuma aventura!"},
    {"Stb", [] { return Form2->Stb; }, "Lista de editores não lida!!!"},
    {"Form4 Stp", [] { return Form4->Stp; }, converter::kOpenSameAdventureStatus},
    {"Form4 Sty", [] { return Form4->Sty; }, "Defina o nome comum do script!!!"},
    {"Form4 Stm", [] { return Form4->Stm; }, "Modelo não carregado!!!"},
    {"Form4 Sti", [] { return Form4->Sti; }, kShortPageReply},
    {"Form4 Stv", [] { return Form4->Stv; }, "Variáveis globais não lidas!!! Nada foi gravado."},
};

// Every row must fit in both directions. A wrapping label can still fail on width when a single
// word is longer than the label is wide.
TEST(StatusLabelsTest, HoldTheirLongestTextsWhole) {
  test_support::ClientWindows windows;
  for (const auto& row : kLongestTexts) {
    SCOPED_TRACE(std::string(row.name) + ": " + row.text);
    const TextRoom room = roomOf(*row.label(), row.text);
    EXPECT_LE(room.needed.height(), room.room.height());
    EXPECT_LE(room.needed.width(), room.room.width());
  }
}

} // namespace

/*
 * Checks the editor palette's tables and the builders that turn an entry or template into editor
 * text. PaletteGroups holds seven groups, each with a panel, a heading, a kind and captioned
 * entries. paletteLine indents a caption as a statement and puts "cmd=" before the caption of an
 * Element entry. The side-column templates build area lines from raw field values, and
 * templateInsertionLine picks the line a template goes on. Keywords are checked against the
 * checker's tables.
 */
#include "client/core/palette_templates.h"

#include "script_words/qv_tables.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Takes the text before the first blank. With no blank, find gives npos and substr takes the whole
// caption.
std::string firstWord(std::string_view caption) {
  return std::string(caption.substr(0, caption.find(' ')));
}

// Pins each group's panel, heading, size and first and last captions, in the order Panel6, then
// Panel1 to Panel5, then Panel7. The sizes 11+13+16+14+8+16+10 add up to 88, and only the seventh
// group, at index 6, is of Element kind.
TEST(PaletteTemplatesTest, SevenGroupsOfEightyEightEntriesInOrder) {
  const struct {
    const char* panel;
    const char* heading;
    std::size_t entries;
    const char* first;
    const char* last;
  } groups[] = {
      {"Panel6", "Instruções genéricas", 11, "retscp= scp", "qban= px,py,lrg,alt"},
      {"Panel1", "Registradores:", 13, "reg= reg,valor", "ifreg~ reg,v1,v2,lab"},
      {"Panel2", "Objetos:", 16, "poeobj= obj,loc", "tenho?? obj,lab"},
      {"Panel3", "Textos e mensagens:", 14, "atrib= size,cor,fonte", "margem= Tp,Dr,Rp,Es"},
      {"Panel4", "Posições e movimentos:", 8, "setpos= loc", "getloc reg"},
      {"Panel5", "Elementos do painel:", 16, "janela= width,height", "objdnt= x,y,l,a,W,Q,B"},
      {"Panel7", "Instruções cmd=", 10, "lnk,x,y,l,a,Sz,txt,dst", "reg,x,y,l,a,Sz,R,Cor"},
  };
  std::size_t total = 0;
  for (std::size_t i = 0; i < PaletteGroups.size(); ++i) {
    const PaletteGroup& group = PaletteGroups[i];
    EXPECT_EQ(group.panel, groups[i].panel);
    EXPECT_EQ(group.heading, groups[i].heading);
    // ASSERT ends the test on a size mismatch before front() and back() are read from a group of
    // the wrong size.
    ASSERT_EQ(group.entries.size(), groups[i].entries) << group.heading;
    EXPECT_EQ(group.entries.front().caption, groups[i].first);
    EXPECT_EQ(group.entries.back().caption, groups[i].last);
    EXPECT_EQ(group.kind, i == 6 ? PaletteKind::Element : PaletteKind::Statement);
    total += group.entries.size();
  }
  EXPECT_EQ(total, 88u);
  // The panel group repeats "telpos+ arq" at its fifth and tenth entries.
  EXPECT_EQ(PaletteGroups[5].entries[4].caption, "telpos+ arq");
  EXPECT_EQ(PaletteGroups[5].entries[9].caption, "telpos+ arq");
}

// Every entry inserts a statement whose keyword the checker knows; an
// element's function is one of the checker's element functions.
TEST(PaletteTemplatesTest, EveryEntryStartsWithAKnownKeyword) {
  for (const PaletteGroup& group : PaletteGroups)
    for (const PaletteEntry& entry : group.entries) {
      const std::string line = paletteLine(group.kind, entry.caption);
      // paletteLine starts with a two-blank indent, so substr(2) drops it and the first word is
      // the keyword; for an Element entry that word is "cmd=".
      EXPECT_TRUE(checker::IsKeyword(firstWord(std::string_view(line).substr(2)))) << line;
      EXPECT_FALSE(entry.description.empty()) << entry.caption;
      if (group.kind == PaletteKind::Element) {
        const std::string_view caption = entry.caption;
        // An element's function is the caption text before its first comma, for example "map" in
        // "map,x,y,l,a,dst".
        EXPECT_TRUE(checker::isElementFunction(caption.substr(0, caption.find(',')))) << caption;
      }
    }
}

TEST(PaletteTemplatesTest, TheDescriptionsThatAreGiven) {
  // Keyed by caption, emplace keeps the first description when a caption repeats, as the panel
  // group's two "telpos+ arq" entries do.
  std::map<std::string_view, std::string_view> described;
  for (const PaletteGroup& group : PaletteGroups)
    for (const PaletteEntry& entry : group.entries)
      described.emplace(entry.caption, entry.description);
  const std::map<std::string_view, std::string_view> given = {
      {"retscp= scp", "Script de retorno para xvlt."},
      {"saveregs", "Salva conteúdo dos registr."},
      {"recall tempo,destino", "Refresh de página html."},
      {"addtime reg,valor", "Acrescenta  segundos (3 regs)."},
      {"qban= px,py,lrg,alt", "Área para banner rotativo."},
      {"reg. reg,R$valor", "Concatena no formato monet."},
      {"ifreg~ reg,v1,v2,lab", "Salta se registrador no intervalo."},
      {"tenho?? obj,lab", "Salta se estiver com jog ou dntro."},
      {"texto= x,y,l,a,S,F,C,T",
       "Define área de texto corrido onde S = tamanho da fonte, F = nome da fonte, C = cor de "
       "fundo da área, T cor do texto (biu000000)."},
      {"texto. reg", "Concatena registrador R$ 0,00"},
      {"objjog= x,y,l,a,W,Q", "Posição e tamanho da área dos objetos com jogador. W = larg de "
                              "cada shape do objeto e Q = qtd de shapes por linha."},
      {"objdnt= x,y,l,a,W,Q,B", "Posição e tamanho da área dos objetos dentro do objeto B.  W = "
                                "larg de cada shape do objeto e Q = qtd de shapes por linha."},
      {"btn,x,y,l,a,up,dst,dw", "Botão de link com up/down."},
      {"web,x,y,l,a,html", "Mostra página dentro da área."},
      {"reg,x,y,l,a,Sz,R,Cor", "Mostra conteúdo do registrador."},
  };
  // operator[] inserts an empty description for a caption the tables lack, so a missing caption
  // fails as a mismatch rather than stopping the test.
  for (const auto& [caption, description] : given)
    EXPECT_EQ(described[caption], description) << caption;
}

// Statements go in exactly as typed after the two-blank indent, trailing blanks included; an
// Element entry also gets "cmd= " before its caption.
TEST(PaletteTemplatesTest, EntriesGoInAsTheyRead) {
  const struct {
    PaletteKind kind;
    const char* caption;
    const char* line;
  } cases[] = {
      {PaletteKind::Statement, "goto label", "  goto label"},
      {PaletteKind::Statement, "return ", "  return "},
      {PaletteKind::Statement, "solta obj ", "  solta obj "},
      {PaletteKind::Statement, "fundo= arq ", "  fundo= arq "},
      {PaletteKind::Statement, "ifreg< reg,vlr,lab", "  ifreg< reg,vlr,lab"},
      {PaletteKind::Element, "map,x,y,l,a,dst", "  cmd= map,x,y,l,a,dst"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(paletteLine(c.kind, c.caption), c.line);
}

TEST(PaletteTemplatesTest, TheSideColumnTemplates) {
  std::vector<std::string_view> labels;
  for (const FixedTemplate& t : FixedTemplates)
    labels.push_back(t.label);
  // The templates keep their own order, not a numeric one: Label90 and Label205 come before
  // Label15.
  EXPECT_EQ(labels, (std::vector<std::string_view>{"Label3", "Label4", "Label5", "Label6", "Label7",
                                                   "Label8", "Label12", "Label13", "Label14",
                                                   "Label16", "Label90", "Label205", "Label15"}));
  // The given keyword follows the indent, then a fixed default area 0,0,160,40 and two named
  // placeholders.
  EXPECT_EQ(objectAreaLine("objjog="), "  objjog= 0,0,160,40,largura_shape,qt_por_linha");
  EXPECT_EQ(objectAreaLine("objloc="), "  objloc= 0,0,160,40,largura_shape,qt_por_linha");
  // The four edit values are joined with commas after the keyword.
  EXPECT_EQ(messageAreaLine({"10", "360", "880", "70"}), "  mensag= 10,360,880,70");
  EXPECT_EQ(screenAreaLine({"0", "0", "920", "440"}), "  tela= 0,0,920,440");
  // Taken as they stand: an empty edit is an empty field, nothing checked.
  EXPECT_EQ(messageAreaLine({"10", "", "x", " 7"}), "  mensag= 10,,x, 7");
}

// Each case gives the line count, whether the last line is empty, the caret line and the expected
// line. With three lines and a caret at 40, the result is 3, one past the end; when the last line
// is empty it is 2, that empty line itself. A negative caret gives 0.
TEST(PaletteTemplatesTest, WhereATemplateGoes) {
  const struct {
    int lines;
    bool lastEmpty;
    int caret, at;
  } cases[] = {
      {1, true, 0, 0}, // an empty text
      {3, false, 0, 0},  {3, false, 2, 2}, {3, false, 3, 3},
      {3, false, 40, 3}, {3, true, 2, 2}, // the empty last line itself
      {3, true, 3, 2},   {3, true, 40, 2}, {3, false, -1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(templateInsertionLine(c.lines, c.lastEmpty, c.caret), c.at)
        << c.lines << c.lastEmpty << c.caret;
}

} // namespace

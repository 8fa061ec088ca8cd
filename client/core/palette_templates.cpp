/*
 * Holds the palette panels and fixed templates as constant tables, and builds the lines they
 * insert. Each PaletteGroup ties a panel name and caption to a kind and its entries, and
 * paletteLine indents an entry's text by that kind. The area helpers join coordinates typed into
 * fields into statement lines. templateInsertionLine chooses the line that receives a template
 * from the caret and the end of the text.
 */
#include "client/core/palette_templates.h"

#include <algorithm>

namespace {

// Each entry pairs a statement, its operands named, with a short description; the texts are used
// exactly as written, trailing blanks included, as in "return ".
const PaletteEntry kGeneric[] = {
    {"retscp= scp", "Script de retorno para xvlt."},
    {"goto label", "Salta para o label indicado."},
    {"fim", "Termina o script."},
    {"saveregs", "Salva conteúdo dos registr."},
    {"recall tempo,destino", "Refresh de página html."},
    {"gosub scp", "Executa o script e depois volta."},
    {"return ", "Volta ao script que chamou."},
    {"script= scp", "Continua no script indicado."},
    {"param= reg,prm", "Parâmetro no registrador."},
    {"addtime reg,valor", "Acrescenta  segundos (3 regs)."},
    {"qban= px,py,lrg,alt", "Área para banner rotativo."},
};

// The character after "reg" or "ifreg" picks the operation, so each variant is an entry of its
// own.
const PaletteEntry kRegisters[] = {
    {"reg= reg,valor", "Atribui o valor ao registrador."},
    {"reg+ reg,valor", "Soma o valor ao registrador."},
    {"reg- reg,valor", "Subtrai o valor do registrador."},
    {"reg* reg,valor", "Multiplica o registrador."},
    {"reg/ reg,valor", "Divide o registrador."},
    {"reg$ reg,string", "Concatena texto no registrador."},
    {"reg. reg,R$valor", "Concatena no formato monet."},
    {"reg? reg,valor", "Valor inteiro no registrador."},
    {"ifreg= reg,vlr,lab", "Salta se registrador igual."},
    {"ifreg# reg,vlr,lab", "Salta se registrador diferente."},
    {"ifreg> reg,vlr,lab", "Salta se registrador maior."},
    {"ifreg< reg,vlr,lab", "Salta se registrador menor."},
    {"ifreg~ reg,v1,v2,lab", "Salta se registrador no intervalo."},
};

// Object statements: placing, carrying, counting, shapes, and jumps on where an object is.
const PaletteEntry kObjects[] = {
    {"poeobj= obj,loc", "Põe o objeto no local."},
    {"poeobj# obj", "Retira o objeto do local."},
    {"conta loc/jog/obj,reg", "Conta os objetos no registrador."},
    {"pega obj", "O jogador pega o objeto."},
    {"solta obj ", "O jogador solta o objeto."},
    {"coloca obj,loc/obj", "Coloca no local ou no objeto."},
    {"apaga obj", "Apaga o objeto."},
    {"getshape reg,obj", "Shape do objeto no registrador."},
    {"putshape reg,obj", "Muda o shape do objeto."},
    {"ifobj= obj,loc,lab", "Salta se objeto no local."},
    {"ifobj# obj,loc,lab", "Salta se objeto fora do local."},
    {"ifobjloc= obj,lab", "Salta se objeto nesta posição."},
    {"ifobjloc# obj,lab", "Salta se objeto não está aqui."},
    {"tenho? obj,lab", "Salta se estiver com o jogador."},
    {"ifobjjog# obj,lab", "Salta se não estiver com o jog."},
    {"tenho?? obj,lab", "Salta se estiver com jog ou dntro."},
};

// The description of texto= names its S, F, C and T operands; the style text follows the b, i, u
// and colour form.
const PaletteEntry kTexts[] = {
    {"atrib= size,cor,fonte", "Tamanho, cor e fonte do texto."},
    {"fontalign= aln", "Alinhamento do texto."},
    {"fontface= nome", "Fonte do texto."},
    {"msg= string", "Texto da área de mensagens."},
    {"msg+ string", "Acrescenta à mensagem."},
    {"texto= x,y,l,a,S,F,C,T",
     "Define área de texto corrido onde S = tamanho da fonte, F = nome da fonte, C = cor de "
     "fundo da área, T cor do texto (biu000000)."},
    {"texto txt", "Escreve o texto na área de texto."},
    {"texto. reg", "Concatena registrador R$ 0,00"},
    {"texto+ reg", "Escreve o conteúdo do registrador."},
    {"texto$ url", "Texto tirado de um endereço."},
    {"texto# arq,wd,ht,aln", "Imagem no meio do texto."},
    {"boxon", "Início de um bloco de texto livre."},
    {"boxoff", "Fim do bloco de texto livre."},
    {"margem= Tp,Dr,Rp,Es", "Margens: topo, direita, rodapé, esquerda."},
};

// Statements that move the player, set position pictures or jump on the player's position.
const PaletteEntry kPositions[] = {
    {"setpos= loc", "Leva o jogador à posição."},
    {"telpos= arq", "Imagem da tela da posição."},
    {"telpos+ arq", "Imagem sobre a tela da posição."},
    {"fundo= arq ", "Imagem de fundo da página."},
    {"fundo+ arq", "Imagem sobre o fundo da página."},
    {"ifloc= loc,lab", "Salta se o jogador está na posição."},
    {"ifloc# loc,lab", "Salta se o jogador não está nela."},
    {"getloc reg", "Posição do jogador no registrador."},
};

// Layout statements of the game page: window, panel and background pictures, colours, and the
// areas for messages and objects.
const PaletteEntry kPanel[] = {
    {"janela= width,height", "Tamanho da janela do jogo."},
    {"painel= arq", "Imagem do painel."},
    {"painel+ arq", "Imagem sobre o painel."},
    {"telpos= arq", "Imagem da tela da posição."},
    {"telpos+ arq", "Imagem sobre a tela da posição."},
    {"fundo= arq", "Imagem de fundo da página."},
    {"fundo+ arq", "Imagem sobre o fundo da página."},
    {"corfnd= cor", "Cor do fundo."},
    {"corlnk= cor", "Cor dos links."},
    {"telpos+ arq", "Imagem sobre a tela da posição."},
    {"corvzk= cor", "Cor dos links visitados."},
    {"cortxt= cor", "Cor do texto."},
    {"mensag= px,py,lg,at", "Posição e tamanho das mensagens."},
    {"objjog= x,y,l,a,W,Q",
     "Posição e tamanho da área dos objetos com jogador. W = larg de cada shape do objeto e Q "
     "= qtd de shapes por linha."},
    {"objloc= x,y,l,a,W,Q",
     "Posição e tamanho da área dos objetos do local. W = larg de cada shape do objeto e Q = "
     "qtd de shapes por linha."},
    {"objdnt= x,y,l,a,W,Q,B",
     "Posição e tamanho da área dos objetos dentro do objeto B.  W = larg de cada shape do "
     "objeto e Q = qtd de shapes por linha."},
};

// Entries of the Element kind: paletteLine puts "  cmd= " before their text, which therefore
// starts with the element word.
const PaletteEntry kElements[] = {
    {"lnk,x,y,l,a,Sz,txt,dst", "Link de texto para um script."},
    {"msg,x,y,l,a,Sz,txt,cor", "Texto na área, na cor dada."},
    {"map,x,y,l,a,dst", "Área clicável que leva ao script."},
    {"img,x,y,l,a,arq", "Mostra a imagem na área."},
    {"fig,x,y,l,a,arq,dst", "Imagem que leva ao script."},
    {"btn,x,y,l,a,up,dst,dw", "Botão de link com up/down."},
    {"url,x,y,l,a,html", "Link para um endereço externo."},
    {"web,x,y,l,a,html", "Mostra página dentro da área."},
    {"snd,x,y,l,a,som", "Toca o som."},
    {"reg,x,y,l,a,Sz,R,Cor", "Mostra conteúdo do registrador."},
};

// Joins the typed texts unchecked as x,y,width,height after two blanks and the word: 10, 20, 300
// and 40 give "  mensag= 10,20,300,40".
std::string areaLine(std::string_view word, const AreaTexts& area) {
  return "  " + std::string(word) + " " + area.px + "," + area.py + "," + area.width + "," +
         area.height;
}

} // namespace

// Seven groups in array order; only the last, Panel7, is of the Element kind, so only its lines
// get the cmd= prefix.
const std::array<PaletteGroup, 7> PaletteGroups = {{
    {"Panel6", "Instruções genéricas", PaletteKind::Statement, kGeneric},
    {"Panel1", "Registradores:", PaletteKind::Statement, kRegisters},
    {"Panel2", "Objetos:", PaletteKind::Statement, kObjects},
    {"Panel3", "Textos e mensagens:", PaletteKind::Statement, kTexts},
    {"Panel4", "Posições e movimentos:", PaletteKind::Statement, kPositions},
    {"Panel5", "Elementos do painel:", PaletteKind::Statement, kPanel},
    {"Panel7", "Instruções cmd=", PaletteKind::Element, kElements},
}};

// Statements get a two-blank indent and elements "  cmd= ", so "lnk,x,y,l,a,Sz,txt,dst" becomes "
// cmd= lnk,x,y,l,a,Sz,txt,dst".
std::string paletteLine(PaletteKind kind, std::string_view caption) {
  return (kind == PaletteKind::Element ? "  cmd= " : "  ") + std::string(caption);
}

// Thirteen ready lines, each with a label name, a short caption and a full line with placeholder
// operands; the ten element lines already carry "  cmd= ".
const std::array<FixedTemplate, 13> FixedTemplates = {{
    {"Label3", "lnk", "  cmd= lnk,0,0,100,100,5,texto,$script"},
    {"Label4", "fig", "  cmd= fig,0,0,100,100,imagem,$script"},
    {"Label5", "map", "  cmd= map,0,0,100,100,$script"},
    {"Label6", "img", "  cmd= img,0,0,100,100,imagem"},
    {"Label7", "msg", "  cmd= msg,0,0,100,100,5,texto,biu000000"},
    {"Label8", "reg", "  cmd= reg,0,0,100,100,5,[registrador],biu000000"},
    {"Label12", "url", "  cmd= url,0,0,100,100,endereço sem http://"},
    {"Label13", "web", "  cmd= web,0,0,100,100,endereço com http://"},
    {"Label14", "snd", "  cmd= snd,0,0,100,100,som"},
    {"Label16", "btn", "  cmd= btn,0,0,100,100,imagem,$script,imagem"},
    {"Label90", "objdnt=", "  objdnt= 0,0,160,40,largura_shape,qt_por_linha,objeto"},
    {"Label205", "texto=", "  texto= 0,0,200,100,5,Arial,FFFFFF,bIu000000"},
    {"Label15", "qban=", "  qban= 0,0,100,200"},
}};

// The caption is written as given, so "objjog=" gives "  objjog=
// 0,0,160,40,largura_shape,qt_por_linha", with no object operand, unlike the objdnt= template.
std::string objectAreaLine(std::string_view caption) {
  return "  " + std::string(caption) + " 0,0,160,40,largura_shape,qt_por_linha";
}

// The message and screen area lines share areaLine and differ only in the statement word.
std::string messageAreaLine(const AreaTexts& area) {
  return areaLine("mensag=", area);
}

std::string screenAreaLine(const AreaTexts& area) {
  return areaLine("tela=", area);
}

// The caret's line, raised to zero when negative, while it lies inside the text. Past the end, the
// last line when it is empty, else lineCount, a new line after the text. With 5 lines and the
// caret on 7, an empty last line gives 4 and a filled one gives 5; an empty text gives 0.
int templateInsertionLine(int lineCount, bool lastLineEmpty, int caretLine) {
  const int caret = std::max(caretLine, 0);
  if (caret < lineCount)
    return caret;
  return lastLineEmpty ? std::max(lineCount - 1, 0) : lineCount;
}

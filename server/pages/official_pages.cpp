// Short pages of this server's own for the client's official pages and its
// help index of the programming instructions.
#include "server/pages/official_pages.h"

#include "server/store/files.h"

#include <filesystem>

namespace vornsrv {

namespace {

// The official page tells what the local test server keeps, lists the steps to a first adventure
// and links to the instructions index. Its text is written out exactly as it stands.
const char* const kOfficialPages = R"html(<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8">
<title>Páginas oficiais do VORN script</title></head>
<body>
<h1>Páginas oficiais do VORN script</h1>
<p>Este é o servidor local de teste do VORN script. Ele guarda as contas,
as aventuras, os scripts e os arquivos de quem escreve aventuras nesta
máquina.</p>
<h2>Como começar</h2>
<ol>
<li>Crie uma conta e faça o login na janela principal.</li>
<li>Na janela de ferramentas, crie uma aventura com um prefixo de 3 a 6
letras ou algarismos e um nome.</li>
<li>Abra a aventura, escolha um script e edite-o; "Gravar script" guarda o
texto no servidor.</li>
<li>Na página "Parametros", ajuste o título, o script inicial, a janela, as
cores e o total de registradores.</li>
<li>Em "Autorização para edição:", escolha quem mais pode editar a
aventura.</li>
</ol>
<h2>Ajuda</h2>
<p><a href="../html/brenvo/pags/instrucs/qindex.htm">Instruções de programação</a></p>
</body></html>
)html";

// The instructions index, grouped by kind of instruction. The < and > of the ifreg forms are
// written as entities here, because the text is saved without escaping.
const char* const kInstructionsIndex = R"html(<!DOCTYPE html>
<html lang="pt-BR"><head><meta charset="utf-8">
<title>Instruções de programação</title></head>
<body>
<h1>Instruções de programação</h1>
<p>Um script é um texto de linhas, uma instrução por linha. Linhas que
começam com "//" são comentários. Onde a forma diz "reg" vai o número de
um registrador, "lab" o nome de um label e "scp" ou "dst" o nome de outro
script ("$nome").</p>
<h2>Instruções genéricas</h2>
<ul>
<li><code>retscp= scp</code>: script de retorno para xvlt.</li>
<li><code>goto label</code>, <code>gosub scp</code>, <code>return</code>,
<code>script= scp</code>, <code>fim</code></li>
<li><code>saveregs</code>: salva o conteúdo dos registradores.</li>
<li><code>recall tempo,destino</code>: refresh de página html.</li>
</ul>
<h2>Registradores</h2>
<ul>
<li><code>reg= reg,valor</code>, <code>reg+</code>, <code>reg-</code>,
<code>reg*</code>, <code>reg/</code>, <code>reg$ reg,string</code></li>
<li><code>ifreg= reg,vlr,lab</code>, <code>ifreg#</code>, <code>ifreg&gt;</code>,
<code>ifreg&lt;</code>; <code>ifreg~ reg,v1,v2,lab</code>: salta se o
registrador está no intervalo.</li>
</ul>
<h2>Objetos</h2>
<ul>
<li><code>poeobj= obj,loc</code>, <code>pega obj</code>, <code>solta obj</code>,
<code>coloca obj,loc/obj</code>, <code>apaga obj</code></li>
<li><code>ifobj= obj,loc,lab</code>, <code>tenho? obj,lab</code></li>
</ul>
<h2>Textos e mensagens</h2>
<ul>
<li><code>texto txt</code>, <code>msg= string</code>, <code>msg+ string</code></li>
<li><code>boxon</code> ... <code>boxoff</code></li>
</ul>
<h2>Posições e elementos do painel</h2>
<ul>
<li><code>setpos= loc</code>, <code>telpos= arq</code>, <code>fundo= arq</code>,
<code>painel= arq</code>, <code>janela= width,height</code></li>
<li><code>corfnd= cor</code>, <code>cortxt= cor</code>, <code>corlnk= cor</code>:
cores de seis algarismos hexadecimais, vermelho primeiro.</li>
</ul>
<h2>Instruções cmd=</h2>
<ul>
<li><code>cmd= lnk,x,y,l,a,Sz,txt,dst</code>: um link para outro script.</li>
<li><code>cmd= fig,x,y,l,a,arq,dst</code>: uma figura que leva a outro script.</li>
<li><code>cmd= btn,x,y,l,a,up,dst,dw</code>: botão de link com up/down.</li>
<li><code>cmd= web,x,y,l,a,html</code>: mostra página dentro da área.</li>
</ul>
</body></html>
)html";

// An existing file is left alone, so a page the operator edited survives every later seeding.
// Parent folders are made first because pags/instrucs may not exist yet.
void writeIfMissing(const std::string& path, const std::string& text) {
  if (std::filesystem::exists(path))
    return;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  writeFileAtomic(path, text);
}

} // namespace

// The two pages live apart: this one in the program folder, the index under pags/instrucs of the
// web folder, the tail that the pages' links end in.
std::string officialPagesFile(const DataLayout& layout) {
  return layout.programDir() + "/qindice.htm";
}

std::string instructionsIndexFile(const DataLayout& layout) {
  return layout.webDir() + "/pags/instrucs/qindex.htm";
}

// Each page is checked on its own, so a deleted index is written again while an edited official
// page stays. Once both exist, repeated calls write nothing.
void seedOfficialPages(const DataLayout& layout) {
  writeIfMissing(officialPagesFile(layout), kOfficialPages);
  writeIfMissing(instructionsIndexFile(layout), kInstructionsIndex);
}

} // namespace vornsrv

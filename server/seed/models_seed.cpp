// The demo's script models and the library pictures they need.
#include "server/pages/models.h"
#include "server/seed/demo_seed.h"
#include "server/store/files.h"
#include "server/store/layout.h"

#include <filesystem>

namespace vornsrv {

namespace {

namespace fs = std::filesystem;

// One model with two pictures, one whose name is longer than a script name
// the models page makes (16 characters), and one that needs no picture.
const ScriptModel kModels[] = {
    {"bauDoTesouro",
     {"Posição com um baú fechado.", "Clicar no baú abre-o e mostra o tesouro."},
     {"//=== posição: bauDoTesouro =======================================",
      "  telpos= bau_fechado.png", "  setpos= bauDoTesouro",
      "  texto Um baú velho está no canto, fechado.",
      "  cmd= fig,400,200,96,64,bau_aberto.png,$bauDoTesouro", "  fim"},
     {"bau_fechado.png", "bau_aberto.png"}},
    {"portaTrancadaComChave",
     {"Uma porta trancada que só abre para quem tem a chave dourada."},
     {"//=== posição: porta =======================================",
      "  telpos= porta_trancada.png", "  setpos= porta", "  retscp= porta",
      "  texto A porta está trancada.", "  cmd= fig,20,300,32,32,chave_dourada.png,$porta",
      "  fim"},
     {"porta_trancada.png", "chave_dourada.png"}},
    {"saidaSimples",
     {"Uma posição de passagem com uma saída de volta."},
     {"//=== posição: saida =======================================", "  setpos= saida",
      "  texto Um corredor estreito.", "  cmd= lnk,20,20,300,24,14,Voltar,$inicio", "  fim"},
     {}},
};

// Size and gradient colours handed to demoPng.
struct LibraryPicture {
  const char* name;
  int width, height;
  unsigned top, bottom;
};

// Each name is one that a model in kModels lists; saidaSimples lists none.
const LibraryPicture kPictures[] = {
    {"bau_fechado.png", 184, 88, 0x6A4A2A, 0x2A1A0A},
    {"bau_aberto.png", 96, 64, 0xE0C050, 0x6A4A2A},
    {"porta_trancada.png", 184, 88, 0x4A3A3A, 0x1A1010},
    {"chave_dourada.png", 32, 32, 0xFFD040, 0x907010},
};

} // namespace

// Each model is written only when its ".txt" file is absent, and each picture only when absent, so
// a second run keeps authors' edits.
void seedModels(const DataLayout& layout) {
  for (const auto& model : kModels)
    if (!fs::exists(modelDir(layout) + "/" + model.name + ".txt"))
      writeModel(layout, model);
  // writeFileAtomic creates its temporary file in the target's folder, so the library folder must
  // exist first.
  fs::create_directories(layout.pictureLibraryDir());
  for (const auto& picture : kPictures) {
    const std::string path = layout.pictureLibraryDir() + "/" + picture.name;
    if (!fs::exists(path))
      writeFileAtomic(path, demoPng(picture.width, picture.height, picture.top, picture.bottom));
  }
}

} // namespace vornsrv

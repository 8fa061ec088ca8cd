// The demo adventure that a fresh server gives its first author.
#include "server/seed/demo_seed.h"

#include "server/pages/help_pages.h"
#include "server/pages/models.h"
#include "server/pages/official_pages.h"
#include "server/seed/old_seed.h"
#include "server/store/db.h"
#include "server/store/files.h"
#include "server/store/plays.h"

#include <filesystem>

namespace vornsrv {

namespace {

namespace fs = std::filesystem;

// This name is also passed to seedOldAdventure as the old adventure's name, which ties that
// adventure to this one.
const char* const kDemoName = "Demo_A_Casa_Velha";

// The text is stored exactly as given, CRLF line ends included.
struct DemoScript {
  const char* name;
  const char* text;
};

// Every destination names another demo script, so the run page can walk
// through all of them.
const DemoScript kScripts[] = {
    {"inicio", "//=== Script: inicio ==============================\r\n"
               "  telpos= entrada.png\r\n"
               "  texto Você está diante de uma casa velha. A porta range com o vento.\r\n"
               "  cmd= lnk,20,20,300,24,14,Entrar na sala,$sala\r\n"
               "  cmd= lnk,20,50,300,24,14,Dar a volta até a cozinha,$cozinha\r\n"
               "  fim\r\n"},
    {"sala", "//=== Script: sala ==============================\r\n"
             "  telpos= sala.png\r\n"
             "  texto Uma sala empoeirada. Algo brilha perto da lareira.\r\n"
             "  cmd= fig,600,300,64,64,chave.png,$porao\r\n"
             "  cmd= lnk,20,20,300,24,14,Ir para a cozinha,$cozinha\r\n"
             "  cmd= lnk,20,50,300,24,14,Voltar para a entrada,$inicio\r\n"
             "  fim\r\n"},
    {"cozinha", "//=== Script: cozinha ==============================\r\n"
                "  telpos= cozinha.png\r\n"
                "  texto A cozinha cheira a mofo. Uma goteira pinga sem parar.\r\n"
                "  cmd= lnk,20,20,300,24,14,Voltar para a sala,$sala\r\n"
                "  cmd= lnk,20,50,300,24,14,Descer ao porão,$porao\r\n"
                "  fim\r\n"},
    {"porao", "//=== Script: porao ==============================\r\n"
              "  telpos= porao.png\r\n"
              "  texto O porão está escuro e úmido. Fim da demonstração!\r\n"
              "  cmd= lnk,20,20,300,24,14,Recomeçar,$inicio\r\n"
              "  fim\r\n"},
};

// Size and the two gradient colours handed to demoPng.
struct DemoPicture {
  const char* name;
  int width, height;
  unsigned top, bottom;
};

const DemoPicture kPictures[] = {
    {"entrada.png", 184, 88, 0x2A3B5C, 0x0B0F1A}, {"sala.png", 184, 88, 0x7A5230, 0x2B1A0C},
    {"cozinha.png", 184, 88, 0x5C7A4A, 0x1C2A14}, {"porao.png", 184, 88, 0x303030, 0x050505},
    {"chave.png", 32, 32, 0xF0C040, 0x806010},    {"lanterna.png", 32, 32, 0xFFF0A0, 0x908040},
};

// seedDemo looks each object up by its first field, the name, and adds it only when no object of
// that name exists.
const GameObject kObjects[] = {
    {"chave velha", "sala", "chave.png", "Uma chave velha e enferrujada.", "sala", "chave.png",
     "Uma chave velha e enferrujada."},
    {"lanterna", "cozinha", "lanterna.png", "Uma lanterna sem pilhas.", "cozinha", "lanterna.png",
     "Uma lanterna sem pilhas."},
};

// Adventure sounds go into the demo's own folder; library sounds go into the shared sound library.
const char* const kAdventureSounds[] = {"goteira.mp3", "porta.mp3"};
const char* const kLibrarySounds[] = {"agua-goteira.mp3", "porta-rangido.mp3", "beep-curto.mp3"};
// Indexed by register number: register 0 starts as "1" and register 4 as "42".
const char* const kRegisters[] = {"1", "0", "3", "sala", "42"};

// An existing file is never overwritten, so pictures or sounds an author replaced survive a second
// run.
void writeIfMissing(const std::string& path, const std::string& bytes) {
  if (!fs::exists(path))
    writeFileAtomic(path, bytes);
}

// Reuses the demo prefix when its owner is the same account and throws when it belongs to another.
// Otherwise it adds a new mobile adventure, so repeated runs still yield a single demo adventure.
Adventure demoAdventure(Store& store, const Account& owner) {
  if (auto existing = store.adventure(kDemoPfx)) {
    if (existing->ownerId != owner.id)
      throw StoreError(std::string("the prefix ") + kDemoPfx + " belongs to another account");
    return *existing;
  }
  Adventure adventure;
  adventure.pfx = kDemoPfx;
  adventure.name = kDemoName;
  adventure.ownerId = owner.id;
  adventure.mobile = true;
  store.addAdventure(adventure);
  return adventure;
}

// With frames of about 26 ms, adventure sounds last about a second (40 frames) and library sounds
// about half a second (20 frames).
void seedFiles(Store& store, const std::string& pfx) {
  const DataLayout& layout = store.layout();
  for (const auto& picture : kPictures)
    writeIfMissing(layout.adventureFile(pfx, picture.name),
                   demoPng(picture.width, picture.height, picture.top, picture.bottom));
  for (const char* sound : kAdventureSounds)
    writeIfMissing(layout.adventureFile(pfx, sound), silentMp3(40));
  // The library folder may not exist on a fresh server, and writeFileAtomic needs the target's
  // folder for its temporary file.
  fs::create_directories(layout.soundLibraryDir());
  for (const char* sound : kLibrarySounds)
    writeIfMissing(layout.soundLibraryDir() + "/" + sound, silentMp3(20));
}

void seedPlay(Store& store, const std::string& pfx, const Account& owner) {
  // Only registers with no value yet are set, so values the owner's play changed are kept.
  const auto values = store.registers(pfx, owner.idx);
  for (int reg = 0; reg < static_cast<int>(std::size(kRegisters)); ++reg)
    if (!values.count(reg))
      store.setRegister(pfx, owner.idx, reg, kRegisters[reg]);
  // A single sample play dated today in UTC, from 10:00 to 10:20, is recorded only when none
  // exists.
  if (!hasPlay(store.layout(), pfx, owner.idx))
    recordPlay(
        store.layout(), pfx,
        Play{owner.idx, today() + " 10:00", today() + " 10:20", "3", "sala", "127.0.0.1", "sala"});
}

} // namespace

// The owner must exist first. The adventure is resolved next because scripts, objects, files and
// the play are all keyed by its prefix and the old adventure by its name. Pages and models come
// last, since they depend only on the data layout.
void seedDemo(Store& store, const std::string& login) {
  const auto owner = store.account(login);
  if (!owner)
    throw StoreError("no account " + login);
  const Adventure adventure = demoAdventure(store, *owner);
  // Scripts and objects are looked up by name, so ones the author edited are left alone.
  for (const auto& script : kScripts)
    if (!store.script(adventure.pfx, script.name))
      store.putScript(adventure.pfx, script.name, script.text);
  for (const auto& object : kObjects)
    if (!store.object(adventure.pfx, object.name))
      store.putObject(adventure.pfx, object);
  seedFiles(store, adventure.pfx);
  seedPlay(store, adventure.pfx, *owner);
  seedOldAdventure(store, adventure.name, *owner);
  seedOfficialPages(store.layout());
  seedHelpPages(store.layout());
  seedModels(store.layout());
}

// Any StoreError from seedDemo propagates, so 0 is returned only after seeding has finished.
int seedDemoCommand(const std::string& dataDir, const std::string& login) {
  Store store(dataDir);
  seedDemo(store, login);
  return 0;
}

} // namespace vornsrv

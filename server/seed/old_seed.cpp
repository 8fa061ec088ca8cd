// The old-format adventure of the demo, for the editor's converter page.
#include "server/seed/old_seed.h"

namespace vornsrv {

namespace {

// The last field of each link names another position, so jardim leads to varanda and portao,
// portao back to jardim, and varanda to both.
const OldPosition kPositions[] = {
    {"jardim",
     "entrada.png",
     "Um jardim abandonado diante da casa velha.",
     "0",
     "0",
     {"1,1,20,300,220,420,varanda", "1,2,700,300,900,420,portao"}},
    {"portao",
     "porao.png",
     "O portão enferrujado está trancado.",
     "10",
     "-5",
     {"2,1,20,20,320,80,jardim"}},
    {"varanda",
     "sala.png",
     "A varanda range sob os seus pés.",
     "0",
     "20",
     {"3,1,50,50,250,150,jardim", "3,2,300,50,500,150,portao"}},
};

} // namespace

// Throws only when another account owns the name. putOldAdventure runs on every call, while
// positions are added only when their name is missing.
void seedOldAdventure(Store& store, const std::string& name, const Account& owner) {
  if (const auto existing = store.oldAdventureOwner(name); existing && *existing != owner.id)
    throw StoreError("the old adventure " + name + " belongs to another account");
  store.putOldAdventure(name, owner.id);
  for (const OldPosition& position : kPositions)
    if (!store.oldPosition(name, position.name))
      store.putOldPosition(name, position);
}

} // namespace vornsrv

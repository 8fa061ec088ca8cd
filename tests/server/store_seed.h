#pragma once

// The smallest store most server tests start from: ana's account and her
// adventure "cas".
#include "server/store/store.h"

namespace server_test {

inline vornsrv::Account addAnaAndHerAdventure(vornsrv::Store& store) {
  const auto ana = store.addAccount("ana", "segredo");
  vornsrv::Adventure adventure;
  adventure.pfx = "cas";
  adventure.name = "A_Casa";
  adventure.ownerId = ana.id;
  store.addAdventure(adventure);
  return ana;
}

} // namespace server_test

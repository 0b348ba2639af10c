#pragma once
// A table made without a game's loader plays by no game's rules; a test that makes one for a
// game id installs by hand the records that id's loader installs: 10007 the rizirave loader's,
// 10006 the rerovazizid loader's, 10008 the doziriruzid loader's game records (a tree's own
// seat records are the fixture's choice), any other id none. The singletons' reset between
// tests takes them away again.
#include "app/games/common/wnd/mj/HandResultRules.h"
#include "app/games/doziriruzid/DoziriruzidRules.h"
#include "app/games/rerovazizid/REROVAZIZIDConfig.h"
#include "app/games/rizirave/RIZIRAVEConfig.h"
#include "app/games/rizirave/mediator/game/data/TableRules.h"
#include "app/games/rizirave/proxy/MjProxy.h"
#include "GameRules.h"

namespace test {

inline void installGameRules(int gameId) {
  using namespace app;
  const rizirave::TableRules* table = nullptr;
  const HandResultRules* result = nullptr;
  if (gameId == 10007) {
    table = &rizirave::RIZIRAVEConfig::tableRules();
    result = &rizirave::RIZIRAVEConfig::handResultRules();
  } else if (gameId == 10006) {
    table = &rerovazizid::REROVAZIZIDConfig::tableRules();
    result = &rerovazizid::REROVAZIZIDConfig::handResultRules();
  } else if (gameId == 10008) {
    table = &doziriruzid::tableRules();
    result = &doziriruzid::handResultRules();
  }
  rizirave::TableRules::setCurrent(table);
  HandResultRules::setCurrent(result);
}

// The store's game id and that game's rules.
inline void setGame(app::rizirave::MjProxy& store, int gameId) {
  store.setGameId(gameId);
  installGameRules(gameId);
}

// The rules of the game id, installed for the call (the previous ones back after it).
inline const app::rizirave::TableRules& tableRulesOf(int gameId) {
  const app::rizirave::TableRules& before = app::rizirave::TableRules::current();
  const app::HandResultRules& beforeResult = app::HandResultRules::current();
  installGameRules(gameId);
  const app::rizirave::TableRules& rules = app::rizirave::TableRules::current();
  app::rizirave::TableRules::setCurrent(&before);
  app::HandResultRules::setCurrent(&beforeResult);
  return rules;
}

inline const app::HandResultRules& handResultRulesOf(int gameId) {
  const app::rizirave::TableRules& before = app::rizirave::TableRules::current();
  const app::HandResultRules& beforeResult = app::HandResultRules::current();
  installGameRules(gameId);
  const app::HandResultRules& rules = app::HandResultRules::current();
  app::rizirave::TableRules::setCurrent(&before);
  app::HandResultRules::setCurrent(&beforeResult);
  return rules;
}

}  // namespace test

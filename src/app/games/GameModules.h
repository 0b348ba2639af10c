#pragma once
// The games this client carries, all linked in: the start-up registers them with the game
// manager's registry, by game type. "anqingmj" is not carried, so its start shows the game
// manager's missing-game toast.
namespace app {

class GameModules {
 public:
  static void registerAll();
};

}  // namespace app

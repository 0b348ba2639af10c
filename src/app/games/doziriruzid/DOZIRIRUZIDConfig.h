#pragma once
// The changzhou game's loader, run by the game manager at every entry before the entry function:
// a new game record, and no state store and no mediator until first use, both of the changzhou
// kinds, and the changzhou rules (DoziriruzidRules.h) installed for the table, the own seat, the
// opponents and the hand result. It leaves the in-table spinner and toast alone (this game
// does not load them).
namespace app::doziriruzid {

class DOZIRIRUZIDConfig {
 public:
  static void load();
};

}  // namespace app::doziriruzid

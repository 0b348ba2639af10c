#pragma once
// The rizirave game's loader, run by the game manager at every entry before the entry function:
// every visit to a table starts with a new game record `gm().mj` (the signed-in user's id of
// now), no state store and no mediator (both made on first use, of this game's kinds), and new
// in-table overlays. The event bus and the constant record live for the process; the values the
// table writes into the constant record are reset when the mediator lays the table out. It
// installs the xuzhou game's rules (game id 10007) and this tree's seat rules.
namespace app {
struct HandResultRules;
}

namespace app::rizirave {

struct TableRules;

class RIZIRAVEConfig {
 public:
  static void load();
  // The xuzhou game's records.
  static const TableRules& tableRules();
  static const HandResultRules& handResultRules();
};

}  // namespace app::rizirave

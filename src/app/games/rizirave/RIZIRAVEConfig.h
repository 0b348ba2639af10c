#pragma once
// The rizirave game's loader, run by the game manager at every entry before the entry function:
// every visit to a table starts with a new game record `gm().mj` (the signed-in user's id of
// now), no state store and no mediator (both made on first use, of this game's kinds), and new
// in-table overlays. The event bus and the constant record live for the process; the values the
// table writes into the constant record are reset when the mediator lays the table out.
namespace app::rizirave {

class RIZIRAVEConfig {
 public:
  static void load();
};

}  // namespace app::rizirave

/*
 * Holds the one table that ties a group's command-line name and summary to the function drawing
 * it. The program walks this table to list groups, to check the names it was given and to call
 * each chosen `draw`, so a function declared here but left out of the table would not run. The
 * declarations stand in for headers: they must match the definitions in namespace `art`, or the
 * link fails.
 */
#include "art/ArtGroup.h"

namespace art {

// One function per file of groups/.
void drawMjTiles(ArtOutput& out);
void drawMjDice(ArtOutput& out);
void drawMjSeats(ArtOutput& out);
void drawMjTableEffects(ArtOutput& out);
void drawRoomWindows(ArtOutput& out);
void drawMjTable(ArtOutput& out);
void drawMjTableOverlays(ArtOutput& out);
void drawAccountServices(ArtOutput& out);
void drawMjActions(ArtOutput& out);
void drawPlayerInfo(ArtOutput& out);
void drawReplayControls(ArtOutput& out);
void drawMjSettings(ArtOutput& out);
void drawMjGameOver(ArtOutput& out);
void drawRoomMenus(ArtOutput& out);
void drawLobby(ArtOutput& out);

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its entries. Names are compared exactly. A name should be unique, since two
// entries sharing one would both be drawn, and must not start with "-", which the command line
// takes for an option.
const std::vector<ArtGroup>& artGroups() {
  static const std::vector<ArtGroup> groups = {
      {"mj-tiles", "the table's tile atlases: faces, bodies, backs, wall stacks, wild marks", drawMjTiles},
      {"mj-dice", "the dice faces of the table", drawMjDice},
      {"mj-seats", "the seat widgets: head badge, fortune font, chat bubble, voice indicator",
       drawMjSeats},
      {"mj-effects", "the table's effects: clock dial, winds and lights, digits, spinner, reveal labels, show panel",
       drawMjTableEffects},
      {"mj-table", "the table: felt, pointer, ting mark, menu button, pao buttons, ready mark, status bar",
       drawMjTable},
      {"mj-table-overlays", "the table's second half: chat and voice buttons, marquee, action clips, win marks, magic faces",
       drawMjTableOverlays},
      {"room-windows", "the in-room windows: chat faces, result titles and marks, dialog panels", drawRoomWindows},
      {"account", "the account-service windows: greyed code button, FAQ rows, WeChat code, tick", drawAccountServices},
      {"mj-actions", "the own seat's answers: action buttons, chi and gang option panels, trusteeship overlay",
       drawMjActions},
      {"player-info", "the player-info centre: built-in heads, gender and action buttons, medals, tabs, captions",
       drawPlayerInfo},
      {"replay-controls", "the replay controls: their strip, play, pause, step and back buttons", drawReplayControls},
      {"mj-settings", "the table settings dialog: its on and off switch", drawMjSettings},
      {"mj-game-over", "the bean-room result dialog: several-winners mark, broke stamp, bean icon", drawMjGameOver},
      {"room-menus", "the in-room menu, settings, player card and bonus-tile show: icons, switches, props, card flips",
       drawRoomMenus},
      {"lobby", "the lobby: login, hall and friend-room buttons, framed windows, bars, boards, seats, marks",
       drawLobby},
  };
  return groups;
}

}  // namespace art

#pragma once
// The constants every module of the table shares: seats, action ids, game ids, timing, the
// wall, node tags and depths, and the table's layout in the landscape design space.
//
// One record lives for the whole process (alias `kDefine()`); every variant reads the same
// one. Most values are fixed (`static constexpr`, readable as `Define::g_pai_y` or through the
// record). Two groups are written:
// - the layout group: `visibleWidth`, `visibleHeight` and the 26 positions derived from them
//   are recomputed from the visible size at each entry to a table (applyVisibleSize), before
//   any table layer exists, so the table always works with the entry's values;
// - the wall group (`isVisibleTrick`, `cards_tricks_position_x/_y`): written by the wall while
//   it deals and reset at each entry (resetWallState), so two plays of one record start alike.
// The fields hold their load values (below) until the first entry.
//
// Tile values: tens digit the group, units digit the index; 11-19 characters, 21-29 bamboo,
// 31-39 dots, 41-47 honours (east, south, west, north, red, green, white), 51-58 flowers;
// 0 is no tile. Seat indexes count from the own player: 1 own (bottom), 2 right, 3 opposite,
// 4 left.
namespace app::rizirave {

struct Define {
  // --- seats ---------------------------------------------------------------------------------
  static constexpr int site_self = 1;
  static constexpr int site_right = 2;
  static constexpr int site_other = 3;
  static constexpr int site_left = 4;

  // --- action ids (`acID`, the offer lists, the meld lists) -----------------------------------
  static constexpr int action_chi = 1;        // run claimed from the previous player's discard
  static constexpr int action_peng = 2;       // triplet claimed from a discard
  static constexpr int action_mingGang = 3;   // exposed kong claimed from a discard
  static constexpr int action_jiaGang = 4;    // the fourth tile added to an own peng
  static constexpr int action_anGang = 5;     // concealed kong
  static constexpr int action_ting = 6;       // ready hand declared
  static constexpr int action_dianPaoHu = 7;  // hu on a discard
  static constexpr int action_ziMoHu = 8;     // self-drawn hu
  static constexpr int action_buhua = 23;     // flower replacement
  static constexpr int action_xiaPao = 29;    // pao bet (the bet travels as the action tile)
  static constexpr int action_guo = 101;      // pass
  static constexpr int action_jiaBei = 102;   // double
  static constexpr int action_task = 103;     // task
  static constexpr int action_buTing = 110;   // withdraws a pressed ting; never sent

  // --- game ids ------------------------------------------------------------------------------
  // The shared table never tests them: what a game changes is its rules' record (TableRules),
  // which the game's loader installs.
  static constexpr int gameId_vuvidi = 10007;     // xuzhou rules
  static constexpr int gameId_changzhou = 10008;  // changzhou rules
  static constexpr int gameId_hongzhong = 10006;  // hongzhong rules: this table, xuzhou-only rules off

  // --- room levels (nothing uses them) --------------------------------------------------------
  static constexpr int game_chuji_roomId = 1081;
  static constexpr int game_zhongji_roomId = 1082;
  static constexpr int game_gaoji_roomId = 1083;
  static constexpr int game_dashi_roomid = 1084;

  // --- timing (seconds) ----------------------------------------------------------------------
  static constexpr double game_distrMjAction_time = 0.25;  // one dealing move
  static constexpr double shaizi_time = 0.82;              // the dice animation

  // --- wall ----------------------------------------------------------------------------------
  static constexpr int mj_tricks = 18;  // stacks per wall side, two tiles high
  static constexpr int mj_takes = 12;   // dealing takes after which the wall jumps to the last pick
  bool isVisibleTrick = false;          // whether the stack being taken is shown
  float cards_tricks_position_x = 0;    // the stack being taken; start of the deal moves
  float cards_tricks_position_y = 0;

  // --- tags and depths -----------------------------------------------------------------------
  static constexpr int e_tag_player_layer_action = 22;       // the own action bar on the play layer
  static constexpr int e_zorder_player_layer_action = 5;     // the own action bar
  static constexpr int e_zorder_player_layer_substitute = 6; // the trusteeship overlay
  static constexpr int e_zorder_dialog = 100;

  // --- scale ---------------------------------------------------------------------------------
  static constexpr float majiang_shoupai_zuoyou_scale = 0.8f;  // side seats' hand tiles

  // --- layout (pixels of the landscape design space) -----------------------------------------
  // Entry formulas in applyVisibleSize; W and H are the visible width and height.
  float visibleWidth = 0;
  float visibleHeight = 0;

  // Own seat.
  static constexpr float g_pai_start_x = 85;
  static constexpr float g_pai_y = 90;
  static constexpr float g_pai_width = 85;
  float g_pai_out_x = 457;  // W / 2 - 165
  float g_pai_out_y = 235;  // H / 2 - 153
  static constexpr float g_pai_out_space = 38;
  static constexpr float g_pai_out_height = 56;
  static constexpr float g_pai_peng_space = 165;
  static constexpr float g_pai_gang_space = 165;
  static constexpr float g_action_pai_x = 43;
  static constexpr float g_action_pai_y = 70;
  static constexpr float g_action_pai_width = 48;
  static constexpr float g_action_tang_pai_width = 61;
  static constexpr float g_action_tang_pai_height = 33;

  // Right seat.
  float g_right_pai_x = 1125;       // W - 175
  float g_right_pai_start_y = 190;  // H / 2 - 130
  float g_right_show_pai_x = 1053;  // W - 227
  static constexpr float g_right_show_pai_y = 370;
  float g_right_pai_out_x = 898;  // W / 2 + 235
  float g_right_pai_out_y = 250;  // H / 2 - 112
  static constexpr float g_right_pai_out_space = 32;
  float g_right_action_pai_start_y = 100;  // H / 2 - 180
  static constexpr float g_right_action_pai_height = 31;
  float g_right_pai_action_x = 1000;  // W - 280; nothing reads it
  static constexpr float g_right_pai_tang_width = 25;
  static constexpr float g_right_pai_tang_heigh = 56;
  static constexpr float g_right_peng_pai_space = 112;
  static constexpr float g_right_gang_pai_space = 112;

  // Opposite seat.
  float g_other_pai_start_x = 870;  // W - 390
  float g_other_pai_y = 635;        // H - 80
  float g_other_show_pai_y = 620;   // H - 100
  static constexpr float g_other_pai_width = 38;
  float g_other_pai_out_x = 780;  // W / 2 + 177
  float g_other_pai_out_y = 527;  // H / 2 + 160
  static constexpr float g_other_pai_out_space = 38;
  static constexpr float g_other_pai_out_height = 56;
  static constexpr float g_other_pai_action_width = 38;
  static constexpr float g_other_pai_tang_action_width = 43;
  static constexpr float g_other_pai_tang_action_height = 21;
  static constexpr float g_other_pai_peng_space = 125;
  static constexpr float g_other_pai_gang_space = 125;

  // Left seat.
  static constexpr float g_left_pai_x = 192;
  float g_left_pai_start_y = 590;  // H / 2 + 270
  static constexpr float g_left_show_pai_x = 265;
  static constexpr float g_left_show_pai_y = 370;
  float g_left_pai_out_x = 384;  // W / 2 - 220
  float g_left_pai_out_y = 514;  // H / 2 + 117
  static constexpr float g_left_pai_out_space = 29;
  float g_left_pai_action_start_y = 590;  // H / 2 + 290
  static constexpr float g_left_action_pai_height = 31;
  static constexpr float g_left_pai_action_x = 200;

  // Both side seats.
  static constexpr float g_side_pai_height = 24;
  static constexpr float g_side_tang_pai_width = 31;
  static constexpr float g_side_tang_pai_height = 41;
  static constexpr float g_side_end_ming_pai_height = 32;
  static constexpr float g_side_pai_out_width = 48;
  static constexpr float g_side_peng_pai_space = 110;
  static constexpr float g_side_gang_pai_space = 107;

  // Wall anchors, one per side; some also place a seat's action clips.
  float mj_myCards_position_x = 840;     // W / 2 + 212
  float mj_myCards_position_y = 230;     // H / 2 - 191; also the own action clips' y
  float mj_rightCards_position_x = 870;  // W / 2 + 235; also the right action clips' x
  float mj_rightCards_position_y = 580;  // H / 2 + 165
  float mj_otherCards_position_x = 440;  // W / 2 - 209
  float mj_otherCards_postion_y = 640;   // H / 2 + 185 (spelled so); opposite clips' y
  float mj_leftCards_position_x = 410;   // W / 2 - 230; also the left action clips' x
  float mj_leftCards_position_y = 280;   // H / 2 - 175

  // Sets the visible size and recomputes the positions derived from it.
  void applyVisibleSize(float width, float height);
  // The wall fields back to their load values.
  void resetWallState();
  // Every field back to its load value (the record as before the first entry).
  void restoreLoadValues();
};

// The process's one record.
Define& kDefine();

}  // namespace app::rizirave

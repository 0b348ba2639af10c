/*
 * Computes the table's layout from the visible size and puts the shared record's written fields
 * back to their header defaults. The entry order matters: positions must be recomputed before
 * layers read them, since nothing here updates a node already placed.
 */
#include "app/games/rizirave/mediator/game/data/Define.h"

#include "app/common/Singletons.h"

namespace app::rizirave {

void Define::applyVisibleSize(float width, float height) {
  const float w = width;
  const float h = height;
  visibleWidth = w;
  visibleHeight = h;

  // Float halves keep fractions: a width of 1281 gives 640.5 - 165 = 475.5.
  g_pai_out_x = w / 2 - 165;
  g_pai_out_y = h / 2 - 153;

  g_right_pai_x = w - 175;
  g_right_pai_start_y = h / 2 - 130;
  g_right_show_pai_x = w - 227;
  g_right_pai_out_x = w / 2 + 235;
  g_right_pai_out_y = h / 2 - 112;
  g_right_action_pai_start_y = h / 2 - 180;
  g_right_pai_action_x = w - 280;

  g_other_pai_start_x = w - 390;
  g_other_pai_y = h - 80;
  g_other_show_pai_y = h - 100;
  g_other_pai_out_x = w / 2 + 177;
  g_other_pai_out_y = h / 2 + 160;

  g_left_pai_start_y = h / 2 + 270;
  g_left_pai_out_x = w / 2 - 220;
  g_left_pai_out_y = h / 2 + 117;
  g_left_pai_action_start_y = h / 2 + 290;

  mj_myCards_position_x = w / 2 + 212;
  mj_myCards_position_y = h / 2 - 191;
  mj_rightCards_position_x = w / 2 + 235;
  mj_rightCards_position_y = h / 2 + 165;
  mj_otherCards_position_x = w / 2 - 209;
  mj_otherCards_postion_y = h / 2 + 185;
  mj_leftCards_position_x = w / 2 - 230;
  mj_leftCards_position_y = h / 2 - 175;
}

void Define::resetWallState() {
  // A fresh record supplies the header's initialisers, so a default changed there is followed
  // here; the layout fields stay untouched.
  const Define loaded;
  isVisibleTrick = loaded.isVisibleTrick;
  cards_tricks_position_x = loaded.cards_tricks_position_x;
  cards_tricks_position_y = loaded.cards_tricks_position_y;
}

// Assigns in place, so references from kDefine() stay valid.
void Define::restoreLoadValues() { *this = Define{}; }

Define& kDefine() {
  // Back to the load values on the tests' reset.
  static ProcessValue<Define> record;
  return record.get();
}

}  // namespace app::rizirave

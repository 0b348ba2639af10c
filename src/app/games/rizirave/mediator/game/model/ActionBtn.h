#pragma once
// The image buttons of the own action bar: one per action id, and the play layer's cancel-ting
// button (`createWithType(Define::action_buTing, 0)`). Written once for every tree.
//
// A button is an image menu item: the action's picture, and a copy of it greyed (166, 166, 166)
// while pressed. Its name is "action_" followed by the action id ("action_101" for pass), by
// which the driver's `tap` finds it. The tile given plays no part in the picture.
//
//   auto item = ActionBtn::createWithType(Define::action_peng, 25);
//   if (item) item->setCallback([](engine::MenuItem&) { ... });
#include <memory>
#include <string>

#include "engine/input/Menu.h"

namespace app::rizirave {

struct ActionBtn {
  static constexpr const char* kFolder = "games/common/mj/games/";
  static constexpr const char* kNamePrefix = "action_";
  static constexpr engine::Color3B kPressed{166, 166, 166};

  // The file name of an action's picture (in kFolder), or null for an action that has none
  // (23, 29, 103 and every id outside the table).
  static const char* imageName(int actionId);
  // The button of the action, or null (with a log line) when it has no picture.
  static std::shared_ptr<engine::MenuItemImage> createWithType(int actionId, int card);
  // Greys the pressed picture of an image item, and of whatever is drawn on it.
  static void tintPressed(engine::MenuItemImage& item);
};

}  // namespace app::rizirave

#pragma once
// A player's card at the table, on the layout "hall/player_info": head, name, id, sex, beans,
// level, games won of games played and the win rate, and, on another player's card, five magic
// props to throw at that player (rows of "hall/prop_item").
//
// Window data {`heU` head, `plN` name, `plI` user id, `se` sex (0 a man), `fo` beans, `le`
// level, `to` games played, `wi` games won}; numbers may come as numbers or as digit texts.
//
// Head: a value longer than three characters is a picture file when it is one bare file name:
// shown when the search paths find it (the cache folder is the first of them), else fetched
// from the server's head address followed by the name into the cache folder, and shown when the
// download is announced. A shorter value of digits n ("0" counts as 1) shows the built-in head
// "hall/Common/default_head_<n>.png" when that file exists. Anything else keeps the layout's
// picture.
//
// Win rate: with no games played, "无" for both; otherwise "<wi>/<to>局" and
// ⌊wi × 10000 / to⌋ / 100 with at most two decimals and no trailing zero, then "%".
//
// The own card (its id is the signed-in user's) hides the props and their tip and lines. For
// 0.2 s after the card shows, prop taps do nothing at all (a tap meant for what lay below does
// not throw a prop). After that a prop tap plays "btn"; with beans in the bag it asks the
// delegate to throw the prop (sendMagicFace) and closes, else it shows the toast
// "您的背包无金豆请存放金豆" and stays. `btn_close` and the backdrop `root` close (with "btn").
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/games/common/wnd/RoomPlayerInfoTarget.h"
#include "app/hall/common/UIWndBase.h"

namespace app {

class RoomPlayerInfoView : public UIWndBase {
 public:
  static constexpr const char* kClassName = "RoomPlayerInfoView";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/player_info";
  static constexpr const char* kPropLayout = "hall/prop_item";
  static constexpr const char* kNoBeansText = "您的背包无金豆请存放金豆";
  static constexpr const char* kNoGames = "无";
  static constexpr int kPropCount = 5;
  static constexpr double kPropPause = 0.2;

  // "hall/gameCommon/playerInfo/prop_<n>.png".
  static std::string propPicture(int number);
  // The sex picture: sex 0 "sex_1.png", any other "sex_2.png" (under hall/gameCommon/playerInfo/).
  static std::string sexPicture(int sex);
  // {games text, rate text} of `won` games out of `played`.
  static std::pair<std::string, std::string> winRateTexts(std::int64_t won, std::int64_t played);

  explicit RoomPlayerInfoView(const engine::Json& data);

  void onInit() override;
  void onShow() override;

  void onClickButton(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);
  void onClickProp(engine::ui::Widget* sender, engine::ui::Widget::TouchEventType type);

  bool isPause() const { return m_isPause; }
  // The prop button of prop n (1..5), or null (the own card has none).
  engine::ui::Widget* getPropButton(int number) const;

 private:
  void showHead();
  void fillProps();
  void closeSelf();

  bool m_isPause = true;
  std::int64_t m_userId = 0;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_btnClose = nullptr;
  std::vector<engine::ui::Widget*> m_propButtons;
};

}  // namespace app

#pragma once
// One seat's head badge at the table: the head picture, the nickname, the fortune, the dealer
// icon, the pao marks and the offline mark. One class serves all four seats, the own included,
// in both tables.
//
// The background layer makes and drives the badges (one set on the game layer per hand, made
// during the pao choice or at the hand start; a second set on the continue-ready overlay):
//   auto badge = PlayerNode::create(store, seat);  // from the seat's record in the game state
//   badge->setPosition(80, 235);            // the badge's position is its background's centre
//   gameLayer->addChild(badge, 2);
//   badge->showZhuangIcon(seat);            // on the banker's badge
//   badge->xiapaozi(paoCount);              // 0, 1 or 2
//   badge->showHeadSubstitute(true);        // offline / in trusteeship
//   badge->setMoney(total);                 // the fortune after a hand, a cash update
//   badge->getContentSize(), badge->_bgSprite   // the magic-face flight and the ready marks
//
// Inside the background (bw x bh, positions from its lower-left corner; iw x ih the element's
// size, lh a label's height):
//   head picture   stretched to (bw - 6) x (bh - 6), centred at (bw/2 + 2, bh/2 + 2), z 0
//   head frame     "game_player_box.png", lower-left corner on the background's, z 2
//   fortune        bitmap font "jifenNumber.fnt", centred at (bw/2, lh/2 - 5), z 0
//   dealer icon    seats 1, 4 (iw/2 + 4, bh + ih/2); seat 2 (bw - iw/2 - 4, bh + ih/2);
//                  seat 3 (-iw/2 - 4, bh - ih/2)
//   pao marks      (bw + iw/2, 20) and (bw + iw/2, 20 + ih); seat 2 at x -iw/2
//   offline mark   "text_offline.png" centred at (bw/2, bh/2 + 10), z 3
// and below the background the nickname (24 px, white), its top edge on the background's
// lower edge. The background is a menu item without an action, so a tap on the badge does
// nothing and reaches nothing behind it.
//
// The head picture: an icon text of three bytes or fewer (an unset one reads "1") shows the
// friend room's default head; a longer one is the address of the player's picture, asked of
// the client's one head-picture loader (HttpManager::getHeadPicture) by user id: a kept file
// shows at once, a download replaces it when it is saved; until then, and whenever it fails,
// the hall's default head stays. The badge holds the download's request while it lives, so a
// badge gone before the answer is never touched.
//
// The dealer icon and the pao marks show the latest call: a second call replaces what the
// first added.
//
// Magic props: a player card opened for this badge's player takes the badge as its delegate, and
// a prop thrown from it goes out as the quick chat of kind 3 (sendMagicFace).
//
// Names for the driver's dump: the badge "head_<seat>"; inside it "head_bg" (its picture
// "head_bg_picture"), "head_picture", "head_box", "head_fortune", "head_nick", "head_zhuang",
// "head_pao", "head_offline".
#include "app/games/common/wnd/RoomPlayerInfoTarget.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketProcesserDelegate.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class LabelBMFont;
class MenuItem;
class Sprite;
}  // namespace engine

namespace app::rizirave {

class MjProxy;

class PlayerNode : public engine::Node, public SocketProcesserDelegate, public RoomPlayerInfoTarget {
 public:
  // The seat kinds; they repeat the seat indices.
  enum _playerType { e_type_my = 1, e_type_right = 2, e_type_other = 3, e_type_left = 4 };

  static constexpr const char* kBackground = "games/common/mj/games/game_bg_player.png";
  static constexpr const char* kHeadBox = "games/common/mj/games/game_player_box.png";
  static constexpr const char* kFortuneFont = "games/common/mj/games/jifenNumber.fnt";
  static constexpr const char* kZhuangIcon = "games/common/mj/games/icon_zhuang.png";
  static constexpr const char* kPaoIcon = "games/common/mj/common/icon_zui.png";
  static constexpr const char* kOfflineMark = "hall/friendRoom/text_offline.png";
  static constexpr const char* kDefaultHead = "hall/Common/default_head_2.png";
  static constexpr const char* kFriendRoomHead = "games/common/mj/friendRoom/headbg.png";
  static constexpr float kNickFontSize = 24;

  // The badge of a seat (1 own, 2 right, 3 opposite, 4 left), from the seat's record in `store`,
  // the visit's state store, which outlives the badge (an empty record when the seat has none).
  // The last argument (the continue-ready overlay passes true) changes nothing.
  static std::shared_ptr<PlayerNode> create(const MjProxy& store, int site, bool ignored = false);
  PlayerNode(const MjProxy& store, int site);

  const char* getTypeName() const override { return "PlayerNode"; }

  // The dealer icon at the place of `site` (the badge's own seat), replacing an earlier one.
  void showZhuangIcon(int site);
  // The pao marks of a bet: 1 or 2 marks, 0 none; another count is logged and changes nothing.
  void xiapaozi(int n);
  // Shows or hides the offline mark; the first call makes it.
  void showHeadSubstitute(bool show);
  // The fortune label shows the amount as money text ("1234万").
  void setMoney(std::int64_t amount);

  // Throws magic prop `prop` at user `targetUserId`: game message 30010 {gaPI game id, usI own
  // seat's user id, ty 3, emI prop, reI target}.
  void sendMagicFace(std::int64_t targetUserId, int prop) override;

  // Shows a picture file (a full path or a resource name) as the head, stretched to its place.
  // False, with the head unchanged, when the file does not exist.
  bool setHeadPicture(const std::string& file);

  const MjProxy* m_store;
  int m_site;
  std::string m_iconId;
  // The background (its size is the badge's size, also given by getContentSize).
  std::shared_ptr<engine::MenuItem> _bgSprite;
  std::shared_ptr<engine::Sprite> _headSprite;
  std::shared_ptr<engine::Sprite> _headBox;
  std::shared_ptr<engine::Label> _nickLabel;
  std::shared_ptr<engine::LabelBMFont> _jifenLabel;
  std::shared_ptr<engine::Sprite> m_substituteSprite;  // null until first shown

  // What the badge adds on demand, for the table layers' tests.
  engine::Sprite* zhuangIcon() const { return m_zhuangIcon.get(); }
  const std::vector<std::shared_ptr<engine::Sprite>>& paoMarks() const { return m_paoMarks; }
  // The running head-picture download, or null.
  const HttpManager::HeadRequest& headRequest() const { return m_headRequest; }

 private:
  void build(std::int64_t userId, const std::string& nickName, const std::string& fortune);
  // The picture of an icon text longer than three bytes, asked of the head-picture download.
  void requestHeadPicture(std::int64_t userId, const std::string& iconText);

  std::shared_ptr<engine::Sprite> m_zhuangIcon;
  std::vector<std::shared_ptr<engine::Sprite>> m_paoMarks;
  // Last member: it goes first, before anything its answer would touch.
  HttpManager::HeadRequest m_headRequest;
};

}  // namespace app::rizirave

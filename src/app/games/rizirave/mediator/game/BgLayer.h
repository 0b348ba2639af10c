#pragma once
// The table's background layer: the bottom child (z 0) of the table root, made anew with it for
// every hand, every snapshot and every further hand of the room.
//
// It draws the backdrop, the rule label and the hand label (which shows the tiles left in the
// wall from the hand's start on), the status bar (battery, time, network, room number); it
// holds the turn clock and the four head badges (children of the table root); the four discard
// areas with the bobbing pointer, and the ting marks; and the overlays that stand in front of a
// hand before its table is built: the pao selector, the continue-ready overlay and the
// match-loading overlay.
//
// Children and depths (equal depths draw in the order added):
//   z 0  backdrop, pattern, rule label, hand label, match-loading overlay, ting marks,
//        continue-ready overlay, clock, pao selector, status bar, room number
//   z 1  the discard layer `_outPokerLayer` (every discard and the pointer), above all of them
// On the table root: the head badges (z 0 while the pao selector shows them, z 2 from the
// hand's start on).
//
// Seats: 1 own (bottom), 2 right, 3 opposite (top), 4 left; W x H the visible size (`Define`).
//
// What the server's values may hold is checked where they are read: a tile outside 11-19,
// 21-29, 31-39, 41-47, 51-58 is logged and not drawn, a seat outside 1-4 changes nothing, a pao
// bet that is not 0, 1 or 2 is skipped, and host answers outside their ranges are ignored.
//
// The changzhou table's layer derives from this one (src/app/games/doziriruzid/) and changes
// only the hooks marked "variant" below.
//
// Names for the driver's dump: "bg_backdrop", "bg_pattern", "rule_label", "hand_label",
// "out_poker_layer" with "out_mj_<seat>" and "out_poker_point", "ting_mark_<seat>",
// "xiapao_layer" with "xiapao_menu" ("btn_buxia", "btn_1zui", "btn_2zui") and "btn_set",
// "continue_ready_layer" with "ready_<seat>", "match_loading" with "match_text", the marquee
// "notice_banner" with "notice_text", the magic faces by their armature names, and the status
// bar "status_panel" ("status_battery", "status_battery_level", "status_time", "wifi",
// "wifi_<i>", "xinhao", "xinhao_<i>"), "room_caption", "room_number".
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/util/JsonFwd.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app::rizirave {

class Clock;
class GameLayer;
class MjCustomEvent;
class MjProxy;
class PlayerNode;
struct MjActionData;
using ActionData = MjActionData;

class BgLayer : public engine::Node {
 public:
  static constexpr const char* kName = "BgLayer";
  static constexpr const char* kFont = "hall/font/bold.ttf";
  static constexpr const char* kBackdrop = "games/common/mj/games/game_bg.png";
  static constexpr const char* kPattern = "games/common/mj/games/game_bg_wenli_1.png";
  static constexpr const char* kPointer = "games/common/mj/games/out_poker_point.png";
  static constexpr const char* kTingMark = "games/common/mj/games/icon_ting.png";
  static constexpr const char* kMenuButton = "games/common/mj/games/menu_btn_menu.png";
  static constexpr const char* kReadyMark = "games/common/mj/common/text_ready.png";
  static constexpr const char* kMatchPanel = "games/common/mj/games/match_bg.png";
  static constexpr const char* kMatchText = "防作弊排队中.";
  static constexpr const char* kLastTilesToast = "还有4张牌流局";
  static constexpr const char* kStatusPanel = "games/common/mj/games/game_gray_bg.png";
  static constexpr const char* kRoomCaption = "房间号";
  static constexpr float kLabelSize = 25;
  static constexpr std::uint8_t kPatternOpacity = 10;
  static constexpr int kPaoMenuTag = 100;
  static constexpr double kLandSeconds = 0.2;
  static constexpr double kBobSeconds = 0.5;
  static constexpr float kBobHeight = 5;
  static constexpr std::uint8_t kLandingOpacity = 200;
  static constexpr double kAnswerDelay = 1.0;
  static constexpr double kQueryInterval = 60.0;
  static constexpr double kMatchTick = 0.3;

  // The local time of the status bar; nothing when the system clock gives none.
  using WallClock = std::function<std::optional<std::tm>()>;

  // The layer of a table root: `isResume` a snapshot's table, `isContinue` the next hand of the
  // room after the player's continue (then the continue-ready overlay follows, not the
  // match-loading one).
  // `store`: the visit's state store (it outlives the layer).
  static std::shared_ptr<BgLayer> create(MjProxy& store, bool isResume, bool isContinue);
  BgLayer(MjProxy& store, bool isResume, bool isContinue);
  const char* getTypeName() const override { return "BgLayer"; }
  // The construction steps (voices and music, backdrop, labels, discard layer, overlays, a
  // snapshot's ting marks); `create` runs them once, after the object is whole, so a variant's
  // hooks take part.
  void init();

  // --- the hand's start ------------------------------------------------------------------------
  // Clock (kept when the pao selector made it), badges at their table spots (z 2), banker icon,
  // known pao bets, then showViews.
  void on_gameStart();
  // A snapshot's discards and wild-tile reveal, the remaining count, the status bar, a
  // snapshot's offline marks.
  void showViews();
  // The start record's remaining count into `_remainCount` and the hand label.
  void showCardCount();
  void setMoney(int seat, std::int64_t value);
  void showHeadSubstitute(int seat, bool on);

  // --- discards, wall counter, ting marks --------------------------------------------------------
  // The put-down event: (seat, start x, start y, tile). The tile lands from the start point in
  // its seat's next slot, under the pointer.
  void on_putDownMj(const MjCustomEvent& event);
  void putDownMj(int seat, float x, float y, int tile);
  // A snapshot's discards (`m_disCards` of each seat) at their slots at once, without pointer.
  void resumeShowPutDownMj();
  // A claim takes the seat's latest discard (and the pointer) away.
  void actionRemoveOutMj(int seat);
  void showTingMark(int seat);
  // One tile drawn from the wall on the remaining-tiles label (which counter a draw lowers is
  // the game's rule, `TableRules`): the count falls and the hand label follows; at 16 left with
  // an even number of kongs on the table, or 17 with an odd number, the last-tiles toast.
  // Nothing before the hand label exists. Variant.
  virtual void refreshRemainPaiCount();
  // The same on the bare count: no table of this tree draws that label. Variant.
  virtual void refreshRemainBareCount();
  // A drawn hand: no table draws its label.
  void setRemainPaiCount() {}

  // Where the seat's k-th discard (0 for its first) comes to rest, and its depth after a
  // previous discard at `previousZ` (none for the first).
  struct Slot {
    engine::Vec2 position;
    int z = 0;
  };
  static Slot discardSlot(int seat, std::size_t k, std::optional<int> previousZ);

  // --- pao selector and continue-ready overlay ---------------------------------------------------
  void showXiaPaoLayer();
  // A known bet on the seat's badge (pao marks).
  void showXiaPaoNum(int seat, int bet);
  // A bet's echo: the action record's user and bet; the own echo hides the bet menu too.
  void showXiaPaoNum(const ActionData& echo);
  void removeXiaPaoLayer();
  void showContinueReadyUi();
  // Reveals the ready marks of the seats listed (seat 0 and others without a mark are skipped).
  void showContinueReady(const std::vector<int>& seats);
  void removeContinueReadyUi();

  // --- match-loading overlay -------------------------------------------------------------------
  void showMatchLoading();
  void removeMatchLoading();
  // The desk was dismissed: the continue-ready overlay, when up, gives way to the match-loading
  // one; otherwise nothing.
  void on_dismissDesk();

  // --- magic faces ---------------------------------------------------------------------------
  // A magic face `face` (1-5) flies from the sender's badge to the receiver's; nothing before the
  // badges exist, for a seat without a badge (0 included) or another number.
  void showMoFaBiaoQing(int receiverSeat, int face, int senderSeat);
  // The face's sound (the hall's effect; face 4 by the sender's sex) and its flight.
  void showMFAnim(int face, int receiverSeat, engine::Vec2 receiver, int senderSeat, engine::Vec2 sender);
  // The flight of one face, from the table of faces.
  void showMagicFace(int face, int receiverSeat, engine::Vec2 receiver, int senderSeat, engine::Vec2 sender);
  // One face's armature: its file, its name, and the start animation for a pair of seats.
  struct MagicFace {
    const char* name;       // folder, file and armature under kMagicFaceFolder
    float yOffset;
    double otherFlight;     // seconds for a pair that is not short (short pairs: 0.4 s)
    double hold;            // seconds from the end animation's start to the removal
  };
  static const MagicFace* magicFace(int face);
  // "hall/gameCommon/anim/magicface/<name>/<name>.csb"
  static std::string magicFaceFile(int face);
  // The own and left seats, or the right and opposite ones, in either direction.
  static bool isShortPair(int a, int b);
  // Face 1's start animation for the pair.
  static const char* faceOneStart(int senderSeat, int receiverSeat);
  static constexpr const char* kMagicFaceFolder = "hall/gameCommon/anim/magicface/";
  static constexpr int kMagicFaceZ = 4;
  static constexpr double kShortFlight = 0.4;
  static constexpr double kFaceFadeIn = 0.167;
  static constexpr float kFaceTwoScale = 0.78f;

  // --- marquee -------------------------------------------------------------------------------
  // Shows the text at once when none runs, else queues it; nothing without a text.
  void on_showPaoMaDeng(const std::optional<std::string>& text);
  static constexpr const char* kNoticeBanner = "games/common/mj/common/notice_bg.png";
  static constexpr float kNoticeWidth = 808;
  static constexpr float kNoticeBannerWidth = 1014;
  static constexpr double kNoticeSpeed = 130;
  static constexpr float kNoticeFontSize = 26;
  // The seconds a text `width` wide scrolls.
  static double scrollSeconds(float width) { return (kNoticeWidth + width) / kNoticeSpeed; }

  // --- status bar ------------------------------------------------------------------------------
  void showBattery();
  void updateBattery();
  void onUpdateBattery(const engine::Json& reply);
  void updateSignal();
  void onUpdateSignal(const engine::Json& reply);
  // The clock of the time label (the local time by default); tests set their own, and an
  // empty one restores the default.
  static void setWallClock(WallClock clock);

  // --- the hand label's texts ------------------------------------------------------------------
  // "第 c/t 局" (c = total - left + 1), or in a replay "第 n 局" with the replayed hand.
  std::string handNumberText() const;
  // "剩余 <shown> 张    第 c/t 局", or in a replay "剩余 <shown> 张    第 n 局".
  std::string remainText(int shown) const;

  // --- fields ----------------------------------------------------------------------------------
  MjProxy* m_store;
  bool _isResume;
  bool m_isContinue;
  std::shared_ptr<Clock> _clock;
  // Seat 1 to 4 at index seat - 1; the badges are children of the table root.
  std::array<std::shared_ptr<PlayerNode>, 4> _m_arrHeadNode;
  std::array<std::vector<engine::NodePtr>, 4> _m_arrOutMj;
  engine::NodePtr _outPokerLayer;
  engine::LabelPtr _shengyu;
  int _remainCount = 0;
  engine::SpritePtr pointSprite;
  engine::ProgressTimerPtr pro_bat;
  engine::SpritePtr _signal;
  std::array<engine::SpritePtr, 4> _isSignal;
  engine::SpritePtr _xinhao_bg;
  std::array<engine::SpritePtr, 4> _xinhao;
  engine::NodePtr m_xiaPaoLayer;
  engine::NodePtr m_continueReadyLayer;
  std::array<engine::SpritePtr, 4> m_continueReadySprites;
  engine::SpritePtr img_mic;
  engine::NodePtr matchLoadingLayer;
  // The marquee: texts waiting, oldest first; the banner (made at the first text, visible while
  // a text scrolls) and its label.
  std::deque<std::string> m_brocastContent;
  engine::SpritePtr pan_notice;
  engine::LabelPtr lb_notice;

  PlayerNode* headNode(int seat) const;
  engine::Label* timeLabel() const { return m_timeLabel.get(); }
  engine::Label* ruleLabel() const { return m_ruleLabel.get(); }

 protected:
  // --- variant hooks ---------------------------------------------------------------------------
  // The game's voice table (the dialect or Mandarin voice by the setting).
  virtual void loadVoices();
  // The rule label's text, or nothing for no label: the room's option names joined by two
  // blanks.
  virtual std::optional<std::string> ruleText() const;
  // Whether the labels take their replay forms.
  virtual bool replayLabels() const;
  // The count the hand label shows at the hand's start for the record's count.
  virtual int shownStartCount(int count) const { return count; }
  // The selector's settings button.
  virtual bool selectorHasSettingsButton() const { return true; }
  struct PaoButton {
    int bet;
    const char* name;
    const char* background;
    const char* caption;
    float x;
  };
  // The bet buttons the own player is offered.
  virtual std::vector<PaoButton> paoButtons() const;

  // Lowers the count by one; false (nothing changed) before the hand label exists.
  bool lowerRemainCount();
  void writeRemainLabel(int shown);
  GameLayer* gameLayer() const;

 private:
  // Adds a badge's node to the table root (or, outside one, to this layer).
  void addToTable(const engine::NodePtr& node, int z);
  engine::NodePtr makeDiscard(int seat, int tile) const;
  engine::NodePtr makeSettingsButton(const char* name);
  void onPaoButton(int bet);
  void refreshTime();
  void scrollNotice(const std::string& text);

  engine::LabelPtr m_ruleLabel;
  engine::LabelPtr m_timeLabel;
  engine::LabelPtr m_matchLabel;
  int m_matchDots = 0;
  std::array<char, 8> m_timeText{};
};

}  // namespace app::rizirave

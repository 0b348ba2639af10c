#pragma once
// The main hall: the lobby's home window.
//
// The login window replaces the stack with it after a login, and the main scene does so again
// after a game while the connection is up. It shows the player's panel (nickname, id, head,
// diamonds), a scrolling notice line and the hall's buttons, and through its own hall processor
// it hears the server's pushes after a login:
//
//   22013 room configuration   the free-room label; a review version other than the client's
//                              (or none) sets the review flag for good
//   22006 the player's room    loading view "正在进入房间，请稍后..."
//   20018 room state           gaT 4: the waiting room (a waiting room already open is popped
//                              first); gaT 5: the game ids are kept and 22016 is sent
//   22016 the room's game      friend-room mark, then the resume request 30005 {plI}
//   30005 resume reply         re 1: the game is entered with the kept room and game ids;
//                              else the toast "恢复游戏对局失败"
//   60009 notice               ti 3 toast, 4 logged in elsewhere (kicked dialog), 5 dialog
//   60011 notice line          stored, and the line starts again from its right edge
//   1001, 1003 sync            the player's panel, the diamonds
//   90003 charge result        toast "购买成功"
//
// Texts from the server are shown as they are, never read as format strings. A head picture
// of the player is saved and looked up under the user id read as a whole number, never under
// a name taken from a message.
//
// While a window with a processor of its own stands above the hall (the create and join
// windows, the waiting room, the record windows), that processor takes its commands first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/hall/common/UIWndBase.h"
#include "app/hall/network/HttpManager.h"

namespace engine::ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

class HallSocketProcesser;

class HallMain : public UIWndBase {
 public:
  static constexpr const char* kClassName = "HallMain";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/hall";

  static constexpr const char* kDefaultHead = "hall/Common/default_head_2.png";
  static constexpr const char* kChangzhouTitle = "hall/loginUI/title_changzhou.png";
  static constexpr const char* kAdRizirave = "hall/main/ad02.png";
  static constexpr const char* kAdOther = "hall/main/ad01.png";
  // The notice line starts at this x (layout units) and moves at this speed.
  static constexpr float kNoticeStartX = 600;
  static constexpr float kNoticeY = 20;
  static constexpr float kNoticeSpeed = 100;
  // The list of past games opens this long after a return from a replay.
  static constexpr double kRecordReopenDelay = 0.3;

  static constexpr const char* kEnterRoomText = "正在进入房间，请稍后...";
  static constexpr const char* kResumeFailedText = "恢复游戏对局失败";
  static constexpr const char* kWeChatOnlyText = "请用微信登录游戏";
  static constexpr const char* kBuyText = "您将花6元购买6个钻石，是否确定购买？";
  static constexpr const char* kPayInfoText = "正在获取支付信息,请稍后...";
  static constexpr const char* kBoughtText = "购买成功";
  static constexpr const char* kKickedText =
      "您的账号在其它设备登录，您被迫下线。如果这不是您本人的操作，您的密码可能已泄露，建议您修改密码或联系客服处理";

  explicit HallMain(const engine::Json* data = nullptr);
  explicit HallMain(const engine::Json& data) : HallMain(&data) {}
  ~HallMain() override;

  void onInit() override;
  void onShow() override;
  void onResume() override;
  void onClose() override;
  void keyBack() override;

  void onClickButton(engine::ui::Widget* button, engine::ui::Widget::TouchEventType type);

  // The player's panel from the records.
  void updateUserInfo();
  // The notice line: the stored text, restarted from its right edge.
  void showBrocast();
  // Create and join: false (and back to the login window) when the review flag is set and no
  // account is saved.
  bool reviewGate();

  // Command handlers.
  void repUserInfo1(const engine::Json& body);
  void repUserInfo2(const engine::Json& body);
  void repUserInfo3(const engine::Json& body);
  void repServerInfo(const engine::Json& body);
  void recvRoomConfig(const engine::Json& body);
  void recvRoomSceneInfo(const engine::Json& body);
  void recvPlayerGameState(const engine::Json& body);
  void recvFriendRoomStartGame(const engine::Json& body);
  void repResumeGame(const engine::Json& body);
  void repGameStart(const engine::Json& body);
  void repBrocast(const engine::Json& body);
  void repAdTxt(const engine::Json& body);
  void recChargeResult(const engine::Json& body);

  const std::shared_ptr<HallSocketProcesser>& getSocketProcesser() const { return m_socketProcesser; }
  // The unfinished game announced by 20018 with gaT 5.
  const engine::Json& getResumeGameId() const;
  const engine::Json& getResumeRoomId() const;
  const engine::Json& getResumePlayId() const;

 private:
  void onCreateRoom();
  void onMoney();
  void showRechargeText();
  void pushCreateWindow();

  std::shared_ptr<HallSocketProcesser> m_socketProcesser;
  std::unique_ptr<engine::Json> m_gaI;
  std::unique_ptr<engine::Json> m_roI;
  std::unique_ptr<engine::Json> m_plI;
  // The own head picture's download, while one runs (HttpManager::getHeadPicture).
  HttpManager::HeadRequest m_headRequest;

  engine::ui::Text* m_nickName = nullptr;
  engine::ui::Text* m_lbId = nullptr;
  engine::ui::Text* m_money = nullptr;
  engine::ui::ImageView* m_imgHead = nullptr;
  engine::ui::Text* m_activeLable = nullptr;
  engine::ui::ImageView* m_title = nullptr;
  engine::ui::Text* m_labNotice = nullptr;
  engine::ui::Button* m_btnAd = nullptr;
  engine::ui::Button* m_btnNew = nullptr;
  engine::ui::Button* m_btnJoin = nullptr;
  engine::ui::Button* m_btnRecord = nullptr;
  engine::ui::Button* m_btnHelp = nullptr;
  engine::ui::Button* m_btnShare = nullptr;
  engine::ui::Button* m_btnSetting = nullptr;
  engine::ui::Button* m_btnMoney = nullptr;
};

}  // namespace app

#pragma once
// The player-info centre: the signed-in player's statistics, beans and account; the nickname,
// gender and built-in head; the account windows (activation, binding, password and phone change)
// and the statistics and ranking windows. It owns a user-service processor that stands first
// in the chain while it is open, so the replies of its own requests and of the windows opened
// on top of it (their delegate is the centre) come here; no screen of the hall opens it yet:
// an opener sends 50001 and pushes it with the 50002 body as its statistics record.
//
// Statistics record (the window data): acI lab_id2, yu lab_ingot (money text), wiTA lab_score2,
// wiMPI lab_win2, maLI lab_grade2, wiS lab_win_bean2 (money text), ra lab_fortune_rank2 ("未上榜"
// for -1), brOT lab_broke_other, beBT lab_broke. From the user records: lab_bean the beans
// (money text), lab_account2 the account name, lab_nick the nickname cut to 7 display units with
// ".." (the edit box tf_nick holds it whole).
//
// Head value (UserInfo::getHeadImg): 3 characters or fewer is the number of a built-in head
// (1-4 male, 5-7 female; outside 1-7 the gender's first, 1 or 5), shown as
// "hall/Common/default_head_<n>.png". A longer value names an uploaded picture: it must match
// [A-Za-z0-9._-]{1,128}, and is fetched from the server's head address + the value through the
// one checked head loader (HttpManager::getHeadPicture); any other value shows head 1 and
// fetches nothing.
//
// Actions by account status (`status` of the own user record, 0 when absent) and platform:
//   0: [1] on iOS, [1, 3] elsewhere;  1: [4, 5, 7] / [3, 4, 5, 7];  2: [4, 5, 6] / [3, 4, 5, 6];
//   any other: none. An 11-character `phoneNum` with a non-empty `iDcard` gives status 2's list.
//   1 手机激活, 2 普通激活, 3 上传头像, 4 微信绑定, 5 修改密码, 6 更换手机, 7 绑定手机,
//   8 身份证绑定 (2 and 8 are in no list). Tips carry the 50208 awards "bind_mobile_award_cash",
//   "bind_idcar_award_cash", "upload_head_photon"; 4's tip is the fixed "首次绑定即送4000金豆+2开房卡".
//
// Closing (btn_back, the back key): a forced pop is set 10 s later; a picture head with a changed
// gender sends 50007 ty 2, a built-in head whose number or gender changed sends 50206 {heI, ge}
// (the loading view "正在保存数据"); with nothing sent the centre pops at once. The replies close
// it (50007 ty 2 whatever its result, 50206 re 1); a refusal (50206 re 0) toasts reM, clears
// the pending save and puts the gender and head back to the saved ones, so the next back pops.
//
// Passwords: a saved login never takes a password from a reply. The windows of ty 4, 5 and 6
// hand the typed password to the centre before sending (holdTypedPassword), which keeps it until
// that reply: 4 and 5 record the reply's seRAN with it, 6 stores it for the own account. Ty 7
// and 8 pair the bound number with the password of the saved account whose act is the own
// account name, or record nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/hall/common/UIWndBase.h"
#include "app/hall/network/HttpManager.h"

namespace engine::ui {
class Button;
class EditBox;
class ImageView;
class ListView;
class Text;
class Widget;
}  // namespace engine::ui

namespace app {

class BindPhoneWnd;
class BrokeNumWnd;
class ChangePhoneWnd;
class PhoneActiveWnd;
class PlayInfoSocketProcesser;
class VerifyCodeWnd;

class PlayerInfoWnd : public UIWndBase {
 public:
  static constexpr const char* kClassName = "PlayerInfoWnd";
  const char* getClassName() const override { return kClassName; }
  static constexpr const char* kLayout = "hall/player_info_centre";
  static constexpr const char* kItemLayout = "hall/player_info_item";
  static constexpr const char* kHeadItemLayout = "hall/head_item";
  static constexpr const char* kSavingText = "正在保存数据";
  static constexpr const char* kNotRanked = "未上榜";
  static constexpr double kForcedPopSeconds = 10;
  static constexpr int kFortunePages = 3;
  static constexpr std::size_t kMaxFortuneRows = 100;
  static constexpr int kCoinRain = 100;

  enum Action { ACTION_PHONE_ACTIVE = 1, ACTION_COMMON_ACTIVE, ACTION_UPLOAD_HEAD, ACTION_WEIXIN_BIND,
                ACTION_MODIFY_PWD, ACTION_CHANGE_PHONE, ACTION_BIND_PHONE, ACTION_ID_BIND };

  explicit PlayerInfoWnd(const engine::Json& statistics);
  PlayerInfoWnd();
  ~PlayerInfoWnd() override;

  void onInit() override;
  void onShow() override;
  void onResume() override;
  void onClose() override;
  void keyBack() override;

  // --- what the account windows call ------------------------------------------------------
  // The password typed into the request of that ty (4, 5: the new account's; 6: the new one),
  // kept until its reply.
  void holdTypedPassword(int ty, std::string password);

  // --- operations -------------------------------------------------------------------------
  void saveDataBeforeCloseWnd();
  void initInfoItem();
  void refreshHead();
  void initChooseHead(int gender);
  void uploadHead();
  static void showAwardToast(double beans);
  void onAction(int action);
  void onModifyNick();
  void chooseGender(int gender);
  void chooseHead(int head);
  // The built-in head the picture shows: the chosen one, or the gender's first for a value outside 1-7.
  int shownHead() const;
  // The ranking buttons.
  void onWinRate();
  void onGrade();
  void onMostPokerType();
  void onFortuneRank();
  void onBroke(int brokeType);

  // The actions of an account status and record fields on a platform (iOS or another).
  static std::vector<int> actionsFor(const engine::Json* userRecord, bool iOS);
  // The built-in head of a head value and gender: its number, or nothing for a picture head.
  static std::optional<int> builtInHead(const std::string& headValue, int gender);
  // The chosen head a built-in head value starts as: the value read as a whole number (0 when
  // it reads as none). A value outside 1-7 is kept, so a close without a change finds it equal
  // and sends nothing; only the picture shown falls back to the gender's first head.
  static std::int64_t headNumber(const std::string& headValue);
  // True when a picture head's value may be fetched.
  static bool isPictureName(const std::string& headValue);
  static std::string headImage(int head);

  // --- state (tests read it) --------------------------------------------------------------
  int getGender() const { return m_gender; }
  std::int64_t getHeadImgId() const { return m_headImgId; }
  bool isModifyNick() const { return m_isModifyNick; }
  bool needSaveData() const { return m_needSaveData; }
  int getFortuneReplies() const { return m_reqFortuneRankNum; }
  std::shared_ptr<BrokeNumWnd> getBrokeNumWnd() const { return m_brokeNumWnd.lock(); }
  const std::string& getLastWnd() const { return m_Wnd; }
  const std::vector<int>& getActions() const { return m_actions; }

 private:
  void bindHandlers();
  void fillStatistics();
  void showGender();
  bool isBuiltInHeadValue() const;
  int userGender() const;
  std::vector<std::shared_ptr<VerifyCodeWnd>> openCodeWindows() const;
  std::optional<std::string> takeTypedPassword(int ty);
  std::string passwordOfOwnAccount() const;
  void recordPhoneLogin(const std::string& phone);

  // Handlers of the routed replies.
  void repUserInfoSync(const engine::Json& data);
  void repWinRate(const engine::Json& body);
  void repGrade(const engine::Json& body);
  void repMostPokerType(const engine::Json& body);
  void repFortuneRank(const engine::Json& body);
  void repBroke(int brokeType, const engine::Json& body);
  void reqModifyUserInfo(const engine::Json& body);
  void repChangeDefaultHead(const engine::Json& body);
  void repVerifyNumber(const engine::Json& body);
  void repVerifyIsYes(const engine::Json& body);

  std::shared_ptr<PlayInfoSocketProcesser> m_socketProcesser;
  int m_gender = 0;
  std::int64_t m_headImgId = 0;
  bool m_isModifyNick = false;
  bool m_needSaveData = false;
  int m_reqFortuneRankNum = 0;
  bool m_reqBrokeSelf = false;
  bool m_reqBrokeOther = false;
  std::weak_ptr<BrokeNumWnd> m_brokeNumWnd;
  std::string m_Wnd;
  std::weak_ptr<PhoneActiveWnd> m_phoneActiveWnd;
  std::weak_ptr<BindPhoneWnd> m_bindPhoneWnd;
  std::weak_ptr<ChangePhoneWnd> m_changePhoneWnd;
  std::string bindPhoneAward;
  std::string bindIdAward;
  std::string m_headAward;
  std::vector<int> m_actions;
  std::optional<std::pair<int, std::string>> m_typedPassword;
  std::vector<std::string> m_loadedAtlases;
  HttpManager::HeadRequest m_headRequest;

  engine::ui::Text* m_labNick = nullptr;
  engine::ui::EditBox* m_tfNick = nullptr;
  engine::ui::Button* m_btnModify = nullptr;
  engine::ui::Button* m_btnMale = nullptr;
  engine::ui::Button* m_btnFemale = nullptr;
  engine::ui::ImageView* m_imgHead = nullptr;
  engine::ui::Widget* m_panHead = nullptr;
  engine::ui::ListView* m_lvHead = nullptr;
  engine::ui::ListView* m_lvContent = nullptr;
  engine::ui::Text* m_labBean = nullptr;
  engine::ui::Text* m_labAccount = nullptr;
};

}  // namespace app

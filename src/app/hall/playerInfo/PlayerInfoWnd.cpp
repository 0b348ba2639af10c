/*
 * Shows the player's own data and statistics, lets nickname, gender and head be changed, and opens
 * the account and ranking windows. Replies arrive through m_socketProcesser, registered in the
 * constructor, and reach the handlers set in bindHandlers. Ranking rows pass through the shared
 * PlayerInfoDataManger: a reply handler writes them and the window it opens reads them. Child
 * windows are remembered by weak pointer or by class name in m_Wnd, so a later reply can advance
 * or close the right one. Gender and head changes stay local until saveDataBeforeCloseWnd sends
 * them on leaving.
 */
#include "app/hall/playerInfo/PlayerInfoWnd.h"

#include <cmath>
#include <regex>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/common/DevicePlatform.h"
#include "app/common/NativeCall.h"
#include "app/hall/common/CommonAnimManager.h"
#include "app/hall/common/GameConst.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/NumberReader.h"
#include "app/hall/common/ReleaseAction.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/ToolKit.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/LoginInfo.h"
#include "app/hall/data/ServerInfo.h"
#include "app/hall/data/SystemConfig.h"
#include "app/hall/data/UserData_userInfo.h"
#include "app/hall/data/UserData_userPointInfo.h"
#include "app/hall/data/UserInfo.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/playerInfo/AccountWndBase.h"
#include "app/hall/playerInfo/ActiveSuccessWnd.h"
#include "app/hall/playerInfo/BindPhoneWnd.h"
#include "app/hall/playerInfo/BrokeNumWnd.h"
#include "app/hall/playerInfo/ChangePhoneWnd.h"
#include "app/hall/playerInfo/CommonActiveWnd.h"
#include "app/hall/playerInfo/CommonTipWnd.h"
#include "app/hall/playerInfo/FortuneRankWnd.h"
#include "app/hall/playerInfo/GradeWnd.h"
#include "app/hall/playerInfo/IdBindWnd.h"
#include "app/hall/playerInfo/ModifyPwdWnd.h"
#include "app/hall/playerInfo/MostPokerTypeWnd.h"
#include "app/hall/playerInfo/PhoneActiveWnd.h"
#include "app/hall/playerInfo/PlayInfoSocketProcesser.h"
#include "app/hall/playerInfo/PlayerInfoDataManger.h"
#include "app/hall/playerInfo/RecordText.h"
#include "app/hall/playerInfo/UserServiceRequest.h"
#include "app/hall/playerInfo/WeiXinBindWnd.h"
#include "app/hall/playerInfo/WinRateWnd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace app {

using Json = nlohmann::json;
namespace cmd = HallSocketCmd;

namespace {

constexpr const char* kTag = "PlayerInfoWnd";
constexpr const char* kForcedPopKey = "player-info-forced-pop";
constexpr const char* kAtlases[] = {"games/common/mj/majiang_pai.plist", "games/common/mj/flow.plist"};
constexpr const char* kMaleChoose = "hall/playerInfo/btn_male_choose.png";
constexpr const char* kMaleUnchoose = "hall/playerInfo/btn_male_unchoose.png";
constexpr const char* kFemaleChoose = "hall/playerInfo/btn_female_choose.png";
constexpr const char* kFemaleUnchoose = "hall/playerInfo/btn_female_unchoose.png";
constexpr const char* kSaveImage = "hall/playerInfo/text_save.png";
constexpr const char* kModifyImage = "hall/playerInfo/text_modify.png";
// Separates the two kinds of head value by length in bytes: up to this many it is read as the
// number of a built-in head, longer ones as the name of an uploaded picture.
constexpr std::size_t kMaxBuiltInChars = 3;
// A phone number counts as bound in actionsFor only at exactly this length.
constexpr std::size_t kBoundPhoneChars = 11;

// Captions of the seven built-in heads.
constexpr const char* kHeadNames[] = {"阳光少年", "商务精英", "潮流达人", "沉稳大叔", "清纯少女", "知性丽人", "时尚达人"};

// Caption and icon of one action row. Both point to string literals, so nothing is owned.
struct ActionRow {
  const char* label;
  const char* icon;
};

// An unknown action gives empty strings and not null, because setText builds a std::string from
// the label.
ActionRow actionRow(int action) {
  switch (action) {
    case PlayerInfoWnd::ACTION_PHONE_ACTIVE: return {"手机激活", "hall/playerInfo/icon_phone_active.png"};
    case PlayerInfoWnd::ACTION_COMMON_ACTIVE: return {"普通激活", "hall/playerInfo/icon_comm_active.png"};
    case PlayerInfoWnd::ACTION_UPLOAD_HEAD: return {"上传头像", "hall/playerInfo/icon_upload_head.png"};
    case PlayerInfoWnd::ACTION_WEIXIN_BIND: return {"微信绑定", "hall/playerInfo/icon_weixin_bind.png"};
    case PlayerInfoWnd::ACTION_MODIFY_PWD: return {"修改密码", "hall/playerInfo/icon_modify_pwd.png"};
    case PlayerInfoWnd::ACTION_CHANGE_PHONE: return {"更换手机", "hall/playerInfo/icon_change_phone.png"};
    case PlayerInfoWnd::ACTION_BIND_PHONE: return {"绑定手机", "hall/playerInfo/icon_phone_bind.png"};
    case PlayerInfoWnd::ACTION_ID_BIND: return {"身份证绑定", "hall/playerInfo/icon_id_bind.png"};
    default: return {"", ""};
  }
}

// Can be null, and both users cope: ownField gives an empty string and actionsFor goes on as for
// status 0. It is looked up on each call, so it follows updates of the record.
const Json* ownUserRecord() { return kUserData_userInfo().getUserDataByKeyID(kUserInfo().getUserId()); }

std::string ownField(const char* key) {
  const Json* record = ownUserRecord();
  return record ? RecordText::field(*record, key) : std::string();
}

// The beans of the own points record, as money text.
std::string beansText() {
  // A missing points record and a record without a usable takenCash both show a formatted zero, so
  // the label never stays blank for want of data.
  const Json* points = kUserData_userPointInfo().getUserDataByKeyID(kUserInfo().getUserId());
  if (!points) return ToolKit::formatMoney(std::int64_t{0});
  const std::string text = RecordText::money(*points, "takenCash");
  return text.empty() ? ToolKit::formatMoney(std::int64_t{0}) : text;
}

// Accepts a null label, so a layout without one of the widgets loses only that line.
template <class T>
void setText(T* label, const std::string& text) {
  if (label) label->setString(text);
}

}  // namespace

// --- construction and lifecycle -------------------------------------------------------------

PlayerInfoWnd::PlayerInfoWnd() : PlayerInfoWnd(Json::object()) {}

// The processor keeps this window as its delegate, so it has to leave the socket manager before
// the window dies; onClose and the destructor both see to that. m_gender and m_headImgId are
// working copies that are compared with the stored user info on leaving.
PlayerInfoWnd::PlayerInfoWnd(const engine::Json& statistics)
    : UIWndBase(kLayout, &statistics), m_socketProcesser(std::make_shared<PlayInfoSocketProcesser>(this)) {
  SocketManager::getInstance().addSocketProcesser(m_socketProcesser);
  m_gender = userGender();
  m_headImgId = headNumber(kUserInfo().getHeadImg());
  // The best-hand list draws its tiles from the table's atlases; only those loaded here are
  // unloaded on closing, so a table that loaded them keeps them.
  engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
  for (const char* atlas : kAtlases) {
    if (frames.isSpriteFramesWithFileLoaded(atlas)) continue;
    if (frames.addSpriteFramesWithFile(atlas)) m_loadedAtlases.emplace_back(atlas);
  }
  bindHandlers();
}

// Covers a window that is destroyed without passing through onClose.
PlayerInfoWnd::~PlayerInfoWnd() {
  if (m_socketProcesser) SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
}

void PlayerInfoWnd::bindHandlers() {
  bindSocketCmd(cmd::CODE_USERDATA_USERINFO, [this](const Json& body) { repUserInfoSync(body); });
  bindSocketCmd(cmd::CODE_REC_WINRATE, [this](const Json& body) { repWinRate(body); });
  bindSocketCmd(cmd::CODE_REC_GRADE, [this](const Json& body) { repGrade(body); });
  bindSocketCmd(cmd::CODE_REC_MODIFYUSERINFO, [this](const Json& body) { reqModifyUserInfo(body); });
  bindSocketCmd(cmd::CODE_REC_MOSTPOKERTYPE, [this](const Json& body) { repMostPokerType(body); });
  bindSocketCmd(cmd::CODE_REC_FORTUNERANK, [this](const Json& body) { repFortuneRank(body); });
  // Both bankruptcy replies share one handler. 1 means the players this player bankrupted and 2
  // the player's own bankruptcies, the same numbers that onBroke uses and that BrokeNumWnd
  // receives as brokeType.
  bindSocketCmd(cmd::CODE_REC_BROKEOTHER, [this](const Json& body) { repBroke(1, body); });
  bindSocketCmd(cmd::CODE_REC_BROKESELF, [this](const Json& body) { repBroke(2, body); });
  bindSocketCmd(cmd::CODE_REC_CHANGE_DEFAULT_HEAD, [this](const Json& body) { repChangeDefaultHead(body); });
  bindSocketCmd(cmd::CODE_REC_VERIFYBACK, [this](const Json& body) { repVerifyNumber(body); });
  bindSocketCmd(cmd::CODE_REC_VERIFYCODE, [this](const Json& body) { repVerifyIsYes(body); });
}

void PlayerInfoWnd::onInit() {
  // Binds a button by name to the click sound followed by its action. The button is returned for
  // those that are redrawn later; it may be null, which is why its users test it.
  auto click = [this](const char* name, std::function<void()> action) {
    auto* button = bindWidget<engine::ui::Button>(name);
    onRelease(*this, button, [action = std::move(action)] {
      AccountWndBase::playClick();
      action();
    });
    return button;
  };
  m_labNick = bindWidget<engine::ui::Text>("lab_nick");
  if (auto* field = bindWidget<engine::ui::TextField>("tf_nick")) m_tfNick = setTextFieldToEditBox(*field).get();
  m_btnModify = click("btn_modify", [this] { onModifyNick(); });
  m_btnMale = click("btn_male", [this] { chooseGender(0); });
  m_btnFemale = click("btn_female", [this] { chooseGender(1); });
  m_imgHead = bindWidget<engine::ui::ImageView>("img_head");
  click("btn_head", [this] { uploadHead(); });
  m_panHead = bindWidget<engine::ui::Widget>("pan_head");
  // A tap on the panel itself closes the head list without choosing; m_headImgId stays as it is.
  onRelease(*this, m_panHead, [this] {
    AccountWndBase::playClick();
    if (m_panHead) m_panHead->setVisible(false);
  });
  m_lvHead = bindWidget<engine::ui::ListView>("lv_head");
  m_lvContent = bindWidget<engine::ui::ListView>("lv_content");
  m_labBean = bindWidget<engine::ui::Text>("lab_bean");
  m_labAccount = bindWidget<engine::ui::Text>("lab_account2");
  click("btn_win", [this] { onWinRate(); });
  click("btn_grade", [this] { onGrade(); });
  click("btn_fortune", [this] { onFortuneRank(); });
  click("btn_type", [this] { onMostPokerType(); });
  click("btn_broke", [this] { onBroke(2); });
  click("btn_broke_other", [this] { onBroke(1); });
  // Shares its route with keyBack, so an unsaved gender or head is sent whichever way the player
  // leaves.
  click("btn_back", [this] { saveDataBeforeCloseWnd(); });

  if (m_tfNick) {
    m_tfNick->setText(kUserInfo().getUserName());
    m_tfNick->setVisible(false);
  }
  if (m_labNick) m_labNick->setVisible(true);
  fillStatistics();
  showGender();
  // Must run before refreshHead: it can move m_headImgId into the range of the gender, and
  // refreshHead then draws that number.
  if (isBuiltInHeadValue()) initChooseHead(m_gender);
  refreshHead();
  initInfoItem();
}

void PlayerInfoWnd::onShow() { kPlayerInfoDataManger().resetPlayerInfoData(); }

// From here on the code replies find none of these three windows until onAction opens one again.
void PlayerInfoWnd::onResume() {
  m_phoneActiveWnd.reset();
  m_bindPhoneWnd.reset();
  m_changePhoneWnd.reset();
}

// The processor goes first, so that no further reply is delivered to a closing window. Clearing
// the atlas list keeps a second call from unloading frames that someone else has loaded since.
void PlayerInfoWnd::onClose() {
  SocketManager::getInstance().removeSocketProcesser(m_socketProcesser.get());
  m_headRequest.reset();
  for (const std::string& atlas : m_loadedAtlases) engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(atlas);
  m_loadedAtlases.clear();
}

void PlayerInfoWnd::keyBack() { saveDataBeforeCloseWnd(); }

// --- lines ----------------------------------------------------------------------------------

void PlayerInfoWnd::fillStatistics() {
  // Called once from onInit with the record given to the constructor. The lines that can change
  // while the window is open belong to initInfoItem, which runs again after each 50007 reply.
  const Json& stats = getData();
  setText(bindWidget<engine::ui::Text>("lab_id2"), RecordText::field(stats, "acI"));
  setText(bindWidget<engine::ui::Text>("lab_ingot"), RecordText::money(stats, "yu"));
  setText(bindWidget<engine::ui::Text>("lab_score2"), RecordText::field(stats, "wiTA"));
  setText(bindWidget<engine::ui::Text>("lab_win2"), RecordText::field(stats, "wiMPI"));
  setText(bindWidget<engine::ui::Text>("lab_grade2"), RecordText::field(stats, "maLI"));
  setText(bindWidget<engine::ui::Text>("lab_win_bean2"), RecordText::money(stats, "wiS"));
  setText(bindWidget<engine::ui::Text>("lab_fortune_rank2"), RecordText::rank(stats, "ra"));
  setText(bindWidget<engine::ui::Text>("lab_broke_other"), RecordText::field(stats, "brOT"));
  setText(bindWidget<engine::ui::Text>("lab_broke"), RecordText::field(stats, "beBT"));
}

// Picks the action rows from the account status. No record, or a record without `status`, counts
// as 0; a status that is no number becomes -1 and gives no rows. The two lists of each status
// differ only by action 3, which iOS does not get.
std::vector<int> PlayerInfoWnd::actionsFor(const engine::Json* record, bool iOS) {
  long long status = 0;
  bool bothBound = false;
  if (record && record->is_object()) {
    if (record->contains("status")) status = RecordText::integer(*record, "status").value_or(-1);
    bothBound = RecordText::field(*record, "phoneNum").size() == kBoundPhoneChars &&
                !RecordText::field(*record, "iDcard").empty();
  }
  // A full phone number together with an ID card outweighs the status, even an unreadable one. For
  // example, status 1 with both bound gives {3, 4, 5, 6} off iOS, while the same status without
  // the ID card gives {3, 4, 5, 7}.
  if (bothBound) status = 2;
  switch (status) {
    case 0: return iOS ? std::vector<int>{1} : std::vector<int>{1, 3};
    case 1: return iOS ? std::vector<int>{4, 5, 7} : std::vector<int>{3, 4, 5, 7};
    case 2: return iOS ? std::vector<int>{4, 5, 6} : std::vector<int>{3, 4, 5, 6};
    default: return {};
  }
}

void PlayerInfoWnd::initInfoItem() {
  setText(m_labNick, ToolKit::subUtfStrByCn(kUserInfo().getUserName(), 0, 8, ".."));
  setText(m_labBean, beansText());
  setText(m_labAccount, ownField("accountName"));
  // This method runs again after every 50007 reply, so the old rows must go first or they would
  // pile up.
  if (m_lvContent) m_lvContent->removeAllItems();

  // The phone and ID award texts are kept as members because onAction passes them to the windows
  // it opens.
  bindPhoneAward = kSystemConfig().getValueText("bind_mobile_award_cash");
  bindIdAward = kSystemConfig().getValueText("bind_idcar_award_cash");
  m_headAward = kSystemConfig().getValueText("upload_head_photon");
  m_actions = actionsFor(ownUserRecord(), devicePlatform() == DevicePlatform::IOS);
  // Returns only after the awards and m_actions are set, so both are valid even when the layout
  // has no list.
  if (!m_lvContent) return;

  engine::ui::LayoutLoad item = engine::ui::LayoutLoader::load(kItemLayout);
  if (!item) {
    Log::i(kTag, "no row layout", kItemLayout, item.reason);
    return;
  }
  for (int action : m_actions) {
    // The layout is loaded once and cloned for each action; a clone that is no widget is skipped.
    auto row = std::dynamic_pointer_cast<engine::ui::Widget>(item.root->clone());
    if (!row) continue;
    const ActionRow look = actionRow(action);
    // Activation and later binding promise the same award: both phone actions use bindPhoneAward
    // and both ID card actions bindIdAward. An award of "5000" reads "首次绑定即送5000金豆".
    std::string tip;
    switch (action) {
      case ACTION_PHONE_ACTIVE:
      case ACTION_BIND_PHONE: tip = "首次绑定即送" + bindPhoneAward + "金豆"; break;
      case ACTION_COMMON_ACTIVE:
      case ACTION_ID_BIND: tip = "首次绑定即送" + bindIdAward + "金豆"; break;
      case ACTION_UPLOAD_HEAD: tip = "首次上传即送" + m_headAward + "金豆"; break;
      case ACTION_WEIXIN_BIND: tip = "首次绑定即送4000金豆+2开房卡"; break;
      case ACTION_MODIFY_PWD: tip = "修改登陆密码"; break;
      case ACTION_CHANGE_PHONE: tip = "更换新手机号"; break;
      default: break;
    }
    if (auto* icon = dynamic_cast<engine::ui::ImageView*>(row->findByName("img_icon"))) icon->loadTexture(look.icon);
    if (auto* label = dynamic_cast<engine::ui::Text*>(row->findByName("lab_tip"))) {
      if (action == ACTION_WEIXIN_BIND) label->setTextAreaSize(engine::Size{272, 70});
      label->setString(tip);
    }
    setText(dynamic_cast<engine::ui::Text*>(row->findByName("lab_action")), look.label);
    if (auto* button = dynamic_cast<engine::ui::Button*>(row->findByName("btn_action"))) {
      button->setTag(action);
      onRelease(*this, button, [this, action] {
        AccountWndBase::playClick();
        onAction(action);
      });
    }
    row->setName("action_" + std::to_string(action));
    m_lvContent->pushBackCustomItem(row);
  }
  m_lvContent->refreshView();
}

// --- gender and head ------------------------------------------------------------------------

int PlayerInfoWnd::userGender() const { return kUserInfo().getUserSex() == 0 ? 0 : 1; }

// An empty head value counts as built-in too, so such a player also gets the head list.
bool PlayerInfoWnd::isBuiltInHeadValue() const { return kUserInfo().getHeadImg().size() <= kMaxBuiltInChars; }

// Gives the head to draw for a stored value, or nothing when the value is too long to be a
// built-in number. A whole number from 1 to 7 is taken as it is; everything else falls back to the
// first head of the gender. So "3" gives 3, "9" gives 1 for gender 0 and 5 for gender 1, and
// "abcd" gives nothing.
std::optional<int> PlayerInfoWnd::builtInHead(const std::string& headValue, int gender) {
  if (headValue.size() > kMaxBuiltInChars) return std::nullopt;
  const std::optional<double> number = NumberReader::read(headValue);
  if (number && *number >= 1 && *number <= 7 && *number == std::floor(*number)) return static_cast<int>(*number);
  return gender == 0 ? 1 : 5;
}

// Unlike builtInHead this keeps whole numbers outside 1 to 7: "12" stays 12, so that leaving
// without a choice can compare equal to the stored text. Long values, fractions and text that is
// no number give 0. The whole-number test precedes the cast, which would silently drop a fraction.
std::int64_t PlayerInfoWnd::headNumber(const std::string& headValue) {
  if (headValue.size() > kMaxBuiltInChars) return 0;
  const std::optional<double> number = NumberReader::read(headValue);
  if (!number || *number != std::floor(*number)) return 0;
  return static_cast<std::int64_t>(*number);
}

// refreshHead appends the value to the head URL, so it may hold no slash, space or query sign. The
// whole value has to match, up to 128 characters; the pattern is static and so built only once.
bool PlayerInfoWnd::isPictureName(const std::string& headValue) {
  static const std::regex name("[A-Za-z0-9._-]{1,128}");
  return std::regex_match(headValue, name);
}

// Checks no range: a number without a picture would give the path of a file that does not exist,
// which is why stored numbers go through shownHead first.
std::string PlayerInfoWnd::headImage(int head) { return "hall/Common/default_head_" + std::to_string(head) + ".png"; }

void PlayerInfoWnd::showGender() {
  const bool male = m_gender == 0;
  if (m_btnMale) m_btnMale->loadTextureNormal(male ? kMaleChoose : kMaleUnchoose);
  if (m_btnFemale) m_btnFemale->loadTextureNormal(male ? kFemaleUnchoose : kFemaleChoose);
}

// Changes only the working copy; the server hears of it on leaving. Built-in heads are divided by
// gender, so the head list opens for a new choice, while an uploaded picture suits either gender
// and stays.
void PlayerInfoWnd::chooseGender(int gender) {
  m_gender = gender == 0 ? 0 : 1;
  showGender();
  if (!isBuiltInHeadValue()) return;
  if (m_panHead) m_panHead->setVisible(true);
  initChooseHead(m_gender);
}

// Heads 1 to 4 belong to gender 0 and heads 5 to 7 to gender 1. The method first brings
// m_headImgId into line with the gender, then rebuilds the list with the current head lit.
void PlayerInfoWnd::initChooseHead(int gender) {
  if (!isBuiltInHeadValue()) return;
  const bool male = gender == 0;
  const int first = male ? 1 : 5;
  const int last = male ? 4 : 7;
  // A head of the other gender moves to the first one of this gender: 6 becomes 1 for a male
  // player and 3 becomes 5 for a female one. This alone makes the head differ from the stored
  // value, so leaving will then send it.
  if (male && m_headImgId > 4) m_headImgId = 1;
  if (!male && m_headImgId < 5) m_headImgId = 5;
  // Drawn before the list is tested, so the preview follows the gender even when the list or its
  // row layout is absent.
  if (m_imgHead) m_imgHead->loadTexture(headImage(shownHead()));
  if (!m_lvHead) return;
  m_lvHead->removeAllItems();
  engine::ui::LayoutLoad item = engine::ui::LayoutLoader::load(kHeadItemLayout);
  if (!item) {
    Log::i(kTag, "no head item layout", kHeadItemLayout, item.reason);
    return;
  }
  for (int head = first; head <= last; ++head) {
    auto row = std::dynamic_pointer_cast<engine::ui::Widget>(item.root->clone());
    if (!row) continue;
    row->setName("head_" + std::to_string(head));
    // Heads count from 1 and captions from 0, so head 5 takes kHeadNames[4].
    setText(dynamic_cast<engine::ui::Text*>(row->findByName("lab_head_name")), kHeadNames[head - 1]);
    if (auto* light = dynamic_cast<engine::ui::Widget*>(row->findByName("img_light"))) {
      light->setVisible(head == m_headImgId);
    }
    if (auto* button = dynamic_cast<engine::ui::Button*>(row->findByName("btn_head"))) {
      button->loadTextureNormal(headImage(head));
      button->setTag(head);
      onPress(*this, button, [this, head] {
        AccountWndBase::playClick();
        chooseHead(head);
      });
    }
    m_lvHead->pushBackCustomItem(row);
  }
  m_lvHead->refreshView();
}

// Maps a number without a picture to one that can be drawn: 0 or 12 shows head 1 for gender 0,
// else head 5. m_headImgId itself is not touched, so drawing alone never counts as a change to be
// saved.
int PlayerInfoWnd::shownHead() const {
  if (m_headImgId >= 1 && m_headImgId <= 7) return static_cast<int>(m_headImgId);
  return m_gender == 0 ? 1 : 5;
}

// Like the gender, the choice is only remembered here and sent on leaving.
void PlayerInfoWnd::chooseHead(int head) {
  m_headImgId = head;
  if (m_panHead) m_panHead->setVisible(false);
  if (m_imgHead) m_imgHead->loadTexture(headImage(head));
}

// Draws the head in one of three ways: a short value as a built-in head, a long value that is no
// picture name as head 1, and a picture name through getHeadPicture. The first two also let go of
// a request left from an earlier picture.
void PlayerInfoWnd::refreshHead() {
  if (!m_imgHead) return;
  const std::string value = kUserInfo().getHeadImg();
  if (value.size() <= kMaxBuiltInChars) {
    m_headRequest.reset();
    m_imgHead->loadTexture(headImage(shownHead()));
    return;
  }
  if (!isPictureName(value)) {
    Log::i(kTag, "head value is no picture name; showing head 1");
    m_headRequest.reset();
    m_imgHead->loadTexture(headImage(1));
    return;
  }
  // The picture may arrive after the window is gone. The lock proves the object is still alive
  // before `this` is used, and isOpen turns away a window that is closed but still referenced.
  std::weak_ptr<UIWndBase> weak = weak_from_this();
  HttpManager::HeadPicture picture = HttpManager::getHeadPicture(
      kUserInfo().getUserId(), kServerInfo().getHeadUrl() + value, [weak, this](const std::string& file) {
        auto self = weak.lock();
        if (self && isOpen() && m_imgHead) m_imgHead->loadTexture(file);
      });
  m_headRequest = std::move(picture.request);
  // An empty file name means there is nothing to draw yet, so head 1 stands in until the callback
  // brings the picture.
  m_imgHead->loadTexture(picture.file.empty() ? headImage(1) : picture.file);
}

// On other platforms a tap does nothing. No result is awaited here; the head is redrawn when a
// sync record with imgId reaches repUserInfoSync.
void PlayerInfoWnd::uploadHead() {
  if (devicePlatform() != DevicePlatform::Android) return;
  NativeCall::getInstance().callNative(
      Json{{"cmd", NativeCall::CMD_CHANGE_HEADIMG}, {"uid", std::to_string(kUserInfo().getUserId())},
           {"url", kServerInfo().getHeadUrl()}});
}

// --- nickname -------------------------------------------------------------------------------

void PlayerInfoWnd::onModifyNick() {
  // One button serves for both steps: the first tap turns editing on, the next turns it off and
  // tries to save. The label does not take the typed text itself; it is refreshed from the stored
  // name when the 50007 reply arrives.
  m_isModifyNick = !m_isModifyNick;
  if (m_isModifyNick) {
    if (m_tfNick) m_tfNick->setVisible(true);
    if (m_labNick) m_labNick->setVisible(false);
    if (m_btnModify) m_btnModify->loadTextureNormal(kSaveImage);
    return;
  }
  if (m_btnModify) m_btnModify->loadTextureNormal(kModifyImage);
  const std::string text = m_tfNick ? m_tfNick->getText() : std::string();
  if (text.empty()) {
    Toast::getInstance().show(std::string("昵称不能为空"));
    return;
  }
  // An unchanged name needs no request, so the label simply comes back.
  if (text == kUserInfo().getUserName()) {
    if (m_tfNick) m_tfNick->setVisible(false);
    if (m_labNick) m_labNick->setVisible(true);
    return;
  }
  // The loading view appears only after a successful send, because it is the reply that hides it
  // again.
  if (!UserServiceRequest::send(cmd::CODE_SEND_MODIFYUSERINFO, UserServiceRequest::modifyNickName(text))) {
    Toast::getInstance().show(std::string(UserServiceRequest::kOfflineText));
    return;
  }
  LoadingView::getInstance().show();
}

// --- actions --------------------------------------------------------------------------------

void PlayerInfoWnd::onAction(int action) {
  UIManager& stack = UIManager::getInstance();
  switch (action) {
    case ACTION_PHONE_ACTIVE:
      m_phoneActiveWnd = stack.pushWnd<PhoneActiveWnd>(bindPhoneAward, this);
      m_Wnd = PhoneActiveWnd::kClassName;
      break;
    case ACTION_COMMON_ACTIVE:
      stack.pushWnd<CommonActiveWnd>(bindIdAward, this);
      m_Wnd = CommonActiveWnd::kClassName;
      break;
    case ACTION_UPLOAD_HEAD: uploadHead(); break;
    case ACTION_WEIXIN_BIND:
      stack.pushWnd<WeiXinBindWnd>(this);
      m_Wnd = WeiXinBindWnd::kClassName;
      break;
    case ACTION_MODIFY_PWD:
      stack.pushWnd<ModifyPwdWnd>(this);
      m_Wnd = ModifyPwdWnd::kClassName;
      break;
    // Sets no m_Wnd: the reply either moves this window to its second step or closes it through
    // m_changePhoneWnd.
    case ACTION_CHANGE_PHONE: m_changePhoneWnd = stack.pushWnd<ChangePhoneWnd>(this); break;
    case ACTION_BIND_PHONE:
      m_bindPhoneWnd = stack.pushWnd<BindPhoneWnd>(bindPhoneAward, this);
      m_Wnd = BindPhoneWnd::kClassName;
      break;
    case ACTION_ID_BIND:
      stack.pushWnd<IdBindWnd>(bindIdAward, this);
      m_Wnd = IdBindWnd::kClassName;
      break;
    default: Log::i(kTag, "no such action", action); break;
  }
}

// There is a single slot, so a newer request replaces the password of an earlier one.
void PlayerInfoWnd::holdTypedPassword(int ty, std::string password) { m_typedPassword.emplace(ty, std::move(password)); }

// Gives the password only to the reply with the ty it was held for; any other reply leaves it in
// place. Taking it empties the slot, so a repeated reply finds nothing.
std::optional<std::string> PlayerInfoWnd::takeTypedPassword(int ty) {
  if (!m_typedPassword || m_typedPassword->first != ty) return std::nullopt;
  std::string password = std::move(m_typedPassword->second);
  m_typedPassword.reset();
  return password;
}

// Returns the password of the first saved login that matches the own account name. An empty result
// stands for every failure alike: no account name, no saved list or no matching entry.
std::string PlayerInfoWnd::passwordOfOwnAccount() const {
  const std::string own = kUserInfo().getAccountName();
  if (own.empty()) return {};
  const std::optional<Json> saved = kLoginInfo().getAccountRecord();
  if (!saved || !saved->is_array()) return {};
  for (const Json& entry : *saved) {
    if (RecordText::field(entry, "act") == own) return RecordText::field(entry, "pwd");
  }
  return {};
}

// After a phone number is bound or changed it becomes the saved login name, with the password
// already saved for the own account. If either part is empty nothing is recorded, so the saved
// logins stay as they were.
void PlayerInfoWnd::recordPhoneLogin(const std::string& phone) {
  const std::string password = passwordOfOwnAccount();
  if (phone.empty() || password.empty()) return;
  kLoginInfo().recordAccountInfoAndClearOld(Json{{"act", phone}, {"pwd", password}});
}

void PlayerInfoWnd::showAwardToast(double beans) {
  Toast::getInstance().show("恭喜您获赠" + RecordText::of(Json(beans)) + "金豆");
  CommonAnimManager::getInstance().showMoneyWinAnim(kCoinRain);
}

// Returns owning pointers, so the windows stay alive while the caller goes through them. Windows
// that are gone or already closed are left out.
std::vector<std::shared_ptr<VerifyCodeWnd>> PlayerInfoWnd::openCodeWindows() const {
  std::vector<std::shared_ptr<VerifyCodeWnd>> open;
  auto add = [&](std::shared_ptr<VerifyCodeWnd> wnd) {
    if (wnd && wnd->isOpen()) open.push_back(std::move(wnd));
  };
  add(m_changePhoneWnd.lock());
  add(m_phoneActiveWnd.lock());
  add(m_bindPhoneWnd.lock());
  return open;
}

// --- closing --------------------------------------------------------------------------------

void PlayerInfoWnd::saveDataBeforeCloseWnd() {
  // The forced pop is scheduled before anything is sent, so the player gets out even if no reply
  // ever comes. It holds only a weak pointer and tests isOpen, so it does nothing when a reply has
  // closed the window first.
  std::weak_ptr<UIWndBase> weak = weak_from_this();
  auto popCentre = [weak] {
    if (auto self = weak.lock(); self && self->isOpen()) UIManager::getInstance().popWnd(*self);
  };
  if (getRoot()) getRoot()->scheduleOnce(popCentre, kForcedPopSeconds, kForcedPopKey);

  const bool genderChanged = m_gender != userGender();
  bool sent = false;
  bool offline = false;
  auto save = [&](int command, const Json& body) {
    if (UserServiceRequest::send(command, body)) {
      sent = true;
    } else {
      offline = true;
    }
  };
  // With an uploaded picture only the gender can have changed. With a built-in head one request
  // carries both values: stored head "2" and gender 0, switched to female, becomes head 5 and
  // gender 1.
  if (!isBuiltInHeadValue()) {
    if (genderChanged) save(cmd::CODE_SEND_MODIFYUSERINFO, UserServiceRequest::modifyGender(m_gender));
  } else if (std::to_string(m_headImgId) != kUserInfo().getHeadImg() || genderChanged) {
    save(cmd::CODE_SEND_CHANGE_DEFAULT_HEAD, UserServiceRequest::changeDefaultHead(m_headImgId, m_gender));
  }
  if (sent) {
    LoadingView::getInstance().show(std::string(kSavingText));
    // Holds the window open until the reply; repChangeDefaultHead or the gender case of
    // reqModifyUserInfo clears it.
    m_needSaveData = true;
  }
  if (offline) Toast::getInstance().show(std::string(UserServiceRequest::kOfflineText));
  // Closes at once when nothing had to be saved or nothing could be sent. The test is on the flag
  // and not on `sent`, so going back again while an earlier save is unanswered still waits.
  if (!m_needSaveData) popCentre();
}

// --- replies --------------------------------------------------------------------------------

void PlayerInfoWnd::repUserInfoSync(const engine::Json& data) {
  // Only update packets can carry a new head. A record without imgId does not concern it, one with
  // another player's keyID is skipped, and one without any keyID is taken as the player's own.
  if (RecordText::integer(data, "code").value_or(0) != CODE_TYPE_UPDATE) return;
  const Json* content = RecordText::list(data, "content");
  if (!content) return;
  // Compared as text, because RecordText::field gives the key as text.
  const std::string own = std::to_string(kUserInfo().getUserId());
  for (const Json& record : *content) {
    if (!record.is_object() || !record.contains("imgId")) continue;
    if (record.contains("keyID") && RecordText::field(record, "keyID") != own) continue;
    refreshHead();
  }
}

namespace {

// A list window of the cache (win rate, grade, best hands): a tap opens it from the cache when
// the cached list holds rows, else shows the loading view and asks the server.
template <class Wnd>
void openOrAsk(const Json& cached, int command) {
  if (!cached.empty()) {
    UIManager::getInstance().pushWndwithAnim<Wnd>(TRAN_RIGHT_TO_LEFT);
    return;
  }
  // If sending fails no reply will come to hide the loading view, so it must not be shown.
  if (!AccountWndBase::sendRequest(command, Json())) return;
  LoadingView::getInstance().show();
}

// Its reply: a list replaces the cached one and opens the window (an empty list too, which
// leaves the cache empty, so the next tap asks again); a reply without a list opens nothing.
template <class Wnd>
void openFromReply(const Json& body, Json& cached) {
  // Hidden before the list is examined, so a reply without one cannot leave the loading view
  // standing.
  LoadingView::getInstance().hide();
  const Json* list = RecordText::list(body, "li");
  if (!list) return;
  // Stored before the push, because the window reads its rows from the cache.
  cached = *list;
  UIManager::getInstance().pushWndwithAnim<Wnd>(TRAN_RIGHT_TO_LEFT);
}

}  // namespace

void PlayerInfoWnd::onWinRate() {
  openOrAsk<WinRateWnd>(kPlayerInfoDataManger().winRateRankRecord(), cmd::CODE_SEND_WINRATE);
}

void PlayerInfoWnd::onGrade() { openOrAsk<GradeWnd>(kPlayerInfoDataManger().gradeRankRecord(), cmd::CODE_SEND_GRADE); }

void PlayerInfoWnd::onMostPokerType() {
  openOrAsk<MostPokerTypeWnd>(kPlayerInfoDataManger().pokerTypeRankRecord(), cmd::CODE_SEND_MOSTPOKERTYPE);
}

void PlayerInfoWnd::repWinRate(const engine::Json& body) {
  openFromReply<WinRateWnd>(body, kPlayerInfoDataManger().winRateRankRecord());
}

void PlayerInfoWnd::repGrade(const engine::Json& body) {
  openFromReply<GradeWnd>(body, kPlayerInfoDataManger().gradeRankRecord());
}

void PlayerInfoWnd::repMostPokerType(const engine::Json& body) {
  openFromReply<MostPokerTypeWnd>(body, kPlayerInfoDataManger().pokerTypeRankRecord());
}

void PlayerInfoWnd::onFortuneRank() {
  // The counter reaches this value only when every page of a round has been answered, so the
  // cached ranking is complete and opens without a request.
  if (m_reqFortuneRankNum == kFortunePages) {
    UIManager::getInstance().pushWndwithAnim<FortuneRankWnd>(TRAN_RIGHT_TO_LEFT);
    return;
  }
  // The connection is tested once up front, as the results of the sends below are not looked at.
  if (!SocketManager::getInstance().isConnected()) {
    Toast::getInstance().show(std::string(UserServiceRequest::kOfflineText));
    return;
  }
  // A new round: the pages of an earlier, unfinished one are dropped.
  m_reqFortuneRankNum = 0;
  PlayerInfoDataManger& cache = kPlayerInfoDataManger();
  cache.fortuneRankRecord() = Json::array();
  cache.selfFortuneRankRecord() = Json::object();
  LoadingView::getInstance().show();
  // Asks for 100 rows in three pages: 40 from 0, 40 from 40 and 20 from 80.
  for (auto [start, length] : {std::pair{0, 40}, std::pair{40, 40}, std::pair{80, 20}}) {
    UserServiceRequest::send(cmd::CODE_SEND_FORTUNERANK, Json{{"stI", start}, {"le", length}});
  }
}

void PlayerInfoWnd::repFortuneRank(const engine::Json& body) {
  // Every reply counts, even one without rows, or a round with an empty page would never finish.
  ++m_reqFortuneRankNum;
  PlayerInfoDataManger& cache = kPlayerInfoDataManger();
  const Json* list = RecordText::list(body, "li");
  if (list && !list->empty()) {
    // The last row of a page is the player's own and is kept apart, so a page of 41 rows adds 40
    // to the ranking. Each page overwrites the own row, so the one that arrives last stays.
    cache.selfFortuneRankRecord() = list->back();
    for (std::size_t i = 0; i + 1 < list->size(); ++i) cache.fortuneRankRecord().push_back((*list)[i]);
  }
  // Until the last page is in, the loading view stays up and nothing opens.
  if (m_reqFortuneRankNum != kFortunePages) return;
  LoadingView::getInstance().hide();
  Json& merged = cache.fortuneRankRecord();
  // Pages are merged as they arrive, so the cut removes the rows that came last.
  if (merged.size() > kMaxFortuneRows) merged.erase(merged.begin() + kMaxFortuneRows, merged.end());
  UIManager::getInstance().pushWndwithAnim<FortuneRankWnd>(TRAN_RIGHT_TO_LEFT);
}

void PlayerInfoWnd::onBroke(int brokeType) {
  // The flags tell that a list of this kind has arrived, even an empty one, so a player without
  // bankruptcies is not asked about again.
  if (brokeType == 1 ? m_reqBrokeOther : m_reqBrokeSelf) {
    m_brokeNumWnd = UIManager::getInstance().pushWnd<BrokeNumWnd>(Json{{"brokeType", brokeType}});
    return;
  }
  const int command = brokeType == 1 ? cmd::CODE_SEND_BROKEOTHER : cmd::CODE_SEND_BROKESELF;
  // The first request is for order type 1, the one whose reply opens the window in repBroke.
  if (!AccountWndBase::sendRequest(command, Json{{"orT", 1}})) return;
  LoadingView::getInstance().show();
}

void PlayerInfoWnd::repBroke(int brokeType, const engine::Json& body) {
  LoadingView::getInstance().hide();
  const Json* list = RecordText::list(body, "li");
  if (!list) return;
  (brokeType == 1 ? m_reqBrokeOther : m_reqBrokeSelf) = true;
  const std::optional<long long> order = RecordText::integer(body, "orT");
  if (!order) return;
  const int orderType = static_cast<int>(*order);
  PlayerInfoDataManger& cache = kPlayerInfoDataManger();
  // Null for an order type outside 1 to 3; the list then has no place and is dropped.
  Json* target = brokeType == 1 ? cache.otherBrokeRankRecord(orderType) : cache.selfBrokeRankRecord(orderType);
  if (!target) {
    Log::i(kTag, "bankruptcy list of no order type", orderType);
    return;
  }
  *target = *list;
  if (brokeType == 1) {
    cache.setReqOtherBrokeRankRecord(orderType, true);
  } else {
    cache.setReqSelfBrokeRankRecord(orderType, true);
  }
  // Order 1 answers the request of onBroke, so it opens the window. The other orders only refresh
  // a window that is already open.
  if (orderType == 1) {
    m_brokeNumWnd = UIManager::getInstance().pushWnd<BrokeNumWnd>(Json{{"brokeType", brokeType}});
    return;
  }
  std::shared_ptr<BrokeNumWnd> open = m_brokeNumWnd.lock();
  // The open window is redrawn only if it still shows this kind and order. If the player has moved
  // on to order 2 when the list of order 3 arrives, the list is just cached.
  if (open && open->isOpen() && open->getBrokeType() == brokeType && open->getMarkedOrder() == orderType) {
    open->resetListView(orderType);
  }
}

// Handles the reply to every account change; `ty` names the change and `seRT` tells whether it
// succeeded. The steps are: redraw the centre, close the window that asked, stop at a refusal that
// gives a reason, then do what the type needs and show an award.
void PlayerInfoWnd::reqModifyUserInfo(const engine::Json& body) {
  LoadingView::getInstance().hide();
  // Comes before the checks, so the lines and action rows follow the current record even when the
  // reply lacks ty or seRT.
  initInfoItem();
  const std::optional<long long> ty = RecordText::integer(body, "ty");
  const std::optional<long long> result = RecordText::integer(body, "seRT");
  if (!ty || !result) return;
  const bool ok = *result == 1;
  UIManager& stack = UIManager::getInstance();
  auto popCentre = [this] { UIManager::getInstance().popWnd(*this); };
  // Taken before the returns below, so the password of a refused request is dropped as well.
  std::optional<std::string> typed = takeTypedPassword(static_cast<int>(*ty));
  if (*ty == UserServiceRequest::TY_GENDER) m_needSaveData = false;

  // The window that asked is closed before a result window is pushed, so the result stands
  // directly over the centre. Types 1, 2 and 8 are left out and close nothing here.
  if (ok && *ty != 1 && *ty != 2 && *ty != 8 && !m_Wnd.empty()) stack.popWnd(std::string_view(m_Wnd));
  // A refused request keeps its window open, so the player can correct the entry and submit again.
  // A refused gender change still closes the centre, since it was sent on the way out.
  if (*result == 0 && body.contains("seRI")) {
    Toast::getInstance().show(RecordText::field(body, "seRI"));
    if (*ty == UserServiceRequest::TY_GENDER) popCentre();
    return;
  }
  switch (*ty) {
    case UserServiceRequest::TY_NICKNAME:
      if (ok) {
        m_isModifyNick = false;
        if (m_tfNick) {
          m_tfNick->setVisible(false);
          // The box takes the stored name, so the next edit starts from it; initInfoItem has
          // already set the label.
          m_tfNick->setText(kUserInfo().getUserName());
        }
        if (m_labNick) m_labNick->setVisible(true);
        if (m_btnModify) m_btnModify->loadTextureNormal(kModifyImage);
      }
      break;
    case UserServiceRequest::TY_GENDER: {
      // The centre closes whatever the result; an award still shows (the toast and the coin
      // rain are the scene's, not the window's).
      const double beans = ok ? static_cast<double>(RecordText::integer(body, "ca").value_or(0)) : 0;
      popCentre();
      if (beans > 0) showAwardToast(beans);
      // Returns here so that the award is not shown a second time below the switch.
      return;
    }
    case UserServiceRequest::TY_PHONE_ACTIVATION:
    case UserServiceRequest::TY_COMMON_ACTIVATION:
      if (ok) {
        // The account name comes from the reply and the password from what was typed. They are
        // saved as a login only when both are present, while the activation itself is recorded in
        // either case.
        const std::string account = RecordText::field(body, "seRAN");
        const std::string password = typed.value_or("");
        if (!account.empty() && !password.empty()) {
          kLoginInfo().recordAccountInfoAndClearOld(Json{{"act", account}, {"pwd", password}});
        }
        kLoginInfo().recordVisitorActive();
        stack.pushWnd<ActiveSuccessWnd>(Json{{"account", account}, {"pwd", password}});
      }
      break;
    case UserServiceRequest::TY_PASSWORD:
      if (ok) {
        const std::string account = kUserInfo().getAccountName();
        // `typed` has a value only if a password was held under this same ty; otherwise the saved
        // login is left alone.
        if (!account.empty() && typed && !typed->empty()) {
          kLoginInfo().changeAccountPwd(Json{{"act", account}, {"pwd", *typed}});
        }
        stack.pushWnd<CommonTipWnd>(Json{{"tip", "恭喜您，修改密码成功！"}});
      }
      break;
    case UserServiceRequest::TY_BIND_PHONE:
      if (ok) {
        stack.pushWnd<CommonTipWnd>(Json{{"tip", "恭喜您，绑定手机成功！"}});
        recordPhoneLogin(RecordText::field(body, "phN"));
      }
      break;
    case UserServiceRequest::TY_CHANGE_PHONE:
      if (ok) {
        // Both steps of a phone change are answered under this type. With number A bound, a reply
        // with phN A and no nePN moves the window to step 2. Once the own record holds the new
        // number B, a reply with nePN B closes the window and records the new login. A window that
        // is closed but still referenced counts as gone.
        const std::string bound = ownField("phoneNum");
        const std::string newPhone = RecordText::field(body, "nePN");
        std::shared_ptr<ChangePhoneWnd> change = m_changePhoneWnd.lock();
        if (change && !change->isOpen()) change.reset();
        if (bound == RecordText::field(body, "phN") && newPhone.empty() && change) change->refreshUi(2);
        if (!newPhone.empty() && bound == newPhone) {
          if (change) stack.popWnd(*change);
          stack.pushWnd<CommonTipWnd>(Json{{"tip", "恭喜您，更换手机成功！"}});
          recordPhoneLogin(newPhone);
        }
      }
      break;
    case UserServiceRequest::TY_BIND_IDCARD:
      if (ok) stack.pushWnd<CommonTipWnd>(Json{{"tip", "恭喜您，身份证绑定成功！"}});
      break;
    default: break;
  }
  // Shared by all types that leave the switch by break; `ca` missing or 0 shows nothing.
  if (ok) {
    const double beans = RecordText::integer(body, "ca").value_or(0);
    if (beans > 0) showAwardToast(beans);
  }
}

void PlayerInfoWnd::repChangeDefaultHead(const engine::Json& body) {
  LoadingView::getInstance().hide();
  // Cleared for every result, so a refused save does not keep a later back waiting.
  m_needSaveData = false;
  // A missing `re` counts as 0, a refusal. 1 closes the centre, and any other value changes
  // nothing more.
  const long long result = RecordText::integer(body, "re").value_or(0);
  if (result == 1) {
    UIManager::getInstance().popWnd(*this);
    return;
  }
  if (result != 0) return;
  Toast::getInstance().show(RecordText::field(body, "reM"));
  // The refused choice is dropped: the screen goes back to what the server keeps, so a later
  // back with nothing else changed pops at once.
  m_gender = userGender();
  m_headImgId = headNumber(kUserInfo().getHeadImg());
  showGender();
  if (m_panHead) m_panHead->setVisible(false);
  if (isBuiltInHeadValue()) initChooseHead(m_gender);
  refreshHead();
}

void PlayerInfoWnd::repVerifyNumber(const engine::Json& body) {
  LoadingView::getInstance().hide();
  if (!body.contains("exT")) return;
  const std::optional<long long> validity = RecordText::integer(body, "exT");
  if (!validity) {
    Log::i(kTag, "50035 exT is no number; no validity timer");
    return;
  }
  // The reply gives milliseconds and the countdown takes seconds: 300000 becomes 300.
  const double seconds = static_cast<double>(*validity) / 1000.0;
  // The handler does not tell which window asked, so every open code window gets the time.
  for (const auto& wnd : openCodeWindows()) wnd->onCountDown(seconds, VerifyCodeCountdown::KIND_VALIDITY);
}

void PlayerInfoWnd::repVerifyIsYes(const engine::Json& body) {
  // A missing `re` counts as a failed check. On success the loading view is left alone, since
  // submitData goes on with the actual request.
  if (RecordText::integer(body, "re").value_or(0) != 1) {
    Toast::getInstance().show(std::string("验证码验证失败，请重新提交!"));
    LoadingView::getInstance().hide();
    return;
  }
  const std::string number = RecordText::field(body, "id");
  if (std::shared_ptr<ChangePhoneWnd> change = m_changePhoneWnd.lock(); change && change->isOpen()) {
    // The confirmed number tells the step: the old phone number means step 1, any other the new
    // number of step 2.
    change->submitData(number == change->getOldPhoneNum() ? 1 : 2);
  }
  // These two windows have a single step, so they get 0. Each window is tested separately and acts
  // only while it is open.
  if (auto active = m_phoneActiveWnd.lock(); active && active->isOpen()) active->submitData(0);
  if (auto bind = m_bindPhoneWnd.lock(); bind && bind->isOpen()) bind->submitData(0);
}

}  // namespace app

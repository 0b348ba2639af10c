/*
 * Carries a sign-in from the host's phone information to the login request, and keeps saved
 * accounts, visitor data and flags between runs. The host's answer is copied into the global
 * settings first, and the socket is opened only if the network mode then passes; the login request
 * is later built from those same settings. Account operations share one pattern: read the whole
 * list from the protected store, change the copy, and write it back. A change that is not written
 * back is therefore lost, which some early returns rely on.
 */
#include "app/hall/data/LoginInfo.h"

#include "app/common/Singletons.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "app/common/DevicePlatform.h"
#include "app/common/NativeCall.h"
#include "app/common/config.h"
#include "app/hall/common/CommonDialog.h"
#include "app/hall/common/LoadingView.h"
#include "app/common/Log.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "app/hall/data/regionConfig.h"
#include "app/hall/network/HttpManager.h"
#include "app/hall/network/SocketManager.h"
#include "app/hall/network/socketCmd.h"
#include "app/hall/socket/HallSocketCmd.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ProtectedStore.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"

namespace app {
namespace {

constexpr const char* kTag = "LoginInfo";
constexpr int kWeChatAuthorised = 0;
constexpr int kWeChatNotInstalled = -8;
constexpr int kVisitorNumberLow = 1000;
constexpr int kVisitorNumberHigh = 10000;

Singleton<LoginInfo>& instance() {
  static Singleton<LoginInfo> service;
  return service;
}

// Two stores with the same interface: store() takes counters and flags, vault() takes accounts,
// tokens and the visitor id. A key must be read through the one it was written with.
engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
engine::KeyValueStore& vault() { return engine::ProtectedStore::getInstance(); }

// A text field of the host's answer: a text as it is, a whole number in decimal (some hosts
// send the device id as a number). Anything else is of no use.
std::optional<std::string> textField(const engine::Json& reply, std::string_view key) {
  if (!engine::jsonHas(reply, key)) return std::nullopt;
  const engine::Json& value = reply.at(std::string(key));
  if (value.is_string()) return value.get<std::string>();
  if (auto whole = engine::jsonAsInt64(value)) return std::to_string(*whole);
  return std::nullopt;
}

// A whole-number field: a JSON integer (or integral double) in range, or a text of one.
std::optional<int> intField(const engine::Json& reply, std::string_view key) {
  if (!engine::jsonHas(reply, key)) return std::nullopt;
  const engine::Json& value = reply.at(std::string(key));
  std::optional<std::int64_t> whole = engine::jsonAsInt64(value);
  // A number sent as text is decoded as JSON, so "3" gives 3, while a text that decodes to
  // something other than a number leaves the field without a value.
  if (!whole && value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (auto decoded = engine::decodeJson(text); decoded && decoded->is_number()) {
      whole = engine::jsonAsInt64(*decoded);
    }
  }
  // The range is checked on the 64-bit value, because the cast below would otherwise turn
  // 4294967297 into 1 on the usual platforms.
  if (!whole || *whole < INT32_MIN || *whole > INT32_MAX) return std::nullopt;
  return static_cast<int>(*whole);
}

// An absent value leaves the setting as it was, and only the key is logged, not the setting's
// content.
template <class T>
void copyInto(T& setting, const std::optional<T>& value, std::string_view key) {
  if (value) {
    setting = *value;
  } else {
    Log::i(kTag, "phone information keeps", key);
  }
}

// --- saved accounts ------------------------------------------------------------------------

// The saved list; an empty, unreadable or non-list value (the "{}" of a cleared list
// included) is an empty list.
engine::Json readAccounts() {
  const std::string text = vault().getStringForKey(LoginInfo::kAccountKey, "");
  std::optional<engine::Json> list = engine::decodeJson(text);
  if (!list || !list->is_array()) return engine::Json::array();
  return std::move(*list);
}

void writeAccounts(const engine::Json& list) {
  vault().setStringForKey(LoginInfo::kAccountKey, engine::encodeJson(list));
}

// A missing field, or a record that is not an object, reads as JSON null, so callers can compare
// fields without checking that they exist.
engine::Json fieldOf(const engine::Json& record, const char* key) {
  if (record.is_object()) {
    auto it = record.find(key);
    if (it != record.end()) return *it;
  }
  return nullptr;
}

// Since missing fields read as null, two records that both lack "pwd" count as equal in that
// field. Other fields, such as "status", play no part in the comparison.
bool samePair(const engine::Json& a, const engine::Json& b) {
  return fieldOf(a, "act") == fieldOf(b, "act") && fieldOf(a, "pwd") == fieldOf(b, "pwd");
}

bool holdsPair(const engine::Json& list, const engine::Json& record) {
  for (const engine::Json& saved : list) {
    if (samePair(saved, record)) return true;
  }
  return false;
}

// Position 0 is the account getLastAccount returns, so inserting at the front is what makes a
// record the current one.
void putFirst(engine::Json& list, const engine::Json& record) {
  list.insert(list.begin(), record);
}

// Logs the calling method's name but not the record, which may hold a password.
bool isAccountRecord(const engine::Json& record, const char* caller) {
  if (record.is_object()) return true;
  Log::i(kTag, caller, "ignores a record that is not an object");
  return false;
}

// The result is used as one of three parts of a visitor id. An empty result from the secure source
// is the only way into the fallback below.
int secureVisitorNumber() {
  if (auto n = engine::secureRandomInt(kVisitorNumberLow, kVisitorNumberHigh)) {
    return static_cast<int>(*n);
  }
  // The secure source is unreadable only on a broken system; an id from the seeded generator
  // still lets the player in, and it is freshly seeded from the best source there is.
  Log::print("LoginInfo: the secure random source is unavailable; visitor id from the generator");
  engine::Random::getInstance().seedFromOs();
  return engine::Random::getInstance().nextInt(kVisitorNumberLow, kVisitorNumberHigh);
}

}  // namespace

LoginInfo& LoginInfo::getInstance() {
  return instance().get();
}

void LoginInfo::releaseInstance() { instance().release(); }

void LoginInfo::cleanup() { releaseInstance(); }

// The callback is a member, so it goes away with the instance: after releaseInstance it has to be
// installed again before exitApp has any effect.
void LoginInfo::setAppExit(std::function<void()> exitApp) { m_appExit = std::move(exitApp); }

void LoginInfo::exitApp() const {
  if (m_appExit) m_appExit();
}

LoginInfo& kLoginInfo() { return LoginInfo::getInstance(); }

// --- phone information and connection ----------------------------------------------------------

void LoginInfo::getPhoneInfoAndLink() {
  // The callback finds the service afresh: it runs 0.1 s after the host's answer.
  NativeCall::getInstance().callNative(
      engine::Json{{"cmd", NativeCall::CMD_GET_PHONEINFO}},
      [](const engine::Json& reply) { kLoginInfo().getPhoneInfoCallBack(reply); });
}

void LoginInfo::getPhoneInfoCallBack(const engine::Json& reply) {
  if (!reply.is_object()) {
    Log::i(kTag, "no phone information");
    return;
  }
  Config& g = G();
  copyInto(g.IMEI, textField(reply, "imei"), "imei");
  copyInto(g.MODEL, textField(reply, "model"), "model");
  copyInto(REGION, intField(reply, "pu"), "pu");
  copyInto(g.SPID, intField(reply, "spid"), "spid");
  copyInto(g.VERSION, textField(reply, "version"), "version");
  copyInto(g.NETMODE, intField(reply, "netmode"), "netmode");
  // This comes after all the copies, so the connection starts with the new settings in place. If
  // the answer had no usable "netmode", the check runs on the value already held.
  if (checkNetWork(g.NETMODE)) SocketManager::getInstance().openSocket();
}

bool LoginInfo::checkNetWork(int mode) {
  if (mode > 0) return true;
  // The dialog is built on a later scheduler tick, not inside this call, so the caller gets false
  // before anything appears on screen.
  engine::Director::getInstance().getScheduler().scheduleOnce(
      [] {
        CommonDialogData data;
        data.type = 2;
        data.title = "提示";
        data.yesTitle = "退出游戏";
        data.cancelTitle = "关闭";
        data.content = kNoNetworkText;
        data.yesCallback = [] {
          // The dialog may outlive the service; the exit is asked of the one in force.
          if (const auto& exitApp = kLoginInfo().m_appExit) exitApp();
        };
        UIManager::getInstance().pushWnd<CommonDialog>(std::move(data));
        LoadingView::getInstance().hide();
      },
      engine::secondsToTicks(kNoNetworkDialogDelay));
  return false;
}

// --- WeChat ------------------------------------------------------------------------------------

void LoginInfo::weChatLoginCallBack(const engine::Json& reply) {
  // The fallback INT32_MIN equals neither 0 nor -8, so an answer without a usable code takes the
  // last path: the loading view is hidden and no toast appears.
  const int errCode = engine::jsonInt(reply, "errCode", INT32_MIN);
  if (errCode == kWeChatAuthorised) {
    // The spinner first: the request may be refused at once, and its failure hides it.
    LoadingView::getInstance().show(kLoggingInText);
    HttpManager::getWeChatAccess_token(reply);
    return;
  }
  LoadingView::getInstance().hide();
  if (errCode == kWeChatNotInstalled) Toast::getInstance().show(kNoWeChatText);
}

std::string LoginInfo::getAccessToken() const {
  return vault().getStringForKey(kAccessTokenKey, "");
}

std::string LoginInfo::getOpenId() const { return vault().getStringForKey(kOpenIdKey, ""); }

std::string LoginInfo::getRefreshToken() const {
  return vault().getStringForKey(kRefreshTokenKey, "");
}

// Keys are handled one by one, so a reply with only a new access token leaves the stored open id
// and refresh token untouched.
void LoginInfo::recordWeChatTokens(const engine::Json& reply) {
  if (!reply.is_object()) return;
  for (std::string_view key : {kAccessTokenKey, kOpenIdKey, kRefreshTokenKey}) {
    auto it = reply.find(std::string(key));
    if (it != reply.end() && it->is_string()) {
      vault().setStringForKey(key, it->get_ref<const std::string&>());
    }
  }
}

// An empty text reads the same as a key that was never written, because getRefreshToken also
// defaults to "".
void LoginInfo::clearRefreshToken() { vault().setStringForKey(kRefreshTokenKey, ""); }

// --- login request -----------------------------------------------------------------------------

int LoginInfo::osCodeFor(int current) {
  switch (devicePlatform()) {
    case DevicePlatform::Android:
    case DevicePlatform::Windows:
      return 1;
    case DevicePlatform::IOS:
    case DevicePlatform::Mac:
      return 2;
    case DevicePlatform::Linux:
      break;
  }
  return current;
}

engine::Json LoginInfo::loginRequestBody() const {
  const Config& g = G();
  return engine::Json{
      {"os", g.OS},
      {"sp", g.SPID},
      {"ve", g.VERSION},
      {"neF", g.NETMODE},
      {"ac", g.WX_OPENID},
      {"niN", g.WX_NAME},
      {"se", g.WX_SEX},
      {"wxP", g.WX_PR},
      {"wxC", g.WX_CITY},
      {"wxC0", g.WX_CO},
      {"he", g.WX_HEAD},
      {"gaI", g.CONFIG_GAEMID},
      {"apI", g.WX_APP_ID},
  };
}

void LoginInfo::requestLogin() {
  // OS has to be set before loginRequestBody runs, since the body reads it from the same settings.
  G().OS = osCodeFor(G().OS);
  // The body carries the account's open id: it is not logged.
  Log::i(kTag, "login request", HallSocketCmd::CODE_SEND_LOGIN);
  SocketManager::getInstance().send(CODE_TYPE_HALL, HallSocketCmd::CODE_SEND_LOGIN,
                                    loginRequestBody());
}

// --- saved accounts ----------------------------------------------------------------------------

void LoginInfo::recordAccountInfo(const engine::Json& record) {
  if (!isAccountRecord(record, "recordAccountInfo")) return;
  engine::Json list = readAccounts();
  // A known pair is not moved to the front: with [B, A] saved, recording A leaves [B, A], and
  // getLastAccount still gives B.
  if (holdsPair(list, record)) return;
  putFirst(list, record);
  writeAccounts(list);
}

void LoginInfo::recordAccountInfoAndClearOld(const engine::Json& record) {
  if (!isAccountRecord(record, "recordAccountInfoAndClearOld")) return;
  engine::Json list = readAccounts();
  // The removal touches only the copy in memory. With [A, B] saved, recording C stores [C, B], but
  // recording B finds it in the shortened list and returns, so [A, B] stays stored.
  if (!list.empty()) list.erase(list.begin());
  if (holdsPair(list, record)) return;
  putFirst(list, record);
  writeAccounts(list);
}

void LoginInfo::changeAccountPwd(const engine::Json& record) {
  if (!isAccountRecord(record, "changeAccountPwd")) return;
  engine::Json list = readAccounts();
  const engine::Json act = fieldOf(record, "act");
  // The loop takes a reference, so the assignment edits the list itself. It stops at the first
  // match, and later records with the same "act" keep their passwords.
  for (engine::Json& saved : list) {
    if (saved.is_object() && fieldOf(saved, "act") == act) {
      saved["pwd"] = fieldOf(record, "pwd");
      break;
    }
  }
  writeAccounts(list);
}

bool LoginInfo::delAccountInfo(std::size_t position) {
  engine::Json list = readAccounts();
  if (position >= list.size()) return false;
  // The status must be read before the erase, after which the position refers to the next record
  // or to none. The fallback -1 keeps a record without a status from counting as a visitor.
  const bool visitor = engine::jsonInt(list[position], "status", -1) == 0;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(position));
  if (visitor) {
    store().setIntegerForKey(kVisitorRegisterKey, getVisitorRegisterTime() - 1);
  }
  writeAccounts(list);
  return true;
}

bool LoginInfo::changeAccountInfo(std::size_t position) {
  engine::Json list = readAccounts();
  // This also rejects every position for an empty list, so list[0] below exists.
  if (position >= list.size()) return false;
  // A swap, not a move to the front: position 2 of [A, B, C] gives [C, B, A]. Position 0 leaves
  // the order unchanged.
  std::swap(list[0], list[position]);
  writeAccounts(list);
  return true;
}

std::optional<engine::Json> LoginInfo::getLastAccount() const {
  engine::Json list = readAccounts();
  if (list.empty()) return std::nullopt;
  return std::move(list[0]);
}

// Unlike readAccounts, this tells a cleared list from an unreadable one: a stored "{}" gives an
// empty array, while undecodable text or another kind of value gives nothing.
std::optional<engine::Json> LoginInfo::getAccountRecord() const {
  const std::string text = vault().getStringForKey(kAccountKey, "");
  std::optional<engine::Json> list = engine::decodeJson(text);
  if (!list) return std::nullopt;
  if (list->is_object() && list->empty()) return engine::Json::array();
  if (!list->is_array()) return std::nullopt;
  return list;
}

void LoginInfo::clearAccountInfo() {
  // An empty object is stored here instead of an array; readAccounts and getAccountRecord both
  // turn it into an empty list.
  writeAccounts(engine::Json::object());
  store().setIntegerForKey(kVisitorRegisterKey, 0);
  store().setIntegerForKey(kVisitorActiveKey, 0);
}

// --- visitor -----------------------------------------------------------------------------------

void LoginInfo::recordVisitorAccountInfo(std::string_view visitorId) {
  vault().setStringForKey(kVisitorAccountKey, visitorId);
}

std::string LoginInfo::getVisitorAccount() const {
  return vault().getStringForKey(kVisitorAccountKey, "");
}

std::string LoginInfo::createVisitorAccount(std::int64_t seconds) {
  const int a = secureVisitorNumber();
  const int b = secureVisitorNumber();
  const int c = secureVisitorNumber();
  // For example, 1700000000 seconds with 1234, 5678 and 9012 gives
  // "visitor1700000000123456789012". A part can have four or five digits, so the id's length
  // varies.
  return fmt::format("visitor{}{}{}{}", seconds, a, b, c);
}

std::string LoginInfo::createVisitorAccount() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return createVisitorAccount(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void LoginInfo::recordVisitorRegister() {
  // Read, add one, write back: the first call stores 1, as an unset counter reads 0.
  // delAccountInfo takes one off again when a visitor record is removed.
  store().setIntegerForKey(kVisitorRegisterKey, getVisitorRegisterTime() + 1);
}

int LoginInfo::getVisitorRegisterTime() const {
  return store().getIntegerForKey(kVisitorRegisterKey, 0);
}

void LoginInfo::recordVisitorActive() {
  store().setIntegerForKey(kVisitorActiveKey, getVisitorActiveTime() + 1);
}

int LoginInfo::getVisitorActiveTime() const {
  return store().getIntegerForKey(kVisitorActiveKey, 0);
}

// --- flags -------------------------------------------------------------------------------------

bool LoginInfo::getIsNewer() const { return store().getBoolForKey(kIsNewerKey, true); }

void LoginInfo::setIsNewer(bool isNewer) { store().setBoolForKey(kIsNewerKey, isNewer); }

bool LoginInfo::getIsReview() const { return store().getBoolForKey(kIsReviewKey, false); }

void LoginInfo::setIsReview() { store().setBoolForKey(kIsReviewKey, true); }

}  // namespace app

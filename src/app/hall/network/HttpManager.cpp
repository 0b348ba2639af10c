#include "app/hall/network/HttpManager.h"

#include "app/common/Singletons.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/config.h"
#include "app/hall/common/Log.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "engine/files/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app {
namespace {

constexpr const char* kTag = "HttpManager";

// The client of the hall's HTTP work and its place in the frame's I/O step.
struct Client {
  Client() {
    poller = engine::Director::getInstance().addIoPoller([] {
      // A completion may release the client; HttpClient allows its own destruction there.
      if (Client* c = slot().find()) c->http.poll();
    });
  }
  ~Client() { engine::Director::getInstance().removeIoPoller(poller); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  static Singleton<Client>& slot() {
    static Singleton<Client> client;
    return client;
  }

  engine::HttpClient http;
  engine::PollerHandle poller = 0;
};

HttpManager::SignInLink& signInLink() {
  static ProcessValue<HttpManager::SignInLink> link;
  return link.get();
}

engine::HttpClient& http() { return Client::slot().get().http; }

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool isHttpAddress(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// --- downloads ---------------------------------------------------------------------------------

enum class Kind { Image, Json };

bool startDownload(std::string_view url, std::string_view fileName, Kind kind, const JsonDownload& json = {}) {
  const char* what = kind == Kind::Image ? "image" : "json";
  if (!isHttpAddress(url)) {
    Log::i(kTag, what, "download refused: not an http or https address");
    return false;
  }
  if (G().CACHEDIR.empty()) {
    Log::i(kTag, what, "download refused: no cache folder");
    return false;
  }
  const bool ownFolder = kind == Kind::Json && !json.folder.empty();
  if (ownFolder) {
    if (const engine::PathError error = engine::checkRelativePath(json.folder); error != engine::PathError::None) {
      Log::i(kTag, what, "download refused: folder", engine::pathErrorText(error));
      return false;
    }
  }
  const std::string cacheDir = ownFolder ? G().CACHEDIR + json.folder : G().CACHEDIR;
  engine::SafePath target = engine::joinSafe(cacheDir, fileName);
  if (!target) {
    Log::i(kTag, what, "download refused: file name", engine::pathErrorText(target.error));
    return false;
  }
  if (!engine::makeDirectories(cacheDir, 0700)) {
    Log::i(kTag, what, "download refused: the cache folder cannot be made");
    return false;
  }

  engine::HttpRequest request;
  request.url = std::string(url);
  request.saveTo = target.path;
  request.connectTimeout = HttpManager::kConnectTimeout;
  request.totalTimeout = kind == Kind::Image ? HttpManager::kImageTimeout : HttpManager::kJsonTimeout;
  request.maxBodyBytes = kind == Kind::Image ? HttpManager::kMaxImageBytes : json.maxBytes;

  // The completion holds only the name and the kind: the windows that hear of it are those
  // open when it arrives, found through the window stack at that moment.
  http()
      .get(std::move(request),
           [name = std::string(fileName), kind, what, handOff = kind == Kind::Json && json.handOff,
            saved = target.path](const engine::HttpResult& result) {
             if (result.failed) {
               Log::i(kTag, what, "download failed", name, result.error);
               return;
             }
             if (result.status != 200 || !result.saved) {
               Log::i(kTag, what, "download status", result.status, name);
               return;
             }
             // The file was written behind the file service's back.
             engine::FileUtils::getInstance().purgeCachedEntries();
             if (kind == Kind::Image) {
               UIManager::getInstance().onResponseNetImg(name);
             } else {
               UIManager::getInstance().onResponseNetJson(name);
             }
             if (handOff) engine::FileUtils::getInstance().removeFile(saved);
           })
      .detach();
  return true;
}

// --- WeChat ------------------------------------------------------------------------------------

// The player is never left before a spinner: every dead end of the sign-in ends here.
void failSignIn(std::string_view why, const char* toast = HttpManager::kLoginFailedText) {
  Log::i(kTag, "WeChat sign-in stops:", why);
  LoadingView::getInstance().hide();
  Toast::getInstance().show(toast);
}

std::optional<std::string> nonEmptyText(const engine::Json& record, std::string_view key) {
  std::string value = engine::jsonString(record, key, "");
  if (value.empty()) return std::nullopt;
  return value;
}

using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;
using ReplyHandler = std::function<void(const engine::Json& reply)>;

std::string weChatAddress(std::string_view path, Query query) {
  std::string url = G().WX_API_BASE;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += path;
  char separator = '?';
  for (const auto& [key, value] : query) {
    url += separator;
    url += key;
    url += '=';
    url += HttpManager::encodeQueryValue(value);
    separator = '&';
  }
  return url;
}

// GET of one sign-in step. The address holds credentials: it lives in the request alone and
// is never logged. `onReply` gets the decoded record of a 200 answer.
void weChatGet(const char* step, std::string url, ReplyHandler onReply) {
  engine::HttpRequest request;
  request.url = std::move(url);
  request.connectTimeout = HttpManager::kConnectTimeout;
  request.totalTimeout = HttpManager::kWeChatTimeout;
  request.maxBodyBytes = HttpManager::kMaxWeChatBytes;
  http()
      .get(std::move(request),
           [step, onReply = std::move(onReply)](const engine::HttpResult& result) {
             if (result.failed) return failSignIn(fmt::format("{}: no answer", step));
             if (result.status != 200) {
               return failSignIn(fmt::format("{}: status {}", step, result.status));
             }
             std::optional<engine::Json> reply = engine::decodeJson(result.body);
             if (!reply || !reply->is_object()) {
               return failSignIn(fmt::format("{}: the answer is not a record", step));
             }
             onReply(*reply);
           })
      .detach();
}

// A reply's error code; 0 when it carries none.
int errcodeOf(const engine::Json& reply) {
  if (!engine::jsonHas(reply, "errcode")) return 0;
  return engine::jsonInt(reply, "errcode", -1);
}

}  // namespace

bool HttpManager::getNetworkImage(std::string_view url, std::string_view fileName) {
  return startDownload(url, fileName, Kind::Image);
}

bool HttpManager::getNetworkJson(std::string_view url, std::string_view fileName) {
  return startDownload(url, fileName, Kind::Json);
}

bool HttpManager::getNetworkJson(std::string_view url, std::string_view fileName, const JsonDownload& target) {
  return startDownload(url, fileName, Kind::Json, target);
}

void HttpManager::getWeChatAccess_token(const engine::Json& record) {
  const std::optional<std::string> appid = nonEmptyText(record, "appid");
  // The app secret is held here, and in the request's address, for this one request only.
  const std::optional<std::string> secret = nonEmptyText(record, "secret");
  const std::optional<std::string> code = nonEmptyText(record, "code");
  if (!appid || !secret || !code) return failSignIn("access token: appid, secret or code missing");
  weChatGet("access token",
            weChatAddress(kAccessTokenPath, {{"appid", *appid},
                                             {"secret", *secret},
                                             {"code", *code},
                                             {"grant_type", "authorization_code"}}),
            [](const engine::Json& reply) {
              const int errcode = errcodeOf(reply);
              if (errcode == kErrInvalidCode) return failSignIn("access token: invalid code");
              if (errcode != 0) return failSignIn(fmt::format("access token: errcode {}", errcode));
              if (signInLink().recordTokens) signInLink().recordTokens(reply);
              getWeChatUserInfo(reply);
            });
}

void HttpManager::getWeChatRefresh_token(const engine::Json& record) {
  const std::optional<std::string> refreshToken = nonEmptyText(record, "refresh_token");
  if (!refreshToken) return failSignIn("refresh: no refresh token");
  weChatGet("refresh",
            weChatAddress(kRefreshTokenPath, {{"appid", G().WX_APP_ID},
                                              {"grant_type", "refresh_token"},
                                              {"refresh_token", *refreshToken}}),
            [openid = engine::jsonString(record, "openid", "")](const engine::Json& reply) {
              const int errcode = errcodeOf(reply);
              if (errcode == kErrInvalidRefreshToken) {
                if (signInLink().clearRefreshToken) signInLink().clearRefreshToken();
                return failSignIn("refresh: the refresh token has expired", kAuthExpiredText);
              }
              if (errcode != 0) return failSignIn(fmt::format("refresh: errcode {}", errcode));
              if (signInLink().recordTokens) signInLink().recordTokens(reply);
              engine::Json next = reply;
              if (!nonEmptyText(next, "openid") && !openid.empty()) next["openid"] = openid;
              getWeChatUserInfo(next);
            });
}

void HttpManager::getWeChatUserInfo(const engine::Json& record) {
  const std::optional<std::string> accessToken = nonEmptyText(record, "access_token");
  const std::optional<std::string> openid = nonEmptyText(record, "openid");
  if (!accessToken || !openid) return failSignIn("user info: access token or open id missing");
  weChatGet("user info",
            weChatAddress(kUserInfoPath, {{"access_token", *accessToken}, {"openid", *openid}}),
            [](const engine::Json& reply) {
              const int errcode = errcodeOf(reply);
              if (errcode != 0) return failSignIn(fmt::format("user info: errcode {}", errcode));
              std::optional<std::string> userOpenid = nonEmptyText(reply, "openid");
              if (!userOpenid) return failSignIn("user info: no open id");
              Config& g = G();
              g.WX_OPENID = std::move(*userOpenid);
              g.WX_NAME = engine::jsonString(reply, "nickname", "");
              g.WX_PR = engine::jsonString(reply, "province", "");
              g.WX_CITY = engine::jsonString(reply, "city", "");
              g.WX_CO = engine::jsonString(reply, "country", "");
              g.WX_HEAD = engine::jsonString(reply, "headimgurl", "");
              g.WX_SEX = engine::jsonInt(reply, "sex", 0);
              if (signInLink().link) signInLink().link();
            });
}

std::string HttpManager::encodeQueryValue(std::string_view value) {
  return engine::HttpClient::escapeQueryValue(value);
}

void HttpManager::setSignInLink(SignInLink link) { signInLink() = std::move(link); }

std::size_t HttpManager::pendingCount() {
  const Client* client = Client::slot().find();
  return client ? client->http.pendingCount() : 0;
}

void HttpManager::releaseInstance() { Client::slot().release(); }

}  // namespace app

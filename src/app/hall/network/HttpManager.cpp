/*
 * Fetches pictures and JSON files into the cache folder, keeps one head picture per user, and
 * walks the WeChat sign-in from code or refresh token to the user's profile. All requests share
 * one HttpClient inside Client, which is created on first use and polled from the Director's I/O
 * step, so results arrive in later callbacks. General downloads report to the open windows through
 * UIManager, head pictures to the askers that still wait, and the sign-in through the SignInLink
 * callbacks, which have to be set beforehand.
 */
#include "app/hall/network/HttpManager.h"

#include "app/common/Singletons.h"

#include <functional>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <vector>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "app/common/config.h"
#include "app/common/Log.h"
#include "app/hall/common/LoadingView.h"
#include "app/hall/common/Toast.h"
#include "app/hall/common/UIManager.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/render/ImageCheck.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/util/Json.h"

namespace app {

// Owned by the caller through HeadPicture::request, while the download table keeps just a weak
// pointer. Dropping the request therefore silences the callback but does not stop the download.
struct HttpManager::HeadAsker {
  std::function<void(const std::string& file)> onSaved;
};

namespace {

constexpr const char* kTag = "HttpManager";

// The client of the hall's HTTP work and its place in the frame's I/O step.
// One head-picture download and the askers waiting on it.
struct HeadDownload {
  // The address being fetched; after a success it is stored beside the picture to tell later
  // whether the picture is still current.
  std::string url;
  std::vector<std::weak_ptr<HttpManager::HeadAsker>> askers;
  engine::HttpRequestHandle handle;
};

// The poller lambda looks the client up on each run instead of capturing this, so it finds nothing
// once the client has been released.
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
  // Declared after http, so it is destroyed first: the download handles go while the HttpClient
  // they came from still exists.
  std::map<std::int64_t, HeadDownload> heads;  // by user id
};

// Kept apart from Client, so releaseInstance leaves the callbacks in place.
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

// Makes every check before the request is built and returns false if one fails. True means only
// that the request was started; a later failure is logged, and no window is told.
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
  // The folder is appended as it stands, so CACHEDIR must end in a separator for the folder to lie
  // inside it.
  const std::string cacheDir = ownFolder ? G().CACHEDIR + json.folder : G().CACHEDIR;
  engine::SafePath target = engine::joinSafe(cacheDir, fileName);
  if (!target) {
    Log::i(kTag, what, "download refused: file name", engine::pathErrorText(target.error));
    return false;
  }
  // Mode 0700 gives access to the owner alone.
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
             // An answered request is not yet a success: an error page also arrives without a
             // transport failure, so both status 200 and a saved file are required.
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
             // A hand-off file is deleted as soon as the windows have been told, so a window that
             // wants it must read it inside onResponseNetJson.
             if (handOff) engine::FileUtils::getInstance().removeFile(saved);
           })
      .detach();
  return true;
}

// --- head pictures -----------------------------------------------------------------------------

std::string readKeptAddress(const std::string& file) {
  // A missing address file gives an empty text, which can never equal a requested address because
  // isHeadPictureAddress refuses empty ones; the picture is then fetched again.
  std::ifstream in(file + ".url", std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Written after the picture, so an address is never kept for a file that is not there.
void keepAddress(const std::string& file, const std::string& url) {
  std::ofstream out(file + ".url", std::ios::binary | std::ios::trunc);
  // No line break is added, because getHeadPicture compares the whole file with the address.
  out << url;
}

void finishHeadDownload(std::int64_t userId, const std::string& file, const engine::HttpResult& result) {
  Client* client = Client::slot().find();
  if (!client) return;
  auto it = client->heads.find(userId);
  if (it == client->heads.end()) return;
  // Out of the table before anyone hears of it: an asker may ask again from its callback.
  HeadDownload done = std::move(it->second);
  client->heads.erase(it);
  // The askers are not called on failure. Since the entry has already left the table, the next
  // getHeadPicture for this user starts a new request.
  if (result.failed || result.status != 200 || !result.saved) {
    Log::i(kTag, "head picture not saved", userId, result.status, result.error);
    return;
  }
  keepAddress(file, done.url);
  // The file was written behind the file service's and the texture cache's backs.
  engine::FileUtils::getInstance().purgeCachedEntries();
  // The file name depends on the user id alone, so a new picture has the same key as the old one,
  // and a cached texture would go on showing the old picture.
  engine::TextureCache::getInstance().removeTextureForKey(file);
  // The list walked here is the local one, so a callback that asks for the same user again adds to
  // a new table entry and does not disturb the loop.
  for (const auto& weak : done.askers) {
    if (auto asker = weak.lock(); asker && asker->onSaved) {
      const auto onSaved = asker->onSaved;  // the callback may drop its own hold
      engine::guardedCall("head picture", [&] { onSaved(file); });
    }
  }
}

// --- WeChat ------------------------------------------------------------------------------------

// The player is never left before a spinner: every dead end of the sign-in ends here.
void failSignIn(std::string_view why, const char* toast = HttpManager::kLoginFailedText) {
  Log::i(kTag, "WeChat sign-in stops:", why);
  LoadingView::getInstance().hide();
  Toast::getInstance().show(toast);
}

// Treats a missing key and an empty text alike, so callers test one condition for both.
std::optional<std::string> nonEmptyText(const engine::Json& record, std::string_view key) {
  std::string value = engine::jsonString(record, key, "");
  if (value.empty()) return std::nullopt;
  return value;
}

using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;
using ReplyHandler = std::function<void(const engine::Json& reply)>;

// Trailing slashes of the base are cut so that a path opening with one does not double it. With
// base "B/", path "/x" and the pairs a=1 and b=2 the result is "B/x?a=1&b=2". Only the values are
// escaped; keys must already be fit for an address.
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
  // A missing answer, a status other than 200 and a body that is not a JSON object all end in
  // failSignIn, so onReply can rely on an object. It still has to look at the error code, which
  // comes inside a 200 answer.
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
  // An error code that is present but cannot be read as a number becomes -1, so callers count it
  // as an error and not as success.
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
              // The tokens are recorded before the profile is requested, so they are kept even
              // when that next step fails.
              if (signInLink().recordTokens) signInLink().recordTokens(reply);
              getWeChatUserInfo(reply);
            });
}

// Takes the app id from the configuration, unlike getWeChatAccess_token, which reads it from the
// record. The open id is copied into the callback because the record may be gone when the answer
// arrives.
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
                // Only this error code clears the stored refresh token; other errors leave it as
                // it is.
                if (signInLink().clearRefreshToken) signInLink().clearRefreshToken();
                return failSignIn("refresh: the refresh token has expired", kAuthExpiredText);
              }
              if (errcode != 0) return failSignIn(fmt::format("refresh: errcode {}", errcode));
              if (signInLink().recordTokens) signInLink().recordTokens(reply);
              engine::Json next = reply;
              // The profile request needs an open id. If the reply has none, the caller's is
              // filled in; one in the reply wins.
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
              // Checked before the first write to the configuration, so a reply without an open id
              // leaves the earlier WX_ values untouched.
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
              // Called last, when all the WX_ fields hold the new profile and the callback can
              // read them.
              if (signInLink().link) signInLink().link();
            });
}

std::string HttpManager::encodeQueryValue(std::string_view value) {
  return engine::HttpClient::escapeQueryValue(value);
}

void HttpManager::setSignInLink(SignInLink link) { signInLink() = std::move(link); }

bool HttpManager::isHeadPictureAddress(std::string_view iconText) {
  if (iconText.empty() || iconText.size() > kMaxHeadAddressBytes || !isHttpAddress(iconText)) return false;
  const std::size_t hostStart = iconText.find("://") + 3;
  const std::size_t hostEnd = iconText.find_first_of("/?#", hostStart);
  const std::string_view host = iconText.substr(hostStart, hostEnd == std::string_view::npos ? hostEnd : hostEnd - hostStart);
  // No user part, no blank and no control character in an address we fetch.
  if (host.empty() || host.find('@') != std::string_view::npos) return false;
  for (const char c : iconText) {
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative and
    // be refused as control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return false;
  }
  return true;
}

// User 42 gets "42.jpg" in the cache folder, whatever format the picture has. An empty result
// means there is no usable place for the file.
std::string HttpManager::headPictureFile(std::int64_t userId) {
  if (userId <= 0 || G().CACHEDIR.empty()) return {};
  engine::SafePath path = engine::joinSafe(G().CACHEDIR, std::to_string(userId) + ".jpg");
  return path ? path.path : std::string();
}

// The result may hold a file, a request, both or neither. A current picture comes as a file alone;
// an outdated one comes with a request, so the caller can show it until onSaved reports the new
// one. The caller must keep the request for as long as it wants that call.
HttpManager::HeadPicture HttpManager::getHeadPicture(std::int64_t userId, std::string_view iconText,
                                                     std::function<void(const std::string& file)> onSaved) {
  HeadPicture picture;
  if (!isHeadPictureAddress(iconText)) return picture;
  const std::string file = headPictureFile(userId);
  if (file.empty()) return picture;
  const std::string url(iconText);
  if (engine::FileUtils::getInstance().isFileExist(file)) {
    picture.file = file;
    if (readKeptAddress(file) == url) return picture;  // the picture of this very address
  }
  auto asker = std::make_shared<HeadAsker>(HeadAsker{std::move(onSaved)});
  picture.request = asker;
  Client& client = Client::slot().get();
  if (auto it = client.heads.find(userId); it != client.heads.end()) {
    it->second.askers.push_back(asker);  // one request per user at a time
    return picture;
  }
  if (!engine::makeDirectories(G().CACHEDIR, 0700)) {
    Log::i(kTag, "head picture refused: the cache folder cannot be made");
    // No download will follow, so the caller gets no request to wait on; an older picture found
    // above is still returned.
    picture.request.reset();
    return picture;
  }
  engine::HttpRequest request;
  request.url = url;
  request.saveTo = file;
  request.connectTimeout = kConnectTimeout;
  request.totalTimeout = kImageTimeout;
  request.maxBodyBytes = kMaxImageBytes;
  request.acceptBody = [userId](const std::string& body) {
    const Client* c = Client::slot().find();
    if (!c) return false;
    // Kept even when nobody waits any more (its window closed): the cache serves the next one.
    if (c->heads.find(userId) == c->heads.end()) return false;
    return engine::isImageWithin(body, kMaxHeadSide);
  };
  // The entry must exist before the answer does, because acceptBody and finishHeadDownload both
  // look it up by user id and give up without it. The reference stays valid until get returns only
  // if the completion runs in a later poll, since finishing erases the entry.
  HeadDownload& download = client.heads[userId];
  download.url = url;
  download.askers.push_back(asker);
  download.handle = client.http.get(std::move(request), [userId, file](const engine::HttpResult& result) {
    finishHeadDownload(userId, file, result);
  });
  return picture;
}

std::size_t HttpManager::pendingCount() {
  // Uses find and not get, so asking for the count does not create a client. The number covers
  // every request of the shared HttpClient, not just head pictures.
  const Client* client = Client::slot().find();
  return client ? client->http.pendingCount() : 0;
}

void HttpManager::releaseInstance() { Client::slot().release(); }

}  // namespace app

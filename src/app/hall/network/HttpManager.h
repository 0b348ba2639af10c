#pragma once
// HTTP work of the hall: downloads of images and JSON documents into the cache folder, and the
// three requests of WeChat's web sign-in (OAuth 2.0 authorisation-code flow).
//
// Downloads (getNetworkImage, getNetworkJson). The address must be http or https. The file name
// must be one bare name inside the cache folder `G().CACHEDIR`: empty, ".", "..", absolute
// names and names holding a separator, a backslash, a drive letter or a control character are
// refused, and nothing is requested. The body goes to a temporary file beside the target and
// is renamed over it only when the answer is 200, so another status, a failure, a time-out or
// a body over the size limit leaves the folder as it was. A JSON download may go to a folder
// of its own inside the cache folder, with a lower size limit, and may be a hand-off: the file
// lives only through its announcement, and whatever the windows leave of it is removed then
// (a window that wanted it has read it by then; one that closed meanwhile leaves nothing
// behind). A saved file is announced by name
// through the window stack (`onResponseNetImg` / `onResponseNetJson`), which hands it to the
// windows open at that moment, bottom to top: a window closed meanwhile hears nothing. Two
// downloads of one name: the later completion replaces the file, and both are announced.
//
// WeChat. The requests go to `G().WX_API_BASE` (the open-platform host over https in a real
// build), every query value percent-encoded:
//   getWeChatAccess_token   /sns/oauth2/access_token  appid, secret, code, grant_type
//   getWeChatRefresh_token  /sns/oauth2/refresh_token appid (WX_APP_ID), grant_type,
//                                                     refresh_token
//   getWeChatUserInfo       /sns/userinfo             access_token, openid
// Token replies store their values and ask for the user information, which sets the `WX_*`
// identity settings and links to the game server; the login service carries out both steps
// through the sign-in link that the shell's wiring installs (setSignInLink).
// errcode 40029 on the access token: "微信登录失败，请重试". errcode 40030 on the refresh: the
// stored refresh token becomes "" and "您的微信授权已过期，请重新登录". Every other failure (no
// answer, a status other than 200, a reply that is not JSON, another errcode, a reply without
// the values the next step needs) hides the loading view and shows "微信登录失败，请重试", so
// the player is never left before a spinner; nothing is retried. Addresses of these requests
// carry credentials and are never written to the log.
//
// All of it runs on the frame thread: the requests are polled once per frame by the Director,
// and their completions run there.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ticks.h"
#include "engine/util/JsonFwd.h"

namespace app {

// Where a JSON download goes (see the header comment).
struct JsonDownload {
  std::string folder;  // inside the cache folder, "" for the cache folder itself, e.g. "videotape/"
  std::size_t maxBytes = 16 * 1024 * 1024;
  bool handOff = false;
};

class HttpManager {
 public:
  static constexpr std::string_view kAccessTokenPath = "/sns/oauth2/access_token";
  static constexpr std::string_view kRefreshTokenPath = "/sns/oauth2/refresh_token";
  static constexpr std::string_view kUserInfoPath = "/sns/userinfo";

  static constexpr int kErrInvalidCode = 40029;
  static constexpr int kErrInvalidRefreshToken = 40030;

  static constexpr const char* kLoginFailedText = "微信登录失败，请重试";
  static constexpr const char* kAuthExpiredText = "您的微信授权已过期，请重新登录";

  // Limits of one download (real time, not the frame clock).
  static constexpr engine::Ticks kConnectTimeout = 10 * engine::kTicksPerSecond;
  static constexpr engine::Ticks kImageTimeout = 30 * engine::kTicksPerSecond;
  static constexpr engine::Ticks kJsonTimeout = 60 * engine::kTicksPerSecond;
  static constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;
  static constexpr std::size_t kMaxJsonBytes = 16 * 1024 * 1024;
  // Limits of one WeChat request.
  static constexpr engine::Ticks kWeChatTimeout = 20 * engine::kTicksPerSecond;
  static constexpr std::size_t kMaxWeChatBytes = 64 * 1024;

  // What the WeChat sign-in hands on to the login service.
  struct SignInLink {
    // Stores a token reply's access token, open id and refresh token.
    std::function<void(const engine::Json& reply)> recordTokens;
    // The stored refresh token has expired.
    std::function<void()> clearRefreshToken;
    // The identity is complete: ask the host for its phone information and connect.
    std::function<void()> link;
  };

  HttpManager() = delete;

  static void setSignInLink(SignInLink link);

  // Start a download; false (and a log line) when the address or the name is refused.
  static bool getNetworkImage(std::string_view url, std::string_view fileName);
  static bool getNetworkJson(std::string_view url, std::string_view fileName);
  static bool getNetworkJson(std::string_view url, std::string_view fileName, const JsonDownload& target);

  // Record {appid, secret, code} of the native WeChat login's answer.
  static void getWeChatAccess_token(const engine::Json& record);
  // Record {refresh_token, openid}: the stored values (the open id is the fallback for a
  // refresh reply that names none).
  static void getWeChatRefresh_token(const engine::Json& record);
  // Record {access_token, openid} of a token reply.
  static void getWeChatUserInfo(const engine::Json& record);

  // The query value as it goes into an address, escaped by libcurl: every byte but
  // A-Z a-z 0-9 - . _ ~ as %XX.
  static std::string encodeQueryValue(std::string_view value);

  // Requests started and not yet completed.
  static std::size_t pendingCount();
  // Stops every request without calling back and drops the client with its frame poller
  // (tests, between two runs of the Director).
  static void releaseInstance();
};

}  // namespace app

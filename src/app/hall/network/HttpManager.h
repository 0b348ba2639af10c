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
// Head pictures (getHeadPicture). One loader for every place that shows a player's picture.
// The picture of user id U (above 0) is the file "<U>.jpg" in the cache folder, always loaded by
// its full path, never through the search paths; the address it was fetched from is kept beside
// it in "<U>.jpg.url", written after it. An icon text is an address only as an http or https URL
// with a host, of at most 1024 bytes; any other text means no picture (the caller's default).
// A file whose kept address is the icon's is shown as it is; one without a kept address, or
// with another, is shown and fetched again. A body is saved only when it is an image: a PNG or
// JPEG of at most 2048 x 2048 by its header, read before any decode, that decodes (checked
// before the file is replaced); the 4 MiB cap and the time-outs of image downloads apply. There
// is one request per user id at a time: a second asker waits on the first's answer. Each asker
// keeps its handle while it wants the answer: one dropped before the answer is never called,
// but the picture is saved all the same (a window that closed meanwhile leaves the cache
// filled for the next one). A failure or a status other than 200 changes
// nothing and is not retried; the next asker asks again. A replaced file drops its texture.
//
// All of it runs on the frame thread: the requests are polled once per frame by the Director,
// and their completions run there.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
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

  // Limits of a head picture.
  static constexpr std::size_t kMaxHeadAddressBytes = 1024;
  static constexpr int kMaxHeadSide = 2048;

  // An asker's hold on a head-picture download (opaque); drop it to stop listening.
  struct HeadAsker;
  using HeadRequest = std::shared_ptr<HeadAsker>;
  // What getHeadPicture gives: the full path of the picture to show now ("" for none: the
  // caller shows its default), and the hold on a download when one runs (null otherwise).
  struct HeadPicture {
    std::string file;
    HeadRequest request;
  };

  HttpManager() = delete;

  static void setSignInLink(SignInLink link);

  // Start a download; false (and a log line) when the address or the name is refused.
  static bool getNetworkImage(std::string_view url, std::string_view fileName);
  static bool getNetworkJson(std::string_view url, std::string_view fileName);
  static bool getNetworkJson(std::string_view url, std::string_view fileName, const JsonDownload& target);

  // The head picture of a user whose icon text is `iconText` (see the header). `onSaved` gets the
  // full path of the new file when the download that this call joined or started has saved it,
  // only while the returned request is held.
  static HeadPicture getHeadPicture(std::int64_t userId, std::string_view iconText,
                                    std::function<void(const std::string& file)> onSaved);
  static bool isHeadPictureAddress(std::string_view iconText);
  // The picture's full path for a user id above 0 with a cache folder; "" otherwise.
  static std::string headPictureFile(std::int64_t userId);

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

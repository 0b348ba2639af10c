#pragma once
// Build settings and the client's folder globals.
//
// The rest of the client reads these as global values; here they are the members of one
// object, reached through `app::G()` ("the globals"): `G().DEBUG`, `G().SERVER_IP`,
// `G().WRITEABLEPATH`. The member names are the settings' own names, spelling included
// (`SERVIER_PORT`, `CONFIG_GAEMID`), so that a name found in a log line, in a `--set`
// option or in a conversation with the server team greps straight to its member.
//
// The defaults below are this build's values. The device, identity and screen values are
// replaced at run time (phone-info answer, sign-in, orientation changes); the desktop
// program may override any of them by name with `--set NAME=VALUE` (`applyOverride`).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A build that defines DEBUG as a macro would silently rename the debug-level member.
#ifdef DEBUG
#error "DEBUG is a build setting of the client; do not define it as a macro"
#endif

namespace app {

struct Config {
  // Debug level: the debug log prints only at 1 or more; the login window's server
  // chooser shows only above 1.
  int DEBUG = 0;
  bool DEBUG_FPS = false;  // no frame-statistics overlay
  bool DEBUG_MEM = false;  // no periodic memory report
  bool LOAD_DEPRECATED_API = false;
  bool LOAD_SHORTCODES_API = true;

  // Declared orientation; nothing reads it (the design size and the scaling policy decide).
  std::string CONFIG_SCREEN_ORIENTATION = "portrait";
  // Design size and scaling policy; rewritten when the screen turns (720x1280 and
  // "FIXED_HEIGHT" in portrait, 1280x720 and "FIXED_WIDTH" in landscape).
  int CONFIG_SCREEN_WIDTH = 720;
  int CONFIG_SCREEN_HEIGHT = 1280;
  std::string CONFIG_SCREEN_AUTOSCALE = "FIXED_HEIGHT";

  // The game server. Desktop builds talk to a server on this machine unless told otherwise.
  std::string SERVER_IP = "127.0.0.1";
  // The port is a text, not a number: it travels as the text the server team hands out.
  std::string SERVIER_PORT = "9998";
  // Hosts the debug server chooser of the login window switches between (DEBUG above 1).
  std::string SERVER_IP_DEV = "127.0.0.1";
  std::string SERVER_IP_TEST = "127.0.0.1";

  // Device data, replaced by the host's phone-info answer.
  std::string IMEI = "100000037";
  std::string MAC = "abcdedfff";  // read by nothing
  std::string MODEL = "desktop-pc";
  int OS = 4;  // platform code sent at login (1 Android and Windows, 2 iOS and Mac)
  int SPID = 10001;  // channel id
  std::string VERSION = "1.0.0";
  int NETMODE = 1;  // above 0: a usable network

  // The identity a desktop build logs in with (desktops skip the WeChat sign-in);
  // replaced by the WeChat sign-in or the visitor login on phones.
  std::string WX_OPENID = "desktop-test-openid-0001";
  std::string WX_NAME = "0号";
  int WX_SEX = 1;
  std::string WX_PR = "广东";
  std::string WX_CITY = "深圳";
  std::string WX_CO = "中国";
  std::string WX_HEAD = "";

  bool IS_ANDROID_STORE = true;
  bool IS_IOS = false;
  // Binds the build to one game type: 10007 "rizirave", 10008 "doziriruzid",
  // 10006 "rerovazizid".
  int CONFIG_GAEMID = 10007;
  // The product's WeChat app id; a neutral placeholder until the product's own is issued.
  std::string WX_APP_ID = "wx0000000000000000";
  // Base address of WeChat's web sign-in API. Tests point it at a peer on 127.0.0.1.
  std::string WX_API_BASE = "https://api.weixin.qq.com";

  // The account services. A code that 50036 has just accepted goes out again in the 50007
  // that follows it: as typed while this is empty, else this fixed text instead (a server
  // that expects a placeholder there names it, e.g. "8888").
  std::string VERIFY_PLACEHOLDER = "";
  // The customer-service QQ number the help window shows; a neutral placeholder until the
  // product's own is issued.
  std::string SERVICE_QQ = "800000000";

  // Folders, set by the application's start-up (`setSearchPath`). Both end in "/".
  std::string WRITEABLEPATH;
  std::string CACHEDIR;

  // Set to 1 when the hall configuration loads.
  int hall_version = 0;

  // Overrides the setting named `name` with `value`, read by the setting's type: a whole
  // number, a truth value ("true"/"false"/"1"/"0") or a text (taken as given). An unknown
  // name or a value of the wrong type changes nothing, answers false and, when `error` is
  // given, says why in one line.
  bool applyOverride(std::string_view name, std::string_view value, std::string* error = nullptr);
  // The desktop option's form, "NAME=VALUE" (the value may contain further '=').
  bool applyAssignment(std::string_view assignment, std::string* error = nullptr);

  // The current value of a setting as text (whole numbers in decimal, truth values as
  // "true"/"false"); no value for an unknown name.
  std::optional<std::string> valueText(std::string_view name) const;
  // Every setting's name, in declaration order.
  static std::vector<std::string_view> names();
};

// The process's one settings object.
Config& G();

}  // namespace app

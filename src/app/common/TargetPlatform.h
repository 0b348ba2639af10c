#pragma once
// The platform this client was built for, as the login request and the sign-in road tell
// them apart: the two phones, the two development desktops, and anything else (a Linux
// desktop build), which keeps the build's `OS` setting when it logs in.
//
// The value comes from the compiler's target; tests may put another in force to drive the
// road of a phone or of another desktop.
#include <optional>

namespace app {

enum class TargetPlatform { Android, IOS, Windows, Mac, Other };

// The platform in force: the override when one is set, else the build's target.
TargetPlatform targetPlatform();
// Puts a platform in force (tests); no value restores the build's target.
void setTargetPlatform(std::optional<TargetPlatform> platform);

// Android and iOS: the WeChat sign-in road and the native host.
bool isPhone(TargetPlatform platform);

}  // namespace app

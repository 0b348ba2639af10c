#pragma once
// The platform the client runs on, which picks the start-up road, the native routes and what
// is freed after a game. The desktop builds (Linux here, Windows and Mac elsewhere) are the
// development desktops: native commands are simulated and caches are kept.
//
// Tests set another platform to walk the phones' roads on the desktop.
#include <string>

namespace app {

enum class DevicePlatform { Android, IOS, Windows, Mac, Linux };

DevicePlatform devicePlatform();
// Replaces the platform for the rest of the run (tests); `resetDevicePlatform` restores the
// one the program was built for.
void setDevicePlatform(DevicePlatform platform);
void resetDevicePlatform();

// Android or iOS.
bool isPhonePlatform();
// Windows, Mac or Linux.
bool isDesktopPlatform();

// The device's own model name, as the start-up on iOS and Mac takes it.
std::string deviceModel();

}  // namespace app

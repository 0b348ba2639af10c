/*
 * Keeps one process-wide platform value that starts as the build's own. The setter and the reset
 * write through the same reference the queries read, so a change shows at the next call.
 */
#include "app/common/DevicePlatform.h"

#include "app/common/Singletons.h"

#include <sys/utsname.h>

namespace app {
namespace {

// IOS is never the built value; it is reached only through setDevicePlatform.
constexpr DevicePlatform builtPlatform() {
#if defined(__ANDROID__)
  return DevicePlatform::Android;
#elif defined(__APPLE__)
  return DevicePlatform::Mac;
#elif defined(_WIN32)
  return DevicePlatform::Windows;
#else
  return DevicePlatform::Linux;
#endif
}

DevicePlatform& current() {
  static ProcessValue<DevicePlatform> platform(builtPlatform());
  return platform.get();
}

}  // namespace

DevicePlatform devicePlatform() { return current(); }
void setDevicePlatform(DevicePlatform platform) { current() = platform; }
void resetDevicePlatform() { current() = builtPlatform(); }

bool isPhonePlatform() {
  return current() == DevicePlatform::Android || current() == DevicePlatform::IOS;
}

bool isDesktopPlatform() { return !isPhonePlatform(); }

std::string deviceModel() {
  utsname info{};
  // Joins system and machine, for example "Linux-x86_64"; the fixed name stands in when the call
  // fails or the machine name is empty.
  if (uname(&info) == 0 && info.machine[0] != '\0') return std::string(info.sysname) + "-" + info.machine;
  return "desktop-pc";
}

}  // namespace app

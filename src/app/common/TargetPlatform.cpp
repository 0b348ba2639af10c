/*
 * Picks the platform at compile time, but a process-wide override wins for as long as it holds a
 * value.
 */
#include "app/common/TargetPlatform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace app {
namespace {

constexpr TargetPlatform buildTarget() {
#if defined(__ANDROID__)
  return TargetPlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  // iOS defines `__APPLE__` too, so testing it alone first would report a phone as Mac.
  return TargetPlatform::IOS;
#elif defined(__APPLE__)
  return TargetPlatform::Mac;
#elif defined(_WIN32)
  return TargetPlatform::Windows;
#else
  return TargetPlatform::Other;
#endif
}

// Built on first call, so other files' static initialisers can use it.
std::optional<TargetPlatform>& overridden() {
  static std::optional<TargetPlatform> platform;
  return platform;
}

}  // namespace

TargetPlatform targetPlatform() { return overridden().value_or(buildTarget()); }

void setTargetPlatform(std::optional<TargetPlatform> platform) { overridden() = platform; }

bool isPhone(TargetPlatform platform) {
  return platform == TargetPlatform::Android || platform == TargetPlatform::IOS;
}

}  // namespace app

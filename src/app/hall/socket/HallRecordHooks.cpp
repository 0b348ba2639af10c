#include "app/hall/socket/HallRecordHooks.h"

#include "app/common/Singletons.h"

namespace app {
namespace {

HallRecordHooks& noHooks() {
  static HallRecordHooks hooks;
  return hooks;
}

HallRecordHooks*& installed() {
  static ProcessValue<HallRecordHooks*> hooks(nullptr);
  return hooks.get();
}

}  // namespace

HallRecordHooks& HallRecordHooks::current() {
  HallRecordHooks* hooks = installed();
  return hooks ? *hooks : noHooks();
}

void HallRecordHooks::install(HallRecordHooks* hooks) { installed() = hooks; }

}  // namespace app

#include "app/hall/socket/HallRecordHooks.h"

namespace app {
namespace {

HallRecordHooks& noHooks() {
  static HallRecordHooks hooks;
  return hooks;
}

HallRecordHooks*& installed() {
  static HallRecordHooks* hooks = nullptr;
  return hooks;
}

}  // namespace

HallRecordHooks& HallRecordHooks::current() {
  HallRecordHooks* hooks = installed();
  return hooks ? *hooks : noHooks();
}

void HallRecordHooks::install(HallRecordHooks* hooks) { installed() = hooks; }

}  // namespace app

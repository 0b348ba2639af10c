/*
 * Holds the process-wide game record and registers releaseMj with Singletons as the clean-up for
 * each new one.
 */
#include "app/games/rizirave/init.h"

#include "app/common/Singletons.h"
#include "app/hall/data/UserInfo.h"

namespace app::rizirave {

Gm& gm() {
  static Gm record;
  return record;
}

MjRecord& initMj() {
  auto mj = std::make_shared<MjRecord>();
  mj->userId = kUserInfo().getUserId();
  // Replaces any earlier record; whoever still shares the old one keeps it alive.
  gm().mj = mj;
  Singletons::enrol(&gm(), [] { releaseMj(); });
  return *mj;
}

void releaseMj() {
  Singletons::withdraw(&gm());
  gm().mj.reset();
}

}  // namespace app::rizirave
